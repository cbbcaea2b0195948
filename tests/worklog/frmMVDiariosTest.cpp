// The daily task entry, offscreen, over a real database file: load, the start
// parameter, the two modes, the commands and the close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <ostream>

#include "EntornoDiarios.h"
#include "common/Rotulos.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "grids/QzDbGrid.h"
#include "grids/frmPlanillaDatos.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/FrmDatosAdicTareas.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// The tests compare the form's date box and its finish box with this string, so they hold only
// when the form's notion of today reads exactly as this value.
const QString kHoy = QStringLiteral("15/05/2024");
// Branch 0001, number 00000123, letter A, complement 0, technician 0007, task 0012.
const QString kParametroDiarios = QStringLiteral("000100000123A000070012");

// An open order whose own technician is 0003, with task 0012 planned for 90
// minutes; technicians 0003 and 0007.
const char* kOrdenDiarios =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,CUENTA,NOMBRE,MATRICULA,"
    "IDTECNICO) VALUES ('OT','000100000123A',0,'0001','00000123','A','000009','Cliente "
    "Nueve','AB-123','0003');"
    "INSERT INTO V_MV_CPTETAREAS "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,HORAS)"
    " VALUES ('OT','000100000123A',0,'0012','Cambio de correas','Revisar tensores',90);"
    "INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0003','Técnico Tres'),('0007','Técnico Siete')";

// Fixture for the form tests. Members are built in declaration order before the constructor body
// runs, so the database, environment and scripted dialogs exist when the body seeds the order. The
// same form instance is reused through Abre.
class DiariosTest : public ::testing::Test {
protected:
    // Seeds the open order, its task and the two technicians first. The statement trace is
    // installed only afterwards, so these seed inserts never reach sentencias. That is why
    // Busco("INSERT") or Busco("DELETE") reflects only what the form itself sent.
    DiariosTest() {
        // One call runs all three statements separated by semicolons; fromUtf8 keeps the accented
        // technician names intact.
        gConexion().EjecutarSQL(QString::fromUtf8(kOrdenDiarios));
        gConexion().Conexion()->SetStatementTrace([this](const QString& s) { sentencias << s; });
    }

    // Opens the shared form as the user sees it: shown and active.
    frmMVDiarios& Abre(const QString& parametro = QString()) { return AbreDiarios(parametro); }
    // Looks a box up by its DataField name through the form, so tests never depend on the boxes'
    // indexes.
    CampoTexto& Campo(frmMVDiarios& f, const char* dataField) { return f.Campo(dataField); }
    // Sends the command word straight to the command bar's click handler, the same path a toolbar
    // button or its key takes.
    void Comando(frmMVDiarios& f, const char* palabra) { f.UtilVek1_Click(QString::fromLatin1(palabra)); }
    // The switches the modes set; CONSULTAR follows the focused box and shows as "-".
    QString Interruptores(frmMVDiarios& f) {
        // Builds one character per word in UtilVek::Palabras order: '1' enabled, '0' disabled, and
        // '-' for CONSULTAR whatever its state. With the word order listed below, kDetalle
        // "1010-011" reads NUEVO on, BORRAR off, GRABAR on, PLANILLA off, REPORTE off, CERRAR and
        // CANCELAR on.
        QString s;
        for (const QString& p : UtilVek::Palabras())
            s += p == QLatin1String("CONSULTAR") ? QLatin1Char('-')
                 : f.UtilVek1->Habilitado(p)     ? QLatin1Char('1')
                                                 : QLatin1Char('0');
        return s;
    }
    // True as soon as any traced statement contains the fragment; false when none does, including
    // when nothing was traced. The match is plain substring, so spacing in the fragment must equal
    // the form's SQL text.
    bool Busco(const char* parte) {
        for (const QString& s : sentencias)
            if (s.contains(QString::fromLatin1(parte))) return true;
        return false;
    }

    // Temporary folder whose path is handed to the environment below.
    TempFolder carpeta;
    ProgramDb db;
    // The environment's callback stores the code it receives in fin. Tests read fin == -1 as the
    // callback never having fired.
    EntornoDiarios entorno{carpeta.Path(), [this](int codigo) { fin = codigo; }};
    // Scripted message boxes and modal dialogs: each expected one is answered in order, and
    // Shown() records every one displayed.
    ScopedDialogs dialogos;
    // Every SQL statement the connection reports after the constructor installed the trace.
    QStringList sentencias;
    // Stays -1 until the environment callback fires.
    int fin = -1;
};

// NUEVO BORRAR GRABAR PLANILLA CONSULTAR REPORTE CERRAR CANCELAR; BORRAR
// is off until an entry is called up.
const QString kCabecera = QStringLiteral("0000-001");
// Detail-mode switch pattern; same character scheme as kCabecera.
const QString kDetalle = QStringLiteral("1010-011");

