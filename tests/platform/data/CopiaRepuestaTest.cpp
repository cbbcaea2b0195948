// A copy put back under the name of a database file that a program (a child
// process) still has open, with its saves still in the file's log: whether
// that program then closes, runs a checkpoint or saves, nothing goes into the
// copy. Put back as a restore does (log and index deleted, the copy written
// over the file in place or moved there), the copy reads whole with another
// station's save made on it; written over in place with the log left, the
// copy reads whole once the log is deleted with every program closed. The
// copy is told by what the file holds, not by its date: a copy that keeps its
// old date is found, and a program that found a log left by a kill (and read
// it back into the file) finds a copy too; a file whose date alone moved (a
// touch, a clock stepped either way) is no copy, and its saves go through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <thread>

#include "ProgramasEnElArchivo.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

using namespace qz;
using namespace qz::ado;
using test::Cuenta;

namespace {

enum class Reposicion {
    EncimaConSuLog,    // cp over the open file, its -wal and -shm left
    EncimaConSuFecha,  // the same with the copy's own date kept, as cp -p does
    EncimaSinLog,      // -wal and -shm deleted, then cp over the open file
    Movida,            // -wal and -shm deleted, then the copy moved over it
};
enum class Accion { Cierra, Checkpoint, Graba };

struct Caso {
    const char* nombre;
    Reposicion reposicion;
    Accion accion;
    // The program found a log a killed program left, and read it back.
    bool logRecuperado = false;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// What the program reports of its action.
constexpr char kCerro = 'c', kRechazada = 'r', kTomada = 't', kFallo = 'f';

// The program: its saves stay in the log (far below the automatic
// checkpoint); told to go on, it does its action and ends with no close
// of its own.
[[noreturn]] void Programa(const QString& archivo, Accion accion, int listo, int sigue) {
    char informe = kFallo;
    try {
        ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
        for (int n = 100; n < 160; ++n)
            conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
        char c = 'R';
        if (::write(listo, &c, 1) != 1 || ::read(sigue, &c, 1) != 1) ::_exit(2);
        if (accion == Accion::Cierra) {
            conn->Close();
            informe = kCerro;
        } else {
            try {
                conn->Execute(accion == Accion::Graba ? QStringLiteral("INSERT INTO T VALUES (200, x'02')")
                                                      : QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                informe = kTomada;
            } catch (const VbError& e) {
                if (e.NativeError == kNativeFileMoved) informe = kRechazada;
            }
        }
    } catch (...) {
    }
    const bool escrito = ::write(listo, &informe, 1) == 1;
    ::_exit(escrito ? 0 : 3);
}

void Escribe(const QString& archivo, const QByteArray& bytes, QIODevice::OpenMode modo) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(modo));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The file's date set by its name (no descriptor of the file is opened).
void PonFecha(const QString& archivo, const timespec& cuando) {
    const timespec ambas[2] = {cuando, cuando};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(archivo).constData(), ambas, 0), 0);
}

timespec FechaDe(const QString& archivo) {
    struct stat st {};
    ::stat(QFile::encodeName(archivo).constData(), &st);
    return st.st_mtim;
}

