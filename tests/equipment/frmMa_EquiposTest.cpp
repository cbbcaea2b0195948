// The equipment form's frame: load, reset, page change, keys and close.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <QToolButton>
#include "EquiposFixture.h"
#include "common/Rotulos.h"
#include "equipment/SeguimientoFormulario.h"

#include "equipment/DisenoCampos.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/CampoVariasLineas.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "printing/PrintRichText.h"
#include "startup/AccesoLog.h"

namespace qz::test {
namespace {

int FilasEquipos(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->Fields(0).Value().toInt();
}

// Installs the tracking object before Carga so the load runs with it in place, then checks the
// state the load alone leaves: nine captioned pages, 39 boxes in the field array, a printer object
// and one record open on V_MA_Mantenimientos.
TEST_F(EquiposTest, LoadsWithItsCaptionPagesAndPageSevenInFront) {
    forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
    Carga();
    EXPECT_EQ(forma->windowTitle(), "Mantenimientos");
    const QStringList paginas{"Datos Generales", "Mas Datos", "Seguimiento",       "Historial OT", "Tareas",
                              "Insumos",         "Reportes",  "Planilla de Datos", "Configuración"};
    ASSERT_EQ(forma->SSTab1->Tabs(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(forma->SSTab1->TabCaption(i), paginas[i]);
    // Page 7 is already in front when the load ends, so no page change fires; this is why LvwNov
    // below still has no column headers.
    EXPECT_EQ(forma->SSTab1->Tab(), 7);
    EXPECT_EQ(forma->TxtFields->Count(), 39);
    EXPECT_NE(forma->Impresora(), nullptr);
    // The reports page's frames closed, the order grids and the task list laid out
    // and the list loaded; page 7 was in front already: no page change, so
    // neither the data sheet nor the incidents are loaded.
    for (QGroupBox* marco : {forma->Frame2, forma->Frame3, forma->Frame4, forma->Frame5, forma->Frame6})
        EXPECT_FALSE(marco->isEnabledTo(forma.data())) << marco->objectName().toStdString();
    for (FlexGrid* g : {forma->MSFlexGrid2, forma->MSFlexGrid3, forma->MSFlexGrid4, forma->MSFlexGrid5}) {
        EXPECT_EQ(g->Rows(), 2);  // the headings and one empty row
        EXPECT_FALSE(g->TextMatrix(0, 0).isEmpty());
    }
    // The task list gets its 14 headers during the load, while LvwNov gets headers only when page
    // 2 is selected, as PageChangesLoadWhatThePageShows checks.
    EXPECT_EQ(forma->LvwDiario->ColumnHeaderCount(), 14);
    EXPECT_EQ(forma->LvwNov->ColumnHeaderCount(), 0);
    // The designer's lists: the types, the tables that take user fields, the first one's fields.
    EXPECT_EQ(forma->Disenador->cboFieldType->count(), 8);
    EXPECT_GT(forma->Disenador->txtTableName->count(), 0);
    EXPECT_GT(forma->Disenador->lstFields->count(), 0);
    // The data sheet grid has no query until page 7 is selected, and the TOP box starts at 500.
    EXPECT_EQ(forma->QzDbGrid1->SQL(), "");
    EXPECT_EQ(Campo("TOP").Text(), "500");
    EXPECT_EQ(forma->Tabla(), "V_MA_Mantenimientos");
    ASSERT_TRUE(forma->Registro());
    EXPECT_EQ(forma->Registro()->RecordCount(), 1);
    EXPECT_EQ(forma->LvwArchivos->ColumnHeaderText(1), "Archivos Relacionados");
}

// Every page, the designer's included, fits an office screen of 1280 x 800.
TEST_F(EquiposTest, NoCaptionShowsItsAmpersand) {
    // RotulosConAmpersandVisible returns every caption that would show a literal ampersand; an
    // empty list means each ampersand is consumed as a shortcut marker.
    Carga();
    EXPECT_EQ(RotulosConAmpersandVisible(*forma), QStringList());
}

TEST_F(EquiposTest, TheWindowFitsAScreenOf1280By800) {
    Carga();
    // minimumSizeHint is what the layouts need at the least, so both of its sides must fit within
    // 1280 by 800.
    const QSize minimo = forma->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1280);
    EXPECT_LE(minimo.height(), 800);
}

// After the load the proposed code is 1. Once '0012' is the largest stored code, Inicializa
// proposes 12 + 1 = 13. With the table emptied, the proposal goes back to 1.
TEST_F(EquiposTest, ProposesTheNextCodeAfterTheLargestStored) {
    Carga();
    // The demo codes begin with letters: no leading digits reads as 0.
    EXPECT_EQ(Campo("Codigo").Text(), "1");
    gConexion().EjecutarSQL("INSERT INTO V_MA_MANTENIMIENTOS (Codigo) VALUES ('0012')");
    // The comparison is between texts, so this removes every stored code that sorts after '0012',
    // leaving it the largest.
    gConexion().EjecutarSQL("DELETE FROM V_MA_MANTENIMIENTOS WHERE Codigo > '0012'");
    forma->Inicializa();
    EXPECT_EQ(Campo("Codigo").Text(), "13");
    gConexion().EjecutarSQL("DELETE FROM V_MA_MANTENIMIENTOS");
    forma->Inicializa();
    EXPECT_EQ(Campo("Codigo").Text(), "1");
}

TEST_F(EquiposTest, ResetWithKeepValuesTickedKeepsValuesAndPhoto) {
    Carga();
    // Llama fetches CMP-001, which marks the record modified and shows its photo, so the reset has
    // values to keep or clear.
    Llama("CMP-001");
    ASSERT_TRUE(forma->EsRegistroModificado());
    ASSERT_FALSE(forma->Picture1->Picture().EsNula());
    forma->chkValores->setChecked(true);
    // With chkValores ticked, the reset keeps the fetched values and the photo. It still proposes
    // code 1, clears the new, pending-delete and modified states, and leaves page 7 in front.
    forma->Inicializa();
    EXPECT_EQ(Campo("Modelo").Text(), "GA 30");
    EXPECT_EQ(Campo("CUENTA").Text(), "000001");
    EXPECT_FALSE(forma->Picture1->Picture().EsNula());
    EXPECT_EQ(Campo("Codigo").Text(), "1");
    EXPECT_FALSE(forma->EsNuevoRegistro() || forma->EsBajaPendiente() || forma->EsRegistroModificado());
    EXPECT_EQ(forma->SSTab1->Tab(), 7);
    // Unticked, the reset empties the record and the photo.
    forma->chkValores->setChecked(false);
    forma->Inicializa();
    EXPECT_EQ(Campo("Modelo").Text(), "");
    EXPECT_TRUE(forma->Picture1->Picture().EsNula());
    // The unticked reset also leaves the box unticked.
    EXPECT_TRUE(forma->chkValores->isChecked() == false);
}

// The location and the comments are boxes of several lines with a vertical
// scroll bar. Enter makes a new line in the comments; in the location it moves on.
TEST_F(EquiposTest, LocationAndCommentsTakeSeveralLinesWithAScrollBar) {
    Carga();
    Llama("CMP-001");
    // Page 0 is brought to front and events are processed so the boxes are laid out before their
    // heights are measured.
    forma->SSTab1->setTab(0);
    QCoreApplication::processEvents();
    for (const char* dataField : {"Ubicacion", "Caracteristicas"}) {
        auto* caja = qobject_cast<CampoVariasLineas*>(&Campo(dataField));
        ASSERT_NE(caja, nullptr) << dataField;
        EXPECT_EQ(caja->Editor().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << dataField;
        // Each box must be taller than one and a half single-line boxes, taking Modelo as the
        // single-line height.
        EXPECT_GT(caja->height(), Campo("Modelo").height() * 3 / 2) << dataField;
        EXPECT_EQ(caja->Editor().toPlainText(), caja->Text()) << dataField;  // the stored value shows
    }
    CampoTexto& comentarios = Campo("Caracteristicas");
    comentarios.SetFocus();
    ASSERT_TRUE(comentarios.hasFocus());
    comentarios.SetText(QString());
    // Key clicks go to the widget holding focus, which is the box's inner editor and not the
    // CampoTexto itself.
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, "Uno");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Dos");
    // Return in the comments inserted a line break and kept the focus in the box.
    EXPECT_EQ(comentarios.Text(), "Uno\nDos");
    EXPECT_TRUE(comentarios.hasFocus());

    CampoTexto& ubicacion = Campo("Ubicacion");
    ubicacion.SetFocus();
    ubicacion.SetText("Planta 2");
    // In the location box, Return adds no line and passes the focus on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ubicacion.Text(), "Planta 2");
    EXPECT_FALSE(ubicacion.hasFocus());
}

TEST_F(EquiposTest, AFailingOpeningAsksUnderItsRoutineAndRepeatsOnRetry) {
    Carga();
    // Two message box answers are queued. Answering the first makes the open repeat and fail
    // again, which shows the second box; answering that one ends the attempt.
    dialogos->ExpectMsgBox(4).ExpectMsgBox(3);
    forma->AbrirRecordset(QStringLiteral("NO_EXISTE"));
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    // The second box's title must name the routine that failed.
    EXPECT_TRUE(dialogos->Shown()[1].title.contains("AbrirRecordset"))
        << dialogos->Shown()[1].title.toStdString();
}

TEST_F(EquiposTest, DetalleOffLeavesOnlyTheCodeBoxAndNoRecordPages) {
    Carga();
    // With the detail off, only the box with Index 0 stays enabled, only pages 0, 7 and 8 stay
    // selectable, and the command bar offers NUEVO but not GRABAR.
    forma->DetalleOn(false);
    for (CampoTexto* c : forma->TxtFields->Elementos()) EXPECT_EQ(c->isEnabled(), c->Index == 0) << c->Index;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(forma->SSTab1->TabEnabled(i), i == 0 || i >= 7) << i;
    EXPECT_TRUE(forma->UtilVek1->nuevoenabled());
    EXPECT_FALSE(forma->UtilVek1->grabarenabled());
    // With the detail on, every box is enabled except the six date-range boxes. Pages 1 to 6
    // become selectable, GRABAR, CANCELAR, BORRAR and REPORTE turn on, and NUEVO and CERRAR turn
    // off.
    forma->DetalleOn(true);
    const QStringList fechas{"HisDesde",    "HisHasta",     "TareasDesde",
                             "TareasHasta", "InsumosDesde", "InsumosHasta"};
    for (CampoTexto* c : forma->TxtFields->Elementos())
        EXPECT_EQ(c->isEnabled(), !fechas.contains(c->DataField)) << c->Index;
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(forma->SSTab1->TabEnabled(i)) << i;
    for (const char* w : {"GRABAR", "CANCELAR", "BORRAR", "REPORTE"})
        EXPECT_TRUE(forma->UtilVek1->Habilitado(w));
    for (const char* w : {"NUEVO", "CERRAR"}) EXPECT_FALSE(forma->UtilVek1->Habilitado(w));
}

TEST_F(EquiposTest, PageChangesLoadWhatThePageShows) {
    forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
    Carga();
    forma->SSTab1->setTab(2);
    EXPECT_EQ(forma->LvwNov->ColumnHeaderCount(), 10) << "the incidents loaded";
    // Headers and query box are cleared, so any later refill can only come from another page
    // change.
    forma->LvwNov->ClearColumnHeaders();
    forma->TxtConsultaSQL->clear();
    forma->SSTab1->setTab(8);
    EXPECT_EQ(forma->TxtConsultaSQL->toPlainText(), "SELECT * FROM VT_MANTENIMIENTOS");  // the stored query
    forma->SSTab1->setTab(3);
    // CUENTA2 is disabled before page 7 is selected, so the page change can be seen enabling it
    // again.
    Campo("CUENTA2").setEnabled(false);
    forma->SSTab1->setTab(7);
    // The data sheet: the three equipment under the header row.
    EXPECT_EQ(forma->QzDbGrid1->MsFlexGrid->Rows(), 4);
    EXPECT_EQ(forma->QzDbGrid1->MsFlexGrid->TextMatrix(0, 7), "NombreCuenta") << "the data sheet's view";
    EXPECT_TRUE(Campo("CUENTA2").isEnabled());
    // The customer box takes the focus, then the data sheet's load gives it to its grid.
    EXPECT_EQ(QApplication::focusWidget(), forma->QzDbGrid1->MsFlexGrid);
    // The page in front selected again raises nothing.
    Campo("CUENTA2").setEnabled(false);
    // Selecting the page already in front fires no change, so CUENTA2 stays disabled and LvwNov
    // stays cleared.
    forma->SSTab1->setTab(7);
    EXPECT_FALSE(Campo("CUENTA2").isEnabled());
    EXPECT_EQ(forma->LvwNov->ColumnHeaderCount(), 0) << "the other pages load no incidents";
}

TEST_F(EquiposTest, KeysGoToTheCommandBar) {
    Carga();
    // The spy records each Click of the command bar; F2 pressed in the code box must arrive as
    // exactly one NUEVO click.
    QSignalSpy clics(forma->UtilVek1, &UtilVek::Click);
    QTest::keyClick(&Campo("Codigo"), Qt::Key_F2);
    ASSERT_EQ(clics.size(), 1);
    EXPECT_EQ(clics[0][0].toString(), "NUEVO");
}

// Closes the form one way or the other: the exit is stamped once and the process ends.
class EquiposCierreTest : public EquiposTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EquiposCierreTest, EndsTheProcessStampingTheExitOnce) {
    Carga();
    // The access row's id is read before closing, so the stamped exit can be looked up afterwards.
    const long acceso = gIdAcceso;
    if (GetParam())
        QTest::mouseClick(forma->UtilVek1->Boton("CERRAR"), Qt::LeftButton);
    else
        forma->close();
    // The fixture's fines list must hold a single 0, whichever way the form was closed.
    EXPECT_EQ(fines, QList<int>{0});
    EXPECT_FALSE(forma->isVisible());
    // The close let the main connection go: the file is read anew.
    auto conexion = ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")));
    ado::RecordsetPtr rs = conexion->Execute(
        QStringLiteral("SELECT COUNT(*) FROM Control_Acceso WHERE EGRESO IS NOT NULL AND ID = %1")
            .arg(acceso));
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
    // Delivering deferred deletes must destroy the form, which shows it was scheduled for deletion
    // when it closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
}
// Bool runs the test twice: true clicks the CERRAR button, false closes the window directly.
INSTANTIATE_TEST_SUITE_P(FrameButtonAndCerrar, EquiposCierreTest, ::testing::Bool());

TEST_F(EquiposTest, MinimizingChangesNoControl) {
    Carga();
    // A fixed size with events processed settles every geometry before minimizing, so any later
    // difference comes from the minimize itself.
    forma->resize(1000, 700);
    QCoreApplication::processEvents();
    const QRect antes = forma->MSFlexGrid1->geometry();
    const QRect tabAntes = forma->SSTab1->geometry();
    forma->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(forma->MSFlexGrid1->geometry(), antes);
    EXPECT_EQ(forma->SSTab1->geometry(), tabAntes);
}

TEST_F(EquiposTest, EachLoadWritesOneAccessLogRow) {
    // Counts the Control_Acceso rows before and after a single load; the difference must be
    // exactly 1.
    const int antes = FilasEquipos("SELECT COUNT(*) FROM Control_Acceso");
    Carga();
    EXPECT_EQ(FilasEquipos("SELECT COUNT(*) FROM Control_Acceso"), antes + 1);
}

class EquiposConParametroTest : public EquiposTest {
protected:
    // The fixture is built with a start parameter padded by spaces; the test shows it arrives
    // trimmed as CMP-002.
    EquiposConParametroTest() : EquiposTest(true, QStringLiteral("  CMP-002 ")) {}
};

TEST_F(EquiposConParametroTest, TheStartParameterFetchesItsEquipmentOnceTheWindowIsUp) {
    // Form_Load alone only puts the code in its box. The equipment is fetched after the window is
    // shown and events are processed, which marks the record modified and brings Modelo GA 37.
    ASSERT_EQ(forma->Form_Load(), ResultadoSesion::Completa);
    EXPECT_EQ(Campo("Codigo").Text(), "CMP-002");
    EXPECT_FALSE(forma->EsRegistroModificado());
    forma->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 37");
}

TEST_F(EquiposTest, BlankStartParameterTypesNothing) {
    // A parameter of spaces alone fetches nothing: the proposed code stays 1 and the record is
    // neither modified nor new.
    gParametroAdicional = QStringLiteral("   ");
    Carga();
    QCoreApplication::processEvents();
    EXPECT_EQ(Campo("Codigo").Text(), "1");
    EXPECT_FALSE(forma->EsRegistroModificado() || forma->EsNuevoRegistro());
}

}  // namespace
}  // namespace qz::test