// Header mode leaves enabled only the boxes whose Index is 0, 2, 3, 4 or 8, and disables the
// toolbar. The DataField is streamed so a failure names the box.
void EsperaModoCabecera(frmMVDiarios& f) {
    for (CampoTexto* c : f.TxtFields->Elementos()) {
        const bool habilitada =
            c->Index == 0 || c->Index == 2 || c->Index == 3 || c->Index == 4 || c->Index == 8;
        EXPECT_EQ(c->isEnabled(), habilitada) << c->DataField.toStdString();
    }
    EXPECT_FALSE(f.Toolbar1->isEnabled());
}

TEST_F(DiariosTest, LoadsInHeaderModeWithTodayAndTheNextEntryNumber) {
    frmMVDiarios& f = Abre();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Carga de Tareas Diarias"));
    EXPECT_EQ(Campo(f, "FECHA").Text(), kHoy);
    // With no stored entries the proposed number is 1; the next test shows it otherwise follows
    // the largest stored one.
    EXPECT_EQ(Campo(f, "IDDiario").Text(), QStringLiteral("1"));
    EsperaModoCabecera(f);
    EXPECT_EQ(Interruptores(f), kCabecera);
    EXPECT_FALSE(f.SSTab1->isTabEnabled(1));
    // The entry number is hidden, yet its text is still readable and is what the save tests use.
    EXPECT_TRUE(Campo(f, "IDDiario").isHidden());
    EXPECT_FALSE(f.Estado().YaActivado);
    // The form holds an open recordset right after loading.
    EXPECT_TRUE(f.RecordsetActivo() != nullptr);
    // Opening alone must not make the environment report a process end.
    EXPECT_EQ(fin, -1);
    // Focus lands on the branch box, so the first keystrokes go into the order key.
    EXPECT_EQ(QApplication::focusWidget(), &Campo(f, "SUCURSAL"));  // typing starts on the order
}

// The fixed border leaves every caption its room and fits an office screen.
TEST_F(DiariosTest, TheFixedWindowHoldsItsLayoutAndFitsAScreenOf1280By800) {
    frmMVDiarios& f = Abre();
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // Not smaller than the layout's hint, so no caption gets clipped.
    EXPECT_GE(f.width(), f.minimumSizeHint().width());
    EXPECT_GE(f.height(), f.minimumSizeHint().height());
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 800);
}

TEST_F(DiariosTest, TheNextEntryNumberFollowsTheLargestStored) {
    // With 41 as the largest stored entry number, the form proposes 41 + 1 = 42.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE) VALUES (41,'OT','000100000123A')"));
    frmMVDiarios& f = Abre();
    EXPECT_EQ(Campo(f, "IDDiario").Text(), QStringLiteral("42"));
}

TEST_F(DiariosTest, DetailModeOpensEveryBoxButAccountAndPlate) {
    frmMVDiarios& f = Abre();
    // Switches to detail mode directly, without loading any order first.
    f.DetalleOn(true);
    for (CampoTexto* c : f.TxtFields->Elementos())
        EXPECT_EQ(c->isEnabled(), c->Index != 5 && c->Index != 6) << c->DataField.toStdString();
    EXPECT_EQ(Interruptores(f), kDetalle);
    EXPECT_TRUE(f.Toolbar1->isEnabled());
}

TEST_F(DiariosTest, TheStartParameterOpensTheOrderAndItsTask) {
    // The 22-character parameter splits as 4 + 8 + 1 + 1 + 4 + 4: branch, number, letter,
    // complement, technician, task.
    frmMVDiarios& f = Abre(kParametroDiarios);
    EXPECT_EQ(Campo(f, "SUCURSAL").Text(), QStringLiteral("0001"));
    EXPECT_EQ(Campo(f, "NUMERO").Text(), QStringLiteral("00000123"));
    EXPECT_EQ(Campo(f, "LETRA").Text(), QStringLiteral("A"));
    EXPECT_EQ(Campo(f, "IDCOMPLEMENTO").Text(), QStringLiteral("0"));
    // The parameter carries technician 0007, yet the box shows 0003, the technician stored on the
    // order row.
    EXPECT_EQ(Campo(f, "IDTecnico").Text(), QStringLiteral("0003"));  // the order's own
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
    EXPECT_EQ(Campo(f, "Descripcion").Text(), QStringLiteral("Cambio de correas"));
    // The task's 90 planned minutes show as hours and minutes: 90 = 1 h 30 min, so "01:30".
    EXPECT_EQ(Campo(f, "TiempoEstimado").Text(), QStringLiteral("01:30"));
    // The remarks take the order task's DESCRIPCIONADICIONAL.
    EXPECT_EQ(f.rtxtFields->Text(), QStringLiteral("Revisar tensores"));
    EXPECT_TRUE(f.Estado().RegistroCargado);
    EXPECT_FALSE(f.Estado().EsNuevo);
    EXPECT_TRUE(f.UtilVek1->nuevoenabled());
    EXPECT_TRUE(f.UtilVek1->borrarenabled());
    EXPECT_FALSE(f.UtilVek1->planillaenabled());
    EXPECT_FALSE(f.UtilVek1->reporteenabled());
    // Matches the exact task query text, double space included; a change in the form's spacing
    // breaks this check.
    EXPECT_TRUE(Busco(" AND IdComplemento = 0 AND  IDTAREA = '0012'"));
    // A loaded task leaves the form in detail mode, which enables the toolbar.
    EXPECT_TRUE(f.Toolbar1->isEnabled());  // detail mode
}

