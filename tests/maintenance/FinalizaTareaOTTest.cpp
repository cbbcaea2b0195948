// Closing the tasks of a work order and the order itself.
#include <gtest/gtest.h>

#include <QDateTime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ProgramaFixture.h"
#include "common/ScriptedDialogs.h"
#include "maintenance/EstadoTareas.h"
#include "maintenance/FinalizaTareaOT.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

const QString kOrdenFinalizaTareaOT = QStringLiteral("001000000001X");
const QString kEquipoFinalizaTareaOT = QStringLiteral("EQ-1");

// One row of V_MV_DIARIOS as Diarios() reads it. Date columns are reduced to their day, and
// MINUTOS is read as a double.
struct Diario {
    int idDiario;
    QString idTarea, cuenta, matricula, idTecnico, idTecnico2, descripcion, usuario, observaciones;
    QDate fecha, inicio, fin;
    double minutos;
};

// The outcome of one FinalizaTareaOT call: the message it filled, the date handed back through its
// reference argument, and its boolean result.
struct Cierre {
    QString mensaje, fecha;
    bool resultado;
};

// Fixture for closing tasks and orders. It seeds the two statuses, three task types and one
// maintenance step. It also sets up equipment EQ-1, whose hours the tests expect to stay "100" and
// whose last maintenance they expect to stay 10/01/2024 unless a closing records a maintenance.
// Unit "1" and user "tester" are set here and restored by the destructor.
class FinalizaTareaOTTest : public ProgramaTest {
protected:
    FinalizaTareaOTTest() : unidad_(gUNegocio), usuario_(gUsuario) {
        gUNegocio = QStringLiteral("1");
        gUsuario = QStringLiteral("tester");
        Ejecuta("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0002','En curso','C')");
        Ejecuta("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0004','Finalizada','F')");
        // Type 0001 asks for nothing, 0002 has all four flags NULL, and 0003 asks for the
        // presentation date and the case file.
        Tipo("0001", "Cambio de aceite", "0,0,0,0");
        Tipo("0002", "Revision general", "NULL,NULL,NULL,NULL");
        Tipo("0003", "Prueba hidraulica", "1,0,1,0");
        Pasos({{1, "0", "100000", "MP Comun", "", "", ""}});
        NuevoEquipo(kEquipoFinalizaTareaOT, "100", QDate(2024, 1, 10));
    }
    ~FinalizaTareaOTTest() override {
        gUNegocio = unidad_;
        gUsuario = usuario_;
    }

    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }

    // Flags in the order presentation date, issue date, case file, delivery date.
    static void Tipo(const QString& id, const QString& descripcion, const QString& banderas) {
        // banderas is spliced into the SQL as it comes, which is why "NULL" is written unquoted.
        // QString::arg with three arguments fills %1 to %3 in one pass.
        Ejecuta(
            QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,PIDEFHPRESENTACION,PIDEFHEMISION,"
                           "PIDENROEXP,PIDEFHENTREGA) VALUES (%1,%2,%3)")
                .arg(TextoSQL(id), TextoSQL(descripcion), banderas));
    }

    static void Orden(const QString& km, const QString& hs, const QString& codigo = kEquipoFinalizaTareaOT,
                      int anulada = 0, int finalizada = 0, const QString& numero = kOrdenFinalizaTareaOT) {
        // km and hs are raw SQL, so "NULL" stores a null. A codigo of "NULL" is left unquoted for
        // the same reason, and any other code is quoted. The account, plate and technician fixed
        // here are the values the daily entries are expected to copy.
        Ejecuta(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,MATRICULA,IDTECNICO,"
                           "CODIGOMANT,KM,HS,ANULADA,FINALIZADA) VALUES ('OT',%1,0,'000001','INT-9','0007',"
                           "%2,%3,%4,%5,%6)")
                .arg(TextoSQL(numero), codigo == "NULL" ? codigo : TextoSQL(codigo), km, hs)
                .arg(anulada)
                .arg(finalizada));
    }

    // Returns the row's id.
    static int Tarea(const QString& idTarea, const QString& extra = QString(),
                     const QString& valores = QString(), const QString& numero = kOrdenFinalizaTareaOT) {
        // The multi-argument arg fills the placeholders in order. extra becomes %1, the quoted
        // number %2, the quoted task %3, the bare task %4, which is used twice for 'Tarea <id>'
        // and 'Detalle <id>', and valores %5. Each task gets 90 hours, user juan and second
        // technician 0008.
        Ejecuta(
            QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,"
                           "DESCRIPCIONADICIONAL,HORAS,USUARIO,IDTECNICO2%1) VALUES ('OT',%2,0,%3,'Tarea %4',"
                           "'Detalle %4',90,'juan','0008'%5)")
                .arg(extra, TextoSQL(numero), TextoSQL(idTarea), idTarea, valores));
        // The new row's id is taken as the table's highest ID. This relies on each insert getting
        // a larger ID than the rows before it.
        return Entero("SELECT MAX(ID) FROM V_MV_CPTETAREAS");
    }

    static int Entero(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        // An empty result reads as 0.
        return rs->EOF_() ? 0 : rs->Fields(0).Value().toInt();
    }

    // Passes complement "0". When fecha is empty, the date FinalizaTareaOT chooses comes back in
    // c.fecha. An empty idTarea and id leave the choice of tasks to the function.
    static Cierre Cierra(const QString& idTarea = QString(), const QString& id = QString(),
                         const QString& fecha = QString(), const QString& numero = kOrdenFinalizaTareaOT) {
        Cierre c{QString(), fecha, false};
        c.resultado = FinalizaTareaOT("OT", numero, "0", c.mensaje, idTarea, id, c.fecha);
        return c;
    }

    // Empty while the task is open. Otherwise it holds the end stamp as stored.
    static std::optional<QDateTime> FinDeTarea(int id) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT FechaRealFin FROM V_MV_CPTETAREAS WHERE ID=%1").arg(id), rs);
        if (rs->Fields(0).IsNull()) return std::nullopt;
        return rs->Fields(0).Value().toDateTime();
    }

    // The order's finished flag and stamp (invalid when none).
    static std::pair<bool, QDateTime> Finalizacion() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT FINALIZADA, FECHAFINALIZACION FROM V_MV_CPTE WHERE IDCOMPROBANTE=") +
                TextoSQL(kOrdenFinalizaTareaOT),
            rs);
        return {rs->Fields(0).Value().toBool(), rs->Fields(1).Value().toDateTime()};
    }

    static std::vector<Diario> Diarios() {
        std::vector<Diario> filas;
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT * FROM V_MV_DIARIOS ORDER BY ID", rs);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto t = [&](const char* c) { return rs->Fields(QString::fromLatin1(c)).Text(); };
            auto d = [&](const char* c) {
                return rs->Fields(QString::fromLatin1(c)).Value().toDateTime().date();
            };
            filas.push_back({rs->Fields("IDDIARIO").Value().toInt(), t("IDTAREA"), t("CUENTA"),
                             t("MATRICULA"), t("IDTECNICO"), t("IDTECNICO2"), t("DESCRIPCION"), t("USUARIO"),
                             t("OBSERVACIONES"), d("FECHA"), d("FECHAINICIO"), d("FECHAFIN"),
                             rs->Fields("MINUTOS").Value().toDouble()});
        }
        return filas;
    }

    // Status movements as (task, status).
    static std::vector<std::pair<QString, QString>> Estados() {
        std::vector<std::pair<QString, QString>> filas;
        ado::RecordsetPtr rs;
        // Ordered by movement number, so a vector comparison also checks the order in which
        // statuses were written.
        gConexion().AbrirRecordsetSQL("SELECT IDTAREA, IDESTADO FROM V_MV_STATUS ORDER BY NROMOV", rs);
        for (; !rs->EOF_(); rs->MoveNext()) filas.emplace_back(rs->Fields(0).Text(), rs->Fields(1).Text());
        return filas;
    }

    ScopedDialogs dialogs;