class CopiaRepuesta : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        ConnectionPtr conn = Connection::OpenSqlite(archivo);
        conn->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
        for (int n = 1; n <= 3; ++n) conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, x'01')").arg(n));
        conn->Close();  // the last close writes the log into the file and removes it
        copia = test::BytesDe(archivo);
        fechaDeLaCopia = FechaDe(archivo);
        // Saves after the copy, in the file itself: the copy is an earlier state.
        conn = Connection::OpenSqlite(archivo, false);
        for (int n = 4; n <= 20; ++n)
            conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
        conn->Close();
        if (GetParam().logRecuperado) test::GrabaYSeCorta(archivo, "INSERT INTO T VALUES (50, x'05');");
    }

    // Puts the copy back under the name while the program has the file open.
    void Repone() {
        const Reposicion r = GetParam().reposicion;
        if (r == Reposicion::EncimaConSuLog || r == Reposicion::EncimaConSuFecha) {
            // Later than the log's last page by more than the clock's step.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else {
            ASSERT_TRUE(QFile::remove(archivo + QStringLiteral("-wal")));
            ASSERT_TRUE(QFile::remove(archivo + QStringLiteral("-shm")));
        }
        if (r == Reposicion::Movida) {
            const QString aparte = carpeta.File(QStringLiteral("COPIA.db"));
            Escribe(aparte, copia, QIODevice::WriteOnly);
            ASSERT_EQ(::rename(aparte.toUtf8().constData(), archivo.toUtf8().constData()), 0);
        } else {
            Escribe(archivo, copia, QIODevice::ReadWrite | QIODevice::Truncate);  // the same file, as cp does
        }
        if (r == Reposicion::EncimaConSuFecha) PonFecha(archivo, fechaDeLaCopia);
    }

    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QByteArray copia;
    timespec fechaDeLaCopia{};
};

