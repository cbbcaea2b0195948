// The type step of a document print: selection formula, sort field, report
// name and files per family of document types.
#include <gtest/gtest.h>

#include <QFile>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/SeleccionRegistros.h"
#include "printing/ImpresoraComprobante.h"
#include "printing/ReportePorTipo.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// Fixture that gives each test a program database, an empty program folder holding the report
// files, scripted dialogs and a fixed station key, which is put back when the test ends.
class ReportePorTipoTest : public ::testing::Test {
protected:
    ProgramDb db{true};  // TA_REPORTES: OT-X, OT-A (two files), STK5
    TempFolder programa;
    ScopedDialogs dialogs;
    // The trailing slash lets report names be appended directly, so expected paths are built as
    // carpeta plus the file name.
    QString carpeta = programa.Path() + QLatin1Char('/');
    // Saved before SetUp overwrites the global, so TearDown can restore it for later tests.
    QString claveAnterior = gClaveEstacion;

    void SetUp() override {
        // Each file is created empty; the expectations compare only paths that point into this
        // folder.
        for (const char* f : {"OrdenTrabajo.rpt", "OrdenCopia.rpt", "Stock.rpt", "STK7-A.rpt",
                              "RP_Liq_Com.rpt", "RP_MV_3ros.rpt", "AutOT.rpt", "LiqOPG.rpt", "OPG-A.rpt",
                              "CB-A.rpt", "RETIVA.rpt", "FCC-A.rpt", "ParteConsumoPE.rpt"}) {
            QFile file(carpeta + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The apostrophe shows quoting: the PG and CB formulas expect it doubled, as 'PC''1|ANA'.
        gClaveEstacion = "PC'1|ANA";
    }
    void TearDown() override { gClaveEstacion = claveAnterior; }
};

// One row of the table-driven test: the arguments for one call and what the report must hold
// afterwards.
struct CasoReportePorTipo {
    const char* tc;
    // Passed as the fourth argument of ReportePorTipo; in the OT, LQ, OPG and fcc rows it changes
    // the formula that is built.
    bool sinFiltro;
    // Passed as the fifth argument; the STK7 row expects V_MV_STOCK fields and the STK7 and T3
    // rows expect sort field 0 to be blank.
    bool stock;
    const char* modelo;
    const char* formula;   // as the caller gives it
    const char* esperada;  // "$E" stands for the station text
    const char* orden0;    // element 0 afterwards
    const char* reporte;   // file in the program folder, or the name kept
    const char* archivo1;  // first report file ("" blank)
};

// Every case starts from a fresh report; unknown types such as ZZ, and STK5 with a model, keep the
// caller's formula and name and leave file 0 blank.
TEST_F(ReportePorTipoTest, PorFamiliaDeTipos) {
    const CasoReportePorTipo casos[] = {
        {"OT", false, false, "", "",
         " {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000123A' AND "
         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '$E'",
         "+{Aux_Mv_Cpte.ID}", "OrdenTrabajo.rpt", "OrdenTrabajo.rpt"},
        {"OT", true, false, "", "{V_MV_CPTE.FECHA} > 1", "{V_MV_CPTE.FECHA} > 1 AND  {V_MV_CPTE.TC} = 'OT'",
         "+{Aux_Mv_Cpte.ID}", "OrdenTrabajo.rpt", "OrdenTrabajo.rpt"},
        {"OT", true, false, "OT2", "", " {V_MV_CPTE.TC} = 'OT'", "+{Aux_Mv_Cpte.ID}", "OrdenTrabajo2.rpt",
         "OrdenTrabajo2.rpt"},
        {"STK7", false, true, "", "x",
         "x AND  {V_MV_STOCK.TC} = 'STK7' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000123A' ", "",
         "STK7-A.rpt", "STK7-A.rpt"},
        {"STK5", false, false, "STK5CLIENTE", "x", "x", "orden", "STK5CLIENTE", ""},
        {"ZZ", false, false, "Modelo", "x", "x", "orden", "Modelo", ""},
        {"LQ", true, false, "", "x", "{V_MV_CPTE.IDCOMPROBANTE} = '000100000123A' AND {V_MV_CPTE.TC} = 'OT'",
         "orden", "RP_Liq_Com.rpt", "RP_Liq_Com.rpt"},
        {"T3", false, true, "", "x",
         "({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000123A' )", "", "RP_MV_3ros.rpt",
         "RP_MV_3ros.rpt"},
        {"PG", false, false, "", "x",
         "{AUX_MV_CPTE.TC} = 'PG' AND {AUX_MV_CPTE.USUARIO} = 'PC''1|ANA' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
         "'000100000123A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         "orden", "LiqOPG.rpt", "LiqOPG.rpt"},
        {"OPG", true, false, "RETSUSS", "x", "{V_MV_CPTE.TC} = 'OPG'", "orden", "OPG-A.rpt", "OPG-A.rpt"},
        {"OPG", false, false, "RETIVA", "",
         "{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000123A'", "orden", "RETIVA", ""},
        {"AutOt", false, false, "", "",
         " {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000123A' AND "
         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '$E'",
         "+{Aux_Mv_Cpte.ID}", "AutOT.rpt", "AutOT.rpt"},
        {"fcc", true, false, "", "", "{C_MV_CPTE.IDCOMPROBANTE} = '000100000123A' AND {C_MV_CPTE.TC} = 'fcc'",
         "orden", "FCC-A.rpt", "FCC-A.rpt"},
        {"PE", false, false, "", "x", "x", "", "ParteConsumoPE.rpt", "ParteConsumoPE.rpt"},
    };
    for (const CasoReportePorTipo& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.modelo);
        // The report starts with two sort fields; every case expects field 1, "segundo", to be
        // untouched, so only element 0 is ever replaced.
        ReporteComprobante r{c.formula, {"orden", "segundo"}, c.modelo, {}};
        ReportePorTipo(c.tc, "000100000123A", "0", c.sinFiltro, c.stock, r, carpeta);
        // The OT and AutOt rows expect the station text as TextoFormula renders it at run time,
        // while PG shows the raw key with its apostrophe doubled.
        EXPECT_EQ(r.FormulaSeleccion, QString(c.esperada).replace("$E", TextoFormula(TextoEstacion())));
        EXPECT_EQ(r.CamposOrden.value(0), c.orden0);
        EXPECT_EQ(r.CamposOrden.value(1), "segundo");
        // Names ending in .rpt are expected as full paths in the program folder; other names such
        // as STK5CLIENTE or RETIVA are expected unchanged.
        const QString reporte = QString(c.reporte).endsWith(".rpt") ? carpeta + c.reporte : c.reporte;
        EXPECT_EQ(r.Reporte, reporte);
        // All four file slots are filled even when the first one is blank.
        ASSERT_EQ(r.Archivos.size(), 4);
        EXPECT_EQ(r.Archivos[0], *c.archivo1 ? carpeta + c.archivo1 : QString());
    }
    // Checked once after the loop: no case may raise the missing-file warning.
    EXPECT_TRUE(dialogs->Shown().empty());
}

// With model OT2 the second design's row supplies all four files, and OrdenCopia2 takes the place
// of OrdenCopia.
TEST_F(ReportePorTipoTest, ElSegundoDisenoCambiaLosCuatroArchivos) {
    ReporteComprobante r{"", {}, "OT2", {}};
    ReportePorTipo("OT", "000100000123A", "0", false, false, r, carpeta);
    // Blank Archivo3 and Archivo4 of the plain row repeat the file before them.
    EXPECT_EQ(r.Archivos.join(';'), QStringList({carpeta + "OrdenTrabajo2.rpt", carpeta + "OrdenCopia2.rpt",
                                                 carpeta + "OrdenCopia2.rpt", carpeta + "OrdenCopia2.rpt"})
                                        .join(';'));
}

// CB collapses any list of sort fields to a single blank one; AutOt copies AutOT.rpt into all four
// slots.
TEST_F(ReportePorTipoTest, CbDejaUnSoloCampoDeOrdenYAutOtCopiaSuReporte) {
    ReporteComprobante cb{"", {"a", "b", "c"}, "", {}};
    ReportePorTipo("CB", "000100000123A", "0", true, false, cb, carpeta);
    EXPECT_EQ(cb.CamposOrden, QStringList{QString()});
    EXPECT_TRUE(cb.FormulaSeleccion.contains("{AUX_MV_CPTE.USUARIO} = 'PC''1|ANA'"));

    ReporteComprobante aut{"", {}, "", {}};
    ReportePorTipo("AutOt", "000100000123A", "0", false, false, aut, carpeta);
    EXPECT_EQ(aut.Archivos, QStringList(4, carpeta + "AutOT.rpt"));
}

// The identifier carries an apostrophe, so the test checks that it survives translation of the
// Crystal-style formula into SQL.
TEST_F(ReportePorTipoTest, LaFormulaDeLaOrdenLaLeeLaSeleccionDelReporte) {
    ReporteComprobante r{"", {}, "", {}};
    ReportePorTipo("OT", "0001000'0123A", "0", false, false, r, carpeta);
    const SeleccionSQL sql =
        TraduceSeleccion(r.FormulaSeleccion, r.CamposOrden, {"V_MV_CPTE", "Aux_MV_Cpte"});
    // The apostrophe comes out doubled inside the SQL literal, and the field braces become
    // bracketed names.
    EXPECT_TRUE(sql.Where.contains("[V_MV_CPTE].[IDCOMPROBANTE] = '0001000''0123A'"))
        << sql.Where.toStdString();
    // The '+' prefix of the sort field does not appear in ORDER BY, and the table is spelled as in
    // the list passed in, Aux_MV_Cpte.
    EXPECT_EQ(sql.OrderBy, "[Aux_MV_Cpte].[ID]");
}

}  // namespace
}  // namespace qz::test
