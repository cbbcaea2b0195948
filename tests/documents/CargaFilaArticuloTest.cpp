// The rest of a loaded article row on a real database: prices, VAT and
// totals, master data and units, lots, purchase prices, the quantity still to
// apply, wood measures with the merge, and the unit columns. The quantity
// columns are written here as the line loop writes them.
#include <gtest/gtest.h>

#include "FormularioCpte.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/CargaFilaArticulo.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/ProgramasSuite.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"

namespace qz::test::carga_fila_articulo {
namespace {

using namespace colart;

// The document number shared by every stored header and line; Carga puts a space before it for
// SucNroLetra, and NroCpteCargado is expected to read it back unchanged.
const QString kCpte = QStringLiteral("000100000001B");
// The general VAT rate passed to RellenaFilaArticulo. The tests expect 21 in TasaIVA whenever
// neither the line's ALICIVA nor the article's TASAIVA gives a usable rate.
constexpr double kPIVA = 21;

// Fixture: each test gets a database object, a form whose MSFlexGrid2 receives the rows, and a
// header with the same number in both the sales and purchase tables. Tests change globals and
// table rows freely, because the destructor puts the globals back.
class CargaFilaArticuloTest : public ::testing::Test {
protected:
    // The globals are saved before any change, so the destructor can restore the exact values that
    // were in place when the test started.
    CargaFilaArticuloTest() {
        guardados_ = {gMaderera, gAsignacionAutomaticaDeLoteING};
        tiras_ = gMadTiras;
        kg_ = gUnidadMedidaKG;
        decimales_ = gCantidadDecimales;
        // Two decimals are why a derived unit price prints as "60.50" (121 / 2) and a converted
        // price without VAT prints as "82.64".
        gCantidadDecimales = QStringLiteral("2");
        gMaderera = false;
        gAsignacionAutomaticaDeLoteING = false;
        gMadTiras = QStringLiteral("TIR");
        // The grids must exist before Carga or any test reads f.MSFlexGrid2. Purchase tests call
        // Inicializa again with "FCC".
        f.Inicializa(motor, QStringLiteral("FC"));
        // CONDIVA 1, together with the header's default condition 4, is the one pairing under
        // which LetraTest expects the price with VAT to be filled.
        Clave(QStringLiteral("CONDIVA"), QStringLiteral("1"));
        Cabecera();
        Exec(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('MAD', 'Maderas')"));
        // The single article. USASERIE and PIDEEQUIVALENCIA set to 1 show as "-1", NULL flags show
        // as "0", TASAIVA 10.5 is the article rate, and unit TIR matches gMadTiras. With
        // PIDEMEDIDAS 'SI', wood mode writes "1" in PideMedidas.
        Exec(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDTIPO, IDUNIDAD, USASERIE, USALOTE, "
            "CODIGOBARRA, "
            "PERECEDERO, USATALLE, PIDEEQUIVALENCIA, PESABLE, PRESENTACION, CUENTACONTABLE, TASAIVA, "
            "PIDEMEDIDAS) "
            "VALUES ('TAB-01', 'Tabla de pino', 'MAD', 'TIR', 1, 0, '7790009', NULL, NULL, 1, NULL, 'Atado', "
            "'511000', 10.5, 'SI')"));
        // List 1 is flagged with VAT (CONIVA 1) and list 2 without it. The ListaConIVA cell
        // reports which of these applies to a line.
        Exec(QStringLiteral(
            "INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA, TIPOLISTA, CONIVA) VALUES ('   1', 'V', 1)"));
        Exec(QStringLiteral(
            "INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA, TIPOLISTA, CONIVA) VALUES ('   2', 'V', 0)"));
        // The only price row, on list 1 for TAB-01.
        Exec(
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO) "
                           "VALUES ('   1', 'V', 'TAB-01', 60.5)"));
    }
    // Restores every global the constructor saved, so the wood, lot, strip, kilogram and decimals
    // settings of one test do not reach the next.
    ~CargaFilaArticuloTest() override {
        gMaderera = guardados_[0];
        gAsignacionAutomaticaDeLoteING = guardados_[1];
        gMadTiras = tiras_;
        gUnidadMedidaKG = kg_;
        gCantidadDecimales = decimales_;
    }
    // Runs raw SQL on the shared connection. The result is not checked, so a bad statement only
    // shows up later as a failed expectation.
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }
    // Deletes before inserting, so a key set twice in one test (constructor, then LetraTest) still
    // has a single row. Both key and value are quoted through TextoSQL.
    static void Clave(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + TextoSQL(clave));
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                 .arg(TextoSQL(clave), TextoSQL(valor)));
    }
    // Rewrites the header in both V_ and C_ tables, so a sales load and a purchase load each find
    // exactly one header. The rate 2 is what ConvertirMoneda multiplies by. The default comodato 1
    // is what EnComodato shows on a sales line.
    static void Cabecera(const QString& condicion = QStringLiteral("4"),
                         const QString& comodato = QStringLiteral("1")) {
        for (const char* tabla : {"V_MV_CPTE", "C_MV_CPTE"}) {
            Exec(
                QStringLiteral("DELETE FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(tabla), kCpte));
            Exec(QStringLiteral("INSERT INTO %1 (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CONDICIONIVA, COTIZACION, "
                                "ENCOMODATO) VALUES ('FC', '%2', 0, %3, 2, %4)")
                     .arg(QLatin1String(tabla), kCpte, TextoSQL(condicion), comodato));
        }
    }
    // One stored line of the document: the columns named and their values.
    static void Linea(const QString& columnas, const QString& valores, bool compras = false) {
        // Columns and values are pasted in unquoted, so callers must pass string values already
        // quoted, as in 'O''BRIEN'. The compras flag picks the purchase line table.
        Exec(
            QStringLiteral("INSERT INTO %1 (TC, IDCOMPROBANTE, IDCOMPLEMENTO, %2) VALUES ('FC', '%3', 0, %4)")
                .arg(compras ? QStringLiteral("C_MV_CPTEINSUMOS") : QStringLiteral("V_MV_CPTEINSUMOS"),
                     columnas, kCpte, valores));
    }
    // The lines loaded as the line loop does: one row each (after the first,
    // a row added), the first columns written, then the rest of the row.
    void Carga(bool compras = false, bool convertir = false, const QString& tc = QStringLiteral("FC"),
               double aplicada = 0, bool deposito = false) {
        // Records each reported error number and answers it with respuesta. The default 5 lets
        // loading go on; LeavingOnAFailure uses 3, after which c.Termino() ends the load.
        CargaComprobante c([this](const VbError& e) {
            errores.push_back(e.Number);
            return respuesta;
        });
        c.TC = tc;
        c.SucNroLetra = QStringLiteral(" ") + kCpte;
        c.MSFlexGrid2 = f.MSFlexGrid2;
        c.Compras = compras;
        c.EsCompras = compras;
        c.ConvertirMoneda = convertir;
        // Header and lines come from the same prefix, so a purchase load never mixes in sales
        // rows.
        const QString prefijo = compras ? QStringLiteral("C_") : QStringLiteral("V_");
        const QString donde = QStringLiteral(" WHERE IDCOMPROBANTE = '%1'").arg(kCpte);
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE") + donde, c.Cabecera);
        // ORDER BY ID keeps the lines in insertion order, which the row numbers checked by the
        // tests depend on.
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM ") + prefijo +
                                          QStringLiteral("MV_CPTEINSUMOS") + donde +
                                          QStringLiteral(" ORDER BY ID"),
                                      c.Articulos);
        FlexGrid& g = *f.MSFlexGrid2;
        bool primero = true;
        // The loop ends at the last line or as soon as the loader reports that it has finished, as
        // it does after a stopping answer.
        for (; !c.Articulos->EOF_() && !c.Termino(); c.Articulos->MoveNext()) {
            // Every line after the first adds a row. For example, from rows 0 and 1, the first
            // line fills row 1, and the second grows the grid to three rows and fills row 2.
            if (!primero) g.SetRows(g.Rows() + 1);
            primero = false;
            // If the last row already holds an article code, one more row is added, so a new line
            // never overwrites an earlier one.
            if (!g.TextMatrix(g.Rows() - 1, 0).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
            const int r = g.Rows() - 1;
            ado::Recordset& l = *c.Articulos;
            // Field text is trimmed, so an IDDEPOSITO stored as '   2' reaches the cell as "2".
            auto texto = [&](const char* campo) {
                return l.Fields(QString::fromLatin1(campo)).Text().trimmed();
            };
            // Only the code, unit and quantity columns are written here, as the line loop writes
            // them. RellenaFilaArticulo fills every other cell from the line and the master data.
            g.SetTextMatrix(r, IdArticulo, texto("IdArticulo"));
            g.SetTextMatrix(r, Unidad, texto("IdUnidad"));
            g.SetTextMatrix(r, Cantidad, texto("Cantidad"));
            g.SetTextMatrix(r, UnidadEquiv, texto("IdUnidadBase"));
            g.SetTextMatrix(r, CantidadEquiv, texto("CantidadUd"));
            // These inputs are reset on every line. RestoPorAplicar is the quantity minus aplicada
            // (10 − 4 = 6). Under a document-entry program it shows pendiente instead.
            c.CantAplicada = aplicada;
            c.CantPendiente = pendiente;
            c.PideDepositoEnCptes = deposito;
            RellenaFilaArticulo(c, kPIVA);
        }
        // A finished load appends a blank row for entry. A load stopped by Termino leaves the grid
        // as it is, which is why the failure test expects 2 rows.
        if (!c.Termino()) g.SetRows(g.Rows() + 1);
    }
    QString A(int fila, int col) const { return f.MSFlexGrid2->TextMatrix(fila, col); }
    // Reading a colour makes (fila, col) the grid's current cell, so it changes Row() and Col().
    long Color(int fila, int col) const {
        f.MSFlexGrid2->SetRow(fila);
        f.MSFlexGrid2->SetCol(col);
        return f.MSFlexGrid2->CellForeColor();
    }

    // Handed to every line as CantPendiente.
    double pendiente = 0;
    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;
    std::vector<long> errores;
    // The answer returned for every error.
    int respuesta = 5;

private:
    std::vector<bool> guardados_;
    QString tiras_, kg_, decimales_;
};

// Price-test column order; each test's value list follows it position by position.
const QString kColumnasPrecio = QStringLiteral(
    "IDARTICULO, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, COSTO, IMPUESTOS, ITC, TOTAL, TOTALFINAL, "
    "IDLISTA, "
    "EXENTO, ALICIVA");

// TIR differs from the base unit M, so Coeficiente takes CANTIDADUD 7.5. RestoPorAplicar is 3 − 0.
// There is no ALICIVA column, so TasaIVA takes the article's 10.5. IDDEPOSITO is not written
// because the deposit flag is off.
TEST_F(CargaFilaArticuloTest, TheArticleMasterFillsItsCellsAndTheLineItsOwn) {
    gAsignacionAutomaticaDeLoteING = true;
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, PRESENTACION, NRO_LOTE, "
                         "NRO_SERIE, CONTROLADOPOR, IDORIGEN, EXENTO, PORCDTO, IDDEPOSITO"),
          QStringLiteral("'TAB-01', 'TIR', 'M', 3, 7.5, NULL, '|L1|', '|S1|', 'A', 'OR-1', 0, 5, '   2'"));
    Carga();
    EXPECT_EQ(A(1, PideSerie), QStringLiteral("-1"));
    EXPECT_EQ(A(1, PideLote), QStringLiteral("-1"));  // the automatic lot
    EXPECT_EQ(A(1, Perecedero), QStringLiteral("0"));
    EXPECT_EQ(A(1, PideTalle), QStringLiteral("0"));
    EXPECT_EQ(A(1, PideEquivalencia), QStringLiteral("-1"));
    EXPECT_EQ(A(1, Pesable), QStringLiteral("0"));
    EXPECT_EQ(A(1, TipoCoeficiente), QStringLiteral("*"));
    EXPECT_EQ(A(1, Presentacion), QStringLiteral("Atado"));
    EXPECT_EQ(A(1, CodigoBarras), QStringLiteral("7790009"));
    EXPECT_EQ(A(1, DescripcionTipo), QStringLiteral("Maderas"));
    EXPECT_EQ(A(1, CuentaContable), QStringLiteral("511000"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("7.5"));  // units differ: CantidadUd
    EXPECT_EQ(A(1, UnidadBase), QStringLiteral("M"));
    EXPECT_EQ(A(1, NroLote), QStringLiteral("|L1|"));
    EXPECT_EQ(A(1, NroSerie), QStringLiteral("|S1|"));
    EXPECT_EQ(A(1, LoteAduana), QStringLiteral("A"));
    EXPECT_EQ(A(1, LoteOrigen), QStringLiteral("OR-1"));
    EXPECT_EQ(A(1, PorcDto), QStringLiteral("5"));
    EXPECT_EQ(A(1, colart::EnComodato), QStringLiteral("1"));
    EXPECT_EQ(A(1, Deposito), QString());  // the deposit setting is off
    EXPECT_EQ(A(1, RestoPorAplicar), QStringLiteral("3"));
    EXPECT_EQ(A(1, NroCpteCargado), kCpte);
    EXPECT_EQ(A(1, colart::TasaIVA), QStringLiteral("10.5"));
    EXPECT_TRUE(errores.empty());
}

