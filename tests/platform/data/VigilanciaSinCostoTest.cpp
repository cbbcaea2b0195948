// The program's watch over its file costs the ordinary use of an embedded
// database nothing: a save never waits for another program's checkpoint,
// which runs whole; with every program closed, the file alone holds every
// save, whatever the watch could or could not tell meanwhile; a station that
// opens anew lets the others tell the file again, whichever saves first; and
// what the program keeps beside the file has the database's owner and mode.
// Stations are the program's own connections in child processes, the other
// program the engine's C API.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "ProgramasEnElArchivo.h"
#include "common/CerrojosPropios.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteLogStarts.h"

using namespace qz;
using namespace qz::ado;
using test::Cuenta;
using test::Estacion;
using test::kHecho;
using test::kRechazada;
using test::OtroPrograma;

namespace {

using Reloj = std::chrono::steady_clock;

// The engine's lock in the log's index that a checkpoint holds (its byte in the -shm).
constexpr long long kCerrojoDelCheckpoint = 121;

// The rows each range holds, read from `archivo` as it is (alone, when no log is beside it).
void EsperaFilas(const QString& archivo, int estacionA, int estacionB, int otro) {
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 20")), 20);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 1000 AND N < 2000")), estacionA);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 2000 AND N < 3000")), estacionB);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 3000")), otro);
}

// Every program closed: the file alone holds every save (no -wal beside it),
// and a copy of it, made as the README says, reads the same.
void EsperaElArchivoEntero(const QString& archivo, int estacionA, int estacionB, int otro) {
    EXPECT_FALSE(QFile::exists(archivo + QStringLiteral("-wal"))) << "saves left in the -wal";
    const QString copia = archivo + QStringLiteral(".copia.db");
    const QByteArray bytes = test::BytesDe(archivo);
    ASSERT_EQ(bytes.size(), QFileInfo(archivo).size());
    ASSERT_NO_FATAL_FAILURE(test::PoneEncima(copia, bytes));
    EsperaFilas(copia, estacionA, estacionB, otro);
    EsperaFilas(archivo, estacionA, estacionB, otro);
}

// Another program's checkpoint that waits for the write lock (8 seconds,
// longer than the program's own lock wait) takes the checkpoint lock first,
// as the engine does; a station's save open meanwhile commits at once, and
// the checkpoint then runs whole.
class CheckpointAjeno : public ::testing::TestWithParam<char> {};

TEST_P(CheckpointAjeno, ElCommitNoLoEsperaYElCheckpointCorreEntero) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    test::PreparaConCopia(archivo);
    Estacion estacion(archivo, 1000);
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    OtroPrograma programa(archivo, 3000);
    ASSERT_EQ(programa.Pide('a'), kHecho);
    ASSERT_EQ(programa.Pide('e'), kHecho);
    ASSERT_EQ(estacion.Pide('b'), kHecho);
    ASSERT_TRUE(programa.Manda(GetParam()));
    // Until it holds the checkpoint lock (and waits for the write lock).
    const Reloj::time_point desde = Reloj::now();
    while (!test::CerrojoDeEscritura(archivo + QStringLiteral("-shm"), programa.Pid(), kCerrojoDelCheckpoint))
        ASSERT_LT(Reloj::now() - desde, std::chrono::seconds(5)) << "the checkpoint never took its lock";
    const Reloj::time_point antes = Reloj::now();
    EXPECT_EQ(estacion.Pide('C'), kHecho);
    const auto commit = Reloj::now() - antes;
    EXPECT_LT(commit, std::chrono::milliseconds(2500))
        << "the commit waited for the checkpoint: "
        << std::chrono::duration_cast<std::chrono::milliseconds>(commit).count() << " ms";
    EXPECT_EQ(programa.Respuesta(), kHecho) << "the checkpoint did not run whole";
    EXPECT_EQ(programa.Pide('c'), kHecho);
    EXPECT_TRUE(programa.Termina());
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
    EsperaElArchivoEntero(archivo, 2, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Modos, CheckpointAjeno, ::testing::Values('F', 'R', 'T'), [](const auto& info) {
    return std::string(info.param == 'F' ? "Full" : info.param == 'R' ? "Restart" : "Truncate");
});

