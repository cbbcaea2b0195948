// The reports page as the user works it (parts, date ranges, outputs) and
// "REPORTE" on screen: the equipment history report through the report
// component's capture, read back from its PDF.
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "EquiposFixture.h"
#include "common/Rutas.h"
#include "common/TextoPdf.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"

namespace qz::test {
namespace {

// The six date boxes: a From and To pair for each of the history, tasks and supplies parts.
const char* const kFechas[] = {"HisDesde",    "HisHasta",     "TareasDesde",
                               "TareasHasta", "InsumosDesde", "InsumosHasta"};

// A control's own enabled state, whatever its frame's: a closed frame leaves it as it was.
bool Propio(const QWidget& w) {
    return w.isEnabledTo(w.parentWidget());
}

class ReportesEquipoTest : public EquiposTest {
protected:
    // The capture replaces the report output and writes each PDF into pdfs, and the previous
    // output is kept for TearDown. The program folder is set after Carga, pointing report lookups
    // at the reports folder.
    void SetUp() override {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        previa_ = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura = new CapturaReporte(pdfs.Path())));
        Carga();
        gReporte().CarpetaPrograma = CarpetaReportes();
    }
    void TearDown() override {
        // Restores the output and resets gReporte to a default ClsReporte, so folders and options
        // a test changed do not reach the next test.
        SetSalidaReporte(std::move(previa_));
        gReporte() = ClsReporte();
    }
    // The equipment on show and the reports page in front.
    void Muestra(const char* codigo) {
        Llama(QString::fromLatin1(codigo));
        // Tab 6 is the reports page; processEvents runs pending events so the page has settled
        // before the test looks at it.
        forma->SSTab1->setTab(6);
        QCoreApplication::processEvents();
    }
    static void Clic(QAbstractButton& boton) {
        // A disabled button ignores the click, so the test fails here rather than later on a
        // misleading state.
        ASSERT_TRUE(boton.isEnabled()) << boton.objectName().toStdString();
        // A real mouse click, so the button toggles and emits its signals as it would for the
        // user.
        QTest::mouseClick(&boton, Qt::LeftButton, {}, QPoint(8, boton.height() / 2));
    }
    std::array<QCheckBox*, 5> Casillas() const {
        return {forma->chkFicha, forma->chkCrono, forma->chkHistorial, forma->chkTareas, forma->chkInsumos};
    }
    std::array<QGroupBox*, 5> Marcos() const {
        return {forma->Frame2, forma->Frame3, forma->Frame4, forma->Frame5, forma->Frame6};
    }
    void EsperaMarcos(bool abiertos) const {
        for (QGroupBox* m : Marcos()) EXPECT_EQ(Propio(*m), abiertos) << m->objectName().toStdString();
    }
    void EsperaTodasMarcadas() const {
        for (QCheckBox* c : Casillas())
            EXPECT_EQ(c->checkState(), Qt::Checked) << c->objectName().toStdString();
        // Beyond its tick, the Ficha box is itself disabled, not only through its frame.
        EXPECT_FALSE(Propio(*forma->chkFicha));
    }
    const LlamadaReporte& UnaLlamada() const {
        // Every report test using this expects exactly one call to the capture.
        EXPECT_EQ(captura->Llamadas().size(), 1u);
        return captura->Llamadas().back();
    }

    TempFolder pdfs;
    CapturaReporte* captura = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
};

// The state right after Carga, before any equipment is fetched.
TEST_F(ReportesEquipoTest, TheLoadLeavesEveryPartTickedTheFramesClosedAndTheDateBoxesOpenAndEmpty) {
    EsperaTodasMarcadas();
    EsperaMarcos(false);
    for (const char* fecha : kFechas) {
        EXPECT_TRUE(Propio(Campo(fecha))) << fecha;
        EXPECT_EQ(Campo(fecha).Text(), "") << fecha;
    }
    EXPECT_TRUE(forma->optPantalla->isChecked());
    EXPECT_FALSE(forma->optImpresora->isChecked());
    EXPECT_EQ(forma->Frame1->title(), QString::fromUtf8(" Impresión de Reportes "));
    EXPECT_EQ(forma->Frame7->title(), " Salida del Reporte ");
}