// With no master row, only the master cells stay empty. The line still gives its presentation, the
// base unit falls back to the line unit UN, and Coeficiente is 1 because CANTIDADUD is NULL.
TEST_F(CargaFilaArticuloTest, AnArticleNotFoundWritesNoMasterCellAndShowsNothing) {
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD, PRESENTACION"),
          QStringLiteral("'NO-EXISTE', 'UN', 2, 'Caja'"));
    Carga();
    for (int col : {PideSerie, PideLote, TipoCoeficiente, CuentaContable, Perecedero, DescripcionTipo,
                    PideTalle, Pesable, CodigoBarras, PideEquivalencia})
        EXPECT_EQ(A(1, col), QString()) << col;
    EXPECT_EQ(A(1, Presentacion), QStringLiteral("Caja"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("1"));  // CantidadUd Null
    EXPECT_EQ(A(1, UnidadBase), QStringLiteral("UN"));  // no base unit: the line's unit
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_TRUE(errores.empty());
}

// On an NP document the lot, serial and origin cells are left empty even though the line stores
// them. The remainder is 10 − 4 = 6.
TEST_F(CargaFilaArticuloTest, AnOrderLeavesLotsAndOriginEmpty) {
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD, NRO_LOTE, NRO_SERIE, CONTROLADOPOR, IDORIGEN"),
          QStringLiteral("'TAB-01', 'TIR', 10, '|L1|', '|S1|', 'A', 'OR-1'"));
    Carga(false, false, QStringLiteral("NP"), 4);
    for (int col : {NroLote, NroSerie, LoteAduana, LoteOrigen}) EXPECT_EQ(A(1, col), QString()) << col;
    EXPECT_EQ(A(1, RestoPorAplicar), QStringLiteral("6"));
}