private:
    QString unidad_, usuario_;
};

// The status written when a whole order is finished: 0004 with no task code.
const std::pair<QString, QString> kEstadoFinal{QString(), QStringLiteral("0004")};

// Each case starts from a single order, but the tasks from earlier rounds stay in the table. Even
// so, no task may get an end date. When an order is both annulled and finished, the finished
// message is the one given.
TEST_F(FinalizaTareaOTTest, RefusesAMissingAnnulledOrFinishedOrderWithoutWriting) {
    struct Caso {
        int anulada, finalizada;
        const char* mensaje;
    };
    const Caso casos[] = {
        {1, 0, "La Orden de Trabajo informada fue anulada previamente!!!"},
        {0, 1, "La Orden de Trabajo informada fue finalizada, no se pueden cargar datos"},
        {1, 1, "La Orden de Trabajo informada fue finalizada, no se pueden cargar datos"},
    };
    for (const auto& c : casos) {
        Ejecuta("DELETE FROM V_MV_CPTE");
        Orden("0", "50", kEquipoFinalizaTareaOT, c.anulada, c.finalizada);
        const int tarea = Tarea("0001");
        const Cierre cierre = Cierra();
        EXPECT_FALSE(cierre.resultado);
        EXPECT_EQ(cierre.mensaje, c.mensaje);
        EXPECT_FALSE(FinDeTarea(tarea));
    }
    QString mensaje, fecha;  // the type is trimmed before it is brought to its width
    // " OT " with surrounding spaces finds the same order as "OT". It gets the same refusal as the
    // last case, so the type is trimmed before lookup.
    EXPECT_FALSE(FinalizaTareaOT(" OT ", kOrdenFinalizaTareaOT, "0", mensaje, {}, {}, fecha));
    EXPECT_EQ(mensaje, casos[2].mensaje);
    const Cierre inexistente = Cierra({}, {}, {}, QStringLiteral("009900000001X"));
    EXPECT_FALSE(inexistente.resultado);
    EXPECT_EQ(inexistente.mensaje, "La Orden de Trabajo informada es inexistente!");
    EXPECT_TRUE(Diarios().empty());
    EXPECT_TRUE(Estados().empty());
    // The refusals must not run the maintenance scheduler either.
    EXPECT_EQ(Lee(kEquipoFinalizaTareaOT).hsActuales, "100");
}

