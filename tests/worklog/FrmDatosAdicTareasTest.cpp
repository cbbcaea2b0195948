// The additional data of a task, offscreen: what it shows, the checks of the
// technician and the estimated dates, the search, Aceptar and the notes' bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/FrmCorrector.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsIni.h"
#include "startup/IniciaSesion.h"
#include "worklog/FrmDatosAdicTareas.h"

namespace qz::test {
namespace {

// Indices into the form's TxtFields array: box 0 is the estimated end date, box 1 the estimated
// start date and box 2 the technician.
enum { kFin = 0, kInicio = 1, kTecnico = 2 };

class DatosAdicTest : public ::testing::Test {
protected:
    // The form's inputs are set before Form_Load because loading reads them to fill the label, the
    // boxes and the notes. The global connection is dropped and then attached to this test's
    // database, so every lookup finds the one technician inserted here.
    DatosAdicTest() {
        qputenv("QZ_DATA_DIR", db.folder.Path().toUtf8());
        db.Exec(
            QStringLiteral("CREATE TABLE V_TA_TECNICOS (IDTECNICO VARCHAR(10), Nombre VARCHAR(50));"
                           "INSERT INTO V_TA_TECNICOS VALUES ('0007', 'Juan Gomez')"));
        gConexion().Desconectar();
        gConexion().Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        f.CodigoTarea = QStringLiteral("0012");
        f.Descripcion = QStringLiteral("Cambio de correas");
        f.IdTecnico = QStringLiteral("0007");
        // The apostrophe is there to show that the notes are displayed without it.
        f.DatosAdicionales = QStringLiteral("Revisar l'os tensores");
        // The movement's date is the lower bound for the estimated start: 09/05/2024 is refused
        // and 10/05/2024 is accepted.
        f.FechaInicioComprobante = QStringLiteral("10/05/2024");
        f.Form_Load();
    }
    // Drops the global connection so that the next test does not reach this test's temporary
    // database.
    ~DatosAdicTest() override { gConexion().Desconectar(); }

    CampoTexto& Caja(int i) { return (*f.TxtFields)(i); }
    // Checks a box as Enter does.
    void Confirma(int i, const QString& texto) {
        Caja(i).SetText(texto);
        // 13 is the Enter key code. It goes in a variable because TxtFields_KeyDown takes the key
        // as a modifiable int.
        int tecla = 13;
        f.TxtFields_KeyDown(i, tecla, 0);
    }

