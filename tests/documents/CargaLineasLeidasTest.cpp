// A stored invoice of several article lines (lots, serial numbers, a price
// list with VAT, a unit equivalence, a code typed in another case, an article
// missing from the master) loaded whole into the articles grid: every row as
// the rows' own look-ups give it, and the statements of a load the same
// whatever the number of its lines.
#include <gtest/gtest.h>

#include "FormularioCpte.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"

namespace qz::test {
namespace {

using namespace colart;

// Two FC document keys of 13 characters each. The constructor stores both as headers with
// complement 0. The first test loads only kFactura. The second test gives kOtra twelve lines, so
// the two loads can be compared.
const QString kFactura = QStringLiteral("000800000077B");
const QString kOtra = QStringLiteral("000800000078B");

class CargaLineasLeidasTest : public ::testing::Test {
protected:
    // Saves the global decimal count and kilogram unit, then sets them to "2" and "KG" for these
    // loads. The destructor puts the saved values back so later tests see the originals. The form
    // is initialised for FC before any row is inserted.
    CargaLineasLeidasTest() {
        decimales_ = gCantidadDecimales;
        kg_ = gUnidadMedidaKG;
        gCantidadDecimales = QStringLiteral("2");
        gUnidadMedidaKG = QStringLiteral("KG");
        f.Inicializa(motor, QStringLiteral("FC"));
        Exec(QStringLiteral(
            "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('ZLT', 'Lotes y series')"));
        // LOT-01 asks for lots and not serials; SER-01 asks for serials and not lots. These flags
        // are what PideLote and PideSerie show as -1 and 0. SER-01's NULL presentation is why its
        // Presentacion cell is empty.
        Exec(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDTIPO, IDUNIDAD, USASERIE, USALOTE, "
            "CODIGOBARRA, PRESENTACION, CUENTACONTABLE, TASAIVA) VALUES "
            "('LOT-01', 'Aceite en lotes', 'ZLT', 'LT', 0, 1, '7790001', 'Bidón', '511100', 21), "
            "('SER-01', 'Bomba con serie', 'ZLT', 'UN', 1, 0, '7790002', NULL, '511200', 10.5)"));
        // The LT-to-KG coefficient 0.9 gives the kilos column. For example, 10 LT × 0.9 = 9 and 4
        // LT × 0.9 = 3.6. SER-01 has no equivalence, so it shows 0.
        Exec(
            QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
                           "VALUES ('LOT-01', 'LT', 'KG', 0.9)"));
        // List '  77' is a sale list that includes VAT. Only the lot lines name it, which is why
        // ListaConIVA is -1 for them and empty for the serial lines.
        Exec(QStringLiteral(
            "INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA, TIPOLISTA, CONIVA) VALUES ('  77', 'V', 1)"));
        // Price 12.1 for LOT-01 in LT on list '  77'. Both lot rows expect Importe "12.10",
        // written with the two decimals set above, even though the stored line amount is 10.
        Exec(
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDUNIDAD, PRECIO) "
                           "VALUES ('  77', 'V', 'LOT-01', 'LT', 12.1)"));
        // Both documents get a header with complement 0, so each set of lines has a document to
        // load from.
        for (const QString& cpte : {kFactura, kOtra})
            Exec(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CONDICIONIVA, "
                                "COTIZACION) VALUES ('FC', %1, 0, '1', 1)")
                     .arg(TextoSQL(cpte)));
    }
    // Restores the two globals saved by the constructor.
    ~CargaLineasLeidasTest() override {
        gCantidadDecimales = decimales_;
        gUnidadMedidaKG = kg_;
    }
    // Runs one statement on the program's global connection.
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }
    // A line of oil in lots on the list with VAT, under the code as typed.
    static void LineaLotes(const QString& cpte, int secuencia, const QString& codigo, int cantidad,
                           const QString& lotes) {
        // Quantity goes into both CANTIDAD and CANTIDADUD. TOTAL is quantity × 10 and TOTALFINAL
        // is quantity × 12.1. For example, 4 gives 40 and 48.4, and the grid's Total is expected
        // to show 48.4.
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                 "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, TOTAL, "
                 "TOTALFINAL, IDLISTA, EXENTO, ALICIVA, NRO_LOTE) VALUES ('FC', %1, 0, %2, %3, "
                 "'Aceite', 'LT', 'LT', %4, %4, 10, 10, %5, %6, '  77', 0, 21, %7)")
                 .arg(TextoSQL(cpte))
                 .arg(secuencia)
                 .arg(TextoSQL(codigo))
                 .arg(cantidad)
                 .arg(cantidad * 10)
                 .arg(cantidad * 12.1)
                 .arg(TextoSQL(lotes)));
    }
    // A line of pumps with their serial numbers, without a price list.
    static void LineaSeries(const QString& cpte, int secuencia, const QString& codigo,
                            const QString& series) {
        // Every serial line stores quantity 2, amount 50, TOTAL 100 and TOTALFINAL 110.5, with no
        // list. Here the expected Total is 100, not 110.5.
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                 "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, TOTAL, "
                 "TOTALFINAL, EXENTO, ALICIVA, NRO_SERIE) VALUES ('FC', %1, 0, %2, %3, 'Bomba', 'UN', 'UN', "
                 "2, 2, 50, 50, 100, 110.5, 0, 10.5, %4)")
                 .arg(TextoSQL(cpte))
                 .arg(secuencia)
                 .arg(TextoSQL(codigo), TextoSQL(series)));
    }
    // Records every statement sent while the document, with complement "0", fills the three grids.
    // The trace is cleared afterwards so later statements are not counted.
    QStringList Carga(const QString& cpte) {
        QStringList enviadas;
        gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
        motor.AsignarDatosComprobante(QStringLiteral("FC"), cpte, QStringLiteral("0"), f.MSFlexGrid1,
                                      f.MSFlexGrid2, f.MSFlexGrid3);
        gConexion().Conexion()->SetStatementTrace({});
        return enviadas;
    }
    // Reads a cell of MSFlexGrid2, which holds the article rows.
    QString A(int fila, int col) const { return f.MSFlexGrid2->TextMatrix(fila, col); }

    // Members are built in declaration order, so the database exists before the form and the
    // engine that the constructor uses.
    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;

