// The supply rows, the pending supplies of a retail delivery note and the
// other-concept rows of the print table.
#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"

namespace qz::test::insumos_comprobante {
namespace {

// One row of Aux_MV_Cpte as read back. columnas holds Columna1 to Columna9 at indices 0 to 8, so
// columnas[7] is Columna8 (the lot) and columnas[4] is Columna5 (the price).
struct Fila {
    QString tipo, seccion;
    std::vector<QString> columnas;  // Columna1 .. Columna9
    QString cantidadOrigen, columna16;
};

// Reads only the rows of this station (USUARIO equal to ContextoImpresion::Estacion()) in ID
// order. The tests rely on that order when they index rows by position.
std::vector<Fila> Filas() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT * FROM Aux_MV_Cpte WHERE USUARIO = " +
                                      TextoSQL(ContextoImpresion::Estacion()) + " ORDER BY ID",
                                  rs);
    std::vector<Fila> filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Fila f{Campo(rs, "TIPO"),
               Campo(rs, "SECCION"),
               {},
               Campo(rs, "CANTIDAD_ORIGEN"),
               Campo(rs, "COLUMNA16")};
        // Pushed in ascending order so that index i-1 holds COLUMNAi.
        for (int i = 1; i <= 9; ++i) f.columnas.push_back(Campo(rs, "COLUMNA" + QString::number(i)));
        filas.push_back(f);
    }
    return filas;
}

QStringList Tipos(const std::vector<Fila>& filas) {
    QStringList t;
    for (const Fila& f : filas) t << f.tipo;
    return t;
}

void Ejecuta(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}

// Deletes before inserting so that the key holds exactly one value, and each call replaces the
// value from the previous call.
void Configura(const QString& clave, const QString& valor) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + TextoSQL(clave));
    Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES (" + TextoSQL(clave) + "," + TextoSQL(valor) +
            ")");
}

// Fills the station's print rows for one document with complemento "0". s2 to listaCpte are
// outputs that the tests throw away. A non-empty filtroTarea prints a single task, and the tests
// show that this leaves out supplies and other concepts.
void Imprime(QString tc, QString suc, QString num, QString letra, const QString& filtroTarea = {}) {
    QString complDesde = "0", s2, n2, l2, c2, lista, listaCpte, filtro = filtroTarea;
    std::int16_t lineas = 0;
    GeneraAuxiliarComprobantes(tc, suc, num, letra, complDesde, lineas, s2, n2, l2, c2, lista, listaCpte,
                               filtro);
}

TEST(InsumosComprobanteDemo, LaOrdenConLotesCierraConSusLotes) {
    ProgramDb db(true);
    ScopedDialogs dialogs;
    Imprime("OT", "0010", "00000001", "X");
    auto filas = Filas();
    QStringList tipos = Tipos(filas);
    // The first supplies heading "M" after the first task row. The ASSERT_GT also stops the test
    // when indexOf returns -1.
    const int titulo = tipos.indexOf("M", tipos.indexOf("TA"));
    ASSERT_GT(titulo, 0);
    // The heading, two supply lines and a closing "ZZ" row whose section lists the lots.
    EXPECT_EQ(tipos.mid(titulo, 4), (QStringList{"M", "IN", "IN", "ZZ"}));
    EXPECT_EQ(filas[titulo].seccion, "Insumos - Materiales a Utilizar - Productos");
    EXPECT_EQ(filas[titulo + 1].columnas[7], "L1");
    EXPECT_EQ(filas[titulo + 2].columnas[7], "");
    EXPECT_EQ(filas[titulo + 3].seccion, "L1");
    EXPECT_EQ(tipos.mid(titulo + 4, 2), (QStringList{"M", "OC"}));

    // Once the order has no supplies, both the IN lines and the closing ZZ row disappear.
    Ejecuta("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'OT'");
    Imprime("OT", "0010", "00000001", "X");
    tipos = Tipos(Filas());
    EXPECT_FALSE(tipos.contains("IN"));
    EXPECT_FALSE(tipos.contains("ZZ"));
}

