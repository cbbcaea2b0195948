// The column models of the document grids, by type and settings, on the
// offscreen document window.
#include <gtest/gtest.h>

#include <QApplication>

#include "FormularioCpte.h"
#include "common/TempDb.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"

namespace qz::test::inicializa_grids {
namespace {

// One configuration key and its value, written to TA_CONFIGURACION before the call.
struct Clave {
    const char* clave;
    const char* valor;  // UTF-8
};

// One expected column: grid 'T' tasks, 'A' articles, 'O' other concepts,
// 'R' summary; header nullptr when not checked.
struct ColumnaInicializaGrids {
    char grilla;
    int col;
    double ancho;
    const char* encabezado = nullptr;
};

// One context: type code, keys to store, expected columns, the timber-trade flag and an optional
// statement.
struct Caso {
    const char* nombre;
    const char* tc;
    std::vector<Clave> claves;
    std::vector<ColumnaInicializaGrids> esperadas;
    bool madera = false;
    const char* sql = nullptr;  // run before the call
};

// Both texts are passed through TextoSQL, so a quote in either stays inside its literal.
void PoneClave(const Clave& k) {
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
            .arg(TextoSQL(QString::fromLatin1(k.clave)), TextoSQL(QString::fromUtf8(k.valor))));
}

class GrillasCpteForm : public ::testing::Test {
protected:
    // gMaderera is global, and one case sets it to true; putting it back here keeps that case from
    // reaching later tests.
    ~GrillasCpteForm() override { gMaderera = false; }
    // Any letter other than T, A or O gives the summary grid, as 'R' does.
    FlexGrid& Grilla(char g) {
        switch (g) {
            case 'T':
                return *f.MSFlexGrid1;
            case 'A':
                return *f.MSFlexGrid2;
            case 'O':
                return *f.MSFlexGrid3;
            default:
                return *f.MSFlexGrid4;
        }
    }
    ProgramDb db{true};
    FormularioCpte f;
    ClsCmnCptes motor;
};

class ColumnasPorContexto : public GrillasCpteForm, public ::testing::WithParamInterface<Caso> {};

TEST_P(ColumnasPorContexto, WidthsAndHeaders) {
    const Caso& caso = GetParam();
    // The keys, the statement and the timber flag all have to be in place before Inicializa reads
    // them.
    for (const Clave& k : caso.claves) PoneClave(k);
    if (caso.sql) gConexion().EjecutarSQL(QString::fromUtf8(caso.sql));
    gMaderera = caso.madera;
    f.Inicializa(motor, QString::fromLatin1(caso.tc));
    for (const ColumnaInicializaGrids& c : caso.esperadas) {
        FlexGrid& g = Grilla(c.grilla);
        EXPECT_DOUBLE_EQ(g.ColWidth(c.col), c.ancho) << c.grilla << c.col;
        if (c.encabezado) {
            EXPECT_EQ(g.TextArray(c.col), QString::fromUtf8(c.encabezado)) << c.grilla << c.col;
        }
    }
}

// Each case tells, by example, what a key or type changes. PideDepositoEnCptes takes "si" in
// lowercase but not " SI" with a leading blank, while ComprasDescuentoPorArticulo takes " SI ".
// "DVPE" shows series and lots and "DVPE " does not, and "ot" reads as OT. NombreArticulos is
// title-cased into the code heading, and a blank value leaves "Código". Stock types and OP widen
// the description and hide the amounts. Timber columns appear only for sales.
const Caso kCasos[] = {
    {"FcSinClaves",
     "FC",
     {},
     {{'A', 0, 1500, "Código"},
      {'A', 1, 2900, "Descripción"},
      {'A', 2, 0, "Lista"},
      {'A', 5, 400, "UD"},
      {'A', 6, 0, "Dep."},
      {'A', 7, 600, "Cant."},
      {'A', 11, 0, "% Dto."},
      {'A', 14, 1100, "Importe"},
      {'A', 15, 0, "Total"},
      {'A', 18, 1000, "TOTAL"},
      {'A', 40, 1000, "Impuestos"},
      {'A', 93, 0, "ITC"},
      {'A', 21, 0, "AuxNroLote"},
      {'A', 22, 0, "AuxNroSerie"},
      {'A', 8, 0, "AuxCoeficiente"},
      {'A', 87, 0, ""},
      {'A', 95, 0, "AuxSecuenciaOrigen"},
      {'T', 0, 700, "Código"},
      {'T', 1, 3700, "Descripción"},
      {'T', 2, 700, "Cantidad"},
      {'T', 3, 1100, "Importe"},
      {'T', 4, 1100, "Total"},
      {'T', 23, 0, "AuxTasaIVA"},
      {'O', 0, 4900, "Detalle"},
      {'O', 1, 1100, "Importe S/Iva"},
      {'O', 2, 1100, "Importe"},
      {'O', 3, 0, "Cuenta"},
      {'R', 0, 5000, "Descripcion"},
      {'R', 1, 1500, "Cantidad ITEM'S"},
      {'R', 2, 1000, "Cantidad"}}},
    {"Stock",
     "AJP",
     {{"TransporteCombustibles", "SI"}},
     {{'A', 1, 4520},
      {'A', 5, 800},
      {'A', 7, 1300},
      {'A', 11, 0, ""},
      {'A', 14, 0},
      {'A', 15, 0},
      {'A', 18, 0, ""},
      {'A', 40, 0, ""},
      {'A', 93, 0, ""}}},
    {"StockConImportesOcultos",
     "OP",
     {},
     {{'A', 1, 4520}, {'A', 14, 0}, {'A', 18, 0}},
     false,
     "UPDATE V_TA_CPTE SET SISTEMA = 'Stock' WHERE CODIGO = 'OP'"},
    {"Op",
     "OP",
     {},
     {{'T', 1, 5900},
      {'T', 2, 700},
      {'T', 3, 0},
      {'T', 4, 0},
      {'A', 1, 5000},
      {'A', 14, 0},
      {'A', 15, 0},
      {'A', 18, 0},
      {'O', 0, 7100},
      {'O', 1, 0},
      {'O', 2, 0}}},
    {"OtConImportesOcultos",
     "ot",
     {{"NoMostrarImportesEnOT", "SI"}},
     {{'T', 1, 6600}, {'T', 2, 0}, {'A', 1, 5000}}},
    {"OtConImportes",
     "OT",
     {{"NoMostrarImportesEnOT", "NO"}},
     {{'T', 1, 3700}, {'T', 3, 1100}, {'A', 18, 1000}}},
    {"DepositoEnOt", "OT", {{"PideDepositoEnCptes", "SI"}}, {{'A', 6, 0}}},
    {"DepositoEnPr", "PR", {{"PideDepositoEnCptes", "SI"}}, {{'A', 6, 0}}},
    {"DepositoEnFc", "FC", {{"PideDepositoEnCptes", "si"}}, {{'A', 6, 400, "Dep."}}},
    {"DepositoEnOp", "OP", {{"PideDepositoEnCptes", "SI"}}, {{'A', 6, 400}}},
    {"DepositoSinRecortar", "FC", {{"PideDepositoEnCptes", " SI"}}, {{'A', 6, 0}}},
    {"SeriesYLotes", "DVPE", {}, {{'A', 22, 1300, "Nro. Serie"}, {'A', 21, 1200, "Nro. Lote"}}},
    {"SeriesYLotesSoloSinBlancos", "DVPE ", {}, {{'A', 22, 0, "AuxNroSerie"}, {'A', 21, 0, "AuxNroLote"}}},
    {"PreciosPorItemYDescuento",
     "FC",
     {{"V_ListaPreciosPorItemArticulos", "SI"}, {"V_DescuentoPorArticulos", "SI"}},
     {{'A', 0, 1300}, {'A', 1, 2300}, {'A', 2, 400}, {'A', 11, 500}, {'A', 14, 1000}}},
    {"PreciosPorItemSoloEnVentas",
     "FCC",
     {{"V_ListaPreciosPorItemArticulos", "SI"}},
     {{'A', 2, 0}, {'A', 0, 1500}}},
    {"VentasEnMinusculas",
     "FC",
     {{"V_ListaPreciosPorItemArticulos", "SI"}},
     {{'A', 2, 400}},
     false,
     "UPDATE V_TA_CPTE SET SISTEMA = 'ventas' WHERE CODIGO = 'FC'"},
    {"DescuentoDeCompras",
     "FCC",
     {{"ComprasDescuentoPorArticulo", " SI "}, {"V_DescuentoPorArticulos", "SI"}},
     {{'A', 11, 500}, {'A', 0, 1400}, {'A', 1, 2600}, {'A', 14, 1000}}},
    {"DescuentoDeVentasNoEnCompras", "FCC", {{"V_DescuentoPorArticulos", "SI"}}, {{'A', 11, 0}}},
    {"UnidadEquivalente",
     "FC",
     {{"ConfirmaUDEquiv", "SI"}},
     {{'A', 9, 700, "UDEquiv"}, {'A', 10, 900, "Cant. Equiv"}}},
    {"SinUnidadEquivalente", "FC", {}, {{'A', 9, 0, ""}, {'A', 10, 0, ""}}},
    {"Combustibles", "FC", {{"TransporteCombustibles", "SI"}}, {{'A', 93, 1000, "ITC"}}},
    {"Maderera",
     "FC",
     {},
     {{'A', 3, 700, "Espesor"},
      {'A', 4, 700, "Ancho"},
      {'A', 8, 700, "Largo"},
      {'A', 12, 400, "UD"},
      {'A', 13, 900, "Importe"},
      {'A', 14, 0},
      {'A', 87, 1000, "ML/M2"}},
     true},
    {"MadereraSoloEnVentas",
     "FCC",
     {},
     {{'A', 3, 0, ""}, {'A', 8, 0, "AuxCoeficiente"}, {'A', 14, 1100}},
     true},
    {"NombreArticulos",
     "FC",
     {{"NombreArticulos", "ARTÍCULO de VENTA"}},
     {{'A', 0, 1500, "Artículo De Venta"}}},
    {"NombreArticulosEnBlanco", "FC", {{"NombreArticulos", "  "}}, {{'A', 0, 1500, "Código"}}},
    {"TipoSinFila", "ZZ", {}, {{'A', 1, 2900}, {'A', 18, 1000, "TOTAL"}, {'A', 40, 1000, "Impuestos"}}},
    {"ColumnasSinModelo",
     "AJP",
     {},
     {{'T', 21, 0, ""}, {'T', 22, 0, ""}, {'O', 6, 0, ""}, {'O', 4, 0, ""}, {'O', 5, 0, ""}}},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Contextos, ColumnasPorContexto, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A plain FC leaves exactly seven article columns with width; every grid gets its full column
// count.
TEST_F(GrillasCpteForm, ASalesTypeShowsOnlyItsSevenArticleColumns) {
    f.Inicializa(motor, QStringLiteral("FC"));
    QList<int> visibles;
    for (int c = 0; c < f.MSFlexGrid2->Cols(); ++c)
        if (f.MSFlexGrid2->ColWidth(c) > 0) visibles << c;
    EXPECT_EQ(visibles, (QList<int>{0, 1, 5, 7, 14, 18, 40}));
    EXPECT_EQ(f.MSFlexGrid2->Cols(), colart::kColumnas);
    EXPECT_EQ(f.MSFlexGrid1->Cols(), coltar::kColumnas);
    EXPECT_EQ(f.MSFlexGrid3->Cols(), coloc::kColumnas);
    EXPECT_EQ(f.MSFlexGrid4->Cols(), colres::kColumnas);
}

// A second call cuts the line grids back to two rows and the summary to five, and clears the
// cells. It hides the two edit boxes and empties the third. The summary headings are written
// again.
TEST_F(GrillasCpteForm, ASecondCallEmptiesTheGridsAndLeavesTwoRowsFiveInTheSummary) {
    f.Inicializa(motor, QStringLiteral("FC"));
    for (FlexGrid* g : {f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, f.MSFlexGrid4}) {
        g->SetRows(9);
        g->SetTextMatrix(3, 1, QStringLiteral("línea"));
        g->SetTextMatrix(0, 2, QStringLiteral("otro"));
    }
    f.TxtEdit->setVisible(true);
    f.txtEdit2->setVisible(true);
    f.txtEdit3->SetText(QStringLiteral("texto"));
    f.Inicializa(motor, QStringLiteral("OP"));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid4->Rows(), 5);
    EXPECT_EQ(f.MSFlexGrid4->TextMatrix(3, 1), QString());
    EXPECT_EQ(f.MSFlexGrid4->TextArray(2), QStringLiteral("Cantidad"));
    // OP hides the amounts: the headers stay, the widths go.
    EXPECT_EQ(f.MSFlexGrid3->TextArray(2), QStringLiteral("Importe"));
    EXPECT_FALSE(f.TxtEdit->isVisibleTo(&f));
    EXPECT_FALSE(f.txtEdit2->isVisibleTo(&f));
    EXPECT_TRUE(f.txtEdit3->Text().isEmpty());
}

// Fixed rows and columns set beforehand survive the call. Only the listed columns per grid are
// left aligned.
TEST_F(GrillasCpteForm, FixedRowsAndColumnsStayAndOnlyTheNamedColumnsAlignLeft) {
    f.MSFlexGrid2->SetCols(5);
    f.MSFlexGrid2->SetRows(3);
    f.MSFlexGrid2->SetFixedRows(1);
    f.MSFlexGrid2->SetFixedCols(0);
    f.MSFlexGrid1->SetFixedCols(1);
    f.Inicializa(motor, QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->FixedRows(), 1);
    EXPECT_EQ(f.MSFlexGrid2->FixedCols(), 0);
    EXPECT_EQ(f.MSFlexGrid1->FixedCols(), 1);
    const struct {
        FlexGrid* g;
        QList<int> izquierda;
    } grillas[] = {{f.MSFlexGrid1, {1}}, {f.MSFlexGrid2, {0, 1}}, {f.MSFlexGrid3, {0}}, {f.MSFlexGrid4, {0}}};
    for (const auto& [g, izquierda] : grillas)
        for (int c = 0; c < g->Cols(); ++c)
            EXPECT_EQ(g->ColAlignment(c) == flexAlignLeftCenter, izquierda.contains(c))
                << g->Name().toStdString() << c;
}

// With no grids at all, NombreArticulos is still read exactly once and no grid is touched. Leaving
// out the summary grid and the articles box still sets up the article grid.
TEST_F(GrillasCpteForm, GridsNotGivenAreSkippedAndTheArticleNameKeyIsStillRead) {
    PoneClave({"NombreArticulos", "producto"});
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    motor.InicializaGrids(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, f.Fijo, QStringLiteral("FC"));
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_TRUE(enviadas.filter(QStringLiteral("'NombreArticulos'")).size() == 1)
        << enviadas.join('\n').toStdString();
    EXPECT_EQ(f.MSFlexGrid1->TextArray(0), QString());  // untouched
    // Without the summary grid and without the articles box.
    motor.InicializaGrids(f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, f.TxtEdit, nullptr, f.txtEdit3, f.Fijo,
                          QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Cols(), colart::kColumnas);
    EXPECT_NE(f.MSFlexGrid4->Cols(), colres::kColumnas);
}

// A tasks grid given without its edit box raises object-not-set before its columns change. An
// other-concepts grid alone raises too.
TEST_F(GrillasCpteForm, AGridWithoutItsEditBoxRaises91BeforeItIsTouched) {
    f.MSFlexGrid1->SetCols(3);
    try {
        motor.InicializaGrids(f.MSFlexGrid1, nullptr, nullptr, nullptr, nullptr, nullptr, f.Fijo,
                              QStringLiteral("FC"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrObjectNotSet);
    }
    EXPECT_EQ(f.MSFlexGrid1->Cols(), 3);
    EXPECT_THROW(motor.InicializaGrids(nullptr, nullptr, f.MSFlexGrid3, nullptr, nullptr, nullptr, f.Fijo),
                 VbError);
}

// The code reaches the query as one literal, matches no type and so gets the sales layout, in
// which the total column stays visible at 1000.
TEST_F(GrillasCpteForm, TheTypeCodeReachesTheQueryAsALiteral) {
    // Every stored type hides amounts: a code that matched any of them would hide the total.
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_TA_CPTE SET SISTEMA = 'Stock'"));
    f.Inicializa(motor, QStringLiteral("x' OR '1'='1"));
    // Read as a type without a row: a sales layout.
    EXPECT_DOUBLE_EQ(f.MSFlexGrid2->ColWidth(colart::TotalVisible), 1000);
}

// The type is read before any grid changes, so when that read fails the article grid keeps its 4
// columns.
TEST_F(GrillasCpteForm, AFailedTypeReadReachesTheCallerWithTheGridsUntouched) {
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE V_TA_CPTE"));
    f.MSFlexGrid2->SetCols(4);
    EXPECT_THROW(f.Inicializa(motor, QStringLiteral("FC")), VbError);
    EXPECT_EQ(f.MSFlexGrid2->Cols(), 4);
}

// Passing true measures with the window's own font: the code column is as wide as fifteen X's and
// the description wider.
TEST_F(GrillasCpteForm, TheWindowsOwnFontMeasuresTheColumns) {
    f.Inicializa(motor, QStringLiteral("FC"), true);
    const MedidorFormulario real(f);
    const double x = real.TextWidth(QStringLiteral("X"));
    ASSERT_GT(x, 0);
    EXPECT_DOUBLE_EQ(f.MSFlexGrid2->ColWidth(colart::IdArticulo),
                     real.TextWidth(QString(15, QLatin1Char('X'))));
    EXPECT_GT(f.MSFlexGrid2->ColWidth(colart::Descripcion), f.MSFlexGrid2->ColWidth(colart::IdArticulo));
}

// Which configuration keys a call reads, in order, and the type read once.
struct Lecturas {
    // Case name, type code, whether the article grid is passed, and the keys expected, in order.
    const char* nombre;
    const char* tc;
    bool conArticulos;
    QStringList claves;
};

class LecturasPorContexto : public GrillasCpteForm, public ::testing::WithParamInterface<Lecturas> {};

// Each statement holding "CLAVE = " gives the text between its first pair of quotes as the key
// read. V_TA_CPTE must appear in exactly one statement.
TEST_P(LecturasPorContexto, EachKeyOnlyWhereItMattersOnce) {
    const Lecturas& l = GetParam();
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    motor.InicializaGrids(f.MSFlexGrid1, l.conArticulos ? f.MSFlexGrid2 : nullptr, f.MSFlexGrid3, f.TxtEdit,
                          f.txtEdit2, f.txtEdit3, f.Fijo, QString::fromLatin1(l.tc), f.MSFlexGrid4);
    gConexion().Conexion()->SetStatementTrace({});
    QStringList claves;
    for (const QString& sql : enviadas)
        if (sql.contains(QLatin1String("CLAVE = "))) claves << sql.section(QLatin1Char('\''), 1, 1);
    EXPECT_EQ(claves, l.claves) << enviadas.join('\n').toStdString();
    EXPECT_EQ(enviadas.filter(QStringLiteral("V_TA_CPTE")).size(), 1);
}

// The keys the article grid of a sales type reads, in this order, after the two common keys.
const QStringList kArticulosVentas{"V_ListaPreciosPorItemArticulos", "ConfirmaUDEquiv",
                                   "V_DescuentoPorArticulos", "ComprasDescuentoPorArticulo",
                                   "TransporteCombustibles"};

// Every call reads PideDepositoEnCptes and NombreArticulos. OT adds NoMostrarImportesEnOT between
// them, a stock type reads only the first two article keys, and without an article grid none of
// them is read.
INSTANTIATE_TEST_SUITE_P(
    Contextos, LecturasPorContexto,
    ::testing::Values(Lecturas{"Factura", "FC", true,
                               QStringList{"PideDepositoEnCptes", "NombreArticulos"} + kArticulosVentas},
                      Lecturas{
                          "Orden", "Ot", true,
                          QStringList{"PideDepositoEnCptes", "NoMostrarImportesEnOT", "NombreArticulos"} +
                              kArticulosVentas},
                      Lecturas{"Stock",
                               "AJP",
                               true,
                               {"PideDepositoEnCptes", "NombreArticulos", "V_ListaPreciosPorItemArticulos",
                                "ConfirmaUDEquiv"}},
                      Lecturas{"SinArticulos", "FC", false, {"PideDepositoEnCptes", "NombreArticulos"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test::inicializa_grids