// Another program begins the log anew (it saves after its own checkpoint):
// no station can vouch for the file then. Two stations save on, and all
// close: the file alone holds every save.
struct CasoSinAval {
    const char* nombre;
    const char* pasos;  // the other program's, after its checkpoint
    int filas;          // they add
};

void PrintTo(const CasoSinAval& c, std::ostream* os) {
    *os << c.nombre;
}

class SinAval : public ::testing::TestWithParam<CasoSinAval> {};

TEST_P(SinAval, AlCerrarTodosElArchivoTieneCadaGrabacion) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    test::PreparaConCopia(archivo);
    Estacion a(archivo, 1000);
    Estacion b(archivo, 2000);
    for (Estacion* e : {&a, &b}) {
        ASSERT_EQ(e->Pide('a'), kHecho);
        ASSERT_EQ(e->Pide('g'), kHecho);
    }
    OtroPrograma programa(archivo, 3000);
    ASSERT_EQ(programa.Pide('a'), kHecho);
    ASSERT_EQ(programa.Pide('k'), kHecho);
    for (const char* paso = GetParam().pasos; *paso; ++paso) ASSERT_EQ(programa.Pide(*paso), kHecho);
    ASSERT_EQ(programa.Pide('c'), kHecho);
    EXPECT_TRUE(programa.Termina());
    for (int n = 0; n < 3; ++n)
        for (Estacion* e : {&a, &b}) EXPECT_EQ(e->Pide('g'), kHecho);
    for (Estacion* e : {&a, &b}) {
        EXPECT_EQ(e->Pide('c'), kHecho);
        EXPECT_TRUE(e->Termina());
    }
    EsperaElArchivoEntero(archivo, 4, 4, GetParam().filas);
}