// Listing the running executable as a document-entry program makes the pending 2.5 replace 10 − 4.
// The list is put back before the expectation, so a failure cannot leave it changed.
TEST_F(CargaFilaArticuloTest, TheDocumentEntryProgramShowsThePendingQuantityStillToApply) {
    const QStringList antes = gProgramasSuite().CargaDocumentos;
    gProgramasSuite().CargaDocumentos = {NombreEjecutable()};
    pendiente = 2.5;
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD"), QStringLiteral("'TAB-01', 'TIR', 10"));
    Carga(false, false, QStringLiteral("NP"), 4);
    gProgramasSuite().CargaDocumentos = antes;
    EXPECT_EQ(A(1, RestoPorAplicar), QStringLiteral("2.5"));
}

// With conversion at rate 2, each amount doubles: 50→100, TOTAL 100→200, 41.32→82.64, COSTO 30→60,
// IMPUESTOS 1.5→3, ITC 0.25→0.5. TotalVisible 207 = 200 + (3 + 0.5) × 2. ListaConIVA stays empty
// because converting skips the list check.
TEST_F(CargaFilaArticuloTest, ARateOfTwoDoublesTheAmountsAndSkipsTheListTest) {
    Linea(kColumnasPrecio,
          QStringLiteral("'TAB-01', 'TIR', 2, 50, 41.32, 30, 1.5, 0.25, 100, 121, '   1', 0, 21"));
    Carga(false, true);
    EXPECT_EQ(A(1, Importe), QStringLiteral("100"));
    EXPECT_EQ(A(1, PrecioConIVA), QStringLiteral("100"));  // company 1, account 4: letter B
    EXPECT_EQ(A(1, Total), QStringLiteral("200"));
    EXPECT_EQ(A(1, PrecioSinIVA), QStringLiteral("82.64"));
    EXPECT_EQ(A(1, CostoUnitario), QStringLiteral("60"));
    EXPECT_EQ(A(1, Impuestos), QStringLiteral("3"));
    EXPECT_EQ(A(1, ITC), QStringLiteral("0.5"));
    EXPECT_EQ(A(1, ListaConIVA), QString());
    EXPECT_EQ(A(1, colart::TotalVisible), QStringLiteral("207"));
}