TEST_F(ReportesEquipoTest, AfterAFetchThePrinterOpensTheFramesAndARangeOpensOnlyWhenTickedAgain) {
    Muestra("CMP-001");
    // Choosing the printer after a fetch opens every frame but keeps the date boxes closed,
    // although their parts stay ticked.
    Clic(*forma->optImpresora);
    EsperaMarcos(true);
    EsperaTodasMarcadas();
    for (const char* fecha : kFechas) EXPECT_FALSE(Propio(Campo(fecha))) << fecha;
    // Unticking and ticking again is what opens a part's range.
    Clic(*forma->chkHistorial);
    Clic(*forma->chkHistorial);
    // isEnabled rather than Propio, since the frames are open now; focus goes to the From box.
    EXPECT_TRUE(Campo("HisDesde").isEnabled());
    EXPECT_TRUE(Campo("HisHasta").isEnabled());
    EXPECT_TRUE(Campo("HisDesde").hasFocus());
    EXPECT_FALSE(Campo("TareasDesde").isEnabled());
}

TEST_F(ReportesEquipoTest, UntickingARangeEmptiesAndClosesBothItsBoxes) {
    Muestra("CMP-001");
    Clic(*forma->optImpresora);
    Clic(*forma->chkTareas);
    Clic(*forma->chkTareas);
    // One box is typed into and the other set directly, so both hold text before the untick.
    QTest::keyClicks(&Campo("TareasDesde"), "01/02/2024");
    Campo("TareasHasta").SetText(QStringLiteral("31/03/2024"));
    // The third click unticks, and both boxes are then emptied and closed.
    Clic(*forma->chkTareas);
    EXPECT_EQ(forma->chkTareas->checkState(), Qt::Unchecked);
    for (const char* fecha : {"TareasDesde", "TareasHasta"}) {
        EXPECT_EQ(Campo(fecha).Text(), "") << fecha;
        EXPECT_FALSE(Propio(Campo(fecha))) << fecha;
    }
}

TEST_F(ReportesEquipoTest, TheScreenTicksAnUntickedPartAgainOpeningItsBoxesAndClosesTheFrames) {
    Muestra("CMP-001");
    Clic(*forma->optImpresora);
    Clic(*forma->chkInsumos);
    // Back to screen: the unticked supplies part is ticked again and its boxes open, while the
    // frames close.
    Clic(*forma->optPantalla);
    EsperaTodasMarcadas();
    EsperaMarcos(false);
    EXPECT_TRUE(Propio(Campo("InsumosDesde")));
    EXPECT_TRUE(Propio(Campo("InsumosHasta")));
    // A part that stayed ticked raised nothing: its boxes are as the fetch left them.
    EXPECT_FALSE(Propio(Campo("HisDesde")));
}

TEST_F(ReportesEquipoTest, AFetchClosesTheDateBoxesKeepingTheirTextAndLeavesThePrinterSelected) {
    Muestra("CMP-001");
    Clic(*forma->optImpresora);
    Clic(*forma->chkHistorial);
    Clic(*forma->chkHistorial);
    QTest::keyClicks(&Campo("HisDesde"), "01/01/2024");
    // Fetching another equipment closes the date box but keeps its typed text, and leaves the
    // printer option and the frames as at load.
    Muestra("CMP-002");
    EXPECT_EQ(Campo("HisDesde").Text(), "01/01/2024");
    EXPECT_FALSE(Propio(Campo("HisDesde")));
    EXPECT_TRUE(forma->optImpresora->isChecked());
    EsperaMarcos(false);
    EsperaTodasMarcadas();
}

