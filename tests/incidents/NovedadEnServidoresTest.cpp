// The incident save's writes on each server, as its driver receives them: the
// driver is qz_odbc_eco playing SQL Server or Oracle, in a child process, and
// refuses what that engine refuses. Walked at the level of the save's store
// calls (the window's load reads rows the echo does not hold): the entry and
// its memo by the script runner, in the save's transaction; the equipment's
// counters in a level of it, refused and passed over; the follow-up's script
// and reminder in another level; the commit. A session lost at the end of
// the save's transaction (with the commit's answer, or at the return to
// autocommit after it) is walked in the window itself, F2 on an entry
// without equipment, the echo answering the reads it needs. What the engine still refuses is
// the statements the save writes in SQL Server's own dialect (the root README
// lists them for Oracle).
#include <gtest/gtest.h>

#include <QComboBox>

#include "PruebaNovedades.h"
#include "common/ControladorEco.h"
#include "common/RespuestaSinPersona.h"
#include "common/SesionPerdida.h"
#include "common/Teclado.h"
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

// The save as the window's F2 runs it: a refused level is undone alone, and
// passed over when the user answers `respuesta` 5; any other answer ends the
// save, undone by its guard. Gives back how many levels were refused; raises
// when the commit is refused.
int GuardaNovedad(const QString& para, int respuesta) {
    ado::Connection& c = *gConexion().Conexion();
    int rechazados = 0;
    // A level of the save; false when it was refused and not passed over.
    const auto nivel = [&](const auto& parte) {
        try {
            ado::TransactionGuard punto(c);
            parte();
            punto.Commit();
            return true;
        } catch (const VbError&) {
            ++rechazados;
            return respuesta == vbIgnore;
        }
    };
    ado::TransactionGuard guardado(c);
    if (!Guion(Novedad(QStringLiteral("2"), QStringLiteral("Pierde aceite"), para))) return rechazados;
    const bool sigue = nivel([] {
        ContadoresNovedad n;
        n.HsActuales = QStringLiteral("250");
        NovedadesAlmacen(gConexion()).GrabaContadoresEquipo(n, QStringLiteral("CMP-001"));
    });
    if (!sigue) return rechazados;
    if (!nivel([&] {
            if (!Guion(Novedad(QStringLiteral("3"), QStringLiteral("Volver a medir"), para)))
                throw VbError(kErrStatementRefused, QStringLiteral("seguimiento"), QStringLiteral("prueba"));
            NovedadesAlmacen(gConexion())
                .GrabaEventoAgenda({QStringLiteral("Volver a medir"), QStringLiteral("Volver a medir"),
                                    QStringLiteral("20/05/2024 09:15:00"), QStringLiteral("NVDD"),
                                    QStringLiteral("3"), QStringLiteral("CMP-001"),
                                    QStringLiteral("000001")});
        }))
        return rechazados;
    guardado.Commit();
    return rechazados;
}

// In the child: the program's connection is the drivers', for the demo user.
void ConectaEcoComoDemo(const char* driver) {
    SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
    gUsuario = QStringLiteral("demo");
    gUNegocio = QStringLiteral("   1");
    ConectaEco(driver);
}

class NovedadEnServidores : public ::testing::TestWithParam<Servidor> {};

TEST_P(NovedadEnServidores, TheSaveRunsInTheDriversTransactionWithSavepoints) {
    const Servidor& s = GetParam();
    if (EsHijoEco()) {
        ConectaEcoComoDemo(s.driver);
        // The counters, and each level the engine refuses besides.
        EXPECT_EQ(GuardaNovedad(QString::fromLatin1(s.para), vbIgnore), 1 + s.rechazos.size());
        return;
    }
    DriversEco drivers;
    drivers.fallan = QStringLiteral("UPDATE V_MA_MANTENIMIENTOS");
    drivers.motor = QString::fromLatin1(s.motor);
    EXPECT_EQ(RechazosDelGuardado(drivers), s.rechazos.join(QLatin1Char('\n')).toStdString());
}

// SQL Server undoes the save's transaction by itself (the deadlock victim) at
// the counters, passed over (5) or not, or at the follow-up's reminder: the
// server stores nothing of the save, whose commit, when reached, is refused
// saying so, and the next save stores it whole, once.
struct Victima {
    const char* nombre;
    const char* sentencia;  // the beginning of the victim's statement
    int respuesta;          // the user's answer to a refused level
};

void PrintTo(const Victima& v, std::ostream* os) {
    *os << v.nombre;
}

