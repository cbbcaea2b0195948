// The daily entry's save on each server, as its driver receives it: the
// driver is qz_odbc_eco playing SQL Server or Oracle, in a child process, and
// refuses what that engine refuses. The save's record sets take their columns
// from its reads of the entries and of the order's task: the echo answers
// those two reads with the columns the save writes, and no row (a new entry
// of a task not yet begun); where said, the order's read with its equipment. The save runs whole, as the
// window calls it, in the driver's transaction; a refused step is passed over as the user's answer of ignore
// does. What the engine still refuses is the statements the save writes in SQL Server's own dialect (the root
// README lists them for Oracle).
#include <gtest/gtest.h>

#include <QCheckBox>

#include "EntornoDiarios.h"
#include "common/ControladorEco.h"
#include "common/EntradaDiarioPrueba.h"
#include "common/RespuestaSinPersona.h"
#include "common/ScriptedDialogs.h"
#include "common/SesionPerdida.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "worklog/GrabacionDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    QStringList rechazos;  // what the engine refuses of the save, and of which statement
    const char* falla;     // a statement failed besides (its beginning), passed over by the user
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

// A failing step's box (abort, retry, ignore) answered with ignore; the
// texts of those boxes kept.
class RespuestaIgnora : public RespuestaSinPersona {
public:
    RespuestaIgnora() : RespuestaSinPersona(vbCancel) {}
    int MsgBox(const QString& texto, int style, const QString&) override {
        if ((style & 7) != vbAbortRetryIgnore) return Boton(style);
        textos << texto;
        return vbIgnore;
    }
    QStringList textos;
};

// The reads the echo answers with columns: the entries, and the order's task.
QStringList Columnas() {
    return {QStringLiteral("SELECT * FROM V_MV_DIARIOS\tV_MV_DIARIOS\t") + ColumnasGrabadasDiario().join(','),
            QStringLiteral("select * from v_mv_cptetareas\tV_MV_CPTETAREAS\tTC,IdComprobante,IdComplemento,"
                           "IdTecnico,FechaEstInicio,FechaREALFin,IdTarea,Descripcion,descripcionadicional,"
                           "Horas,Hs,km,FHPRESENTACION,FHEMISION,NROEXP,FhEntrega")};
}

class DiariosEnServidores : public ::testing::TestWithParam<Servidor> {};

TEST_P(DiariosEnServidores, TheSaveRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (!EsHijoEco()) {
        DriversEco drivers;
        drivers.motor = QString::fromLatin1(s.motor);
        drivers.columnas = Columnas();
        drivers.fallan = QString::fromLatin1(s.falla);
        EXPECT_EQ(RechazosDelGuardado(drivers), s.rechazos.join(QLatin1Char('\n')).toStdString());
        return;
    }
    SetDialogService(std::make_unique<RespuestaIgnora>());
    ConectaEco(s.driver);
    EstadoDiarios estado;
    ado::RecordsetPtr rs;
    GrabaDiarios(estado, rs, EntradaDePrueba(), [](const CajaDiario&) {});
}

// SQL Server undoes the save's transaction by itself at a chosen statement
// (the deadlock victim), and the user passes over every box: the server
// stores nothing of the save, which says so, and the next save stores it
// whole, once. With an order that names an equipment, the save records a
// maintenance on it (the equipment has no programme: the visit alone).
struct Victima {
    const char* nombre;
    const char* sentencia;  // the beginning of the victim's statement
    bool equipo;            // the order names CMP-001
};

void PrintTo(const Victima& v, std::ostream* os) {
    *os << v.nombre;
}

class DiariosDeshechos : public ::testing::TestWithParam<Victima> {};