TEST(InsumosComprobanteDemo, RemitoMinoristaImprimeLoPendienteDelPedido) {
    ProgramDb db(true);
    ScopedDialogs dialogs;
    Configura("RETAIL", "SI");
    Imprime("RM", "0001", "00000001", "A");
    auto filas = Filas();
    QStringList tipos = Tipos(filas);
    // The last heading is the one for the order's pending supplies, which follow the delivery
    // note's own supplies.
    const int pendientes = tipos.lastIndexOf("M");
    ASSERT_GT(pendientes, 0);
    EXPECT_EQ(filas[pendientes].seccion, "Insumos - Materiales Utilizados - Productos (Sin Preparación)");
    ASSERT_EQ(tipos.mid(pendientes), (QStringList{"M", "IN"}));
    EXPECT_EQ(filas[pendientes + 1].columnas[0], "FIL-ACE-01");
    // The pending line shows "0" in Columna4 and keeps the ordered quantity 4 in CANTIDAD_ORIGEN.
    EXPECT_EQ(filas[pendientes + 1].columnas[3], "0");
    EXPECT_EQ(filas[pendientes + 1].cantidadOrigen.toDouble(), 4);

    // Every line delivered: the heading stays alone.
    Ejecuta("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0 WHERE TC = 'NP' AND IDARTICULO = 'FIL-ACE-01'");
    Imprime("RM", "0001", "00000001", "A");
    EXPECT_EQ(Tipos(Filas()).mid(pendientes), QStringList{"M"});

    // With RETAIL off, the pending-supplies section is not printed at all, so a single heading is
    // left.
    Configura("RETAIL", "NO");
    Imprime("RM", "0001", "00000001", "A");
    EXPECT_EQ(Tipos(Filas()).count("M"), 1);  // the document's own supplies only
}

// Uses an empty program database with an English locale, so FmtMoneda writes '.' as the decimal
// point. The globals gCantidadDecimales and gMaderera are saved on construction and restored on
// destruction.
class Insumos : public ::testing::Test {
protected:
    ProgramDb db;
    ScopedDialogs dialogs;
    ConLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Member initializers run before the constructor body, so this keeps the value from before the
    // body sets it to "2".
    QString decimales = gCantidadDecimales;
    bool maderera = gMaderera;

    Insumos() { gCantidadDecimales = QStringLiteral("2"); }
    ~Insumos() override {
        gCantidadDecimales = decimales;
        gMaderera = maderera;
    }

    // extra is a list of columns and valores is the matching list of values. Each begins with a
    // comma, for example ",CONDICIONIVA" with ",' 1 '".
    static void Documento(const QString& tc, const QString& id, const QString& extra = {},
                          const QString& valores = {}) {
        Ejecuta("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IMPORTE" + extra + ") VALUES ('" + tc +
                "','" + id + "',0,0" + valores + ")");
    }
    // Quantity is 1 and TOTAL equals importe. lote and serie default to the literal NULL, so
    // callers pass quoted SQL such as "'|L1|'". The doubled quote in the description is stored as
    // one apostrophe.
    static void Linea(const QString& tc, const QString& id, const QString& articulo, const QString& importe,
                      const QString& sinIva, const QString& alicuota, const QString& lote = "NULL",
                      const QString& serie = "NULL") {
        Ejecuta(
            "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,DESCRIPCION,IDUNIDAD,"
            "CANTIDAD,IMPORTE,IMPORTE_S_IVA,ALICIVA,TOTAL,NRO_LOTE,NRO_SERIE,UD_PR) VALUES ('" +
            tc + "','" + id + "',0,'" + articulo + "','Aceite d''oliva','LT',1," + importe + "," + sinIva +
            "," + alicuota + "," + importe + "," + lote + "," + serie + ",'KG')");
    }
    // Inserts an "OC" observation whose text is stored as Flete 'urgente'. The print shows it
    // without the quotes.
    static void Observacion(const QString& tc, const QString& id, const QString& importe,
                            const QString& sinIva) {
        Ejecuta(
            "INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,"
            "IMPORTE_S_IVA) VALUES ('" +
            tc + "','" + id + "',0,'OC','Flete ''urgente'''," + importe + "," + sinIva + ")");
    }
    // Keeps the rows of one type in their printed order.
    static std::vector<Fila> De(const std::vector<Fila>& filas, const QString& tipo) {
        std::vector<Fila> r;
        for (const Fila& f : filas)
            if (f.tipo == tipo) r.push_back(f);
        return r;
    }
};

