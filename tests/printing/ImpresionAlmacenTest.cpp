// The print's stores work on the connection they are given, not on the
// program's: a second database with rows of its own answers and is written.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "printing/DatosImpresionAlmacen.h"
#include "printing/ImpresionAlmacen.h"

namespace qz::test {
namespace {

// The fixture builds a second SQLite database, OTRA, with its own report, auxiliary and supply
// rows, then attaches it to conexion. The store and data objects under test use that connection,
// not gConexion.
class ImpresionAlmacenTest : public ::testing::Test {
protected:
    ImpresionAlmacenTest() {
        otra.Exec(
            QStringLiteral("CREATE TABLE TA_REPORTES (NOMBRE NVARCHAR(60), Archivo NVARCHAR(250), "
                           "Archivo2 NVARCHAR(250), Archivo3 NVARCHAR(250), Archivo4 NVARCHAR(250))"));
        otra.Exec(
            QStringLiteral("INSERT INTO TA_REPORTES VALUES ('SOLO-OTRA', 'a.rpt', 'b.rpt', '', 'd.rpt')"));
        otra.Exec(QStringLiteral("INSERT INTO TA_REPORTES VALUES ('PG-X', 'pago.rpt', '', '', '')"));
        otra.Exec(
            QStringLiteral("CREATE TABLE AUX_MV_CPTE (ID INTEGER PRIMARY KEY, USUARIO NVARCHAR(100), "
                           "TC NVARCHAR(4), IDCOMPROBANTE NVARCHAR(13), IDCOMPLEMENTO INT, "
                           "TIPO NVARCHAR(2), SECCION NVARCHAR(250), COLUMNA1 NVARCHAR(250), "
                           "IMPORTEENLETRAS NVARCHAR(250))"));
        otra.Exec(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TIPO) VALUES ('OTRA|ESTACION', 'M')"));
        otra.Exec(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TIPO) VALUES ('PC|yo', 'M')"));
        otra.Exec(
            QStringLiteral("CREATE TABLE V_MV_CPTEINSUMOS (ID INTEGER, TC NVARCHAR(4), "
                           "IDCOMPROBANTE NVARCHAR(13), IDCOMPLEMENTO INT, IDARTICULO NVARCHAR(25))"));
        // Rows are inserted out of ID order so the read test can show results sorted by ID.
        for (const char* fila :
             {"(2, 'OT', '000100000001A', 0, 'SEGUNDO')", "(1, 'OT', '000100000001A', 0, 'PRIMERO')",
              "(3, 'OT', '000100000002A', 0, 'OTRO')"})
            otra.Exec(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS VALUES ") + QString::fromLatin1(fila));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    // Reads the first column of every row, then closes the recordset.
    QStringList Columna(const QString& sql) {
        ado::RecordsetPtr rs;
        conexion.AbrirRecordsetSQL(sql, rs);
        QStringList valores;
        for (; !rs->EOF_(); rs->MoveNext()) valores << rs->Fields(0).Value().toString();
        conexion.CerrarRecordset(rs);
        return valores;
    }

    // Members are built in declaration order, so conexion exists before almacen takes a reference
    // to it. The constructor body attaches OTRA only after all members are built.
    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    ImpresionAlmacen almacen{conexion};
    // The station is PC|yo, the TC is formatted to width four by FormatoCodigo, and the complement
    // is "0".
    const ClaveFilaImpresion clave{QStringLiteral("PC|yo"), gUtil().FormatoCodigo(QStringLiteral("OT"), 4),
                                   QStringLiteral("000100000001A"), QStringLiteral("0")};
};

// The report name is trimmed before lookup. Four file names come back, blanks included, and a
// missing report gives an empty optional. SOLO-OTRA is absent from the program database.
TEST_F(ImpresionAlmacenTest, LeeLosReportesDeSuConexion) {
    EXPECT_EQ(almacen.ArchivosReporte(QStringLiteral("SOLO-OTRA ")),
              (QStringList{"a.rpt", "b.rpt", "", "d.rpt"}));
    EXPECT_EQ(almacen.ArchivosReporteOrdenPago(), (QStringList{"pago.rpt", "", "", ""}));
    EXPECT_FALSE(almacen.ArchivosReporte(QStringLiteral("NO-HAY")).has_value());
    EXPECT_FALSE(ImpresionAlmacen(gConexion()).ArchivosReporte(QStringLiteral("SOLO-OTRA")).has_value());
}

// Deletion trims the station and removes only PC|yo rows, so OTRA|ESTACION survives. The lots go
// into a ZZ row with the apostrophe intact. The words gain a leading space and reach only rows
// present when they are set, so the later IN row has none.
TEST_F(ImpresionAlmacenTest, EscribeYBorraSoloLasFilasDeLaEstacion) {
    almacen.BorraFilasEstacion(QStringLiteral(" PC|yo "));
    almacen.InsertaLineaLotes(clave, QStringLiteral("L'1 L2"));
    ListaCamposValores pares{{QStringLiteral("Usuario"), QStringLiteral("'PC|yo'")},
                             {QStringLiteral("Tipo"), QStringLiteral("'IN'")},
                             {QStringLiteral("Columna1"), QStringLiteral("'A1'")}};
    almacen.InsertaFila(pares);
    EXPECT_EQ(pares.size(), 3u);
    almacen.PoneImporteEnLetras(clave, QStringLiteral("Cien"));
    EXPECT_EQ(
        Columna(QStringLiteral("SELECT USUARIO || '/' || TIPO || '/' || COALESCE(SECCION, COLUMNA1, '') || "
                               "'/' || COALESCE(IMPORTEENLETRAS, '') FROM AUX_MV_CPTE ORDER BY ID")),
        (QStringList{"OTRA|ESTACION/M//", "PC|yo/ZZ/L'1 L2/ Cien", "PC|yo/IN/A1/"}));
}

TEST_F(ImpresionAlmacenTest, LosDatosSeLeenDeSuConexionEnOrdenDeLinea) {
    DatosImpresionAlmacen datos(conexion);
    ado::RecordsetPtr rs;
    // The condition is built on gConexion but read through conexion. The padded id still matches,
    // and document 000100000002A is excluded.
    datos.AbreInsumos(CondicionDocumento(gConexion(), QStringLiteral("OT"), QStringLiteral(" 000100000001A "),
                                         QStringLiteral("0")),
                      rs);
    QStringList articulos;
    for (; !rs->EOF_(); rs->MoveNext())
        articulos << rs->Fields(QStringLiteral("IDARTICULO")).Value().toString();
    EXPECT_EQ(articulos, (QStringList{"PRIMERO", "SEGUNDO"}));
    conexion.CerrarRecordset(rs);
}

}  // namespace
}  // namespace qz::test
