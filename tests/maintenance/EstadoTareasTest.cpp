// The current status of a task and the recording of status movements.
#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "maintenance/EstadoTareas.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

const QString kOrdenEstadoTareas = QStringLiteral("001000000001X");

struct FilaEstado {
    int nro;
    QString unidad, tarea, estado, usuario, observaciones;
    QDateTime fechaHora;
    double secuencia;
};

// Fixture for the status functions. The members db and dialogs are declared before unidad_ and
// usuario_, so db is already built when the constructor body runs. That lets the body seed the two
// known statuses: 0002 "En curso" and 0004 "Finalizada". The global unit and user are saved first
// and put back by the destructor, because every test here changes them.
class EstadoTareasTest : public ::testing::Test {
protected:
    EstadoTareasTest() : unidad_(gUNegocio), usuario_(gUsuario) {
        // The unit is given already padded to width four. This is the form Movimiento writes and
        // Filas reads back.
        gUNegocio = QStringLiteral("   1");
        gUsuario = QStringLiteral("tester");
        // Every stamp written without an explicit time takes this moment. That makes the working
        // date 15/03/24 and the time 09:30.
        A(QDate(2024, 3, 15), QTime(9, 30));
        gConexion().EjecutarSQL(
            "INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0002','En curso','C')");
        gConexion().EjecutarSQL(
            "INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0004','Finalizada','F')");
    }
    // The empty function lifts the fixed clock. This runs before the members are destroyed, so the
    // database is still open while the globals are restored.
    ~EstadoTareasTest() override {
        SetClock({});
        gUNegocio = unidad_;
        gUsuario = usuario_;
    }

    // Pins the program's clock to one moment. The lambda captures the QDateTime by value, so the
    // moment stays valid after this call returns.
    static void A(const QDate& dia, const QTime& hora) {
        const QDateTime ahora(dia, hora);
        SetClock([ahora] { return ahora; });
    }

    // A movement written as another station would, stamp in the program's text form.
    static void Movimiento(int nro, const QString& tarea, int secuencia, const QString& estado,
                           const QString& fechaHora, const QString& documento = kOrdenEstadoTareas) {
        // Bypasses GrabaEstado and writes a raw row with unit '   1' and type 'OT'. The .arg calls
        // fill the placeholders in order: nro takes %1, then the four texts take %2 to %5, and
        // secuencia takes %6. For example, Movimiento(2, "0001", 1, "0002", "11/03/24 08:00")
        // yields VALUES (2,'   1','OT','001000000001X','0001','0002','11/03/24 08:00',1).
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO V_MV_STATUS (NROMOV,UNEGOCIO,TC,IDCOMPROBANTE,IDTAREA,IDESTADO,"
                           "FECHAHORA,SECUENCIA) VALUES (%1,'   1','OT',%2,%3,%4,%5,%6)")
                .arg(nro)
                .arg(TextoSQL(documento), TextoSQL(tarea), TextoSQL(estado), TextoSQL(fechaHora))
                .arg(secuencia));
    }

    // Records with GrabaEstado; returns the number taken.
    static double Graba(const QString& estado, const QString& tarea = QString(), float secuencia = 0,
                        QString observacion = QString(), QString fecha = QString(), double nro = 0) {
        // nro is passed by reference and comes back holding the number actually written.
        // observacion and fecha are local copies, so whatever GrabaEstado writes into them is lost
        // here. Tests that need those values call GrabaEstado directly.
        GrabaEstado(gConexion(), nro, kOrdenEstadoTareas, tarea, estado, QStringLiteral("000001"),
                    observacion, QStringLiteral("OT"), secuencia, fecha);
        return nro;
    }

    // Reads every movement through gConexion only, ordered by unit and then number, so that whole
    // vectors can be compared. Rows written on another connection never show up here.
    static std::vector<FilaEstado> Filas() {
        std::vector<FilaEstado> filas;
        ado::RecordsetPtr rs;
        // Ordering by UNEGOCIO as text puts "   1" before "   2". This is the order the expected
        // keys use.
        gConexion().AbrirRecordsetSQL("SELECT * FROM V_MV_STATUS ORDER BY UNEGOCIO, NROMOV", rs);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto t = [&](const char* c) { return rs->Fields(QString::fromLatin1(c)).Text(); };
            filas.push_back({rs->Fields("NROMOV").Value().toInt(), t("UNEGOCIO"), t("IDTAREA"), t("IDESTADO"),
                             t("USUARIO"), t("OBSERVACIONES"), rs->Fields("FECHAHORA").Value().toDateTime(),
                             rs->Fields("SECUENCIA").Value().toDouble()});
        }
        return filas;
    }

    ProgramDb db;
    ScopedDialogs dialogs;