TEST_F(DiariosTest, FourteenCharactersFillTheKeyBoxesOnly) {
    // left(14) is "000100000123A0": branch, number, letter and complement only, with no technician
    // or task.
    frmMVDiarios& f = Abre(kParametroDiarios.left(14));
    EXPECT_EQ(Campo(f, "LETRA").Text(), QStringLiteral("A"));
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QString());
    // Without a task code, no task query is sent at all.
    EXPECT_FALSE(Busco("V_MV_CPTETAREAS"));
    EXPECT_FALSE(f.Estado().RegistroCargado);
    // With the key complete, focus moves on to the technician box.
    EXPECT_EQ(QApplication::focusWidget(), &Campo(f, "IDTecnico"));
}

TEST_F(DiariosTest, AComplementThatIsNoDigitNeverReachesTheSearch) {
    QString parametro = kParametroDiarios;
    // Index 13 (4 + 8 + 1) is the complement character; a letter there must stop the lookup.
    parametro[13] = QLatin1Char('X');
    frmMVDiarios& f = Abre(parametro);
    EXPECT_FALSE(Busco("V_MV_CPTETAREAS"));
    EXPECT_FALSE(f.Estado().RegistroCargado);
    // The task code is still copied into its box even though no search runs.
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
}

TEST_F(DiariosTest, TheParameterAppliesOncePerFormAndAgainAfterReopening) {
    // Overwriting the technician and activating again shows the parameter is not reapplied on a
    // second activation.
    frmMVDiarios& f = Abre(kParametroDiarios);
    Campo(f, "IDTecnico").SetText(QStringLiteral("0099"));
    f.Form_Activate();
    EXPECT_EQ(Campo(f, "IDTecnico").Text(), QStringLiteral("0099"));
    // With llamadainterna set, CERRAR hides the form and drops the instance without asking the
    // environment to end (fin stays -1).
    f.llamadainterna = true;
    Comando(f, "CERRAR");
    EXPECT_FALSE(frmMVDiarios::HayInstancia());
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(fin, -1);
    // Runs the pending deferred deletions, so the closed form is destroyed before Abre builds a
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMVDiarios& otra = Abre(kParametroDiarios);
    // The fresh instance applies the parameter again, bringing back the order's technician.
    EXPECT_EQ(Campo(otra, "IDTecnico").Text(), QStringLiteral("0003"));
    EXPECT_TRUE(otra.Estado().YaActivado);
}

TEST_F(DiariosTest, ATaskTheOrderLacksEmptiesTheTaskFields) {
    // Keeps the order and technician from the parameter but asks for task 0077, which the seeded
    // order lacks.
    frmMVDiarios& f = Abre(kParametroDiarios.left(18) + QStringLiteral("0077"));
    EXPECT_EQ(Campo(f, "Descripcion").Text(), QString());
    EXPECT_EQ(Campo(f, "TiempoEstimado").Text(), QString());
    EXPECT_FALSE(f.Estado().RegistroCargado);
}

TEST_F(DiariosTest, NoAtEitherDeleteQuestionChangesNothing) {
    // Only the order key is loaded, so BORRAR asks about the whole order.
    frmMVDiarios& f = Abre(kParametroDiarios.left(14));
    // First press: No at the first question ends BORRAR right there.
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("Confirma la baja de la totalidad de los registros?"));
    Comando(f, "BORRAR");
    // Second press: Yes at the first question leads to the second, and No there stops it.
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("Confirma la baja de la totalidad de los registros?"));
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Está seguro de eliminar todas las tareas asignadas"));
    Comando(f, "BORRAR");
    EXPECT_FALSE(f.Estado().EsBaja);
    const auto& vistos = dialogos->Shown();
    // Three boxes shown: one from the first press, two from the second.
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0].style, vbExclamation | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(vistos[0].title, QStringLiteral("Atención!"));
    // The second question uses a different title from the first.
    EXPECT_EQ(vistos[2].title, QStringLiteral("ATENCIÓN"));
    // No delete statement reached the database in either path.
    EXPECT_FALSE(Busco("DELETE"));
}