// One letter case: the CONDIVA value, the header's condition, the line's exempt flag and the
// expected PrecioConIVA text.
struct CasoLetra {
    const char* empresa;
    const char* cuenta;
    int exento;
    const char* precioConIVA;
};

class LetraTest : public CargaFilaArticuloTest, public ::testing::WithParamInterface<CasoLetra> {};

// Only CONDIVA 1 with condition 4 and a non-exempt line fills PrecioConIVA with the price 50.
// Changing either setting, or marking the line exempt, leaves it empty. EsExento mirrors the flag
// as "-1" or "0".
TEST_P(LetraTest, OnlyANonExemptLineOnALetterBInvoiceGetsItsPriceWithVat) {
    const CasoLetra& caso = GetParam();
    Clave(QStringLiteral("CONDIVA"), QString::fromLatin1(caso.empresa));
    Cabecera(QString::fromLatin1(caso.cuenta));
    Linea(kColumnasPrecio,
          QStringLiteral("'TAB-01', 'TIR', 1, 50, 50, 0, 0, 0, 50, 50, NULL, %1, 0").arg(caso.exento));
    Carga();
    EXPECT_EQ(A(1, PrecioConIVA), QString::fromLatin1(caso.precioConIVA));
    EXPECT_EQ(A(1, EsExento), caso.exento ? QStringLiteral("-1") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Letras, LetraTest,
                         ::testing::Values(CasoLetra{"1", "4", 0, "50"}, CasoLetra{"1", "1", 0, ""},
                                           CasoLetra{"6", "4", 0, ""}, CasoLetra{"1", "4", 1, ""}));

// Row 1: list 1 carries VAT, so Total takes TOTALFINAL 121 and Importe is 121 / 2 = 60.50. Row 2
// gives the same values negated. Row 3's list '   9' has no list row, giving "0" and keeping TOTAL
// 100. Row 4 has no list, so there is no check and the cell is empty.
TEST_F(CargaFilaArticuloTest, AListWithVatShowsTheFinalTotalAndItsUnitPrice) {
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 2, 50, 50, 0, 0, 0, 100, 121, '   1', 0, 0"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 2, 50, 50, 0, 0, 0, -100, -121, '   1', 0, 0"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 2, 50, 50, 0, 0, 0, 100, 121, '   9', 0, 0"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 2, 50, 50, 0, 0, 0, 100, 121, NULL, 0, 0"));
    Carga();
    EXPECT_EQ(A(1, ListaConIVA), QStringLiteral("-1"));
    EXPECT_EQ(A(1, Total), QStringLiteral("121"));
    EXPECT_EQ(A(1, Importe), QStringLiteral("60.50"));
    EXPECT_EQ(A(2, Total), QStringLiteral("-121"));
    EXPECT_EQ(A(2, Importe), QStringLiteral("-60.50"));
    EXPECT_EQ(A(3, ListaConIVA), QStringLiteral("0"));  // no row of that list
    EXPECT_EQ(A(3, Total), QStringLiteral("100"));
    EXPECT_EQ(A(4, ListaConIVA), QString());  // no list: no test
    EXPECT_TRUE(errores.empty());
}