private:
    QString unidad_, usuario_;
};

// Five movements are seeded. Numbers 1 and 4 belong to the document with no task, 2 and 3 belong
// to task 0001 at sequences 1 and 2, and 5 belongs to another document. The cases walk the
// fallback chain. An exact sequence wins even when it is the oldest. Otherwise the task's newest
// movement at any sequence is used, and without either, the document's newest.
TEST_F(EstadoTareasTest, CurrentStatusFallsBackFromSequenceToTaskToDocument) {
    Movimiento(1, QString(), 0, "0001", "10/03/24 08:00");
    Movimiento(2, "0001", 1, "0002", "11/03/24 08:00");
    Movimiento(3, "0001", 2, "0003", "09/03/24 08:00");
    Movimiento(4, QString(), 0, "0004", "12/03/24 08:00");
    // Same task and sequence but another document, with the oldest date. No case may pick its
    // status 0009, so the lookup must filter by document.
    Movimiento(5, "0001", 1, "0009", "01/01/24 08:00", QStringLiteral("001000000002X"));
    struct Caso {
        const char* tarea;
        float secuencia;
        const char* esperado;
    };
    const Caso casos[] = {
        {"0001", 2, "0003"},  // its own sequence, older than the others
        {"0001", 5, "0002"},  // the task's newest at any sequence
        {"0002", 1, "0004"},  // no movement of its own: the document's newest
    };
    for (const auto& c : casos)
        EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", kOrdenEstadoTareas, c.tarea, c.secuencia), c.esperado)
            << c.tarea;
    // An unknown document, and then a different voucher type, both give an empty status. The type
    // is therefore part of what the lookup matches.
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", QStringLiteral("009900000001X"), "0001", 1), QString());
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "PR", kOrdenEstadoTareas, "0001", 1), QString());
}

// Two databases hold different statuses for the same key. Each call must answer from the
// connection it is handed.
TEST_F(EstadoTareasTest, CurrentStatusIsReadOnTheConnectionGiven) {
    Movimiento(1, "0001", 1, "0002", "11/03/24 08:00");
    TempDb otra(QStringLiteral("OTRA"));
    // This table is built without UNEGOCIO or USUARIO columns, and the test still expects the
    // lookup to succeed on it.
    otra.Exec(
        "CREATE TABLE V_MV_STATUS (NROMOV INT, TC NVARCHAR(4), IDCOMPROBANTE NVARCHAR(13), IDTAREA "
        "NVARCHAR(4), IDESTADO NVARCHAR(4), FECHAHORA DATETIME, SECUENCIA FLOAT)");
    otra.Exec(
        "INSERT INTO V_MV_STATUS VALUES (1, 'OT', '001000000001X', '0001', '0004', '2024-03-12 08:00', 1)");
    ClsConexion conexion;
    // Attaches the temporary database as a second connection of kind SQLITE named OTRA. The global
    // connection stays untouched.
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    EXPECT_EQ(ObtieneEstadoTarea(conexion, "OT", kOrdenEstadoTareas, "0001", 1), "0004");
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", kOrdenEstadoTareas, "0001", 1), "0002");
}

// Everything GrabaEstado needs comes from the connection given: the next number, the status
// description and the row to replace. The other database holds movement 6 at task 0001, sequence
// 2, and describes 0004 as 'Cerrada', not 'Finalizada'.
TEST_F(EstadoTareasTest, StatusIsWrittenOnTheConnectionGiven) {
    TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(
        "CREATE TABLE V_TA_STATUS (CODIGOESTADO NVARCHAR(4), DESCRIPCION NVARCHAR(50));"
        "INSERT INTO V_TA_STATUS VALUES ('0004', 'Cerrada');"
        "CREATE TABLE V_MV_STATUS (NROMOV INT, UNEGOCIO NVARCHAR(4), TC NVARCHAR(4), IDCOMPROBANTE "
        "NVARCHAR(13), IDTAREA NVARCHAR(4), IDESTADO NVARCHAR(4), FECHAHORA DATETIME, USUARIO NVARCHAR(50), "
        "CUENTA NVARCHAR(20), OBSERVACIONES NVARCHAR(250), SECUENCIA FLOAT);"
        "INSERT INTO V_MV_STATUS (NROMOV, UNEGOCIO, TC, IDCOMPROBANTE, IDTAREA, SECUENCIA) "
        "VALUES (6, '   1', 'OT', '001000000001X', '0001', 2)");
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    double nro = 0;
    QString observacion, fecha;
    GrabaEstado(conexion, nro, kOrdenEstadoTareas, "0001", "0004", "000001", observacion, "OT", 2, fecha);
    // The highest number in the other database is 6, so the new movement takes 7. The main table,
    // which is empty, plays no part.
    EXPECT_EQ(nro, 7);  // numbered after the given database's movements
    // The empty observation is filled from the other database's description table, and the text
    // comes back through the reference argument.
    EXPECT_EQ(observacion, "Cerrada");
    // Nothing may land in the main database.
    EXPECT_TRUE(Filas().empty());
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL("SELECT NROMOV, IDESTADO, OBSERVACIONES FROM V_MV_STATUS", rs);
    ASSERT_FALSE(rs->EOF_());  // the movement it replaces at its sequence is gone
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 7);
    EXPECT_EQ(rs->Fields(1).Text(), "0004");
    EXPECT_EQ(rs->Fields(2).Text(), "Cerrada");
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    conexion.CerrarRecordset(rs);
}