// Tasks are closed one at a time in insert order, and the first task lacking data stops the run.
// Task 0001 is already closed with its daily entry and stays closed. Task 0003 lacks its
// presentation date, so it stays open, and the order is neither finished nor given a status.
TEST_F(FinalizaTareaOTTest, ATaskLackingItsDataStopsTheClosingAfterTheTasksBeforeIt) {
    Orden("0", "50");
    const int primera = Tarea("0001");
    // Only the case file is given. Type 0003 also asks for the presentation date.
    const int segunda = Tarea("0003", ",NROEXP", ",'EXP-12'");  // no presentation date
    const Cierre cierre = Cierra();
    EXPECT_FALSE(cierre.resultado);
    EXPECT_EQ(cierre.mensaje,
              QString::fromUtf8("\r\nDebe completar la fecha de presentación de la tarea 0003 "
                                "Prueba hidraulica"));
    EXPECT_EQ(FinDeTarea(primera), QDateTime(kHoy, QTime(0, 0)));
    EXPECT_FALSE(FinDeTarea(segunda));
    const auto diarios = Diarios();
    ASSERT_EQ(diarios.size(), 1u);
    const Diario& d = diarios[0];
    EXPECT_EQ(d.idDiario, 1);
    EXPECT_EQ(d.idTarea, "0001");
    // The daily entry takes the account, plate and technician from the order, and the second
    // technician, description and user from the task. The task's additional description becomes
    // the observations.
    EXPECT_EQ(
        std::vector<QString>(
            {d.cuenta, d.matricula, d.idTecnico, d.idTecnico2, d.descripcion, d.usuario, d.observaciones}),
        std::vector<QString>({"000001", "INT-9", "0007", "0008", "Tarea 0001", "juan", "Detalle 0001"}));
    EXPECT_EQ(std::vector<QDate>({d.fecha, d.inicio, d.fin}), std::vector<QDate>(3, kHoy));
    // The task's HORAS value of 90 is copied into MINUTOS unchanged.
    EXPECT_EQ(d.minutos, 90);
    EXPECT_FALSE(Finalizacion().first);
    EXPECT_TRUE(Estados().empty());
}

// A type with all four flags set, given only its issue date and a case file of three spaces. The
// message gets one line for each missing datum in the order presentation, case file, delivery. The
// blank case file counts as missing, and the issue date, which is present, adds no line.
TEST_F(FinalizaTareaOTTest, EveryMissingDatumGetsItsLineAndValidDataPass) {
    Orden("0", "0");
    Tipo("0009", "Todo", "1,1,1,1");
    Tarea("0009", ",FHEMISION,NROEXP", ",'01/02/2024','   '");
    const Cierre falta = Cierra();
    EXPECT_EQ(falta.mensaje,
              QString::fromUtf8("\r\nDebe completar la fecha de presentación de la tarea 0009 Todo"
                                "\r\nDebe completar el número de expediente de la tarea 0009 Todo"
                                "\r\nDebe completar la fecha de entrega de la tarea 0009 Todo"));
    // Once the three are filled, the same closing passes and writes the task's daily entry.
    Ejecuta("UPDATE V_MV_CPTETAREAS SET FHPRESENTACION='02/02/2024', NROEXP='E-1', FHENTREGA='03/02/2024'");
    EXPECT_TRUE(Cierra().resultado);
    EXPECT_EQ(Diarios().size(), 1u);
}