TEST_F(ReportesEquipoTest, ReporteOnScreenAsksForTheHistoryReportOfTheCodeWithItsThreeSubReports) {
    Muestra("GEN-001");
    // Seeded with values the call must overwrite, so the checks below prove REPORTE set them.
    gReporte().AjusteFinalReporte = 0;
    gReporte().OpcionReporteA = true;
    forma->UtilVek1_Click(QStringLiteral("REPORTE"));
    const LlamadaReporte& l = UnaLlamada();
    EXPECT_TRUE(l.Reporte.endsWith(QStringLiteral("/RP_HistorialEquipos.rpt"))) << l.Reporte.toStdString();
    EXPECT_TRUE(l.CamposOrden.isEmpty());
    // The selection formula compares the equipment code field with the code as a quoted literal.
    EXPECT_EQ(l.FormulaSeleccion, "{V_MA_MANTENIMIENTOS.CODIGO}= 'GEN-001'");
    EXPECT_TRUE(l.Formulas.isEmpty());
    EXPECT_EQ(l.Subreportes, (QStringList{"RP_HistorialEquiposSub", "RP_TareasEquipos", "RP_InsumosTareas"}));
    EXPECT_EQ(l.Destino, ClsReporte::DestinoPantalla);
    EXPECT_FALSE(gReporte().OpcionReporteA);
    EXPECT_TRUE(gReporte().OpcionReporteB);
    EXPECT_TRUE(gReporte().OpcionReporteC);
    EXPECT_EQ(gReporte().AjusteFinalReporte, 10);
    EXPECT_TRUE(dialogos->Shown().empty());

    // The captured PDF is read back: each expected part is a section or a row of GEN-001's
    // history, and the absence of CMP-001 shows the selection reached the report.
    const QString texto = TextoPdf(l.Pdf);
    for (const char* parte :
         {"HISTORIAL DEL EQUIPO", "GEN-001", "Grupo electrógeno 60 kVA", "Órdenes de trabajo finalizadas",
          "001000000081X", "Tareas realizadas", "Cambio de aceite y filtros", "01:30", "Insumos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CMP-001")));
}

// The code's apostrophe stays inside the formula's literal: the code selects
// its own equipment, and a code shaped as a condition selects none.
TEST_F(ReportesEquipoTest, ACodeWithAnApostropheSelectsThatEquipmentOnly) {
    // 'A''B' stores the code A'B.
    gConexion().EjecutarSQL(QString::fromUtf8(
        "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion) VALUES ('A''B', 'Bomba con apóstrofo')"));
    Campo("Codigo").SetText(QStringLiteral("A'B"));
    forma->UtilVek1_Click(QStringLiteral("REPORTE"));
    ASSERT_EQ(captura->Llamadas().size(), 1u);
    // The apostrophe is doubled inside the literal.
    EXPECT_EQ(captura->Llamadas()[0].FormulaSeleccion, "{V_MA_MANTENIMIENTOS.CODIGO}= 'A''B'");
    QString texto = TextoPdf(captura->Llamadas()[0].Pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Bomba con apóstrofo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CMP-001")));

    // A code shaped as an always-true condition has every quote doubled, so it stays one literal
    // and matches no equipment.
    Campo("Codigo").SetText(QStringLiteral("X' OR '1'='1"));
    forma->UtilVek1_Click(QStringLiteral("REPORTE"));
    ASSERT_EQ(captura->Llamadas().size(), 2u);
    EXPECT_EQ(captura->Llamadas()[1].FormulaSeleccion, "{V_MA_MANTENIMIENTOS.CODIGO}= 'X'' OR ''1''=''1'");
    texto = TextoPdf(captura->Llamadas()[1].Pdf);
    EXPECT_FALSE(texto.contains(QStringLiteral("CMP-001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Bomba")));
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(ReportesEquipoTest, AnEmptyCodeStillAsksForTheReport) {
    // No check on an empty code: the formula compares with an empty literal.
    Campo("Codigo").SetText(QString());
    forma->UtilVek1_Click(QStringLiteral("REPORTE"));
    EXPECT_EQ(UnaLlamada().FormulaSeleccion, "{V_MA_MANTENIMIENTOS.CODIGO}= ''");
}

TEST_F(ReportesEquipoTest, AFailureIsToldByNameAndLeavesTheWindowAsItWas) {
    Muestra("CMP-001");
    // The sub-reports are looked for in a folder without them.
    gReporte().CarpetaPrograma = pdfs.Path();
    // The failure box is answered Abort and must name the missing sub-report.
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("RP_HistorialEquiposSub"));
    forma->UtilVek1_Click(QStringLiteral("REPORTE"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    // The title names the routine, ReporteHistorialEquipo.
    EXPECT_TRUE(dialogos->Shown()[0].title.contains(QStringLiteral("ReporteHistorialEquipo")))
        << dialogos->Shown()[0].title.toStdString();
    // No call reached the capture, and the window, its tab and the code stay as they were.
    EXPECT_TRUE(captura->Llamadas().empty());
    EXPECT_TRUE(forma->isVisible());
    EXPECT_EQ(forma->SSTab1->Tab(), 6);
    EXPECT_EQ(Campo("Codigo").Text(), "CMP-001");
}

}  // namespace
}  // namespace qz::test