// The parameter's task is no stored entry: the delete would take the whole
// order, so the whole-order question is asked.
TEST_F(DiariosTest, NoAtTheDeleteOfTheLoadedTaskChangesNothing) {
    // The task comes from the parameter, not from a stored entry, so BORRAR still asks the
    // whole-order question; No leaves the task loaded.
    frmMVDiarios& f = Abre(kParametroDiarios);
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("Confirma la baja de la totalidad de los registros?"));
    Comando(f, "BORRAR");
    EXPECT_TRUE(f.Estado().RegistroCargado);
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
}

// CANCELAR asks first; No keeps every box. The second time Yes clears the form back to header mode
// with focus on the branch.
TEST_F(DiariosTest, CancelAskedNoKeepsTheFormAndYesClearsIt) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    Comando(f, "CANCELAR");
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
    // The question defaults to No, so Enter alone does not discard the input.
    EXPECT_EQ(dialogos->Shown().back().style, vbQuestion | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Aviso al Operador"));
    // The scripted answer matches on part of the text, here "abandonar".
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("abandonar"));
    Comando(f, "CANCELAR");
    EsperaModoCabecera(f);
    EXPECT_EQ(Interruptores(f), kCabecera);
    EXPECT_EQ(Campo(f, "SUCURSAL").Text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), &Campo(f, "SUCURSAL"));
    EXPECT_FALSE(f.Estado().RegistroCargado);
    EXPECT_FALSE(f.Estado().Grabando);
}

// Each Return moves focus to the next key box, so keys are sent to whatever has focus. Return on
// the letter loads the order and opens detail mode as a new entry.
TEST_F(DiariosTest, TypingTheOrderKeyAndEnterOnTheLetterOpensDetailMode) {
    frmMVDiarios& f = Abre();
    Campo(f, "SUCURSAL").setFocus();
    for (const char* parte : {"0001", "00000123", "A"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(parte));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The technician is filled from the order, and the plate is filled as well.
    EXPECT_EQ(Campo(f, "IDTecnico").Text(), QStringLiteral("0003"));
    EXPECT_EQ(Campo(f, "MATRICULA").Text(), QStringLiteral("AB-123"));
    EXPECT_EQ(Interruptores(f), kDetalle);
    EXPECT_TRUE(f.Estado().EsNuevo);
}

// A keyboard user's whole entry: the order's key, the technician, out of the
// entries grid with Tab to the task, its time, the remarks and GRABAR (F10).
TEST_F(DiariosTest, AnEntryIsTypedAndSavedByKeysAlone) {
    // A catalog task with every Pide flag at 0, so the save asks for no extra data.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
        "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES ('0012','Cambio de correas','',0,0,0,0,0,0)"));
    frmMVDiarios& f = Abre();
    Campo(f, "SUCURSAL").setFocus();
    for (const char* parte : {"0001", "00000123", "A"}) {
        // Escribe and Pulsa act on the focused widget, like a keyboard user.
        Escribe(QString::fromLatin1(parte));
        Pulsa(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "IDTecnico"));
    // Selects the technician already filled in, so typing replaces it instead of appending.
    Campo(f, "IDTecnico").selectAll();
    Escribe(QStringLiteral("0003"));  // the order's own: the save check takes the order's technician
    Pulsa(Qt::Key_Return);
    // Return on the technician goes to the entries grid; Tab then leaves the grid for the task
    // code.
    ASSERT_EQ(QApplication::focusWidget(), f.MSFlexGrid1);
    Pulsa(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "IdTarea"));
    Escribe(QStringLiteral("0012"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "Descripcion"));
    EXPECT_EQ(Campo(f, "Descripcion").Text(), QStringLiteral("Cambio de correas"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "TiempoEstimado"));
    // "0130" typed into the time is stored as 90 minutes, as checked below.
    Escribe(QStringLiteral("0130"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.rtxtFields);
    Escribe(QStringLiteral("Listo"));
    // F10 runs GRABAR.
    Pulsa(Qt::Key_F10);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral(
            "SELECT IDTAREA, MINUTOS, IDTECNICO FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '000100000123A'"),
        rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(QStringLiteral("IDTAREA")).Value().toString().trimmed(), QStringLiteral("0012"));
    EXPECT_EQ(rs->Fields(QStringLiteral("MINUTOS")).Value().toInt(), 90);
    EXPECT_EQ(rs->Fields(QStringLiteral("IDTECNICO")).Value().toString().trimmed(), QStringLiteral("0003"));
}

// One remarks case: nombre labels it in test output; guardado is the expected plain text after the
// save.
struct CasoObservaciones {
    const char* nombre;
    // When true, End moves the caret past the selected text, so typing continues it.
    bool alFinal;  // End pressed before typing
    const char* escrito;
    const char* guardado;
};

