// The scheduler's recording of a maintenance and the closing of a work
// order's task on each server, as its driver receives them: the driver is
// qz_odbc_eco playing SQL Server or Oracle, in a child process, and refuses
// what that engine refuses (the echo holds no rows: the equipment has no
// programme, so the recording writes the visit alone; the closing, whose
// order and tasks the echo cannot answer, is walked at the level of its store
// calls). Each save takes the driver's transaction and ends by its commit;
// what the engine still refuses is the statements the save writes in SQL
// Server's own dialect (the root README lists them for Oracle).
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/RespuestaSinPersona.h"
#include "common/TextoLegible.h"
#include "maintenance/EstadoTareas.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    QStringList rechazos;  // what the engine refuses of the recording, and of which statement
    QStringList cierre;    // the same of the task closing
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

// The closing as FinalizaTareaOT runs it, each refused step passed over;
// raises when its commit is refused.
void CierraOrden() {
    ClsConexion& cn = gConexion();
    OrdenTrabajoAlmacen almacen(cn);
    const QString numero = QStringLiteral("0001-00000012-A");
    QString fecha = QStringLiteral("15/05/2024");
    ado::TransactionGuard cierre(*cn.Conexion());
    PasaSiRechaza([&] {
        ado::TransactionGuard tarea(*cn.Conexion());
        almacen.AgregaDiario({almacen.ProximoDiario(), numero, QStringLiteral("1"), fecha,
                              QStringLiteral("000001"), QStringLiteral("AB123CD"), QStringLiteral("0001"),
                              QString(), QStringLiteral("0004"), QStringLiteral("Cambio de aceite"),
                              QStringLiteral("demo"), QString(), QStringLiteral("90")});
        almacen.MarcaFinTarea(QStringLiteral("7"), fecha);
        tarea.Commit();
    });
    PasaSiRechaza([&] {
        almacen.FinalizaOrden(CondicionOrden(cn, QStringLiteral("OT"), numero, QStringLiteral("1")),
                              SelloFechaHora(cn, fecha));
    });
    PasaSiRechaza([&] {
        double movimiento = 0;
        QString observacion = QStringLiteral("Finalizada");
        GrabaEstado(cn, movimiento, numero, QString(), QStringLiteral("0009"), QString(), observacion,
                    QStringLiteral("OT"), 0, fecha);
    });
    PasaSiRechaza([&] {
        QString tipo;
        ActualizaMantenimiento(QStringLiteral("CMP-001"), fecha, 250, false, tipo);
    });
    cierre.Commit();
}

class MantenimientoEnServidores : public ::testing::TestWithParam<Servidor> {
protected:
    // In the child: the main connection is the echo, playing the engine.
    void ConectaEco() {
        SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
        test::ConectaEco(GetParam().driver);
    }
};

TEST_P(MantenimientoEnServidores, TheRecordingRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (EsHijoEco()) {
        ConectaEco();
        QString tipo = QStringLiteral("Service");
        ActualizaMantenimiento(QStringLiteral("CMP-001"), QStringLiteral("15/05/2024"), 250, false, tipo);
        return;
    }
    EXPECT_EQ(RechazosDelGuardado(s.motor), s.rechazos.join(QLatin1Char('\n')).toStdString());
}

// The closing of one task of an order and of the order, as FinalizaTareaOT
// runs it: the task's daily entry and end stamp in a level of the closing, the
// order marked finished, its final status, the maintenance of its equipment.
TEST_P(MantenimientoEnServidores, TheTaskClosingRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (!EsHijoEco()) {
        EXPECT_EQ(RechazosDelGuardado(s.motor), s.cierre.join(QLatin1Char('\n')).toStdString());
        return;
    }
    ConectaEco();
    CierraOrden();
}

// SQL Server undoes the closing's transaction by itself at a chosen statement
// (the deadlock victim), inside the task's level or after it: the server
// stores nothing of the closing, whose commit is refused saying so, and the
// next closing stores it whole, once.
class CierreDeshecho : public ::testing::TestWithParam<const char*> {};

TEST_P(CierreDeshecho, TheServerStoresTheClosingWholeOrNothing) {
    if (!EsHijoEco()) {
        DriversEco drivers;
        drivers.victima = QString::fromLatin1(GetParam());
        GuardadoEnteroONada(drivers);
        return;
    }
    SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
    test::ConectaEco("FreeTDS");
    if (HayVictima()) {
        try {
            CierraOrden();
            ADD_FAILURE() << "the closing the server undid was committed";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
                << e.Description.toStdString();
        }
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    } else {
        CierraOrden();
    }
    CierraOrden();
}

INSTANTIATE_TEST_SUITE_P(Victimas, CierreDeshecho,
                         ::testing::Values("UPDATE V_MV_CPTETAREAS SET FechaRealFin", "UPDATE V_MV_CPTE SET"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "Tarea" : "Orden");
                         });

INSTANTIATE_TEST_SUITE_P(
    Servidores, MantenimientoEnServidores,
    ::testing::Values(Servidor{"SqlServer", "FreeTDS", "sqlserver", {}, {}},
                      Servidor{
                          "Oracle",
                          "Oracle",
                          "oracle",
                          {},
                          {QStringLiteral("Oracle no conoce GETDATE <- select getDate() as fecha"),
                           QStringLiteral("Oracle no conoce GETDATE <- select getDate() as fecha"),
                           QStringLiteral("Oracle no conoce NOLOCK <- SELECT MAX(NROMOV) AS NROMOV F")}}),
    [](const ::testing::TestParamInfo<Servidor>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