// The task that already has an end date keeps 10/03/2024 and gets a box instead of a second daily
// entry. Only the open task gets one. With every task closed, the order is finished, stamped with
// today at the clock's 09:30, and given the whole-order status.
TEST_F(FinalizaTareaOTTest, AClosedTaskGetsItsBoxAndTheWholeOrderIsFinished) {
    Orden("0", "0");
    const int cerrada = Tarea("0002", ",FECHAREALFIN", ",'10/03/2024'");
    const int abierta = Tarea("0001");
    dialogs->ExpectMsgBox(vbOK, "La tarea ya se encuenta finalizada, fecha de finalizacion:10/03/2024");
    const Cierre cierre = Cierra();
    EXPECT_TRUE(cierre.resultado);
    EXPECT_EQ(cierre.fecha, "15/03/24");  // the working date, handed back
    EXPECT_EQ(FinDeTarea(cerrada), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    EXPECT_EQ(FinDeTarea(abierta), QDateTime(kHoy, QTime(0, 0)));
    EXPECT_EQ(Diarios().size(), 1u);
    EXPECT_EQ(Finalizacion(), std::make_pair(true, QDateTime(kHoy, QTime(9, 30))));
    EXPECT_EQ(Estados(), std::vector({kEstadoFinal}));
}

// One order set-up for the scheduler cases. The km, hs and code texts go into the SQL as Orden
// builds it.
struct CasoMantenimiento {
    const char *km, *hs, *codigo;
    std::optional<QString> horasRegistradas;  // none: the scheduler was not called
};

class MantenimientoAlFinalizar : public FinalizaTareaOTTest,
                                 public ::testing::WithParamInterface<CasoMantenimiento> {};

// The given date 14/03/24 is used for both task ends, the daily entries and the order's finishing
// day. The finishing time still comes from the clock, 09:30. The scheduler runs only when there is
// a code and a km or hours value that is not zero. It then records the hours and sets the last
// maintenance to the closing date.
TEST_P(MantenimientoAlFinalizar, WholeOrderRecordsTheMaintenanceWhenKmOrHoursCallForIt) {
    const auto& c = GetParam();
    Orden(c.km, c.hs, QString::fromLatin1(c.codigo));
    const int primera = Tarea("0001");
    const int segunda = Tarea("0002");
    const Cierre cierre = Cierra({}, {}, QStringLiteral("14/03/24"));
    EXPECT_TRUE(cierre.resultado) << cierre.mensaje.toStdString();
    EXPECT_EQ(cierre.fecha, "14/03/24");  // a given date is used as passed
    const QDateTime dia(QDate(2024, 3, 14), QTime(0, 0));
    EXPECT_EQ(FinDeTarea(primera), dia);
    EXPECT_EQ(FinDeTarea(segunda), dia);
    const auto diarios = Diarios();
    ASSERT_EQ(diarios.size(), 2u);
    EXPECT_EQ(diarios[0].idDiario, 1);
    EXPECT_EQ(diarios[1].idDiario, 2);
    EXPECT_EQ(diarios[1].fecha, dia.date());
    EXPECT_EQ(Finalizacion(), std::make_pair(true, QDateTime(dia.date(), QTime(9, 30))));
    EXPECT_EQ(Estados(), std::vector({kEstadoFinal}));
    const Equipo equipo = Lee(kEquipoFinalizaTareaOT);
    EXPECT_EQ(equipo.hsActuales, c.horasRegistradas.value_or("100"));
    // When nothing is recorded, the last maintenance date from set-up must stay.
    EXPECT_EQ(equipo.ultimo, c.horasRegistradas ? dia.date() : QDate(2024, 1, 10));
}

// 12.5 hours are recorded as 12 and 13.5 as 14. Km 250 with hours 0 or NULL records 0. Zero or
// NULL km and hours record nothing, and so does a NULL or empty equipment code even with km and
// hours given.
INSTANTIATE_TEST_SUITE_P(Casos, MantenimientoAlFinalizar,
                         ::testing::Values(CasoMantenimiento{"0", "12.5", "EQ-1", QString("12")},
                                           CasoMantenimiento{"0", "13.5", "EQ-1",
                                                             QString("14")},  // halves to even
                                           CasoMantenimiento{"250", "0", "EQ-1", QString("0")},
                                           CasoMantenimiento{"250", "NULL", "EQ-1", QString("0")},
                                           CasoMantenimiento{"0", "0", "EQ-1", std::nullopt},
                                           CasoMantenimiento{"NULL", "NULL", "EQ-1", std::nullopt},
                                           CasoMantenimiento{"250", "40", "NULL", std::nullopt},
                                           CasoMantenimiento{"250", "40", "", std::nullopt}));

// One value of the OTNOFINALIZARCONTAREA setting and whether closing the last task should finish
// the order under it.
struct CasoAjuste {
    const char* valor;  // nullptr: no row
    bool finaliza;
};

class UltimaTareaPorCodigo : public FinalizaTareaOTTest, public ::testing::WithParamInterface<CasoAjuste> {};

// Closing one task by code leaves the order open and writes no status. Closing the last open task
// writes the whole-order status 0004. It marks the order finished unless the setting says "si" in
// either case. With km 250 and hours 40 the equipment's hours still stay "100", so no maintenance
// is recorded on these closings.
TEST_P(UltimaTareaPorCodigo, ClosingTheLastOpenTaskFinishesTheOrderWithoutMaintenance) {
    const auto& c = GetParam();
    if (c.valor)
        Ejecuta(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES ('OTNOFINALIZARCONTAREA',%1)")
                .arg(TextoSQL(c.valor)));
    Orden("250", "40");
    const int aceite = Tarea("0001");
    const int revision = Tarea("0002");
    EXPECT_TRUE(Cierra("0001").resultado);
    EXPECT_TRUE(FinDeTarea(aceite));
    EXPECT_FALSE(FinDeTarea(revision));
    EXPECT_FALSE(Finalizacion().first);
    EXPECT_TRUE(Estados().empty());

    EXPECT_TRUE(Cierra("0002").resultado);
    EXPECT_TRUE(FinDeTarea(revision));
    EXPECT_EQ(Finalizacion().first, c.finaliza);
    EXPECT_EQ(Estados(), std::vector({kEstadoFinal}));
    EXPECT_EQ(Lee(kEquipoFinalizaTareaOT).hsActuales, "100");
}

INSTANTIATE_TEST_SUITE_P(Casos, UltimaTareaPorCodigo,
                         ::testing::Values(CasoAjuste{nullptr, true}, CasoAjuste{"si", false},
                                           CasoAjuste{"SI", false}, CasoAjuste{"NO", true}));

// The order is annulled and finished, yet a closing with a row id goes ahead. Given together with
// a task code, the id limits the closing to that one row, even though a second row has the same
// task.
TEST_F(FinalizaTareaOTTest, ARowIdSkipsTheOrderChecks) {
    Orden("0", "0", kEquipoFinalizaTareaOT, 1, 1);
    const int primera = Tarea("0001");
    const int segunda = Tarea("0001");
    EXPECT_TRUE(Cierra("0001", QString::number(segunda)).resultado);  // only that row
    EXPECT_FALSE(FinDeTarea(primera));
    EXPECT_TRUE(FinDeTarea(segunda));

    dialogs->ExpectMsgBox(vbOK, "La tarea ya se encuenta finalizada");
    // With only the id, every task of the order is closed. The row already closed gets the box,
    // and the order ends with the whole-order status.
    EXPECT_TRUE(Cierra({}, QString::number(segunda)).resultado);  // no task code: every task
    EXPECT_TRUE(FinDeTarea(primera));
    EXPECT_EQ(Diarios().size(), 2u);
    EXPECT_EQ(Estados(), std::vector({kEstadoFinal}));
}

// The trigger makes every update of the end date fail. Answered with Ignore, the closing carries
// on and reports success, but the task stays open and gets no daily entry. Answered with Abort, it
// reports failure.
TEST_F(FinalizaTareaOTTest, AFailedStampLeavesNoDailyEntrySoAClosingAgainWritesOne) {
    Orden("0", "0");
    const int tarea = Tarea("0001");
    Tarea("0002");
    gConexion().Conexion()->ExecuteParams(
        "CREATE TRIGGER BLOQUEO BEFORE UPDATE OF FECHAREALFIN ON V_MV_CPTETAREAS "
        "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END",
        {});
    dialogs->ExpectMsgBox(vbIgnore, "bloqueada");
    EXPECT_TRUE(Cierra("0001").resultado);  // ignored: goes on, the task stays open
    EXPECT_FALSE(FinDeTarea(tarea));
    EXPECT_TRUE(Diarios().empty());

    dialogs->ExpectMsgBox(vbAbort, "bloqueada");
    EXPECT_FALSE(Cierra("0001").resultado);
    EXPECT_TRUE(Diarios().empty());

    // Once the trigger is dropped, the same closing works. Its daily entry is number 1, so the
    // failed attempts left no entry behind.
    gConexion().Conexion()->ExecuteParams("DROP TRIGGER BLOQUEO", {});
    EXPECT_TRUE(Cierra("0001").resultado);
    EXPECT_TRUE(FinDeTarea(tarea));
    const auto diarios = Diarios();
    ASSERT_EQ(diarios.size(), 1u);
    EXPECT_EQ(diarios[0].idDiario, 1);
}

TEST_F(FinalizaTareaOTTest, ABeginThatFailsAndIsIgnoredClosesNothing) {
    // Without its transaction the closing could be left half done (the order
    // finished without its status or maintenance): it ends there unwritten.
    Orden("0", "0");
    const int tarea = Tarea("0001");
    // The trace runs before each statement. The counter makes only the first BEGIN fail, so any
    // later statements run normally.
    gConexion().Conexion()->SetStatementTrace([vez = 0](const QString& s) mutable {
        if (s.startsWith(QStringLiteral("BEGIN")) && vez++ == 0) throw std::runtime_error("sin bloqueo");
    });
    dialogs->ExpectMsgBox(vbIgnore);
    EXPECT_FALSE(Cierra().resultado);
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_FALSE(FinDeTarea(tarea));
    EXPECT_TRUE(Diarios().empty());
    EXPECT_FALSE(Finalizacion().first);
    EXPECT_TRUE(Estados().empty());
    // No transaction may be left open after the refused closing.
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
}

// Runs on the demo database, not the fixture. Unit and clock are set by hand and restored at the
// end. Closing the demo order must add two daily entries to those it already has. It must also
// give task 0001 the status 0004 and record 430 hours with the working date on equipment CMP-001.
TEST(OrdenDemo, ClosesAndRecordsTheMaintenanceOnItsEquipment) {
    ProgramDb db(true);
    SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30)); });
    const QString unidad = gUNegocio;
    gUNegocio = QStringLiteral("   1");
    QString mensaje, fecha;
    ado::RecordsetPtr rs;
    const QString diarios = "SELECT COUNT(*) FROM V_MV_DIARIOS WHERE IDCOMPROBANTE='001000000001X'";
    gConexion().AbrirRecordsetSQL(diarios, rs);
    const int antes = rs->Fields(0).Value().toInt();  // the demo's own entries
    EXPECT_TRUE(FinalizaTareaOT("OT", kOrdenFinalizaTareaOT, "0", mensaje, {}, {}, fecha))
        << mensaje.toStdString();
    // The demo order's status is asked for at task 0001, sequence 1. The whole-order movement has
    // no task, so the answer comes from the document-level fallback.
    EXPECT_EQ(ObtieneEstadoTarea(gConexion(), "OT", kOrdenFinalizaTareaOT, "0001", 1), "0004");
    gConexion().AbrirRecordsetSQL(diarios, rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), antes + 2);
    // The unit's movements are numbered after the demo's own movement of that unit.
    gConexion().AbrirRecordsetSQL("SELECT COUNT(*) FROM V_MV_STATUS WHERE NROMOV = 1", rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
    gConexion().AbrirRecordsetSQL(
        "SELECT HsActuales, FhUltimoMantenimiento FROM V_MA_MANTENIMIENTOS "
        "WHERE Codigo='CMP-001'",
        rs);
    EXPECT_EQ(rs->Fields(0).Value().toDouble(), 430);
    EXPECT_EQ(rs->Fields(1).Value().toDateTime().date(), QDate(2024, 3, 15));
    gUNegocio = unidad;
    SetClock({});
}

}  // namespace
}  // namespace qz::test