// Lets gtest print a case by its name instead of raw bytes.
void PrintTo(const CasoObservaciones& c, std::ostream* os) {
    *os << c.nombre;
}

// Reuses the DiariosTest fixture, parameterised over the remarks cases.
class ObservacionesTest : public DiariosTest, public ::testing::WithParamInterface<CasoObservaciones> {};

// The task's text fills the remarks; entering them from the time with Enter
// selects it whole, as a filled box is entered: typing replaces it, and End
// first continues it. Typing never lands in front of it.
TEST_P(ObservacionesTest, EnteringTheRemarksSelectsTheTasksTextWhole) {
    const CasoObservaciones& c = GetParam();
    // The catalog's additional description is what ends up in the remarks, not the order task's
    // own text.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
        "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES ('0012','Cambio de aceite y filtros','Aceite, "
        "filtro de aceite y separador',0,0,0,0,0,0)"));
    frmMVDiarios& f = Abre();
    Campo(f, "SUCURSAL").setFocus();
    for (const char* parte : {"0001", "00000123", "A"}) {
        Escribe(QString::fromLatin1(parte));
        Pulsa(Qt::Key_Return);
    }
    // Return accepts the technician the order filled in.
    Pulsa(Qt::Key_Return);  // the order's technician
    Pulsa(Qt::Key_Tab);
    Escribe(QStringLiteral("0012"));
    Pulsa(Qt::Key_Return);
    Pulsa(Qt::Key_Return);
    Escribe(QStringLiteral("0130"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.rtxtFields);
    // Entering from the time selects this text whole, so plain typing replaces it.
    ASSERT_EQ(f.rtxtFields->Text(), QStringLiteral("Aceite, filtro de aceite y separador"));
    // End drops the selection and puts the caret at the end of the text.
    if (c.alFinal) Pulsa(Qt::Key_End);
    Escribe(QString::fromLatin1(c.escrito));
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->Shown().empty());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT OBSERVACIONES FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '000100000123A'"), rs);
    ASSERT_FALSE(rs->EOF_());
    // The remarks are stored as RTF, so they are reduced to plain text before comparing.
    EXPECT_EQ(RichTextBox::TextoPlano(rs->Fields(QStringLiteral("OBSERVACIONES")).Value().toString()),
              QString::fromLatin1(c.guardado));
}

// "reemplaza" replaces the task text; "continua" presses End and appends ". Horas leidas" to it.
INSTANTIATE_TEST_SUITE_P(
    Casos, ObservacionesTest,
    ::testing::Values(CasoObservaciones{"reemplaza", false, "Horas leidas", "Horas leidas"},
                      CasoObservaciones{"continua", true, ". Horas leidas",
                                        "Aceite, filtro de aceite y separador. Horas leidas"}));

// A task that asks for the running hours, typed and saved by keys alone: Tab
// leaves the remarks for the hours, and after the save the focus waits at the
// order's branch, where the next entry begins.
TEST_F(DiariosTest, TheHoursAreReachedByTabAndTheNextEntryBeginsAtTheOrder) {
    // PIDEHS is 1 here, so the task asks for the running hours and the Hs box takes part in the
    // save.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
        "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES ('0012','Cambio de correas','',1,0,0,0,0,0)"));
    frmMVDiarios& f = Abre();
    Campo(f, "SUCURSAL").setFocus();
    for (const char* parte : {"0001", "00000123", "A"}) {
        Escribe(QString::fromLatin1(parte));
        Pulsa(Qt::Key_Return);
    }
    Pulsa(Qt::Key_Return);  // the order's technician
    Pulsa(Qt::Key_Tab);
    Escribe(QStringLiteral("0012"));
    Pulsa(Qt::Key_Return);
    Pulsa(Qt::Key_Return);
    Escribe(QStringLiteral("0130"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.rtxtFields);
    Escribe(QStringLiteral("Listo"));
    // Tabs at most eight times toward Hs, so a missing Hs ends in the assertion below instead of
    // an endless loop.
    for (int i = 0; i < 8 && QApplication::focusWidget() != &Campo(f, "Hs"); ++i) Pulsa(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "Hs"));
    Escribe(QStringLiteral("150"));
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->Shown().empty());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT HS, OBSERVACIONES FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '000100000123A'"),
        rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(QStringLiteral("HS")).Value().toInt(), 150);
    // None of the Tab presses may have written a tab character into the stored remarks.
    EXPECT_FALSE(rs->Fields(QStringLiteral("OBSERVACIONES")).Value().toString().contains(QLatin1Char('\t')));
    // After the save, focus waits at the branch for the next entry.
    ASSERT_EQ(QApplication::focusWidget(), &Campo(f, "SUCURSAL"));
    Escribe(QStringLiteral("0001"));
    Pulsa(Qt::Key_Return);
    // Return on the branch still advances to the number, so the cleared form works in header mode.
    EXPECT_EQ(QApplication::focusWidget(), &Campo(f, "NUMERO"));
}