    // Members are built in the order db, dialogos, f, so the form is made with the scripted
    // dialogs already in place and is destroyed before them.
    TempDb db;
    ScopedDialogs dialogos;
    FrmDatosAdicTareas f;
};

TEST_F(DatosAdicTest, OpeningShowsTheTaskTheMembersAndTheNotesWithoutApostrophes) {
    EXPECT_EQ(f.lblTarea->text(), QStringLiteral("0012 - Cambio de correas"));
    EXPECT_EQ(Caja(kTecnico).Text(), QStringLiteral("0007"));
    EXPECT_EQ(f.LblResponsable->text(), QStringLiteral("Juan Gomez"));
    EXPECT_EQ(f.TxtRtf->Text(), QStringLiteral("Revisar los tensores"));

    // This form gets only a technician, 0099, which the table lacks: the label falls back to "..."
    // and no box is shown on load.
    FrmDatosAdicTareas desconocido;  // an unknown code: no name and no message yet
    desconocido.IdTecnico = QStringLiteral("0099");
    desconocido.Form_Load();
    EXPECT_EQ(desconocido.LblResponsable->text(), QStringLiteral("..."));
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(DatosAdicTest, TechnicianAndDateChecks) {
    // An empty technician is accepted and resets the name to "...".
    Confirma(kTecnico, QString());
    EXPECT_EQ(f.LblResponsable->text(), QStringLiteral("..."));
    Confirma(kTecnico, QStringLiteral("0007"));
    EXPECT_FALSE(f.lHayError);
    EXPECT_EQ(f.LblResponsable->text(), QStringLiteral("Juan Gomez"));

    const struct {
        int caja;
        const char* texto;
        const char* mensaje;  // nullptr: accepted
    } casos[] = {
        {kTecnico, "0099", "El Técnico informado no Existe!!!"},
        {kInicio, "10/05/2024", nullptr},
        {kInicio, "09/05/2024", "La fecha estimada de Inicio no puede ser menor a la del movimiento"},
        {kInicio, "31/02/2024", "La Fecha Ingresada no es válida!!!"},
        {kInicio, "", nullptr},
    };
    // Each case that expects a message scripts one OK answer first. lHayError must then be set
    // exactly for those cases, so an empty start and a start equal to the movement's date both
    // pass.
    for (const auto& c : casos) {
        if (c.mensaje) dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
        Confirma(c.caja, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.lHayError, c.mensaje != nullptr) << c.texto;
    }
    // The last box shown is the one for 31/02/2024. It shows how every refusal is presented.
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Aviso al operador..."));
    EXPECT_EQ(dialogos->Shown().back().style, vbCritical | vbOKOnly);

    // SetText skips the check, so the start becomes 12/05/2024 without a box. An end on the same
    // day passes, and one a day earlier is refused.
    Caja(kInicio).SetText(QStringLiteral("12/05/2024"));
    Confirma(kFin, QStringLiteral("12/05/2024"));
    EXPECT_FALSE(f.lHayError);
    dialogos->ExpectMsgBox(vbOK,
                           QStringLiteral("La fecha estimada de fin no puede ser menor a la del inicio"));
    Confirma(kFin, QStringLiteral("11/05/2024"));
    EXPECT_TRUE(f.lHayError);
}

// With a blank start, comparing the dates raises a type mismatch shown as its own box. Answering
// Ignore does not let the end through: the end-before-start box follows and the error stays set.
TEST_F(DatosAdicTest, AnEndWithoutStartGoesToTheErrorAnswerAndIgnoreRefusesIt) {
    Caja(kInicio).SetText(QString());
    dialogos->ExpectMsgBox(vbIgnore, QStringLiteral("No coinciden los tipos"));
    dialogos->ExpectMsgBox(vbOK,
                           QStringLiteral("La fecha estimada de fin no puede ser menor a la del inicio"));
    Confirma(kFin, QStringLiteral("12/05/2024"));
    EXPECT_TRUE(f.lHayError);
}

TEST_F(DatosAdicTest, F5BeforeAnyFocusSearchesTheEndDateWithTheCalendar) {
    Caja(kInicio).SetText(QStringLiteral("20/05/2024"));
    dialogos->ExpectModal([](QDialog& d) {
        d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(QDate(2024, 6, 1));
        return static_cast<int>(QDialog::Accepted);
    });
    // With no box focused, F5 on the form searches the end date box. The calendar's 1 June 2024
    // comes back as 01/06/2024 and passes because it is after the 20/05/2024 start.
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(Caja(kFin).Text(), QStringLiteral("01/06/2024"));
    EXPECT_FALSE(f.lHayError);
}

// F5 and F2 are the dialog's own keys wherever the user types: in a field
// box F5 searches that box and F2 accepts.
TEST_F(DatosAdicTest, F5AndF2WorkFromTheFieldBoxTheUserTypesIn) {
    // The window must be shown and active so that setFocus really moves the focus offscreen.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Caja(kInicio).setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &Caja(kInicio));
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmCalendario"));
        d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(QDate(2024, 5, 20));
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Caja(kInicio).Text(), QStringLiteral("20/05/2024"));
    // The date was checked and the focus went on to the technician; from the
    // notes, which do not keep F5, that last box is searched, once.
    ASSERT_EQ(QApplication::focusWidget(), &Caja(kTecnico));
    // The technician is cleared so the search result can be seen. The notes ignore F5, so the
    // search falls back to the technician box, and row 0 is 0007, the only technician.
    Caja(kTecnico).SetText(QString());
    f.TxtRtf->setFocus();
    dialogos->ExpectModal([](QDialog& d) {
        dynamic_cast<FrmBusqueda&>(d).EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Caja(kTecnico).Text(), QStringLiteral("0007"));
    Caja(kTecnico).setFocus();
    // F2 from a field box accepts. It writes the start date back and hides the dialog with
    // Accepted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(f.FechaEstInicio, QStringLiteral("20/05/2024"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
}

// Start and end hold only spaces. The blank start leaves FechaEstInicio as it was, while the end's
// two spaces are written back as they are. The unknown technician is written back without a check,
// and the notes are returned as RTF.
TEST_F(DatosAdicTest, AceptarWritesBackOnlyWhatThePartsAllow) {
    f.FechaEstInicio = QStringLiteral("01/01/2024");
    Caja(kInicio).SetText(QStringLiteral("   "));
    Caja(kFin).SetText(QStringLiteral("  "));
    Caja(kTecnico).SetText(QStringLiteral("0099"));  // no check runs
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(f.FechaEstInicio, QStringLiteral("01/01/2024"));
    EXPECT_EQ(f.FechaEstFin, QStringLiteral("  "));
    EXPECT_EQ(f.IdTecnico, QStringLiteral("0099"));
    EXPECT_TRUE(f.DatosAdicionales.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(DatosAdicTest, BarFormatsTheSelection) {
    RichTextBox& r = *f.TxtRtf;
    r.setText(QStringLiteral("uno dos"));
    r.setSelStart(0);
    r.setSelLength(3);
    r.setSelBold(true);
    r.selectAll();
    // The key names are matched without regard to case: "bold" on a selection that is partly bold
    // makes all of it bold, and "Bold" then removes it.
    f.tbToolBar_ButtonClick(QStringLiteral("bold"));  // mixed: all bold
    EXPECT_TRUE(r.SelBold());
    f.tbToolBar_ButtonClick(QStringLiteral("Bold"));
    EXPECT_FALSE(r.SelBold());
    f.tbToolBar_ButtonClick(QStringLiteral("Center"));
    // Centre alignment reads back as 2. "Bullets" toggles on each click.
    EXPECT_EQ(r.SelAlignment(), 2);
    f.tbToolBar_ButtonClick(QStringLiteral("Bullets"));
    EXPECT_TRUE(r.SelBullet());
    f.tbToolBar_ButtonClick(QStringLiteral("Bullets"));
    EXPECT_FALSE(r.SelBullet());
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("DialogoFuente"));
        return static_cast<int>(QDialog::Rejected);
    });
    // Rejecting the font dialog leaves the selection as it was.
    f.tbToolBar_ButtonClick(QStringLiteral("otra"));  // any other key opens the font dialog
}

TEST_F(DatosAdicTest, SpellCheckCorrectsThePlainNotesOrSaysThereIsNoDictionary) {
    // Writes a dictionary pair in .aff/.dic form holding two words. The TRY line gives the letters
    // that suggestions are built from.
    QFile aff(db.folder.File(QStringLiteral("es_TEST.aff")));
    ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
    aff.write("SET UTF-8\nTRY aeiounmtrslcdp\n");
    aff.close();
    QFile dic(db.folder.File(QStringLiteral("es_TEST.dic")));
    ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
    dic.write("2\nmantenimiento\nbomba\n");
    dic.close();
    // The ini entries point the spell check at the folder and the dictionary written above.
    gIni().GrabarINI(kArchivoIni, QStringLiteral("Ortografia"), QStringLiteral("CarpetaDiccionarios"),
                     db.folder.Path());
    gIni().GrabarINI(kArchivoIni, QStringLiteral("Ortografia"), QStringLiteral("Diccionario"),
                     QStringLiteral("es_TEST"));

    f.TxtRtf->setText(QStringLiteral("mantenimeinto bomba\r\n"));
    // Cambiar replaces the misspelled word with its first suggestion, "mantenimiento".
    dialogos->ExpectModal([](QDialog& d) {
        dynamic_cast<FrmCorrector&>(d).CmdCambiar_Click();
        return d.result();
    });
    f.tbToolBar_ButtonClick(QStringLiteral("Spell Check"));
    // Two final CRs from the word processor's text keep one: an empty last paragraph.
    EXPECT_EQ(f.TxtRtf->Text(), QStringLiteral("mantenimiento bomba\r\n"));

    gIni().GrabarINI(kArchivoIni, QStringLiteral("Ortografia"), QStringLiteral("Diccionario"),
                     QStringLiteral("xx_XX"));
    // A dictionary that is not in the folder brings up one OK box naming it, and the notes stay
    // unchanged. The lower-case key name still reaches the spell check.
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("xx_XX"));
    f.tbToolBar_ButtonClick(QStringLiteral("spell check"));
    EXPECT_EQ(f.TxtRtf->Text(), QStringLiteral("mantenimiento bomba\r\n"));
}

}  // namespace
}  // namespace qz::test