TEST_F(Insumos, ProformaMinoristaSumaElIvaSoloAlPrecioSinIva) {
    Documento("FP", "000100000001A", ",CONDICIONIVA", ",' 1 '");
    Linea("FP", "000100000001A", "A1", "100", "100", "21");
    Linea("FP", "000100000001A", "A2", "121", "100", "21");
    Linea("FP", "000100000001A", "A3", "100", "100", "0");
    // Line A1 is 100 without IVA at 21%, so adding the IVA gives 121. A2 already costs 121 and A3
    // has a 0% rate, so both stay as they are.
    const QString conIva = FmtMoneda("121", -1, true), cien = FmtMoneda("100", -1, true);
    struct Caso {
        const char *retail, *roba;
        std::vector<QString> precios;  // Columna5 of A1, A2, A3
    };
    // Only the case with RETAIL and RobaIvaProforma both set to SI adds the IVA to A1.
    const Caso casos[] = {
        {"SI", "SI", {conIva, conIva, cien}},
        {"NO", "SI", {cien, conIva, cien}},
        {"SI", "NO", {cien, conIva, cien}},
    };
    for (const Caso& c : casos) {
        Configura("RETAIL", c.retail);
        Configura("RobaIvaProforma", c.roba);
        Imprime("FP", "0001", "00000001", "A");
        const auto lineas = De(Filas(), "IN");
        ASSERT_EQ(lineas.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lineas[i].columnas[4], c.precios[i]) << c.retail << c.roba << i;
            EXPECT_EQ(lineas[i].columnas[5], c.precios[i]) << i;  // the total equals the price here
            EXPECT_EQ(lineas[i].columnas[6], cien) << i;
        }
        EXPECT_EQ(lineas[0].columnas[1], "Aceite doliva");
    }
    // Settings stay as in the last case (RETAIL SI, RobaIvaProforma NO) while the document's
    // CONDICIONIVA changes.
    Ejecuta("UPDATE V_MV_CPTE SET CONDICIONIVA = '2'");
    Imprime("FP", "0001", "00000001", "A");
    EXPECT_EQ(De(Filas(), "IN")[0].columnas[4], cien);
}

TEST_F(Insumos, LotesSoloConCantidadYElCierreConLosEspacios) {
    Documento("OT", "000100000001A");
    // The second list holds one value per lot. A1's lot L2 gets 0 and A2 has no values, and the
    // expectations below show that L2 and L3 reach neither Columna8 nor the closing row.
    Linea("OT", "000100000001A", "A1", "1", "1", "0", "'|L1|L2|'", "'|2|0|'");
    Linea("OT", "000100000001A", "A2", "1", "1", "0", "'|L3|'", "''");
    Linea("OT", "000100000001A", "A3", "1", "1", "0", "'|L4|'", "'|5|'");
    // With gMaderera on, Columna16 carries UD_PR ("KG"). With it off, Columna16 is empty, as
    // checked further down.
    gMaderera = true;
    Imprime("OT", "0001", "00000001", "A");
    const auto filas = Filas();
    // An untyped first row, the heading, three supply lines and the ZZ closing row, whose section
    // joins L1 and L4.
    ASSERT_EQ(Tipos(filas), (QStringList{"", "M", "IN", "IN", "IN", "ZZ"}));
    EXPECT_EQ(filas[2].columnas[7], "L1");
    EXPECT_EQ(filas[2].columnas[8], "20");
    EXPECT_EQ(filas[3].columnas[7], "");
    EXPECT_EQ(filas[5].seccion, "L1  L4");
    EXPECT_EQ(filas[2].columna16, "KG");

    gMaderera = false;
    Imprime("OT", "0001", "00000001", "A", "0001");  // one task: no supplies at all
    EXPECT_TRUE(Filas().empty() || !Tipos(Filas()).contains("IN"));
    Imprime("OT", "0001", "00000001", "A");
    EXPECT_EQ(Filas()[2].columna16, "");
}