TEST_P(DiariosDeshechos, TheServerStoresTheSaveWholeOrNothing) {
    if (!EsHijoEco()) {
        DriversEco drivers;
        drivers.columnas = Columnas();
        if (GetParam().equipo)
            drivers.columnas << QStringLiteral("V_MV_CPTE WHERE TC = 'OT'\tV_MV_CPTE\tCodigoMant\tCMP-001");
        drivers.victima = QString::fromLatin1(GetParam().sentencia);
        GuardadoEnteroONada(drivers);
        return;
    }
    auto respuestas = std::make_unique<RespuestaIgnora>();
    QStringList& cajas = respuestas->textos;
    SetDialogService(std::move(respuestas));
    ConectaEco("FreeTDS");
    for (int vez = 0; vez < 2; ++vez) {
        EstadoDiarios estado;
        ado::RecordsetPtr rs;
        GrabaDiarios(estado, rs, EntradaDePrueba(), [](const CajaDiario&) {});
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
        // The save the server undid says that nothing of it was stored; the next one does not.
        EXPECT_EQ(!cajas.filter(QStringLiteral("no se grabó nada")).isEmpty(), vez == 0 && HayVictima())
            << cajas.join(u'\n').toStdString();
        cajas.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Victimas, DiariosDeshechos,
                         ::testing::Values(Victima{"Entrada", "INSERT INTO [V_MV_DIARIOS]", false},
                                           Victima{"Tarea", "UPDATE V_MV_CPTETAREAS SET FechaRealFin", false},
                                           Victima{"Programador", "UPDATE V_MA_MANTENIMIENTOS", true}),
                         [](const ::testing::TestParamInfo<Victima>& i) {
                             return std::string(i.param.nombre);
                         });

// The window's F10 on SQL Server whose session is lost at the end of the
// save's transaction, after the server stored it. Lost with the commit's
// answer: the box says it is not known whether the entry was stored, and the
// window keeps what was typed. Lost as the driver is brought back to
// autocommit: the box says the entry was stored, and the window clears as
// after a save, with no further box for what the closed connection cannot
// read. Either way the box has "Aceptar" alone and the server holds the entry
// once. The window is opened on the demo order from the program's database;
// its connection is the drivers' from the save on.
class DiariosSesionPerdida : public ::testing::TestWithParam<SesionPerdida> {
protected:
    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
};

TEST_P(DiariosSesionPerdida, TheWindowSaysWhatTheServerHoldsAndNothingRunsTheSaveAgain) {
    const SesionPerdida& s = GetParam();
    if (EsHijoEco()) {
        // Order 0010-00000001-X, complement 0, technician 0001, task 0001.
        frmMVDiarios& f = AbreDiarios(QStringLiteral("001000000001X000010001"));
        f.Campo("Hs").SetText(QStringLiteral("430"));
        f.ChkImprimir->setChecked(true);  // the order printed after the save
        ConectaEco("FreeTDS");
        dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(s.texto));
        f.Campo("Hs").SetFocus();
        Pulsa(Qt::Key_F10);
        ASSERT_EQ(dialogos->Shown().size(), 1u) << dialogos->Shown().back().text.toStdString();
        EXPECT_EQ(dialogos->Shown().front().style & 7, vbOKOnly);
        EXPECT_EQ(f.Estado().HayError, !s.grabada);
        for (const char* caja : {"SUCURSAL", "IdTarea", "Hs"})
            EXPECT_EQ(f.Campo(caja).Text().isEmpty(), s.grabada) << caja;
        EXPECT_EQ(gConexion().Conexion()->State(), ado::adStateClosed);
        return;
    }
    DriversEco drivers = DriversSesionPerdida(s);
    // The save check's reads: the technician, the order, the task.
    drivers.columnas =
        Columnas() << QStringLiteral("FROM v_ta_tecnicos\tV_TA_TECNICOS\tnombre\tTecnico")
                   << QStringLiteral(
                          "FROM V_MV_CPTE\tV_MV_CPTE\tMatricula,Cuenta,IdTecnico,"
                          "Nombre,CodigoMant,Anulada,Finalizada,km,Hs\tINT-0457,000001,0001,Cliente,,0,0,0,0")
                   << QStringLiteral(
                          "FROM V_TA_TAREAS\tV_TA_TAREAS\tIdTarea,Descripcion,descripcionadicional,"
                          "PideHs,PideKm,PIDEFHPRESENTACION,PIDEFHEMISION,PIDENROEXP,"
                          "PIDEFHENTREGA\t0001,Revision,,0,0");
    const QStringList recibidos = TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    // The entry stored once: its task's two marks, the task and the entry, in one commit.
    EXPECT_EQ(GrabadasEnElServidor(recibidos), 4) << todo;
    EXPECT_EQ(recibidos.count(QStringLiteral("SQLEndTran COMMIT")), 1) << todo;
    EXPECT_EQ(recibidos.filter(QStringLiteral("INSERT INTO [V_MV_DIARIOS]")).size(), 1) << todo;
    EXPECT_TRUE(recibidos.endsWith(QStringLiteral("SQLDisconnect"))) << todo;
}

INSTANTIATE_TEST_SUITE_P(Sesiones, DiariosSesionPerdida, SesionesPerdidas(), NombreSesion);

INSTANTIATE_TEST_SUITE_P(
    Servidores, DiariosEnServidores,
    ::testing::Values(Servidor{"SqlServer", "FreeTDS", "sqlserver", {}, ""},
                      Servidor{"Oracle",
                               "Oracle",
                               "oracle",
                               {QStringLiteral("Oracle no conoce GETDATE <- select getDate() as fecha")},
                               ""},
                      // The task's read failing, passed over: the entry goes on without it.
                      Servidor{"TareaIlegible", "FreeTDS", "sqlserver", {}, "select * from v_mv_cptetareas"}),
    [](const ::testing::TestParamInfo<Servidor>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
