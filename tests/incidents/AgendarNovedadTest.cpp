// The follow-up entry and its calendar reminder, and the loading of a stored entry.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include "PruebaNovedades.h"
#include "platform/services/Dialogs.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

// Fixture shared by every test below. It adds a way to fill in a new entry with a follow-up, and
// ways to read back the error log and single database values.
class PruebaAgenda : public PruebaNovedades {
protected:
    // Shows the form before typing, then fills the account, task and detail with fixed values and
    // the follow-up's concept, date and hour. The concept is read as UTF-8 because it can carry
    // accents, as in "presión". The date and hour are read as Latin-1. `para` is put into the
    // assignee combo as given, so an empty one is passed on unchanged.
    void Escribe(const char* concepto, const char* fecha, const char* hora, const QString& para = QString()) {
        f->show();
        Campo("Cuenta").SetText(QStringLiteral("000001"));
        Campo("IdTarea").SetText(QStringLiteral("0004"));
        Campo("Detalle").SetText(QStringLiteral("Detalle guardado"));
        Campo("ConceptoNuevo").SetText(QString::fromUtf8(concepto));
        Campo("FechaNueva").SetText(QString::fromLatin1(fecha));
        Campo("HoraNueva").SetText(QString::fromLatin1(hora));
        f->Controles().cboUsuarios->setCurrentText(para);
    }
    // Reads the whole QZERR log. A log that cannot be opened, for example one removed and never
    // written again, yields an empty string, so the `contains` checks fail instead of crashing.
    static QString LogDeErrores() {
        QFile log(RutaQzErr());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // Returns the first column of the first row as text. When there is no row it returns
    // "<ninguna>", so a missing row reads differently from an empty value in a failed expectation.
    // The recordset is closed before returning.
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        const QString v =
            rs->EOF_() ? QStringLiteral("<ninguna>") : gUtil().ValorATexto(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
        return v;
    }
};

using AgendarNovedadTest = PruebaAgenda;

// The demo holds entry 1, so the saved entry becomes number 2 and its follow-up number 3. The
// follow-up's DETALLE is the typed concept and it keeps the form's equipment code.
TEST_F(AgendarNovedadTest, AFollowUpIsTheNextEntryWithItsReminderAndTheSameMemo) {
    f->CodigoMant = QStringLiteral("CMP-001");
    Escribe("Volver a medir presión", "20/05/2024", "09:15", QStringLiteral("tecnico"));
    f->GrabarNovedad();
    // An empty dialog list means the save raised no warning or error.
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(
        Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE Numero = 2 AND DETALLE = 'Detalle guardado'"),
        1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE Numero = 3 AND DETALLE = 'Volver a medir "
                    "presión' AND CodigoMant = 'CMP-001'"),
              1);
    // Exactly one reminder is written. Its type NVDD and IdComprobante 3 tie it to the follow-up.
    // It carries the concept as subject and the entry's equipment and account. Its agenda name is
    // "tester", not the chosen assignee "tecnico".
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 1);
    EXPECT_EQ(Valor("SELECT tc FROM CalendarEvents"), "NVDD");
    EXPECT_EQ(Valor("SELECT IdComprobante FROM CalendarEvents"), "3");
    EXPECT_EQ(Valor("SELECT Subject FROM CalendarEvents"), "Volver a medir presión");
    EXPECT_EQ(Valor("SELECT Mantenimiento FROM CalendarEvents"), "CMP-001");
    EXPECT_EQ(Valor("SELECT Cuenta FROM CalendarEvents"), "000001");
    EXPECT_EQ(Valor("SELECT NombreAgenda FROM CalendarEvents"), "tester");
    // The reminder is a single instant: start equals end, the reminder flag is set and it fires 15
    // minutes before.
    EXPECT_EQ(
        Filas("SELECT COUNT(*) FROM CalendarEvents WHERE StartDateTime = EndDateTime AND IsReminder = 1 "
              "AND ReminderMinutesBeforeStart = 15"),
        1);
    // The reminder starts exactly at the follow-up's stored date and hour, so both are built from
    // the same date and hour boxes.
    EXPECT_EQ(Valor("SELECT StartDateTime FROM CalendarEvents"),
              Valor("SELECT FECHAHORA FROM MV_AGENDANOVEDADES WHERE Numero = 3"));
    // Both memo rows carry the saved entry's detail; neither carries the follow-up's concept.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS WHERE TEXTO = 'Detalle guardado'"), 2);
}