// Tab and Ctrl+Tab leave the remarks for the additional data without writing a
// tab into them; with Shift they go back to the task's time.
struct TeclaObservaciones {
    // Modifiers pressed together with Tab.
    Qt::KeyboardModifiers modificadores;
    // DataField of the box that must take focus.
    const char* destino;
};
// Reuses the DiariosTest fixture, parameterised over the Tab key variants.
class TabObservacionesTest : public DiariosTest, public ::testing::WithParamInterface<TeclaObservaciones> {};

TEST_P(TabObservacionesTest, TheRemarksTakeNoTabAndTheFocusMovesOn) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    f.rtxtFields->setFocus();
    // Empties the remarks so the typed word is their whole content.
    f.rtxtFields->setText(QString());
    Escribe(QStringLiteral("Listo"));
    Pulsa(Qt::Key_Tab, GetParam().modificadores);
    // The text is unchanged, so the Tab was not inserted.
    EXPECT_EQ(f.rtxtFields->Text(), QStringLiteral("Listo"));
    EXPECT_EQ(QApplication::focusWidget(), &Campo(f, GetParam().destino));
}

// Tab with or without Ctrl goes forward to FhPresentacion; either one with Shift goes back to
// TiempoEstimado.
INSTANTIATE_TEST_SUITE_P(Teclas, TabObservacionesTest,
                         ::testing::Values(TeclaObservaciones{Qt::NoModifier, "FhPresentacion"},
                                           TeclaObservaciones{Qt::ControlModifier, "FhPresentacion"},
                                           TeclaObservaciones{Qt::ShiftModifier, "TiempoEstimado"},
                                           TeclaObservaciones{Qt::ControlModifier | Qt::ShiftModifier,
                                                              "TiempoEstimado"}));

// Tab reaches the finish box and the kind of maintenance where they stand, after
// the additional data and before the running hours, not after the whole form.
TEST_F(DiariosTest, TabTakesTheFinishLineInTheOrderItIsSeen) {
    // Walks the focus chain from just after FhEntrega up to km, keeping only visible widgets that
    // take Tab focus.
    frmMVDiarios& f = Abre(kParametroDiarios);
    QWidgetList orden;
    for (QWidget* w = Campo(f, "FhEntrega").nextInFocusChain(); w != &Campo(f, "km");
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f)) orden << w;
    // The finish box, its date, the two maintenance kinds and the hours must come in this order
    // and nowhere else.
    const QWidgetList esperado = QWidgetList() << f.Chkfinalizada << &Campo(f, "FechaRealFin") << f.OptComun
                                               << f.OptCompleto << &Campo(f, "Hs");
    EXPECT_EQ(orden, esperado);
}

TEST_F(DiariosTest, DisabledBoxesLookDisabledAndTheTimeBoxHoldsItsLongestTime) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    // Account and plate are disabled, and their disabled base colour must differ from the active
    // one so they look disabled.
    for (const char* c : {"CUENTA", "MATRICULA"}) {
        CampoTexto& caja = Campo(f, c);
        ASSERT_FALSE(caja.isEnabled()) << c;
        EXPECT_NE(caja.palette().color(QPalette::Disabled, QPalette::Base),
                  caja.palette().color(QPalette::Active, QPalette::Base))
            << c;
    }
    // The focus colours leave the disabled look alone.
    CampoTexto& tecnico = Campo(f, "IDTecnico");
    // Applies a focus background; the disabled base colour must not become cyan.
    tecnico.SetBackColor(0xFFFF00);
    EXPECT_NE(tecnico.palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::cyan));
    CampoTexto& tiempo = Campo(f, "TiempoEstimado");
    // The usable text width must fit "000:00", a time with three hour digits.
    EXPECT_GE(tiempo.contentsRect().width() - tiempo.textMargins().left() - tiempo.textMargins().right(),
              tiempo.fontMetrics().horizontalAdvance(QStringLiteral("000:00")));
    // The helper must report no caption showing its ampersand as text.
    EXPECT_EQ(RotulosConAmpersandVisible(f), QStringList());
}

TEST_F(DiariosTest, TheFormsKeysReachTheCommandBar) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("abandonar"));
    // F12 on the focused box runs CANCELAR; the scripted No keeps the loaded task.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
}