TEST_F(Insumos, ElErrorDeLaConexionSeMuestraUnaVez) {
    Documento("OT", "000100000001A");
    Linea("OT", "000100000001A", "A1", "1", "1", "0");
    Linea("OT", "000100000001A", "A2", "1", "1", "0");
    // Refused inserts: the handler's answer 5 goes on, then the connection's own message.
    Ejecuta(
        "CREATE TRIGGER NoIN BEFORE INSERT ON Aux_MV_Cpte WHEN NEW.TIPO = 'IN' AND NEW.COLUMNA1 = 'A1' "
        "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    // The trigger refuses A1's supply row. The scripted answers are vbIgnore to the first message
    // and vbOK to the second, an OK-only message. A2's row still prints.
    dialogs->ExpectMsgBox(vbIgnore, "sin lugar").ExpectMsgBox(vbOK, "sin lugar");
    Imprime("OT", "0001", "00000001", "A");
    EXPECT_EQ(Tipos(Filas()), (QStringList{"", "M", "IN"}));
    EXPECT_EQ(dialogs->Shown().back().style, vbOKOnly);
}

TEST_F(Insumos, OtrosConceptosConLaReglaDelCero) {
    Documento("OT", "000100000001A");
    Observacion("OT", "000100000001A", "1210", "1000");
    Observacion("OT", "000100000001A", "0", "0");
    Documento("OT", "000100000001B");
    Observacion("OT", "000100000001B", "1210", "1000");
    const QString mil = FmtMoneda("1000", -1, true), cero = FmtMoneda("0", -1, true);
    // The same document is printed under both values of the zero rule. The first observation (1210
    // with IVA, 1000 without) prints 1000 in Columna6 and Columna7 either way.
    for (const char* regla : {"SI", "NO"}) {
        Configura("IgnoraImportesCeroEnOC", regla);
        Imprime("OT", "0001", "00000001", "A");
        auto filas = Filas();
        ASSERT_EQ(Tipos(filas), (QStringList{"", "M", "OC", "OC"}));
        EXPECT_EQ(filas[1].seccion, "Otros Conceptos - Observaciones - Comentarios");
        EXPECT_EQ(filas[2].columnas,
                  (std::vector<QString>{"", "Flete urgente", "0", "0", "0", mil, mil, "0", ""}));
        // The zero-amount observation prints empty amounts with SI and a formatted zero with NO.
        const QString esperado = QString(regla) == "SI" ? QString() : cero;
        EXPECT_EQ(filas[3].columnas[5], esperado);
        EXPECT_EQ(filas[3].columnas[6], esperado);
    }
    // The document id is sucursal + numero + letra, so letter "B" selects the second document.
    Imprime("OT", "0001", "00000001", "B");
    EXPECT_EQ(De(Filas(), "OC")[0].columnas[5], FmtMoneda("1210", -1, true));
    Imprime("OT", "0001", "00000001", "A", "0001");
    EXPECT_TRUE(De(Filas(), "OC").empty());
}

}  // namespace
}  // namespace qz::test::insumos_comprobante