// The code O'BRIEN contains a quote. An unquoted list query would raise an error, which would
// appear in errores and leave ListaConIVA unset.
TEST_F(CargaFilaArticuloTest, TheListQueryQuotesTheArticleCode) {
    Exec(QStringLiteral(
        "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO) VALUES ('   1', 'V', "
        "'O''BRIEN', 1)"));
    Linea(kColumnasPrecio, QStringLiteral("'O''BRIEN', 'UN', 2, 50, 50, 0, 0, 0, 100, 121, '1', 0, 0"));
    Carga();
    EXPECT_TRUE(errores.empty());
    EXPECT_EQ(A(1, ListaConIVA), QStringLiteral("-1"));
}

// Row 1 has ALICIVA 0 and article rate 0, giving the general 21. Row 2 takes its own 10.5. The
// purchase line with ALICIVA 10.5 still shows 21.
TEST_F(CargaFilaArticuloTest, TheVatRateComesFromTheLineTheArticleOrTheGeneralRate) {
    Exec(QStringLiteral("UPDATE V_MA_ARTICULOS SET TASAIVA = 0"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 1, 1, 1, 0, 0, 0, 1, 1, NULL, 0, 0"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 1, 1, 1, 0, 0, 0, 1, 1, NULL, 0, 10.5"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 1, 1, 1, 0, 0, 0, 1, 1, NULL, 0, 10.5"), true);
    Carga();
    EXPECT_EQ(A(1, colart::TasaIVA), QStringLiteral("21"));
    EXPECT_EQ(A(2, colart::TasaIVA), QStringLiteral("10.5"));
    // Reinitialized as a purchase form before the C_ line is loaded. Row 1 is then checked again.
    f.Inicializa(motor, QStringLiteral("FCC"));
    Carga(true);
    EXPECT_EQ(A(1, colart::TasaIVA), QStringLiteral("21"));
}

// A NULL article rate is reported once as a type mismatch. The default answer continues, and
// TasaIVA gets the general 21.
TEST_F(CargaFilaArticuloTest, ANullArticleRateIsReportedAndIgnoringItWritesTheGeneralRate) {
    Exec(QStringLiteral("UPDATE V_MA_ARTICULOS SET TASAIVA = NULL"));
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD"), QStringLiteral("'TAB-01', 'TIR', 1"));
    Carga();
    ASSERT_EQ(errores.size(), 1U);
    EXPECT_EQ(errores[0], kErrTypeMismatch);
    EXPECT_EQ(A(1, colart::TasaIVA), QStringLiteral("21"));
}

// 100 + (IMPUESTOS 2 + ITC 0.5) × quantity 3 = 107.5.
TEST_F(CargaFilaArticuloTest, TheVisibleTotalAddsTaxesAndFuelTaxTimesTheQuantity) {
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 3, 1, 1, 0, 2, 0.5, 100, 100, NULL, 0, 0"));
    Carga();
    EXPECT_EQ(A(1, colart::TotalVisible), QStringLiteral("107.5"));
}

TEST_F(CargaFilaArticuloTest, APurchaseLineGetsItsListPriceTotalAndSupplierCode) {
    f.Inicializa(motor, QStringLiteral("FCC"));
    const QString columnas = QStringLiteral(
        "IDARTICULO, IDUNIDAD, IDUNIDADBASE, EQUIV_UDBASE, CANTIDAD, IMPORTE, IMPUESTOS, ITC, TOTAL, "
        "PRECIO_LISTA, "
        "CODIGOARTPROVEEDOR, IDLISTA, PORCDTO");
    Linea(columnas, QStringLiteral("'TAB-01', 'TIR', 'M', 2.5, 2, 5, 1, 0, 10, NULL, ' PV-1', '   1', 3"),
          true);
    Linea(columnas, QStringLiteral("'TAB-01', 'TIR', 'TIR', 2.5, 2, 5, 1, 0, 10, 4.5, ' PV-2', '   1', 3"),
          true);
    f.MSFlexGrid2->SetTextMatrix(1, PrecioLista, QStringLiteral("previo"));
    Carga(true, true);
    EXPECT_EQ(A(1, PrecioLista), QStringLiteral("previo"));  // Null: kept
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("2.5"));
    EXPECT_EQ(A(1, colart::TotalVisible), QStringLiteral("24"));
    EXPECT_EQ(A(1, CodigoProveedor), QStringLiteral(" PV-1"));
    EXPECT_EQ(A(2, PrecioLista), QStringLiteral("9"));
    EXPECT_EQ(A(2, Coeficiente), QStringLiteral("1"));  // same unit: Equiv_UDBase not taken
    EXPECT_EQ(A(2, CodigoProveedor), QStringLiteral(" PV-2"));
    for (int col : {ListaPrecio, PorcDto, ListaConIVA, colart::EnComodato})
        EXPECT_EQ(A(1, col), QString()) << col;
}

// The base unit equals gUnidadMedidaKG, so CantidadKilos takes CANTIDADUD 50 rather than CANTIDAD
// 2. The current row ends on the loaded row.
TEST_F(CargaFilaArticuloTest, TheKilogramColumnTakesTheEquivalentQuantityWhenThatIsItsUnit) {
    gUnidadMedidaKG = QStringLiteral("KG");
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD"),
          QStringLiteral("'TAB-01', 'BOL', 'KG', 2, 50"));
    Carga();
    EXPECT_EQ(A(1, CantidadKilos), QStringLiteral("50"));
    EXPECT_EQ(f.MSFlexGrid2->Row(), 1);
}

