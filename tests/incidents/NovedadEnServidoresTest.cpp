// The incident save's writes on each server, as its driver receives them: the
// driver is qz_odbc_eco playing SQL Server or Oracle, in a child process, and
// refuses what that engine refuses. Walked at the level of the save's store
// calls (the window's load reads rows the echo does not hold): the entry and
// its memo by the script runner, in the save's transaction; the equipment's
// counters in a level of it, refused and passed over; the follow-up's script
// and reminder in another level; the commit. What the engine still refuses is
// the statements the save writes in SQL Server's own dialect (the root README
// lists them for Oracle).
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/RespuestaSinPersona.h"
#include "incidents/NovedadesAlmacen.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    const char* para;  // the assignee (none: no memo)
    // What the engine refuses of the save: the statements of SQL Server's dialect.
    QStringList rechazos;
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

DatosNovedad Novedad(const QString& numero, const QString& detalle, const QString& para) {
    DatosNovedad d;
    d.Fecha = QStringLiteral("15/05/2024");
    d.Hora = QStringLiteral("10:20");
    d.IdTarea = QStringLiteral("0004");
    d.Cuenta = QStringLiteral("000001");
    d.Detalle = detalle;
    d.Inicio = d.Fin = d.Tiempo = QStringLiteral("00:00:00");
    d.Prioridad = 1;
    d.Para = para;
    d.CodigoEstado = QStringLiteral("0001");
    d.Numero = numero;
    d.CodigoMant = QStringLiteral("CMP-001");
    return d;
}

// The script runner with the save's arguments; whether it stored the script.
bool Guion(const DatosNovedad& d) {
    QStringList sentencias{QString(), NovedadesAlmacen(gConexion()).SentenciaNovedad(d, false, QString())};
    if (!d.Para.isEmpty()) sentencias << SentenciaMemo(gConexion(), gUsuario, d.Para, d.Prioridad, d.Detalle);
    bool fallo = false;
    long nativo = 0;
    QString script, texto;
    GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, texto, false);
    return !fallo;
}

class NovedadEnServidores : public ::testing::TestWithParam<Servidor> {};

TEST_P(NovedadEnServidores, TheSaveRunsInTheDriversTransactionWithSavepoints) {
    const Servidor& s = GetParam();
    if (EsHijoEco()) {
        SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
        gUsuario = QStringLiteral("demo");
        gUNegocio = QStringLiteral("   1");
        gConexion().Desconectar();
        gConexion().Adjuntar(
            ado::Connection::OpenOdbc(QStringLiteral("DRIVER={%1};SERVER=eco;").arg(QLatin1String(s.driver))),
            QStringLiteral("eco"), QStringLiteral("ECO"));
        ado::Connection& c = *gConexion().Conexion();
        const QString para = QString::fromLatin1(s.para);
        ado::TransactionGuard guardado(c);
        ASSERT_TRUE(Guion(Novedad(QStringLiteral("2"), QStringLiteral("Pierde aceite"), para)));
        try {  // the counters, refused and passed over
            ado::TransactionGuard contadores(c);
            ContadoresNovedad n;
            n.HsActuales = QStringLiteral("250");
            NovedadesAlmacen(gConexion()).GrabaContadoresEquipo(n, QStringLiteral("CMP-001"));
            contadores.Commit();
            ADD_FAILURE() << "the counters were not refused";
        } catch (const VbError&) {
        }
        try {  // the follow-up and its reminder
            ado::TransactionGuard agenda(c);
            ASSERT_TRUE(Guion(Novedad(QStringLiteral("3"), QStringLiteral("Volver a medir"), para)));
            NovedadesAlmacen(gConexion())
                .GrabaEventoAgenda({QStringLiteral("Volver a medir"), QStringLiteral("Volver a medir"),
                                    QStringLiteral("20/05/2024 09:15:00"), QStringLiteral("NVDD"),
                                    QStringLiteral("3"), QStringLiteral("CMP-001"),
                                    QStringLiteral("000001")});
            agenda.Commit();
        } catch (const VbError&) {  // refused by the engine: passed over
        }
        guardado.Commit();
        return;
    }
    DriversEco drivers;
    drivers.aceptan = true;
    drivers.fallan = QStringLiteral("UPDATE V_MA_MANTENIMIENTOS");
    drivers.motor = QString::fromLatin1(s.motor);
    const QStringList recibidos = TextosRecibidos(drivers);
    ASSERT_GE(recibidos.size(), 3);
    QStringList rechazos;
    for (qsizetype i = 1; i < recibidos.size(); ++i)
        if (recibidos[i].startsWith(QLatin1String("! ")))
            rechazos << recibidos[i].mid(2) + QStringLiteral(" <- ") + recibidos[i - 1].trimmed().left(30);
    EXPECT_EQ(rechazos, s.rechazos) << recibidos.join(QLatin1Char('\n')).toStdString();
    // The driver's transaction begun, and ended by its commit.
    EXPECT_TRUE(recibidos.contains(QStringLiteral("SQLSetConnectAttr AUTOCOMMIT OFF")));
    const qsizetype fin = recibidos.lastIndexOf(QStringLiteral("SQLEndTran COMMIT"));
    ASSERT_GE(fin, 0) << recibidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(recibidos.mid(fin).contains(QStringLiteral("SQLEndTran ROLLBACK")));
}

INSTANTIATE_TEST_SUITE_P(
    Servidores, NovedadEnServidores,
    ::testing::Values(
        Servidor{"SqlServer", "FreeTDS", "sqlserver", "tecnico", {}},
        // The memo's procedure is called by EXEC, which Oracle does not take: no assignee.
        Servidor{
            "Oracle",
            "Oracle",
            "oracle",
            "",
            {QStringLiteral("Oracle no toma \";\" fuera de un bloque <- INSERT INTO CalendarEvents (No")}}),
    [](const ::testing::TestParamInfo<Servidor>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