TEST_F(DiariosTest, GrabarWithAFailingCheckSavesNothingAndEndsNotSaving) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    // Letter Z makes the order key point to no stored order, so the save check fails.
    Campo(f, "LETRA").SetText(QStringLiteral("Z"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("La Orden de Trabajo informada no existe!!!"));
    Comando(f, "GRABAR");
    // Even after the failed check, the saving flag is cleared.
    EXPECT_FALSE(f.Estado().Grabando);
    EXPECT_TRUE(f.Estado().HayError);
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Aviso al operador..."));
    // Nothing was inserted; the seed inserts ran before the trace started.
    EXPECT_FALSE(Busco("INSERT"));
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
}

TEST_F(DiariosTest, AnUnknownWordDoesNothing) {
    frmMVDiarios& f = Abre(kParametroDiarios);
    const QString antes = Interruptores(f);
    // A word that is not a command leaves the switches and the boxes as they were.
    Comando(f, "IMPRIMIRTODO");
    EXPECT_EQ(Interruptores(f), antes);
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0012"));
}

TEST_F(DiariosTest, PlanillaListsTheDailyEntriesUnderTheFormsCaption) {
    frmMVDiarios& f = Abre();
    // The grid dialog must carry the form's caption and a query over the daily entries; returning
    // 0 closes it.
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Carga de Tareas Diarias"));
        auto* planilla = qobject_cast<frmPlanillaDatos*>(&d);
        EXPECT_NE(planilla, nullptr);
        // Guards the member access when the cast fails; the EXPECT above already reports that
        // failure.
        if (planilla) {
            EXPECT_TRUE(planilla->SQL.contains(QStringLiteral("V_MV_DIARIOS")));
        }
        return 0;
    });
    Comando(f, "PLANILLA");
    EXPECT_TRUE(dialogos->AllAnswered());
}

// Ticking the finish box fills today's date and unticking clears it. A date already typed survives
// a new tick.
TEST_F(DiariosTest, TheFinishBoxFillsTodayClearsAndKeepsADate) {
    frmMVDiarios& f = Abre();
    f.DetalleOn(true);
    CampoTexto& fin = Campo(f, "FechaRealFin");
    f.Chkfinalizada->setChecked(true);
    EXPECT_EQ(fin.Text(), kHoy);
    f.Chkfinalizada->setChecked(false);
    EXPECT_EQ(fin.Text(), QString());
    fin.SetText(QStringLiteral("01/02/2024"));
    f.Chkfinalizada->setChecked(true);
    EXPECT_EQ(fin.Text(), QStringLiteral("01/02/2024"));
}

TEST_F(DiariosTest, TheGridsStartWithTheirHeaders) {
    frmMVDiarios& f = Abre();
    const QStringList titulos{"Código",   "Descripción", "Tiempo",   "Observaciones", "Tecnico",
                              "Fh Pres.", "Fh Emisión",  "Nro Exp.", "Fh Entrega",    "Id"};
    // Ten columns with only the header row.
    ASSERT_EQ(f.MSFlexGrid1->Cols(), 10);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 1);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(f.MSFlexGrid1->TextMatrix(0, c), titulos[c]);
    // Width 0 keeps the Id column out of sight.
    EXPECT_EQ(f.MSFlexGrid1->ColWidth(9), 0);
    EXPECT_GT(f.MSFlexGrid1->ColWidth(1), f.MSFlexGrid1->ColWidth(0));
    // The second grid starts with its header plus one row.
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(0, 0), QStringLiteral("Descripción"));
    EXPECT_FALSE(f.TxtEdit->Visible());
}

TEST_F(DiariosTest, EnterOnAStoredEntryOpensItsAdditionalData) {
    // Description and technician are stored with a trailing space.
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_DIARIOS "
                       "(IDDIARIO,TC,IDCOMPROBANTE,IDTAREA,DESCRIPCION,OBSERVACIONES,MINUTOS,IDTECNICO)"
                       " VALUES (1,'OT','000100000123A','0012','Correas ','Tensado',45,'0003 ')"));
    frmMVDiarios& f = Abre(kParametroDiarios.left(14));
    // Header, the stored entry and the empty row for a new one.
    ASSERT_EQ(f.MSFlexGrid1->Rows(), 3);
    // 45 stored minutes show as "00:45".
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 2), QStringLiteral("00:45"));
    QStringList recibido;
    dialogos->ExpectModal([&](QDialog& d) {
        auto& v = dynamic_cast<FrmDatosAdicTareas&>(d);
        // The additional-data dialog receives the stored values, description and technician
        // trimmed.
        recibido = {v.CodigoTarea, v.DatosAdicionales, v.Descripcion, v.IdTecnico};
        // Whatever is changed and accepted there, nothing is stored.
        (*v.TxtFields)(2).SetText(QStringLiteral("0007"));
        v.TxtRtf->setText(QStringLiteral("Otra nota"));
        v.CmdAceptar_Click();
        return v.result();
    });
    // The user clicks the task code of the first entry (column 0 is not fixed) and presses Enter.
    FlexGrid& g = *f.MSFlexGrid1;
    // Converts the row height from twips to pixels so the click lands in the middle of row 1,
    // column 0.
    const int alto = TwipsAPixelesY(g.CellHeight(), g);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      QPoint(TwipsAPixelesX(g.ColWidth(0), g) / 2, alto + alto / 2));
    ASSERT_EQ(g.Row(), 1);
    ASSERT_EQ(g.Col(), 0);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(recibido, (QStringList{"0012", "Tensado", "Correas", "0003"}));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT OBSERVACIONES, IDTECNICO FROM V_MV_DIARIOS WHERE IDDIARIO = 1"), rs);
    EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("Tensado"));
    // The technician keeps its trailing space, so the row was not written back.
    EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("0003 "));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("Tensado"));
    // The empty row has no scripted dialog, so Enter there must open nothing.
    f.MSFlexGrid1->SetRow(2);  // the empty row: nothing opens
    QTest::keyClick(f.MSFlexGrid1, Qt::Key_Return);
}