// Dates are read day first. "09/03/24" becomes 9 March and "10/02/24" becomes 10 February, and
// each takes the time the clock shows when it is recorded. Movement 2 is recorded later but dated
// a month earlier, so movement 1's 0002 is still the current status.
TEST_F(EstadoTareasTest, NewestIsByDateAndTimeReadDayFirstThenByNumber) {
    A(QDate(2024, 3, 15), QTime(10, 0));
    Graba("0002", "0001", 0, "a", "09/03/24");
    A(QDate(2024, 3, 15), QTime(11, 0));
    Graba("0004", "0001", 0, "b", "10/02/24");  // recorded later, dated earlier
    // Sequence 0 is asked for, and neither movement of task 0001 has a matching sequence that
    // wins. Both were written at sequence 0, so the choice falls to their dates.
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", kOrdenEstadoTareas, "0001", 0), "0002");
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].fechaHora, QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    EXPECT_EQ(filas[1].fechaHora, QDateTime(QDate(2024, 2, 10), QTime(11, 0)));

    // Same minute: the higher number is the newer, whatever order the rows were stored in.
    Movimiento(9, "0005", 0, "0004", "16/03/24 11:00");
    // Number 8 is inserted after 9 with the same stamp. The answer must still be 9's status, so
    // ties are broken by number and not by storage order.
    Movimiento(8, "0005", 0, "0002", "16/03/24 11:00");
    // No movement exists at sequence 7, so the task's newest is taken: number 9, with 0004.
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", kOrdenEstadoTareas, "0005", 7), "0004");
}

// Numbers are counted separately within each unit. Unit "2" starts again at 1 even though unit "
// 1" already has 1 and 2.
TEST_F(EstadoTareasTest, NumbersPerBusinessUnitAndHandsBackWhatItTook) {
    EXPECT_EQ(Graba("0002"), 1);
    EXPECT_EQ(Graba("0002"), 2);
    gUNegocio = QStringLiteral("2");
    // The unit is given as "2" but stored padded as "   2", as the expected keys show.
    EXPECT_EQ(Graba("0002"), 1);
    EXPECT_EQ(Graba("0002", {}, 0, {}, {}, 7), 7);  // a number given is written unchanged
    // The next free number is the unit's highest plus one: 7 + 1 = 8. It is not one more than the
    // previous automatic number.
    EXPECT_EQ(Graba("0002"), 8);
    std::vector<std::pair<QString, int>> claves;
    for (const auto& f : Filas()) claves.emplace_back(f.unidad, f.nro);
    const std::vector<std::pair<QString, int>> esperadas = {
        {"   1", 1}, {"   1", 2}, {"   2", 1}, {"   2", 7}, {"   2", 8}};
    EXPECT_EQ(claves, esperadas);
}

// Calls GrabaEstado directly so that the filled-in observation and date can be seen coming back
// through the reference arguments.
TEST_F(EstadoTareasTest, EmptyObservationTakesTheDescriptionAndEmptyDateTheWorkingDate) {
    double nro = 0;
    QString observacion, fecha;
    GrabaEstado(gConexion(), nro, kOrdenEstadoTareas, "0001", "0004", "000001", observacion, "OT", 0, fecha);
    EXPECT_EQ(observacion, "Finalizada");
    // The working date comes back in two-digit-year, day-first text. The stored stamp joins that
    // date with the clock's 09:30.
    EXPECT_EQ(fecha, "15/03/24");
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].estado, "0004");
    EXPECT_EQ(filas[0].observaciones, "Finalizada");
    // The user comes from the global gUsuario set by the fixture.
    EXPECT_EQ(filas[0].usuario, "tester");
    EXPECT_EQ(filas[0].fechaHora, QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
}

