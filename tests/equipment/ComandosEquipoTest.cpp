// The equipment form's command bar: each word as the user presses it, in any case.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/Rutas.h"
#include "equipment/SeguimientoFormulario.h"
#include "grids/frmPlanillaDatos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ReporteCaptura.h"

namespace qz::test {
namespace {

// Each test starts from the loaded form with a SeguimientoFormulario set on it before Carga, so
// the load itself runs tracked; the helpers drive the command bar by word and check the database
// and the focus.
class ComandosEquipoTest : public EquiposTest {
protected:
    void SetUp() override {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
    }
    // The word goes straight to UtilVek1_Click, not through a button, so a test can send any
    // casing of a command word.
    void Pulsa(const char* palabra) { forma->UtilVek1_Click(QString::fromLatin1(palabra)); }
    bool Existe(const QString& codigo) {
        ado::RecordsetPtr rs;
        // The code is put between quotes as given, so it matches only a row whose stored Codigo is
        // exactly that text.
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%1'").arg(codigo), rs);
        return rs->Fields(0).Value().toInt() > 0;
    }
    // The code box has the focus with its whole text selected, once its page is in front.
    void EsperaFocoEnCodigo() {
        // The code box can only hold the focus on page 0: the page shown is kept, page 0 brought
        // in front, the queued focus change let through by processEvents, and the page put back so
        // later checks see the tab the command chose.
        const int pagina = forma->SSTab1->Tab();
        forma->SSTab1->setTab(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Campo("Codigo").hasFocus());
        EXPECT_EQ(Campo("Codigo").selectedText(), Campo("Codigo").Text());
        // An empty box would pass the selection check trivially, since empty selected text equals
        // empty text; this rules that out.
        EXPECT_FALSE(Campo("Codigo").Text().isEmpty());
        forma->SSTab1->setTab(pagina);
    }
};

TEST_F(ComandosEquipoTest, NuevoResetsForANewEquipmentOnPageSeven) {
    // CMP-001 is called up on each round, so both casings of NUEVO start from a stored equipment,
    // not from the reset the first round left.
    for (const char* palabra : {"NUEVO", "nuevo"}) {
        SCOPED_TRACE(palabra);
        Llama("CMP-001");
        Pulsa(palabra);
        EXPECT_TRUE(forma->EsNuevoRegistro());
        EXPECT_FALSE(forma->EsRegistroModificado() || forma->EsBajaPendiente());
        EXPECT_EQ(Campo("Modelo").Text(), "");
        EXPECT_EQ(forma->SSTab1->Tab(), 7);
        EsperaFocoEnCodigo();
    }
}

// Nothing of the equipment shown before stays on screen for the new one: not
// the names beside the coded boxes, not its user-defined values.
TEST_F(ComandosEquipoTest, NuevoClearsTheDescriptionsAndUserValuesOfTheEquipmentBefore) {
    FlexGrid& valores = *forma->MSFlexGrid1;
    // Column 1 of every row from 1 (row 0 is the header), joined with commas; with Rows() == 4, a
    // cleared grid reads ",,".
    auto Valores = [&valores] {
        QStringList v;
        for (int r = 1; r < valores.Rows(); ++r) v << valores.TextMatrix(r, 1).trimmed();
        return v.join(QLatin1Char(','));
    };
    Llama("CMP-001");
    ASSERT_EQ(forma->lblDesc[0]->text(), "Atlas Compresores");
    ASSERT_TRUE(Valores().contains("Azul")) << Valores().toStdString();
    const int filas = valores.Rows();
    Pulsa("NUEVO");
    // All four description labels beside the coded boxes must be empty, not only the first one
    // checked above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(forma->lblDesc[i]->text(), "") << i;
    EXPECT_EQ(valores.Rows(), filas);  // the field list stays, empty
    EXPECT_EQ(Valores(), QStringList(filas - 1, QString()).join(QLatin1Char(',')));
    // Column 0 holds the field names, which stay after NUEVO while their values go.
    EXPECT_EQ(valores.TextMatrix(1, 0).isEmpty(), false);
}

TEST_F(ComandosEquipoTest, BorrarAsksAndNoKeepsTheEquipment) {
    Llama("CMP-002");
    dialogos->ExpectMsgBox(vbNo, "Confirma la baja de este registro?");
    QTest::mouseClick(forma->UtilVek1->Boton("BORRAR"), Qt::LeftButton);
    EXPECT_EQ(dialogos->Shown().back().title, QString::fromUtf8("Atención!"));
    // vbDefaultButton2 makes No the default, so Enter on the question keeps the equipment.
    EXPECT_EQ(dialogos->Shown().back().style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_TRUE(Existe("CMP-002"));
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_FALSE(forma->EsBajaPendiente());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 37");
}

TEST_F(ComandosEquipoTest, BorrarYesDeletesOnlyTheShownEquipmentAndResets) {
    Llama("CMP-002");
    dialogos->ExpectMsgBox(vbYes, "Confirma la baja de este registro?");
    // The lowercase word must reach the same deletion as the button click in the test above.
    Pulsa("borrar");
    EXPECT_FALSE(Existe("CMP-002"));
    EXPECT_TRUE(Existe("CMP-001"));
    EXPECT_EQ(Campo("Modelo").Text(), "");
    EXPECT_EQ(forma->SSTab1->Tab(), 7);
    EsperaFocoEnCodigo();
    // With no stored equipment on show there is nothing to delete: no question, no row touched.
    Pulsa("BORRAR");
    Llama("NUEVO-5");
    Pulsa("BORRAR");
    EXPECT_TRUE(dialogos->Shown().size() == 1u);
    EXPECT_TRUE(Existe("CMP-001") && Existe("GEN-001"));
}

TEST_F(ComandosEquipoTest, GrabarWithInvalidDataWritesNothingAndStaysOnThePage) {
    Llama("NUEVO-7");
    // Both Matricula and Serie are emptied, since the save needs at least one of them.
    Campo("Matricula").SetText(QString());
    Campo("Serie").SetText(QString());
    forma->SSTab1->setTab(1);
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(" Debe informar la Matrícula o el número de Serie "));
    Pulsa("grabar");
    EXPECT_FALSE(Existe("NUEVO-7"));
    EXPECT_EQ(forma->SSTab1->Tab(), 1);
    EXPECT_EQ(Campo("Codigo").Text(), "NUEVO-7");
    EXPECT_FALSE(forma->EstaGrabando());
}

TEST_F(ComandosEquipoTest, GrabarWithValidDataSavesAndBringsPageZeroWithTheNextCode) {
    Llama("NUEVO-7");
    Campo("Serie").SetText("S-7");
    Campo("Modelo").SetText("XR 9");
    forma->SSTab1->setTab(1);
    QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton);
    EXPECT_TRUE(Existe("NUEVO-7"));
    EXPECT_EQ(forma->SSTab1->Tab(), 0);
    // Codes that begin with letters propose 1.
    EXPECT_EQ(Campo("Codigo").Text(), "1");
    EXPECT_EQ(Campo("Modelo").Text(), "");
    EXPECT_FALSE(forma->EstaGrabando());
    EsperaFocoEnCodigo();
}

// A code retyped without Enter is not the equipment on the form: GRABAR asks
// before putting the form's values over that stored equipment.
TEST_F(ComandosEquipoTest, GrabarUnderAnotherStoredCodeAsksFirst) {
    auto Modelo = [](const char* codigo) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%1'").arg(codigo), rs);
        // Trimmed, so padding in the stored text does not affect the comparisons below.
        return rs->Fields(0).Text().trimmed();
    };
    const QString antes = Modelo("CMP-002");
    Llama("CMP-001");
    Campo("Modelo").SetText("Otro");
    // The code is retyped with no Enter, so the form still holds CMP-001 while its code box reads
    // CMP-002.
    Campo("Codigo").setFocus();
    Campo("Codigo").selectAll();
    QTest::keyClicks(&Campo("Codigo"), "CMP-002");
    dialogos->ExpectMsgBox(vbNo, "El equipo CMP-002 ya existe. ¿Desea reemplazarlo?");
    Pulsa("GRABAR");
    ASSERT_FALSE(dialogos->Shown().empty());
    EXPECT_EQ(dialogos->Shown().back().style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(Modelo("CMP-002"), antes);
    EXPECT_NE(Modelo("CMP-001"), "Otro");
    EXPECT_EQ(Campo("Modelo").Text(), "Otro");  // the form keeps what was typed
    // The second question is matched by its first sentence only; Yes puts the form's values over
    // CMP-002 and leaves CMP-001 as it was.
    dialogos->ExpectMsgBox(vbYes, "El equipo CMP-002 ya existe.");
    Pulsa("GRABAR");
    EXPECT_EQ(Modelo("CMP-002"), "Otro");
    EXPECT_NE(Modelo("CMP-001"), "Otro");
    // The equipment on show saves without a question.
    Llama("CMP-001");
    Campo("Modelo").SetText("Tercero");
    const auto preguntas = dialogos->Shown().size();
    Pulsa("GRABAR");
    EXPECT_EQ(dialogos->Shown().size(), preguntas);
    EXPECT_EQ(Modelo("CMP-001"), "Tercero");
}

TEST_F(ComandosEquipoTest, PlanillaOpensAFreshDataSheetEachTime) {
    QList<QString> vistas;
    for (int vez = 0; vez < 2; ++vez)
        dialogos->ExpectModal([&](QDialog& d) {
            auto& planilla = dynamic_cast<frmPlanillaDatos&>(d);
            // What the window's query reads: every equipment, every column.
            ado::RecordsetPtr rs;
            gConexion().AbrirRecordsetSQL(planilla.SQL, rs);
            EXPECT_GT(rs->FieldCount(), 40) << "the table's columns";
            vistas << planilla.PrimaryKey + "|" + QString::number(rs->RecordCount()) + "|" +
                          planilla.property("vista").toString();
            gConexion().CerrarRecordset(rs);
            planilla.setProperty("vista", "si");
            return static_cast<int>(QDialog::Accepted);
        });
    Pulsa("PLANILLA");
    Pulsa("planilla");
    // Primary key Codigo, the three stored equipments, and an empty "vista" on both windows.
    const QString esperado = QStringLiteral("Codigo|3|");
    EXPECT_EQ(vistas, (QList<QString>{esperado, esperado}));
}

TEST_F(ComandosEquipoTest, ReporteGoesToThePrinterSheetOrTheHistoryReport) {
    Llama("CMP-001");
    forma->SSTab1->setTab(0);
    TempFolder pdfs;
    // The capture is handed over to SetSalidaReporte, and the raw pointer is kept only to read its
    // calls; the output from before is put back at the end.
    auto* captura = new CapturaReporte(pdfs.Path());
    std::unique_ptr<SalidaReporte> previa = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura));
    gReporte().CarpetaPrograma = CarpetaReportes();
    struct Caso {
        bool impresora, pantalla;
        QStringList informes;  // the reports on screen, by their definition file
    };
    // The printed sheet is the form's own: off the reports page it asks first (answered No here).
    for (const Caso& c : {Caso{true, false, {}}, Caso{false, true, {"RP_HistorialEquipos"}},
                          Caso{false, false, {"RP_HistorialEquipos"}}}) {
        // With autoExclusive off, both options can be unchecked at once, which the third case
        // needs.
        forma->optImpresora->setAutoExclusive(false);
        forma->optPantalla->setAutoExclusive(false);
        forma->optImpresora->setChecked(c.impresora);
        forma->optPantalla->setChecked(c.pantalla);
        const std::size_t antes = captura->Llamadas().size();
        // The printer sheet asks first; No is the answer, so that case captures no report.
        if (c.impresora) dialogos->ExpectMsgBox(vbNo, QStringLiteral("Recuerde configurar"));
        Pulsa("reporte");
        QStringList informes;
        for (std::size_t i = antes; i < captura->Llamadas().size(); ++i)
            informes << QFileInfo(captura->Llamadas()[i].Archivo).completeBaseName();
        EXPECT_EQ(informes, c.informes);
        EXPECT_TRUE(dialogos->AllAnswered());
    }
    SetSalidaReporte(std::move(previa));
    gReporte() = ClsReporte();
}

TEST_F(ComandosEquipoTest, CancelarDropsTheTypedValuesUnlessKeepValuesIsTicked) {
    for (bool mantener : {false, true}) {
        SCOPED_TRACE(mantener);
        forma->chkValores->setChecked(mantener);
        Llama("NUEVO-3");
        Campo("Modelo").SetText("escrito");
        // The saving flag is raised by hand, so CANCELAR must be seen to clear it even though no
        // save ran.
        forma->SetGrabando(true);
        Pulsa(mantener ? "Cancelar" : "CANCELAR");
        EXPECT_EQ(Campo("Modelo").Text(), mantener ? "escrito" : "");
        EXPECT_FALSE(forma->EstaGrabando());
        EXPECT_FALSE(Existe("NUEVO-3"));
        EXPECT_EQ(forma->SSTab1->Tab(), 7);
        EsperaFocoEnCodigo();
    }
    // Across both rounds, cancelling shows no box.
    EXPECT_TRUE(dialogos->Shown().empty());
}

}  // namespace
}  // namespace qz::test