class NovedadDeshechaEnServidor : public ::testing::TestWithParam<Victima> {};

TEST_P(NovedadDeshechaEnServidor, TheServerStoresTheSaveWholeOrNothing) {
    const Victima& v = GetParam();
    if (!EsHijoEco()) {
        DriversEco drivers;
        drivers.victima = QString::fromLatin1(v.sentencia);
        GuardadoEnteroONada(drivers);
        return;
    }
    ConectaEcoComoDemo("FreeTDS");
    const QString para = QStringLiteral("tecnico");
    if (HayVictima()) {
        try {
            EXPECT_EQ(GuardaNovedad(para, v.respuesta), 1);
            EXPECT_NE(v.respuesta, vbIgnore) << "the save the server undid was committed";
        } catch (const VbError& e) {
            EXPECT_EQ(v.respuesta, vbIgnore);
            EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
                << e.Description.toStdString();
        }
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    } else {
        EXPECT_EQ(GuardaNovedad(para, v.respuesta), 0);
    }
    EXPECT_EQ(GuardaNovedad(para, v.respuesta), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Victimas, NovedadDeshechaEnServidor,
    ::testing::Values(Victima{"ContadoresOmitidos", "UPDATE V_MA_MANTENIMIENTOS", vbIgnore},
                      Victima{"ContadoresAnulados", "UPDATE V_MA_MANTENIMIENTOS", vbAbort},
                      Victima{"Seguimiento", "INSERT INTO CalendarEvents", vbIgnore}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The window's F2 on SQL Server whose session is lost at the end of the
// save's transaction, after the server stored it. Lost with the commit's
// answer: the box says it is not known whether the entry was stored and to
// check before saving again, with nothing to try again (a "Reintentar" runs
// nothing); the window keeps what was typed. Lost as the driver is brought
// back to autocommit: the box says the entry was stored, with nothing to try
// again, and the window clears as after a save. Either way the server holds
// the entry and its memo once.
class NovedadSesionPerdida : public PruebaNovedades, public ::testing::WithParamInterface<SesionPerdida> {};

TEST_P(NovedadSesionPerdida, TheWindowSaysWhatTheServerHoldsAndNothingRunsTheSaveAgain) {
    const SesionPerdida& s = GetParam();
    if (EsHijoEco()) {
        ConectaEco("FreeTDS");
        Abre();
        Campo("Detalle").SetText(QStringLiteral("Pierde aceite"));
        f->Controles().cboUsuarios->setCurrentText(QStringLiteral("tecnico"));
        Campo("Detalle").SetFocus();
        dialogos->ExpectMsgBox(vbRetry, QString::fromUtf8(s.texto));
        Pulsa(Qt::Key_F2);
        ASSERT_EQ(dialogos->Shown().size(), 1u);
        const ShownBox& caja = dialogos->Shown().front();
        EXPECT_EQ(caja.style & 7, vbOKOnly);
        EXPECT_FALSE(caja.text.contains(QStringLiteral("no se grabó nada"))) << caja.text.toStdString();
        EXPECT_EQ(Campo("Detalle").Text(), s.grabada ? "" : "Pierde aceite");
        EXPECT_EQ(f->Controles().cboUsuarios->currentText(), s.grabada ? "" : "tecnico");
        EXPECT_EQ(gConexion().Conexion()->State(), ado::adStateClosed);
        return;
    }
    DriversEco drivers = DriversSesionPerdida(s);
    // The reads of the window's load the save needs: the assignee, the entry's number.
    drivers.columnas = {QStringLiteral("FROM TA_USUARIOS\tTA_USUARIOS\tNombre\ttecnico"),
                        QStringLiteral("MAX(NUMERO)\tMV_AGENDANOVEDADES\tultimo\t41")};
    const QStringList recibidos = TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    EXPECT_EQ(GrabadasEnElServidor(recibidos), 2) << todo;
    EXPECT_EQ(recibidos.count(QStringLiteral("SQLEndTran COMMIT")), 1) << todo;
    EXPECT_EQ(recibidos.filter(QStringLiteral("INSERT INTO MV_AGENDANOVEDADES")).size(), 1) << todo;
    EXPECT_TRUE(recibidos.endsWith(QStringLiteral("SQLDisconnect"))) << todo;
}

INSTANTIATE_TEST_SUITE_P(Sesiones, NovedadSesionPerdida, SesionesPerdidas(), NombreSesion);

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