// With no hour, FECHAHORA reads back as the bare date "20/05/2024", which is midnight of that day.
// A reminder is still written.
TEST_F(AgendarNovedadTest, ABlankHourIsMidnight) {
    Escribe("Llamar", "20/05/2024", "", QString());
    f->GrabarNovedad();
    EXPECT_EQ(Valor("SELECT FECHAHORA FROM MV_AGENDANOVEDADES WHERE Numero = 3"), "20/05/2024")
        << "midnight of that day";
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 1);
}

// An hour without a date writes no follow-up and no reminder; only the entry itself is saved.
TEST_F(AgendarNovedadTest, WithoutADateNoFollowUpIsWritten) {
    Escribe("Llamar", "", "09:00");
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 2) << "the demo's and the saved one";
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 0);
}

// One refused date and hour pair, with the box that must end up holding the focus.
struct CasoAgendaInvalida {
    const char* fecha;
    const char* hora;
    const char* campo;   // the box refused, which gets the focus
    const char* nombre;  // as the message names it
};

class AgendaInvalidaTest : public PruebaAgenda, public ::testing::WithParamInterface<CasoAgendaInvalida> {};

// A bad follow-up date or hour is refused with a critical box titled "Atención" that names the
// field in quotes.
TEST_P(AgendaInvalidaTest, IsRefusedByNameBeforeAnythingIsWritten) {
    const CasoAgendaInvalida& c = GetParam();
    Escribe("Llamar", c.fecha, c.hora);
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.nombre)));
    f->GrabarNovedad();
    // Only the demo's row remains, so the refusal happens before the entry itself is written.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 1);
    EXPECT_EQ(dialogos->Shown()[0].style, vbCritical);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atención");
    // A widget cannot report focus while its window is inactive, so an inactive window also
    // passes.
    EXPECT_TRUE(Campo(c.campo).hasFocus() || !f->isActiveWindow());
}

// The cases are day 32, a word instead of a date with a blank hour, and hour 25:99 on a valid
// date. The date cases point to FechaNueva and the hour case to HoraNueva.
INSTANTIATE_TEST_SUITE_P(
    Casos, AgendaInvalidaTest,
    ::testing::Values(CasoAgendaInvalida{"32/05/2024", "09:00", "FechaNueva", "Fecha de agenda"},
                      CasoAgendaInvalida{"mañana", "", "FechaNueva", "Fecha de agenda"},
                      CasoAgendaInvalida{"20/05/2024", "25:99", "HoraNueva", "Hora de agenda"}));

// An entry 3 of unit '   2' exists before the save. The follow-up is still numbered 3, now in unit
// '   1', and the other unit's row keeps its DETALLE.
TEST_F(AgendarNovedadTest, TheFollowUpNumberIsLookedUpInTheBusinessUnitOnly) {
    // Another unit's entry 3 neither stops the follow-up nor is overwritten.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO MV_AGENDANOVEDADES (Numero, Unegocio, DETALLE) VALUES (3, '   2', 'ajena')"));
    Escribe("Llamar", "20/05/2024", "09:00", QStringLiteral("tecnico"));
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE Numero = 3 AND Unegocio = '   2'"),
              "ajena");
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE Numero = 3 AND Unegocio = '   1'"),
              "Llamar");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS"), 2);
}