private:
    QString decimales_, kg_;
};

TEST_F(CargaLineasLeidasTest, EveryRowHoldsWhatItsOwnLookUpsGive) {
    LineaLotes(kFactura, 1, QStringLiteral("LOT-01"), 10, QStringLiteral("|L-100|L-200|"));
    LineaSeries(kFactura, 2, QStringLiteral("SER-01"), QStringLiteral("|S-1|S-2|"));
    // The server takes a code in another case as the article's own.
    LineaLotes(kFactura, 3, QStringLiteral("lot-01"), 4, QStringLiteral("|L-300|"));
    // NOEXISTE is not in the article master. Its look-up columns (flags, type, barcode, account,
    // presentation) stay empty, while the line's own stored values still fill the row.
    LineaSeries(kFactura, 4, QStringLiteral("NOEXISTE"), QStringLiteral("|S-9|"));
    Carga(kFactura);

    // Six rows: the header row 0, the four lines, and one trailing empty row that the last check
    // confirms.
    ASSERT_EQ(f.MSFlexGrid2->Rows(), 6);
    // One entry per column, giving the expected text for grid rows 1 to 4 in order.
    const struct {
        int col;
        const char* filas[4];
    } esperadas[] = {
        {IdArticulo, {"LOT-01", "SER-01", "lot-01", "NOEXISTE"}},
        {Descripcion, {"Aceite", "Bomba", "Aceite", "Bomba"}},
        {SecuenciaOrigen, {"1", "2", "3", "4"}},
        {Cantidad, {"10", "2", "4", "2"}},
        {PideSerie, {"0", "-1", "0", ""}},
        {PideLote, {"-1", "0", "-1", ""}},
        {NroLote, {"|L-100|L-200|", "", "|L-300|", ""}},
        {NroSerie, {"", "|S-1|S-2|", "", "|S-9|"}},
        {DescripcionTipo, {"Lotes y series", "Lotes y series", "Lotes y series", ""}},
        {Presentacion, {"Bidón", "", "Bidón", ""}},
        {CodigoBarras, {"7790001", "7790002", "7790001", ""}},
        {CuentaContable, {"511100", "511200", "511100", ""}},
        {ListaConIVA, {"-1", "", "-1", ""}},
        {Importe, {"12.10", "50", "12.10", "50"}},
        {Total, {"121", "100", "48.4", "100"}},
        {TasaIVA, {"21", "10.5", "21", "10.5"}},
        {colart::TotalVisible, {"121", "100", "48.4", "100"}},
        {UnidadBase, {"LT", "UN", "LT", "UN"}},
        {RestoPorAplicar, {"10", "2", "4", "2"}},
        {NroCpteCargado, {"000800000077B", "000800000077B", "000800000077B", "000800000077B"}},
        {CantidadKilos, {"9", "0", "3.6", "0"}},
    };
    // Every column is checked on every row, and a failure reports both the row and the column.
    for (const auto& e : esperadas)
        for (int fila = 1; fila <= 4; ++fila)
            EXPECT_EQ(A(fila, e.col), QString::fromUtf8(e.filas[fila - 1]))
                << "row " << fila << ", col " << e.col;
    // The row after the last line is left blank.
    EXPECT_EQ(A(5, IdArticulo), QString());
}

TEST_F(CargaLineasLeidasTest, MoreLinesSendNoMoreStatements) {
    LineaLotes(kFactura, 1, QStringLiteral("LOT-01"), 10, QStringLiteral("|L-100|"));
    LineaSeries(kFactura, 2, QStringLiteral("SER-01"), QStringLiteral("|S-1|"));
    // Odd i adds a lot line and even i a serial line, so kOtra gets six of each.
    for (int i = 1; i <= 12; ++i) {
        if (i % 2)
            LineaLotes(kOtra, i, QStringLiteral("LOT-01"), i, QStringLiteral("|L-%1|").arg(i));
        else
            LineaSeries(kOtra, i, QStringLiteral("SER-01"), QStringLiteral("|S-%1|").arg(i));
    }
    // The form is re-initialised between loads so the second document starts on a fresh grid. Its
    // 14 rows are the header, the twelve lines and the trailing blank row.
    const qsizetype dos = Carga(kFactura).size();
    f.Inicializa(motor, QStringLiteral("FC"));
    const qsizetype doce = Carga(kOtra).size();
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 14);
    // Two lines and twelve lines send the same number of statements, so the statement count does
    // not grow with the number of lines.
    EXPECT_EQ(doce, dos);
}

}  // namespace
}  // namespace qz::test
