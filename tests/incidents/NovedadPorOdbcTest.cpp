// The incident save through the SQLite ODBC driver, a real driver that keeps
// the connection's transaction as a server's does (autocommit off until
// SQLEndTran, savepoints inside): the counters refused and passed over (5)
// leave the entry, its memo, the follow-up and its reminder, and no counters;
// any other answer leaves nothing. The file is read back by a connection of
// its own; killed at any statement, the save leaves all or nothing.
#include <QComboBox>

#include "PruebaNovedades.h"
#include "common/CorteEnSentencia.h"
#include "common/Teclado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

class PorOdbc : public PruebaNovedades {
protected:
    QString Archivo() const { return db.folder.File(QStringLiteral("TEST.db")); }
    // The program's connection, now through the driver.
    void ConectaPorOdbc() {
        gConexion().Desconectar();
        gConexion().Adjuntar(ado::Connection::OpenOdbc(ado::SqliteOdbcConnectionString(Archivo())),
                             QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        gConexion().Usuario = QStringLiteral("tester");
        gConexion().CarpetaDatos = db.folder.Path();
    }
    int EnElArchivo(const QString& sql) { return EnArchivo(Archivo(), sql); }
};

class NovedadPorOdbc : public PorOdbc, public ::testing::WithParamInterface<int> {};

TEST_P(NovedadPorOdbc, CountersRefusedAndPassedOverLeaveTheRestOfTheSave) {
    const int respuesta = GetParam();
    gConexion().EjecutarSQL(
        QStringLiteral("CREATE TRIGGER SinContadores BEFORE UPDATE ON V_MA_MANTENIMIENTOS BEGIN "
                       "SELECT RAISE(ABORT, 'sin contadores'); END"));
    const QString horas =
        QStringLiteral("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'");
    const int horasAntes = EnElArchivo(horas);
    const int novedades = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"));
    const int memos = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS"));
    ConectaPorOdbc();
    EscribeEntradaCompleta();
    dialogos->ExpectMsgBox(respuesta, QStringLiteral("sin contadores"));
    f->GrabarNovedad();
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    const bool pasada = respuesta == vbIgnore;
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Detalle "
                                         "guardado'")),
              pasada ? 1 : 0);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Volver a "
                                         "medir'")),
              pasada ? 1 : 0);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")),
              novedades + (pasada ? 2 : 0));
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), memos + (pasada ? 2 : 0));
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM CalendarEvents")), pasada ? 1 : 0);
    EXPECT_EQ(EnElArchivo(horas), horasAntes);
    // What the window says afterwards is what the file holds.
    EXPECT_EQ(Campo("Detalle").Text(), pasada ? "" : "Detalle guardado");
}

INSTANTIATE_TEST_SUITE_P(Respuestas, NovedadPorOdbc, ::testing::Values(vbIgnore, vbAbort),
                         [](const auto& info) { return info.param == vbIgnore ? "Omitir" : "Anular"; });

// The engine undoes the whole transaction by itself (a trigger's
// RAISE(ROLLBACK), as a deadlock victim on a server) at the counters, passed
// over (5) or not, or at the follow-up: nothing of the save is stored, the
// window keeps the entry, and the next F2 stores it whole, once.
struct Victima {
    const char* nombre;
    const char* trigger;
    std::vector<std::pair<int, const char*>> cajas;  // each box's answer and a part of its text
};

void PrintTo(const Victima& v, std::ostream* os) {
    *os << v.nombre;
}

class NovedadDeshechaPorOdbc : public PorOdbc, public ::testing::WithParamInterface<Victima> {};

TEST_P(NovedadDeshechaPorOdbc, NothingOfTheSaveIsStoredAndTheNextF2StoresItWhole) {
    const Victima& v = GetParam();
    const QString horas =
        QStringLiteral("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'");
    const int horasAntes = EnElArchivo(horas);
    const int novedades = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"));
    const int memos = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS"));
    ConectaPorOdbc();
    gConexion().EjecutarSQL(QString::fromUtf8(v.trigger));
    EscribeEntradaCompleta();
    for (const auto& [respuesta, texto] : v.cajas)
        dialogos->ExpectMsgBox(respuesta, QString::fromUtf8(texto));
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")), novedades);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), memos);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM CalendarEvents")), 0);
    EXPECT_EQ(EnElArchivo(horas), horasAntes);
    EXPECT_EQ(Campo("Detalle").Text(), "Detalle guardado");  // the window says nothing was stored

    gConexion().EjecutarSQL(QStringLiteral("DROP TRIGGER Victima"));
    f->GrabarNovedad();
    EXPECT_EQ(Campo("Detalle").Text(), "");
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Detalle "
                                         "guardado'")),
              1);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Volver a "
                                         "medir'")),
              1);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")), novedades + 2);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), memos + 2);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM CalendarEvents")), 1);
    EXPECT_EQ(EnElArchivo(horas), 250);
}

const char kEnContadores[] =
    "CREATE TRIGGER Victima BEFORE UPDATE ON V_MA_MANTENIMIENTOS BEGIN SELECT RAISE(ROLLBACK, 'victima'); "
    "END";
const char kEnSeguimiento[] =
    "CREATE TRIGGER Victima BEFORE INSERT ON CalendarEvents BEGIN SELECT RAISE(ROLLBACK, 'victima'); END";

INSTANTIATE_TEST_SUITE_P(
    Victimas, NovedadDeshechaPorOdbc,
    ::testing::Values(
        // Passed over, the follow-up's level and then the commit are refused: the
        // transaction is gone.
        Victima{"ContadoresOmitidos",
                kEnContadores,
                {{vbIgnore, "victima"}, {vbIgnore, "deshizo"}, {vbIgnore, "deshizo"}}},
        Victima{"ContadoresAnulados", kEnContadores, {{vbAbort, "victima"}}},
        Victima{"Seguimiento", kEnSeguimiento, {{vbIgnore, "victima"}, {vbIgnore, "deshizo"}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Killed at any statement through the driver, the save with its counters'
// and follow-up's levels leaves the file as before it or as after it.
class CorteNovedadPorOdbc : public PruebaNovedades {
protected:
    void Prepara() {
        f->CodigoMant = QStringLiteral("CMP-001");
        Abre();
        Campo("IdTarea").SetText(QStringLiteral("0004"));
        Campo("CodigoEstado").SetText(QStringLiteral("0001"));
        Campo("Detalle").SetText(QStringLiteral("Pierde aceite"));
        f->Controles().cboUsuarios->setCurrentText(QStringLiteral("tecnico"));
        Campo("HsActuales").SetText(QStringLiteral("250"));
        Campo("ConceptoNuevo").SetText(QStringLiteral("Volver a medir"));
        Campo("FechaNueva").SetText(QStringLiteral("20/06/2024"));
        Campo("HoraNueva").SetText(QStringLiteral("09:15"));
        Campo("Detalle").SetFocus();
    }
};

TEST_F(CorteNovedadPorOdbc, TodoONada) {
    if (EsHijoDeCorte()) CorteHijo([this] { Prepara(); }, [] { Pulsa(Qt::Key_F2); });
    const ResumenCortes r = RecorreCortes(
        db.folder.File(QStringLiteral("TEST.db")),
        {QStringLiteral("MV_AGENDANOVEDADES"), QStringLiteral("MV_MEMOS"),
         QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("CalendarEvents"), QStringLiteral("AUX_ERR")},
        2, true);
    EXPECT_GE(r.sentencias, 8);
    EXPECT_EQ(r.parciales, 0);
}

}  // namespace
}  // namespace qz::test