// With the deposit flag on, '   2' is written, trimmed to "2".
TEST_F(CargaFilaArticuloTest, TheDepositIsWrittenOnlyWhenTheSettingAsksForIt) {
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD, IDDEPOSITO"),
          QStringLiteral("'TAB-01', 'TIR', 1, '   2'"));
    Carga(false, false, QStringLiteral("FC"), 0, true);
    EXPECT_EQ(A(1, Deposito), QStringLiteral("2"));
}

// A NULL rate makes each of the six conversions raise a type mismatch and leave its cell's earlier
// text. TotalVisible is then "0".
TEST_F(CargaFilaArticuloTest, AnEmptyRateWhenConvertingIsReportedAndTheCellsKeepTheirText) {
    Exec(QStringLiteral("UPDATE V_MV_CPTE SET COTIZACION = NULL"));
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 2, 50, 50, 0, 0, 0, 100, 121, NULL, 1, 0"));
    f.MSFlexGrid2->SetTextMatrix(1, Importe, QStringLiteral("antes"));
    Carga(false, true);
    EXPECT_EQ(A(1, Importe), QStringLiteral("antes"));
    // Unit price, cost, price without VAT, taxes, fuel tax and total.
    EXPECT_EQ(errores, std::vector<long>(6, kErrTypeMismatch));
    EXPECT_EQ(A(1, colart::TotalVisible), QStringLiteral("0"));
}

// Dividing TOTALFINAL by a zero quantity is reported once. Total still shows 121, and Importe
// keeps the stored 50.
TEST_F(CargaFilaArticuloTest, AZeroQuantityOnAListWithVatKeepsTheStoredPrice) {
    Linea(kColumnasPrecio, QStringLiteral("'TAB-01', 'TIR', 0, 50, 50, 0, 0, 0, 100, 121, '   1', 0, 0"));
    Carga();
    EXPECT_EQ(errores, std::vector<long>{kErrDivisionByZero});
    EXPECT_EQ(A(1, Total), QStringLiteral("121"));
    EXPECT_EQ(A(1, Importe), QStringLiteral("50"));
}

// Answering 3 to the NULL-rate error stops the row after the master cells (CuentaContable is
// filled) but before the lot. Termino then skips the trailing blank row, so Rows stays 2.
TEST_F(CargaFilaArticuloTest, LeavingOnAFailureStopsTheRowWhereItFailed) {
    respuesta = 3;
    Exec(QStringLiteral("UPDATE V_MA_ARTICULOS SET TASAIVA = NULL"));
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, CANTIDAD, NRO_LOTE"),
          QStringLiteral("'TAB-01', 'TIR', 1, '|L|'"));
    Carga();
    EXPECT_EQ(errores.size(), 1U);
    EXPECT_EQ(A(1, CuentaContable), QStringLiteral("511000"));
    EXPECT_EQ(A(1, NroLote), QString());
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 2);
}

// ---- wood mode

const QString kColumnasTabla = QStringLiteral(
    "IDARTICULO, IDUNIDAD, EQUIV_UDBASE, CANTIDAD, ESPESOR, ANCHO, UD_PR, IMPORTE_UD, IMPORTE, "
    "IMPORTE_S_IVA, "
    "COSTO, IMPUESTOS, ITC, TOTAL");

// Builds one board line's values in kColumnasTabla order: unit TIR, largo as EQUIV_UDBASE,
// thickness 2, width 6, price unit M, unit amount 5, importe as price, price without VAT and cost,
// taxes 1, fuel tax 0.5. TOTAL is importe × cantidad, so (3, 10, 10) gives 100.
QString Tabla(const char* articulo, double largo, double cantidad, double importe) {
    return QStringLiteral("'%1', 'TIR', %2, %3, 2, 6, 'M', 5, %4, %4, %4, 1, 0.5, %5")
        .arg(QLatin1String(articulo))
        .arg(largo)
        .arg(cantidad)
        .arg(importe)
        .arg(importe * cantidad);
}