// A follow-up number already taken (the highest stored one is no number) is
// told; the follow-up not stored is an error, so its box goes to QZERR.LOG.
TEST_F(AgendarNovedadTest, AFollowUpWhoseNumberIsTakenIsToldAndLogged) {
    // SQLite orders text above numbers, so this 'x' becomes the unit's highest Numero. The
    // follow-up then gets a number that is already taken, and the log below names it "número 1".
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO MV_AGENDANOVEDADES (Numero, Unegocio, DETALLE) VALUES ('x', '   1', 'sin numero')"));
    // The old log is removed so that only this save's lines are read back.
    QFile::remove(RutaQzErr());
    Escribe("Llamar", "20/05/2024", "09:00");
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8("no se agendó el seguimiento"));
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->AllAnswered());
    // No reminder is written for a follow-up that was not stored.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 0);
    const QString log = LogDeErrores();
    EXPECT_TRUE(
        log.contains(QString::fromUtf8("Rutina: - Aviso al Usuario Mensaje Ya existe la novedad número 1")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Respondió : Aceptar"))) << log.toStdString();
}

// The follow-up with its reminder is one part of the save: when its script
// or its reminder is refused, the error dialog's answer decides. Passed over
// (5), the entry is saved without follow-up and reminder; any other answer
// saves nothing and keeps the entry on the form. The refused script is logged.
enum class FallaAgenda { Guion, Recordatorio };

// Which part is made to fail, and the button the error box returns.
struct CasoFallaAgenda {
    FallaAgenda falla;
    int respuesta;
};

class FallaAgendaTest : public PruebaAgenda, public ::testing::WithParamInterface<CasoFallaAgenda> {};

TEST_P(FallaAgendaTest, TheAnswerDecidesAndNoFollowUpStaysWithoutItsReminder) {
    const CasoFallaAgenda& c = GetParam();
    Escribe("Llamar", "20/05/2024", "09:00", QStringLiteral("tecnico"));
    // The trigger aborts only the insert of Numero 3, the follow-up, and leaves entry 2's insert
    // alone. Dropping CalendarEvents makes the reminder's write fail instead.
    if (c.falla == FallaAgenda::Guion)
        gConexion().EjecutarSQL(QStringLiteral(
            "CREATE TRIGGER SinSeguimiento BEFORE INSERT ON MV_AGENDANOVEDADES WHEN NEW.Numero = 3 BEGIN "
            "SELECT RAISE(ABORT, 'rechazada'); END"));
    else
        gConexion().EjecutarSQL(QStringLiteral("DROP TABLE CalendarEvents"));
    // The AUX_ERR count is taken beforehand, so the refused script must add exactly one row; this
    // is checked only in the script case.
    const int errores = Filas("SELECT COUNT(*) FROM AUX_ERR");
    QFile::remove(RutaQzErr());
    dialogos->ExpectMsgBox(c.respuesta,
                           c.falla == FallaAgenda::Guion ? QStringLiteral("rechazada") : QString());
    f->GrabarNovedad();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains("AgendarNovedad"))
        << dialogos->Shown()[0].title.toStdString();
    // vbIgnore keeps the entry without follow-up or reminder; vbAbort leaves nothing stored.
    const bool sinSeguimiento = c.respuesta == vbIgnore;
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE Numero = 2"), sinSeguimiento ? 1 : 0);
    // Follow-up number 3 is never stored, whichever part failed and whatever the answer.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE Numero = 3"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS"), sinSeguimiento ? 1 : 0);
    if (c.falla == FallaAgenda::Guion) {
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 0);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM AUX_ERR"), errores + 1);
    }
    // Id stays "0" either way. The detail is cleared only when the entry was saved and is kept on
    // the form otherwise.
    EXPECT_EQ(f->Id, "0");
    EXPECT_EQ(Campo("Detalle").Text(), sinSeguimiento ? "" : "Detalle guardado");
    // The answered box is in the error log with the caption pressed.
    const QString log = LogDeErrores();
    EXPECT_TRUE(log.contains(QStringLiteral("Rutina: - AgendarNovedad Mensaje "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Respondió : ") + TextoBoton(c.respuesta))) << log.toStdString();
}

// Each failing part is paired with Ignore and with Abort, giving four cases.
INSTANTIATE_TEST_SUITE_P(Casos, FallaAgendaTest,
                         ::testing::Values(CasoFallaAgenda{FallaAgenda::Guion, vbIgnore},
                                           CasoFallaAgenda{FallaAgenda::Guion, vbAbort},
                                           CasoFallaAgenda{FallaAgenda::Recordatorio, vbIgnore},
                                           CasoFallaAgenda{FallaAgenda::Recordatorio, vbAbort}));

using LeerNovedadTest = PruebaAgenda;

// Setting Id loads the stored row into the form. Names come from the account, task and state
// lookups. The timer is the end minus the start: 09:42:10 − 09:30:00 = 00:12:10. Priority 1 checks
// optPri1, and the hours box is enabled.
TEST_F(LeerNovedadTest, AStoredEntryIsShownAsSaved) {
    f->Id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
    ControlesNovedades& c = f->Controles();
    EXPECT_EQ(Campo("Fecha").Text(), "06/03/2024");
    EXPECT_EQ(Campo("Hora").Text(), "09:30:00");
    EXPECT_EQ(Campo("Cuenta").Text(), "000001");
    EXPECT_EQ(c.LblCuenta->text(), "Transportes del Norte S.A.");
    EXPECT_EQ(Campo("IdTarea").Text(), "0004");
    EXPECT_EQ(c.lblTarea->text(), "Atención de reclamo");
    EXPECT_EQ(Campo("Numero").Text(), "1");
    EXPECT_EQ(Campo("CodigoEstado").Text(), "0002");
    EXPECT_EQ(c.lblEstado->text(), "En curso");
    EXPECT_TRUE(Campo("Detalle").Text().startsWith("El compresor"));
    EXPECT_EQ(c.lblInicio->text(), "09:30:00");
    EXPECT_EQ(c.lblFin->text(), "09:42:10");
    EXPECT_EQ(c.lblTimer->text(), "00:12:10");
    EXPECT_EQ(Campo("CodigoMant").Text(), "CMP-001");
    EXPECT_EQ(f->CodigoMant, "CMP-001");
    EXPECT_EQ(c.cboUsuarios->currentText(), "tecnico");
    EXPECT_TRUE(c.optPri1->isChecked());
    EXPECT_EQ(Campo("HsActuales").Text(), "180");
    EXPECT_TRUE(Campo("HsActuales").isEnabled());
}

// Priority 4 has no radio button, so none is checked, and the unlisted assignee 'Nadie' shows
// blank. Saving still writes priority 4, writes PARA as an empty string and adds no memo row.
TEST_F(LeerNovedadTest, PriorityFourShowsNoVisibleOptionAndSavesFourAgain) {
    gConexion().EjecutarSQL(QStringLiteral("UPDATE MV_AGENDANOVEDADES SET PRIORIDAD = 4, PARA = 'Nadie'"));
    const QString id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
    f->Id = id;
    ControlesNovedades& c = f->Controles();
    EXPECT_FALSE(c.optPri1->isChecked() || c.optPri2->isChecked() || c.optPri3->isChecked());
    EXPECT_EQ(c.cboUsuarios->currentText(), "") << "an unlisted assignee shows blank";
    f->show();
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT PRIORIDAD FROM MV_AGENDANOVEDADES WHERE ID = " + id), 4);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE PARA = ''"), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS"), 0);
}

// A stored assignee in upper case selects the listed lower-case user.
TEST_F(LeerNovedadTest, AnAssigneeMatchesInAnyCase) {
    gConexion().EjecutarSQL(QStringLiteral("UPDATE MV_AGENDANOVEDADES SET PARA = 'TECNICO'"));
    f->Id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
    EXPECT_EQ(f->Controles().cboUsuarios->currentText(), "tecnico");
}

// Ids that match no stored row: a number that is absent, SQL text and a non-numeric value.
class IdDesconocidoTest : public PruebaAgenda, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdDesconocidoTest, OpensAsNewAndTheSaveInserts) {
    f->Id = QString::fromLatin1(GetParam());
    // Each unknown id opens a new, empty entry numbered 2.
    EXPECT_EQ(Campo("Numero").Text(), "2");
    EXPECT_EQ(Campo("Cuenta").Text(), "");
    Campo("Detalle").SetText(QStringLiteral("Nueva"));
    f->show();
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 2);
    // The demo's entry keeps its detail, so the save inserted a new row instead of updating an
    // existing one.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE LIKE 'El compresor%'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, IdDesconocidoTest, ::testing::Values("99", "1 OR 1=1", "x"));

}  // namespace
}  // namespace qz::test