// The lookup from the task-code cell of the new row: the chosen code lands in
// the cell and is checked like a typed one, and the editor goes on to the time.
TEST_F(DiariosTest, ALookupInTheTaskCellChecksTheCodeAndMovesToTheTime) {
    // The catalog must hold task 0012 for the lookup to find it and for the code check to fill the
    // description.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
        "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES ('0012','Cambio de correas','Revisar "
        "tensores',0,0,0,0,0,0)"));
    // One stored entry, so the new row is row 2.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDTAREA,DESCRIPCION,MINUTOS,IDTECNICO)"
        " VALUES (1,'OT','000100000123A','0012','Correas',45,'0003')"));
    frmMVDiarios& f = Abre(kParametroDiarios.left(14));
    FlexGrid& g = *f.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 3);  // the stored entry and the empty row
    const int alto = TwipsAPixelesY(g.CellHeight(), g);
    // Clicks inside column 0 of row 2, the empty new row.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * alto + alto / 2));
    // The lookup dialog picks its first row and is accepted.
    dialogos->ExpectModal([](QDialog& d) {
        dynamic_cast<FrmBusqueda&>(d).EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
    // F3 on the focused cell opens the lookup.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("0012"));
    EXPECT_EQ(Campo(f, "Descripcion").Text(), QStringLiteral("Cambio de correas"));
    // After the code is checked, the editor moves to column 2, the time.
    EXPECT_EQ(g.Col(), 2);
    // Each key goes where the focus is: the first one opens the editor over the cell.
    Escribe(QStringLiteral("0130"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Typed "0130" is formatted into the cell as "01:30".
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("01:30"));
}

TEST_F(DiariosTest, TheRemarksKeepTheirFormattingThroughRtf) {
    frmMVDiarios& f = Abre();
    RichTextBox& r = *f.rtxtFields;
    // Accented letters, a CR LF break and an apostrophe must all survive the RTF round trip.
    r.setText(QStringLiteral("Año cañería\r\nl'été"));
    r.setSelStart(0);
    r.setSelLength(3);
    // Bold on the first three characters only, so the following text must come back not bold.
    r.setSelBold(true);
    const QString rtf = r.TextRTF();
    // Clears the box between writing and reading the RTF, so the restored text comes only from the
    // RTF string.
    r.setTextRTF(QString());
    r.setTextRTF(rtf);
    EXPECT_EQ(r.Text(), QStringLiteral("Año cañería\r\nl'été"));
    r.setSelStart(0);
    r.setSelLength(3);
    EXPECT_TRUE(r.SelBold());
    r.setSelStart(4);
    r.setSelLength(3);
    EXPECT_FALSE(r.SelBold());
    // Text that is not RTF is taken as plain text.
    r.setTextRTF(QStringLiteral("sólo texto"));
    EXPECT_EQ(r.Text(), QStringLiteral("sólo texto"));
}

// As the first form of the process, closing it ends the process at once.
TEST(DiariosPrimerFormulario, ClosingTheFirstFormEndsTheProcess) {
    // The threadsafe style runs the death test in a fresh copy of the process, so the child builds
    // its own application state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child stubs the session steps, shows the first form and closes it. Exit code 0 passes;
    // reaching _Exit(3) would fail with code 3.
    EXPECT_EXIT(
        {
            TempFolder carpeta;
            ProgramDb db;
            qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
            PasosExternosSesion& p = PasosSesion();
            p.CreaConsultasDefault = [](const QString&) {};
            p.CargaConfiguracionGlobal = [](const QString&) {};
            p.RegistraAcceso = [](const QString&) {};
            frmMVDiarios& f = frmMVDiarios::Instancia();
            f.show();
            f.close();
            std::_Exit(3);  // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qz::test