// The second board merges into row 1. Quantity is 10 + 30 = 40. Length 3.75 matches (3×10 + 4×30)
// / 40. Total is 100 + 600 = 700, and unit price is 700 / 40 = 17.5. Row 2 is left empty, so the
// grid has 3 rows, and the length cell is not white.
TEST_F(CargaFilaArticuloTest, EqualBoardsMergeIntoOneRow) {
    gMaderera = true;
    Linea(kColumnasTabla, Tabla("TAB-01", 3, 10, 10));
    Linea(kColumnasTabla, Tabla("TAB-01", 4, 30, 20));
    Carga();
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(A(1, Cantidad), QStringLiteral("40"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("3.75"));
    EXPECT_EQ(A(1, LargoAnt), QStringLiteral("3.75"));
    EXPECT_EQ(A(1, Total), QStringLiteral("700"));
    EXPECT_EQ(A(1, Importe), QStringLiteral("17.5"));
    EXPECT_EQ(A(1, CostoUnitario), QStringLiteral("17.5"));
    EXPECT_EQ(A(1, colart::PideMedidas), QStringLiteral("1"));
    EXPECT_EQ(A(1, UnidadPrecio), QStringLiteral("M"));
    EXPECT_EQ(A(1, ImporteUnidad), QStringLiteral("5"));
    EXPECT_EQ(A(2, IdArticulo), QString());
    EXPECT_NE(Color(1, Coeficiente), 0xFFFFFF);
}

// The three TAB-01 boards merge into quantity 3. Each "*" board keeps its own row. That gives the
// header, three filled rows and the blank row: 5.
TEST_F(CargaFilaArticuloTest, ThreeEqualBoardsKeepOneRowAndStarBoardsTwo) {
    gMaderera = true;
    for (int i = 0; i < 3; ++i) Linea(kColumnasTabla, Tabla("TAB-01", 3, 1, 1));
    Linea(kColumnasTabla, Tabla("*", 3, 1, 1));
    Linea(kColumnasTabla, Tabla("*", 3, 1, 1));
    Carga();
    EXPECT_EQ(A(1, Cantidad), QStringLiteral("3"));
    EXPECT_EQ(A(2, IdArticulo), QStringLiteral("*"));
    EXPECT_EQ(A(3, IdArticulo), QStringLiteral("*"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 5);
}

// Quantities 5 and −5 sum to zero, so averaging divides by zero. The error is reported and both
// rows are kept unmerged.
TEST_F(CargaFilaArticuloTest, BoardsWhoseQuantitiesCancelAreReportedAndKept) {
    gMaderera = true;
    Linea(kColumnasTabla, Tabla("TAB-01", 3, 5, 1));
    Linea(kColumnasTabla, Tabla("TAB-01", 3, -5, 1));
    Carga();
    EXPECT_EQ(errores, std::vector<long>{kErrDivisionByZero});
    EXPECT_EQ(A(1, Cantidad), QStringLiteral("5"));
    EXPECT_EQ(A(2, Cantidad), QStringLiteral("-5"));
}

// Wood mode on a purchase: the equal second board stays in row 2, and PideMedidas is not written.
TEST_F(CargaFilaArticuloTest, APurchaseDocumentNeverMergesInWoodMode) {
    gMaderera = true;
    f.Inicializa(motor, QStringLiteral("FCC"));
    Linea(kColumnasTabla, Tabla("TAB-01", 3, 1, 1), true);
    Linea(kColumnasTabla, Tabla("TAB-01", 3, 1, 1), true);
    Carga(true);
    EXPECT_EQ(A(2, IdArticulo), QStringLiteral("TAB-01"));
    EXPECT_EQ(A(1, colart::PideMedidas), QString());
}

// Unit UN is not the strip unit, so the length cell is white while the thickness cell is not.
TEST_F(CargaFilaArticuloTest, ALengthThatDoesNotApplyIsWhite) {
    gMaderera = true;
    Linea(QStringLiteral("IDARTICULO, IDUNIDAD, EQUIV_UDBASE, CANTIDAD, ESPESOR, ANCHO"),
          QStringLiteral("'TAB-01', 'UN', 4, 1, 2, 6"));
    f.MSFlexGrid2->SetTextMatrix(1, Coeficiente, QStringLiteral("x"));
    Carga();
    EXPECT_EQ(A(1, colart::PideMedidas), QStringLiteral("1"));
    EXPECT_EQ(A(1, Espesor), QStringLiteral("2"));
    EXPECT_EQ(A(1, Ancho), QStringLiteral("6"));
    EXPECT_EQ(A(1, UnidadGuardada), QStringLiteral("UN"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("1"));  // the master's "1": the length is not the line's
    EXPECT_EQ(Color(1, Coeficiente), 0xFFFFFF);         // a unit other than strips
    EXPECT_NE(Color(1, Espesor), 0xFFFFFF);
}

// A NULL PIDEMEDIDAS writes "0", whitens the three measure cells and leaves thickness empty. The
// price unit is still written.
TEST_F(CargaFilaArticuloTest, AnArticleWithoutMeasuresHasItsThreeMeasureCellsWhite) {
    gMaderera = true;
    Exec(QStringLiteral("UPDATE V_MA_ARTICULOS SET PIDEMEDIDAS = NULL"));
    Linea(kColumnasTabla, Tabla("TAB-01", 3, 1, 1));
    Carga();
    EXPECT_EQ(A(1, colart::PideMedidas), QStringLiteral("0"));
    for (int col : {Espesor, Ancho, Coeficiente}) EXPECT_EQ(Color(1, col), 0xFFFFFF) << col;
    EXPECT_EQ(A(1, Espesor), QString());
    EXPECT_EQ(A(1, UnidadPrecio), QStringLiteral("M"));
}

}  // namespace
}  // namespace qz::test::carga_fila_articulo

namespace qz::test::carga_fila_articulo {
namespace {

// The demo's stored documents loaded whole, as a document window loads them.
class CargaDemoArticulosTest : public ::testing::Test {
protected:
    // Saves the two globals the wood test changes; the destructor restores them.
    CargaDemoArticulosTest() {
        maderera_ = gMaderera;
        tiras_ = gMadTiras;
    }
    ~CargaDemoArticulosTest() override {
        gMaderera = maderera_;
        gMadTiras = tiras_;
    }
    // Loads a stored demo document through the engine: the form is initialized for tc, then
    // AsignarDatosComprobante fills all three grids from the stored header and lines.
    void Carga(const QString& tc, const QString& numero) {
        f.Inicializa(motor, tc);
        motor.AsignarDatosComprobante(tc, numero, QStringLiteral("0"), f.MSFlexGrid1, f.MSFlexGrid2,
                                      f.MSFlexGrid3);
    }
    QString A(int fila, int col) const { return f.MSFlexGrid2->TextMatrix(fila, col); }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;

private:
    bool maderera_ = false;
    QString tiras_;
};

// The stored work order fills the grids. Row 3's remainder reads 4.5, and the current row ends on
// row 3, the last loaded line. No dialog is shown.
TEST_F(CargaDemoArticulosTest, TheDemoWorkOrderLoadsItsSuppliesWithPricesAndTotals) {
    Carga(QStringLiteral("OT"), QStringLiteral("000900000001X"));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 3);
    ASSERT_EQ(f.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(A(1, IdArticulo), QStringLiteral("FIL-ACE-01"));
    EXPECT_EQ(A(1, Importe), QStringLiteral("9500"));
    EXPECT_EQ(A(1, PrecioSinIVA), QStringLiteral("7851.24"));
    EXPECT_EQ(A(1, CostoUnitario), QStringLiteral("4710.74"));
    EXPECT_EQ(A(1, colart::TotalVisible), QStringLiteral("9500"));
    EXPECT_EQ(A(3, colart::TotalVisible), QStringLiteral("13950"));
    EXPECT_EQ(A(1, colart::TasaIVA), QStringLiteral("21"));
    EXPECT_EQ(A(3, RestoPorAplicar), QStringLiteral("4.5"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("1"));
    EXPECT_EQ(A(3, NroCpteCargado), QStringLiteral("000900000001X"));
    EXPECT_EQ(A(3, TipoCoeficiente), QStringLiteral("*"));
    EXPECT_EQ(f.MSFlexGrid2->Row(), 3);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The stored wood invoice merges its two equal 2x6 boards into row 1 with quantity 40 and length
// 3.75. Importe is 750 / 40 = 18.75. The filter in row 3 has no measures, so its width cell is
// white.
TEST_F(CargaDemoArticulosTest, TheWoodInvoiceMergesItsEqualBoards) {
    gMaderera = true;
    gMadTiras = QStringLiteral("TIR");
    Carga(QStringLiteral("FC"), QStringLiteral("000900000002B"));
    ASSERT_EQ(f.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(A(1, IdArticulo), QStringLiteral("TAB-PINO-2X6"));
    EXPECT_EQ(A(1, Cantidad), QStringLiteral("40"));
    EXPECT_EQ(A(1, Coeficiente), QStringLiteral("3.75"));
    EXPECT_EQ(A(1, LargoAnt), QStringLiteral("3.75"));
    EXPECT_EQ(A(1, Total), QStringLiteral("750"));
    EXPECT_EQ(A(1, Importe), QStringLiteral("18.75"));
    EXPECT_EQ(A(2, IdArticulo), QStringLiteral("TAB-PINO-2X8"));
    EXPECT_EQ(A(3, IdArticulo), QStringLiteral("FIL-AIR-01"));
    EXPECT_EQ(A(3, colart::PideMedidas), QStringLiteral("0"));
    EXPECT_EQ(A(4, IdArticulo), QString());
    f.MSFlexGrid2->SetRow(3);
    f.MSFlexGrid2->SetCol(Ancho);
    EXPECT_EQ(f.MSFlexGrid2->CellForeColor(), 0xFFFFFF);
    EXPECT_TRUE(dialogos->Shown().empty());
}

}  // namespace
}  // namespace qz::test::carga_fila_articulo