INSTANTIATE_TEST_SUITE_P(Casos, SinAval,
                         ::testing::Values(CasoSinAval{"UnaGrabacion", "g", 1},
                                           CasoSinAval{"UnaImportacion", "m", test::kMuchas},
                                           CasoSinAval{"Vacuum", "v", 0},
                                           CasoSinAval{"TrasVaciarElLog", "Tg", 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A station that could not vouch for the file (another program began the
// log anew) and one that opens then and checkpoints: whichever saves first
// begins the log again, and from then on both tell the file. A copy put
// back over it is refused by both (the other one's look crosses into the new
// run); or both checkpoint and close, leaving the file whole.
struct CasoNueva {
    const char* nombre;
    bool antiguaPrimero;  // the older station saves first after the new one's checkpoint
    bool copia;           // a copy is put back; else both checkpoint and close
};

void PrintTo(const CasoNueva& c, std::ostream* os) {
    *os << c.nombre;
}

class EstacionNueva : public ::testing::TestWithParam<CasoNueva> {};

TEST_P(EstacionNueva, TerminaElEstadoSinAval) {
    const CasoNueva& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    const QByteArray copia = test::PreparaConCopia(archivo);
    Estacion antigua(archivo, 1000);
    ASSERT_EQ(antigua.Pide('a'), kHecho);
    ASSERT_EQ(antigua.Pide('g'), kHecho);
    OtroPrograma programa(archivo, 3000);
    for (const char paso : {'a', 'k', 'g', 'c'}) ASSERT_EQ(programa.Pide(paso), kHecho);
    EXPECT_TRUE(programa.Termina());
    ASSERT_EQ(antigua.Pide('g'), kHecho);
    Estacion nueva(archivo, 2000);
    ASSERT_EQ(nueva.Pide('a'), kHecho);
    ASSERT_EQ(nueva.Pide('k'), kHecho);
    // Rows changed in place: the file's first page stays as it was.
    Estacion& primera = caso.antiguaPrimero ? antigua : nueva;
    Estacion& otra = caso.antiguaPrimero ? nueva : antigua;
    ASSERT_EQ(primera.Pide('u'), kHecho);
    // A copy the change counter alone does not tell from the file.
    const QByteArray puesta = test::ConElContadorDe(copia, test::BytesDe(archivo));
    if (caso.copia) {
        test::PoneEncima(archivo, puesta);
        EXPECT_EQ(otra.Pide('g'), kRechazada);
        EXPECT_EQ(primera.Pide('g'), kRechazada);
    } else {
        ASSERT_EQ(otra.Pide('u'), kHecho);
        EXPECT_EQ(antigua.Pide('k'), kHecho);
        EXPECT_EQ(nueva.Pide('k'), kHecho);
    }
    for (Estacion* e : {&otra, &primera}) {
        EXPECT_EQ(e->Pide('c'), kHecho);
        EXPECT_TRUE(e->Termina());
    }
    if (caso.copia)
        test::EsperaLaCopiaEntera(archivo, puesta);
    else
        EsperaElArchivoEntero(archivo, 2, 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, EstacionNueva,
                         ::testing::Values(CasoNueva{"AntiguaPrimeroCopia", true, true},
                                           CasoNueva{"NuevaPrimeroCopia", false, true},
                                           CasoNueva{"AntiguaPrimeroCheckpoints", true, false},
                                           CasoNueva{"NuevaPrimeroCheckpoints", false, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// What the program keeps beside the file (where each run of the log began)
// takes the database's owner and mode, as the engine gives its -wal and
// -shm: whoever may use the database may note its runs. The station's first
// save begins the log, and notes where.
struct CasoAlLado {
    const char* nombre;
    bool comoRoot;       // the database another user's, its station run by the superuser
    bool dejadoPorRoot;  // a side file the superuser's station left, 0644
    mode_t mascara;      // the station's umask
};

void PrintTo(const CasoAlLado& c, std::ostream* os) {
    *os << c.nombre;
}

class ArchivoAlLado : public ::testing::TestWithParam<CasoAlLado> {};

constexpr uid_t kOtroUsuario = 4242;

TEST_P(ArchivoAlLado, TieneElDuenoYElModoDeLaBase) {
    const CasoAlLado& caso = GetParam();
    const bool otroUsuario = caso.comoRoot || caso.dejadoPorRoot;
    if (otroUsuario && ::geteuid() != 0) GTEST_SKIP() << "needs the superuser (a database of another user)";
    // A folder the other user reaches (the tests' own temporary folder may be
    // the superuser's alone), and writes in.
    QTemporaryDir carpeta(otroUsuario ? QStringLiteral("/tmp/qz-al-lado-XXXXXX")
                                      : QDir::tempPath() + QStringLiteral("/qz-al-lado-XXXXXX"));
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("DEMO.db"));
    const QString alLado = archivo + QStringLiteral("-inicio");
    const QByteArray ruta = QFile::encodeName(archivo);
    test::PreparaConCopia(archivo);
    QFile::remove(alLado);
    const mode_t modo = otroUsuario ? 0660 : 0664;
    ASSERT_EQ(::chmod(ruta.constData(), modo), 0);
    if (otroUsuario) {
        ASSERT_EQ(::chown(ruta.constData(), kOtroUsuario, kOtroUsuario), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(carpeta.path()).constData(), 0777), 0);
    }
    if (caso.dejadoPorRoot) {
        QFile dejado(alLado);
        ASSERT_TRUE(dejado.open(QIODevice::WriteOnly));
        dejado.write(QByteArray(64, '\0'));
        dejado.close();
        ASSERT_EQ(::chmod(QFile::encodeName(alLado).constData(), 0644), 0);
    }
    ConnectionPtr conn;
    test::ProcesoAMando estacion([&](char orden) {
        switch (orden) {
            case 'a':
                ::umask(caso.mascara);
                if (caso.dejadoPorRoot && (::setgid(kOtroUsuario) != 0 || ::setuid(kOtroUsuario) != 0))
                    return test::kFallo;
                conn = Connection::OpenSqlite(archivo, false);
                return kHecho;
            case 'g':
                conn->Execute(QStringLiteral("INSERT INTO T VALUES (1000, x'01')"));
                return kHecho;
            case 'c':
                conn->Close();
                return kHecho;
            default:
                return test::kFallo;
        }
    });
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    // The run the save began, by the log's header, and the file's first page it began on.
    const QByteArray tanda = test::BytesDe(archivo + QStringLiteral("-wal")).mid(16, 8);
    const QByteArray primeraPagina = test::BytesDe(archivo).left(4096);
    struct stat base {};
    ASSERT_EQ(::stat(ruta.constData(), &base), 0);
    for (const char* junto : {"-wal", "-shm", "-inicio"}) {
        struct stat st {};
        ASSERT_EQ(::stat((ruta + junto).constData(), &st), 0) << junto << " missing";
        EXPECT_EQ(st.st_mode & 0777, base.st_mode & 0777) << junto;
        EXPECT_EQ(st.st_uid, base.st_uid) << junto;
        EXPECT_EQ(st.st_gid, base.st_gid) << junto;
    }
    EXPECT_EQ(LogStartDigest(archivo, tanda), FirstPageDigest(primeraPagina)) << "the run was not noted";
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
}

INSTANTIATE_TEST_SUITE_P(Casos, ArchivoAlLado,
                         ::testing::Values(CasoAlLado{"OtraMascara", false, false, 077},
                                           CasoAlLado{"BaseDeOtroAbiertaPorRoot", true, false, 022},
                                           CasoAlLado{"DejadoPorRoot", false, true, 022}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Two stations save at once while another program runs checkpoints of every
// kind, one after another, each waiting for its locks longer than the
// stations wait for theirs: no save is refused, and the file ends whole
// with every row.
TEST(CarreraConCheckpointsAjenos, NadaSeRechazaYElArchivoQuedaEntero) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    Connection::OpenSqlite(archivo)->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
    constexpr int kVueltas = 120;
    int basta[2];
    ASSERT_EQ(::pipe(basta), 0);
    const pid_t checkpoints = ::fork();
    ASSERT_GE(checkpoints, 0);
    if (checkpoints == 0) {
        ::close(basta[1]);
        sqlite3* db = nullptr;
        int fallas = sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE,
                                     nullptr) == SQLITE_OK
                         ? 0
                         : 1;
        sqlite3_busy_timeout(db, 8000);
        // As the shell runs them (one another checkpoint holds busy answers, as the engine's own do).
        const char* modos[] = {"PRAGMA wal_checkpoint(PASSIVE)", "PRAGMA wal_checkpoint(FULL)",
                               "PRAGMA wal_checkpoint(RESTART)", "PRAGMA wal_checkpoint(TRUNCATE)"};
        pollfd hasta{basta[0], POLLIN, 0};
        for (int n = 0; ::poll(&hasta, 1, 2) == 0; ++n)
            fallas += sqlite3_exec(db, modos[n % 4], nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1;
        fallas += sqlite3_close(db) == SQLITE_OK ? 0 : 1;
        ::_exit(fallas == 0 ? 0 : 1);
    }
    ::close(basta[0]);
    const pid_t otra = test::OtraEstacionGraba(archivo, kVueltas, false);
    ASSERT_GE(otra, 0);
    const int rechazadas = test::GrabacionesRechazadas(*Connection::OpenSqlite(archivo, false), kVueltas);
    int estado = 0;
    ASSERT_EQ(::waitpid(otra, &estado, 0), otra);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the other station's saves failed";
    ASSERT_EQ(::write(basta[1], "x", 1), 1);
    ::close(basta[1]);
    ASSERT_EQ(::waitpid(checkpoints, &estado, 0), checkpoints);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the other program's checkpoints failed";
    EXPECT_EQ(rechazadas, 0);
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("1 = 1")), 2 * kVueltas);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
}

}  // namespace
