// The incident store reads and writes on the connection it is given, not on
// the program's: a second database with rows of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "incidents/NovedadesAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// The fixture keeps two databases apart: `otra` is a temporary one with its own rows, and
// `conexion` is attached to it alone, so any answer the store gives from these rows must come
// through `conexion`.
class NovedadesAlmacenTest : public ::testing::Test {
protected:
    // Creates only the two tables the store touches in `otra`; `MV_AGENDANOVEDADES` gets a single
    // row with `ID` 987654, `NUMERO` 98765 and unit `ZZ9`.
    NovedadesAlmacenTest() {
        otra.Exec(
            QStringLiteral("CREATE TABLE MV_AGENDANOVEDADES (ID INTEGER, NUMERO INT, UNEGOCIO NVARCHAR(4), "
                           "CUENTA NVARCHAR(8))"));
        otra.Exec(QStringLiteral("INSERT INTO MV_AGENDANOVEDADES VALUES (987654, 98765, 'ZZ9', 'C1')"));
        otra.Exec(QStringLiteral(
            "CREATE TABLE CalendarEvents (NombreAgenda, Subject, Body, StartDateTime, EndDateTime, "
            "IsReminder, ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, "
            "ImportanceLevel, LabelID, ScheduleID, RecurrencePatternID, "
            "IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting, IsPrivate, RemainderSoundFile, "
            "CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante, Mantenimiento, Cuenta)"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
        // This user name is what the reminder must carry as its `NombreAgenda`, which tells it
        // apart from the program's own user.
        conexion.Usuario = QStringLiteral("otra estacion");
    }

    // Runs a SELECT of the given columns on `otra` directly, not through the store, joining a
    // row's values with `|` and the rows with `/`; no rows gives an empty string.
    QString Agenda(const QString& columnas) {
        const ado::RecordsetPtr rs =
            otra.conn->Execute(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM CalendarEvents"));
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList valores;
            for (int c = 0; c < rs->FieldCount(); ++c) valores << rs->Fields(c).Value().toString();
            filas << valores.join(u'|');
        }
        return filas.join(u'/');
    }

    // Members are built in declaration order, so `conexion` must stay declared before `almacen`,
    // which keeps a reference to it from its construction on.
    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    NovedadesAlmacen almacen{conexion};
};

TEST_F(NovedadesAlmacenTest, ReadsTheEntriesOfItsOwnConnection) {
    EXPECT_TRUE(almacen.ExisteNovedad(QStringLiteral("987654")));
    EXPECT_TRUE(almacen.ExisteNumeroNovedad(QStringLiteral("98765"), QStringLiteral("ZZ9")));
    // The next number is the unit's highest plus one: 98765 becomes "98766".
    EXPECT_EQ(almacen.SiguienteNumeroNovedad(QStringLiteral("ZZ9")), "98766");
    // A store on the program's connection does not see the row, so the `true` above can only have
    // come from `otra`.
    EXPECT_FALSE(NovedadesAlmacen(gConexion()).ExisteNovedad(QStringLiteral("987654")));
}

TEST_F(NovedadesAlmacenTest, WritesTheReminderOnItsOwnConnectionAsItsUser) {
    // The quote in "O'Brien" must arrive intact in `Body`, and the 15 minutes before start are set
    // by the store, not passed in.
    almacen.GrabaEventoAgenda({QStringLiteral("Volver"), QStringLiteral("O'Brien"),
                               QStringLiteral("20/05/2024 09:30:00"), QStringLiteral("NVDD"),
                               QStringLiteral("7"), QStringLiteral("CMP-001"), QStringLiteral("000001")});
    EXPECT_EQ(
        Agenda(QStringLiteral("NombreAgenda, Subject, Body, tc, IdComprobante, TRIM(Mantenimiento), Cuenta, "
                              "ReminderMinutesBeforeStart")),
        "otra estacion|Volver|O'Brien|NVDD|7|CMP-001|000001|15");
    // In SQLite a comparison yields 1 or 0, so "1" means the start and end times are stored equal.
    EXPECT_EQ(Agenda(QStringLiteral("StartDateTime = EndDateTime")), "1");
}

TEST_F(NovedadesAlmacenTest, AReminderWithoutADateIsRefusedAndWritesNothing) {
    // A text that does not parse as a date must raise a `VbError` with `kErrTypeMismatch` before
    // anything is inserted; the count of 0 checks the insert never happened.
    try {
        almacen.GrabaEventoAgenda({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("mañana"),
                                   QStringLiteral("NVDD"), QStringLiteral("7"), QString(), QString()});
        ADD_FAILURE() << "a text that is no date was taken";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
    EXPECT_EQ(Agenda(QStringLiteral("COUNT(*)")), "0");
}

}  // namespace
}  // namespace qz::test