// A status missing from V_TA_STATUS is refused with an information box, but only when no
// observation is given. With an observation it is stored as is.
TEST_F(EstadoTareasTest, UnknownStatusIsRefusedOnlyWithoutObservation) {
    dialogs->ExpectMsgBox(vbOK, "El estado informado es inexistente!!!");
    double nro = 0;
    QString observacion, fecha;
    GrabaEstado(gConexion(), nro, kOrdenEstadoTareas, "0001", "0077", "", observacion, "OT", 0, fecha);
    EXPECT_TRUE(Filas().empty());
    // A refused movement takes no number: nro keeps the 0 it came in with.
    EXPECT_EQ(nro, 0);
    EXPECT_EQ(dialogs->Shown().back().title, "Aviso al Usuario");
    EXPECT_EQ(dialogs->Shown().back().style, vbInformation);

    // The apostrophe must survive quoting. The stored text is compared character for character
    // below.
    Graba("0077", "0001", 0, "Visto por O'Brien");  // stored without a check, apostrophe and all
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].estado, "0077");
    EXPECT_EQ(filas[0].observaciones, "Visto por O'Brien");
}

// Both the empty and the blank status return without writing and without taking a number, even at
// a sequence above zero.
TEST_F(EstadoTareasTest, EmptyStatusDoesNothing) {
    for (const char* estado : {"", "   "}) {
        double nro = 0;
        QString observacion, fecha;
        GrabaEstado(gConexion(), nro, kOrdenEstadoTareas, "0001", estado, "", observacion, "OT", 2, fecha);
        EXPECT_EQ(nro, 0);
    }
    EXPECT_TRUE(Filas().empty());
}

// The rows get numbers 1 to 5 in order. Number 5 at sequence 2 deletes number 1, the earlier
// movement at sequence 2 of the same task. The two movements at sequence 0 both stay, because
// sequence 0 never replaces. Number 2 at sequence 3 stays because no later movement shares its
// sequence.
TEST_F(EstadoTareasTest, SequenceAboveZeroReplacesThatTaskSequence) {
    Graba("0002", "0001", 2);
    Graba("0002", "0001", 3);
    Graba("0002", "0001", 0);
    Graba("0002", "0001", 0);
    Graba("0004", "0001", 2);
    std::vector<std::pair<int, double>> filas;
    for (const auto& f : Filas()) filas.emplace_back(f.nro, f.secuencia);
    const std::vector<std::pair<int, double>> esperadas = {{2, 3}, {3, 0}, {4, 0}, {5, 2}};
    EXPECT_EQ(filas, esperadas);
}

TEST_F(EstadoTareasTest, DuplicateNumberSendsTheWholeMovementAgainWithANewNumber) {
    Movimiento(1, "0001", 3, "0002", "14/03/24 08:00");
    Movimiento(2, "0001", 2, "0002", "14/03/24 08:00");
    // Number 1 is given but already taken. The batch first deletes number 2, which sits at
    // sequence 2, and then fails on its insert, so the whole batch is rolled back and number 2 is
    // back. The resend takes the highest number plus one, 2 + 1 = 3, and deletes number 2 again.
    // Graba reports 3.
    EXPECT_EQ(Graba("0004", "0001", 2, "x", {}, 1), 3);
    std::vector<std::pair<int, double>> filas;
    for (const auto& f : Filas()) filas.emplace_back(f.nro, f.secuencia);
    // The first batch was rolled back whole; the resend replaced sequence 2 again.
    const std::vector<std::pair<int, double>> esperadas = {{1, 3}, {3, 2}};
    EXPECT_EQ(filas, esperadas);
}

// The unique index makes an insert fail for a reason other than a repeated movement number. The
// existing row and the new one share a document and the observation 'igual'.
TEST_F(EstadoTareasTest, PersistentClashIsGivenUpAndShown) {
    gConexion().EjecutarSQL("CREATE UNIQUE INDEX UX_PRUEBA ON V_MV_STATUS (IDCOMPROBANTE, OBSERVACIONES)");
    Movimiento(1, "0001", 0, "0002", "14/03/24 08:00");
    gConexion().EjecutarSQL("UPDATE V_MV_STATUS SET OBSERVACIONES = 'igual'");
    // Exactly one box is expected, so the movement is not retried under another number.
    dialogs->ExpectMsgBox(vbOK);
    Graba("0004", "0001", 0, "igual");
    // The failed insert leaves only the seeded movement.
    EXPECT_EQ(Filas().size(), 1u);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT COUNT(*) AS N FROM AUX_ERR", rs);
    // A unique index's refusal (2601) is no duplicate movement number: it is
    // shown at once, as the server's would be, not sent again renumbered.
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
}

}  // namespace
}  // namespace qz::test