TEST_P(CopiaRepuesta, ElProgramaQueLaTeniaAbiertaNoEscribeEnElla) {
    const Caso& caso = GetParam();
    int alPadre[2], alHijo[2];
    ASSERT_EQ(::pipe(alPadre), 0);
    ASSERT_EQ(::pipe(alHijo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) Programa(archivo, caso.accion, alPadre[1], alHijo[0]);
    ::close(alPadre[1]);
    ::close(alHijo[0]);
    char c = 0;
    ASSERT_EQ(::read(alPadre[0], &c, 1), 1) << "the program did not save";
    Repone();
    const bool otraEstacion =
        caso.reposicion != Reposicion::EncimaConSuLog && caso.reposicion != Reposicion::EncimaConSuFecha;
    if (otraEstacion) {
        // Another station opens the copy put back and saves on it.
        ConnectionPtr estacion = Connection::OpenSqlite(archivo, false);
        estacion->Execute(QStringLiteral("INSERT INTO T VALUES (99, x'09')"));
    }
    const QByteArray antes = test::BytesDe(archivo);
    c = 'G';
    ASSERT_EQ(::write(alHijo[1], &c, 1), 1);
    char informe = 0;
    EXPECT_EQ(::read(alPadre[0], &informe, 1), 1);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ::close(alPadre[0]);
    ::close(alHijo[1]);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(informe, caso.accion == Accion::Cierra ? kCerro : kRechazada);

    EXPECT_EQ(test::BytesDe(archivo), antes) << "the program wrote into the copy put back";
    if (!otraEstacion) {
        // With every program closed, the log of the file written over is deleted.
        ASSERT_TRUE(QFile::remove(archivo + QStringLiteral("-wal")));
        QFile::remove(archivo + QStringLiteral("-shm"));
    }
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 3")), 3);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N = 99")), otraEstacion ? 1 : 0);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N > 3 AND N < 99")), 0);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 100")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaRepuesta,
    ::testing::Values(Caso{"EncimaConSuLogCierra", Reposicion::EncimaConSuLog, Accion::Cierra},
                      Caso{"EncimaConSuLogCheckpoint", Reposicion::EncimaConSuLog, Accion::Checkpoint},
                      Caso{"EncimaConSuLogGraba", Reposicion::EncimaConSuLog, Accion::Graba},
                      Caso{"EncimaSinLogCierra", Reposicion::EncimaSinLog, Accion::Cierra},
                      Caso{"EncimaSinLogCheckpoint", Reposicion::EncimaSinLog, Accion::Checkpoint},
                      Caso{"EncimaSinLogGraba", Reposicion::EncimaSinLog, Accion::Graba},
                      Caso{"MovidaCierra", Reposicion::Movida, Accion::Cierra},
                      Caso{"MovidaCheckpoint", Reposicion::Movida, Accion::Checkpoint},
                      Caso{"MovidaGraba", Reposicion::Movida, Accion::Graba},
                      Caso{"EncimaConSuFechaCheckpoint", Reposicion::EncimaConSuFecha, Accion::Checkpoint},
                      Caso{"EncimaConSuFechaGraba", Reposicion::EncimaConSuFecha, Accion::Graba},
                      Caso{"LogRecuperadoEncimaCierra", Reposicion::EncimaConSuLog, Accion::Cierra, true},
                      Caso{"LogRecuperadoEncimaGraba", Reposicion::EncimaConSuLog, Accion::Graba, true},
                      Caso{"LogRecuperadoConSuFechaGraba", Reposicion::EncimaConSuFecha, Accion::Graba,
                           true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A date that moves with nothing written: the file touched, or a clock
// stepped ahead or back around a checkpoint. The file holds what it held, and
// every save goes on going through.
enum class Fecha { Tocado, AdelantadoTrasCheckpoint, AtrasadoTrasCheckpoint, LogAtrasado };

struct CasoFecha {
    const char* nombre;
    Fecha fecha;
};

void PrintTo(const CasoFecha& c, std::ostream* os) {
    *os << c.nombre;
}

class FechaMovida : public ::testing::TestWithParam<CasoFecha> {};

TEST_P(FechaMovida, LasGrabacionesSiguenEntrando) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
    for (int n = 1; n <= 5; ++n)
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(2000))").arg(n));
    const Fecha fecha = GetParam().fecha;
    if (fecha == Fecha::AdelantadoTrasCheckpoint || fecha == Fecha::AtrasadoTrasCheckpoint)
        conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the file times' step
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
    timespec otra = ahora;
    switch (fecha) {
        case Fecha::Tocado:  // touch DEMO.db
            PonFecha(archivo, ahora);
            break;
        case Fecha::AdelantadoTrasCheckpoint:  // the checkpoint ran under a clock an hour ahead
            otra.tv_sec += 3600;
            PonFecha(archivo, otra);
            break;
        case Fecha::AtrasadoTrasCheckpoint:  // under a clock an hour behind
            otra.tv_sec -= 3600;
            PonFecha(archivo, otra);
            break;
        case Fecha::LogAtrasado:  // the saves went into the log under a clock an hour behind
            otra.tv_sec -= 3600;
            PonFecha(archivo + QStringLiteral("-wal"), otra);
            break;
    }
    int rechazadas = 0;
    for (int n = 10; n < 30; ++n) {
        try {
            conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(2000))").arg(n));
            if (n == 20) conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        } catch (const VbError& e) {
            ++rechazadas;
            ADD_FAILURE() << e.Description.toStdString();
        }
    }
    EXPECT_EQ(rechazadas, 0);
    conn->Close();
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("1 = 1")), 25);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Fechas, FechaMovida,
                         ::testing::Values(CasoFecha{"Tocado", Fecha::Tocado},
                                           CasoFecha{"AdelantadoTrasCheckpoint",
                                                     Fecha::AdelantadoTrasCheckpoint},
                                           CasoFecha{"AtrasadoTrasCheckpoint", Fecha::AtrasadoTrasCheckpoint},
                                           CasoFecha{"LogAtrasado", Fecha::LogAtrasado}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Another station's checkpoints write the file while this one saves: none of
// its saves is taken for a save on a file written over.
TEST(CopiaRepuestaCarrera, LosCheckpointsDeOtraEstacionNoSeTomanPorUnaCopia) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    Connection::OpenSqlite(archivo)->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
    constexpr int kVueltas = 120;
    const pid_t hijo = test::OtraEstacionGraba(archivo, kVueltas, true);
    ASSERT_GE(hijo, 0);
    ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
    const int rechazadas = test::GrabacionesRechazadas(*conn, kVueltas);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the other station's work failed";
    EXPECT_EQ(rechazadas, 0);
    EXPECT_EQ(Cuenta(*conn, QStringLiteral("1 = 1")), 2 * kVueltas);
    EXPECT_EQ(conn->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
}

}  // namespace
