// A copy of the database put back over the file in place (as cp does) while
// stations have it open, in the cases a first page as last seen cannot
// tell: a station's first save into a fresh log, and a station idle while
// another station or another program saved and checkpointed (and began the
// log anew). The station refuses its saves, no close or checkpoint writes
// into the copy, and once every program is closed and the -wal and -shm are
// deleted (the road back the refusal tells) the copy opens whole. And the
// ordinary work of other stations and programs meanwhile (checkpoints of
// every kind, VACUUM, schema changes, backups) refuses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <memory>
#include <string>

#include "common/GrabacionCortada.h"
#include "common/ProcesoAMando.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

using namespace qz;
using namespace qz::ado;

namespace {

// What a step answers (nothing: the child was killed).
constexpr char kHecho = 'o', kRechazada = 'r', kFallo = 'f', kMuerto = 0;

// What the parent expects of a step.
char Esperado(char paso) {
    return paso == 'X' ? kMuerto : kHecho;
}

// Rows a step adds: one save, many (far below the automatic checkpoint), and
// enough for the automatic checkpoint to run and the log to begin anew.
constexpr int kMuchas = 40;
constexpr int kHastaElCheckpoint = 700;

// A station: the program's own connection, in a child process.
//   a open   g one save   m many saves   M saves past the automatic checkpoint
//   k F R T  checkpoint PASSIVE, FULL, RESTART, TRUNCATE   v VACUUM
//   s schema changed   c close   X killed (SIGKILL) with its connection open
class Estacion {
public:
    Estacion(const QString& archivo, int primera)
        : archivo_(archivo), siguiente_(primera), proceso_([this](char o) { return Atiende(o); }) {}
    char Pide(char orden) { return proceso_.Pide(orden); }
    bool Termina() { return proceso_.Termina(); }

private:
    char Atiende(char orden) {
        try {
            switch (orden) {
                case 'a':
                    conn_ = Connection::OpenSqlite(archivo_, false);
                    return kHecho;
                case 'g':
                    return Graba(1, QStringLiteral("x'01'"));
                case 'm':
                    return Graba(kMuchas, QStringLiteral("randomblob(3000)"));
                case 'M':
                    return Graba(kHastaElCheckpoint, QStringLiteral("randomblob(3000)"));
                case 'k':
                case 'F':
                case 'R':
                case 'T': {
                    const char* modo = orden == 'k'   ? "PASSIVE"
                                       : orden == 'F' ? "FULL"
                                       : orden == 'R' ? "RESTART"
                                                      : "TRUNCATE";
                    conn_->Execute(QStringLiteral("PRAGMA wal_checkpoint(%1)").arg(QLatin1String(modo)));
                    return kHecho;
                }
                case 'v':
                    conn_->Execute(QStringLiteral("VACUUM"));
                    return kHecho;
                case 's':
                    conn_->Execute(QStringLiteral("CREATE TABLE E%1 (A INT)").arg(siguiente_));
                    conn_->Execute(QStringLiteral("CREATE INDEX IE%1 ON E%1 (A)").arg(siguiente_++));
                    return kHecho;
                case 'c':
                    conn_->Close();
                    return kHecho;
                case 'X':
                    ::kill(::getpid(), SIGKILL);
                    return kFallo;
                default:
                    return kFallo;
            }
        } catch (const VbError& e) {
            return e.NativeError == kNativeFileMoved ? kRechazada : kFallo;
        }
    }
    char Graba(int filas, const QString& valor) {
        for (int i = 0; i < filas; ++i)
            conn_->Execute(QStringLiteral("INSERT INTO T VALUES (%1, %2)").arg(siguiente_++).arg(valor));
        return kHecho;
    }

    QString archivo_;
    int siguiente_;
    ConnectionPtr conn_;
    test::ProcesoAMando proceso_;
};

// Another program on the file: the engine's C API alone, its own automatic
// checkpoint on, as the sqlite3 shell uses it. Its orders as a station's,
// and b: a backup of the file read into another file.
class OtroPrograma {
public:
    OtroPrograma(const QString& archivo, int primera)
        : archivo_(archivo.toUtf8()), siguiente_(primera), proceso_([this](char o) { return Atiende(o); }) {}
    char Pide(char orden) { return proceso_.Pide(orden); }
    bool Termina() { return proceso_.Termina(); }

private:
    bool Ejecuta(const QByteArray& sql) {
        return sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    char Atiende(char orden) {
        switch (orden) {
            case 'a':
                return sqlite3_open_v2(archivo_.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) ==
                                   SQLITE_OK &&
                               Ejecuta("PRAGMA busy_timeout=5000")
                           ? kHecho
                           : kFallo;
            case 'g':
                return Graba(1, "x'01'");
            case 'm':
                return Graba(kMuchas, "randomblob(3000)");
            case 'k':
                return Ejecuta("PRAGMA wal_checkpoint(PASSIVE)") ? kHecho : kFallo;
            case 'F':
                return Ejecuta("PRAGMA wal_checkpoint(FULL)") ? kHecho : kFallo;
            case 'R':
                return Ejecuta("PRAGMA wal_checkpoint(RESTART)") ? kHecho : kFallo;
            case 'T':
                return Ejecuta("PRAGMA wal_checkpoint(TRUNCATE)") ? kHecho : kFallo;
            case 'v':
                return Ejecuta("VACUUM") ? kHecho : kFallo;
            case 's': {
                const QByteArray n = QByteArray::number(siguiente_++);
                return Ejecuta("CREATE TABLE P" + n + " (A INT); CREATE INDEX IP" + n + " ON P" + n + " (A)")
                           ? kHecho
                           : kFallo;
            }
            case 'b':
                return Respalda() ? kHecho : kFallo;
            case 'c':
                return sqlite3_close(db_) == SQLITE_OK ? kHecho : kFallo;
            default:
                return kFallo;
        }
    }
    char Graba(int filas, const char* valor) {
        for (int i = 0; i < filas; ++i)
            if (!Ejecuta("INSERT INTO T VALUES (" + QByteArray::number(siguiente_++) + ", " + valor + ")"))
                return kFallo;
        return kHecho;
    }
    bool Respalda() {
        sqlite3* copia = nullptr;
        const QByteArray ruta = archivo_ + ".respaldo";
        bool hecho = sqlite3_open_v2(ruta.constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr) == SQLITE_OK;
        sqlite3_backup* respaldo = hecho ? sqlite3_backup_init(copia, "main", db_, "main") : nullptr;
        hecho = respaldo && sqlite3_backup_step(respaldo, -1) == SQLITE_DONE;
        if (respaldo) hecho = sqlite3_backup_finish(respaldo) == SQLITE_OK && hecho;
        sqlite3_close(copia);
        return hecho;
    }

    QByteArray archivo_;
    int siguiente_;
    sqlite3* db_ = nullptr;
    test::ProcesoAMando proceso_;
};

int Cuenta(Connection& conn, const QString& donde) {
    return conn.Execute(QStringLiteral("SELECT COUNT(*) FROM T WHERE ") + donde)->Fields(0).Value().toInt();
}

// The file's history: a copy taken with every program closed (rows 1 to 3),
// then saves that grew the file, folded into it at the last close: the copy
// is an earlier state of the file, as yesterday's copy is.
QByteArray PreparaConCopia(const QString& archivo) {
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
    for (int n = 1; n <= 3; ++n) conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, x'01')").arg(n));
    conn->Close();
    const QByteArray copia = test::BytesDe(archivo);
    conn = Connection::OpenSqlite(archivo, false);
    for (int n = 4; n <= 20; ++n)
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
    conn->Close();
    return copia;
}

// The copy with the file's change counter as it is now: a copy the counter
// alone does not tell from the file (as one made after the last change to
// the file's first page that a station saw).
QByteArray ConElContadorDe(QByteArray copia, const QByteArray& archivo) {
    for (const int en : {24, 92}) copia.replace(en, 4, archivo.mid(en, 4));
    return copia;
}

// Written over the file in place, as cp does.
void PoneEncima(const QString& archivo, const QByteArray& copia) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(f.write(copia), copia.size());
}

// The road back, every program closed: the copy whole, its log and index
// (the old file's) deleted; then the copy opens as it was copied.
void EsperaLaCopiaEntera(const QString& archivo, const QByteArray& copia) {
    EXPECT_TRUE(test::BytesDe(archivo) == copia) << "a program wrote into the copy put back";
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 3")), 3);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N > 3")), 0);
}

// A station's first save goes into a fresh log (the file was closed, so the
// log begins with it); then a copy is put back, and the station closes or saves.
struct CasoPrimera {
    const char* nombre;
    bool graba;
    bool contadorIgual;
};

void PrintTo(const CasoPrimera& c, std::ostream* os) {
    *os << c.nombre;
}

class PrimeraGrabacion : public ::testing::TestWithParam<CasoPrimera> {};

TEST_P(PrimeraGrabacion, LaCopiaQuedaEntera) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QByteArray copia = PreparaConCopia(archivo);
    Estacion estacion(archivo, 1000);
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    if (GetParam().contadorIgual) copia = ConElContadorDe(copia, test::BytesDe(archivo));
    PoneEncima(archivo, copia);
    if (GetParam().graba) {
        EXPECT_EQ(estacion.Pide('g'), kRechazada);
        EXPECT_EQ(estacion.Pide('g'), kRechazada);
    }
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
    EsperaLaCopiaEntera(archivo, copia);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrimeraGrabacion,
                         ::testing::Values(CasoPrimera{"Cierra", false, false},
                                           CasoPrimera{"Graba", true, false},
                                           CasoPrimera{"CierraContadorIgual", false, true},
                                           CasoPrimera{"GrabaContadorIgual", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A station saves once and stays idle while another station or another
// program saves and checkpoints (each step of `pasos`); then the copy is put back.
struct CasoQuieta {
    const char* nombre;
    bool otroPrograma;
    const char* pasos;
    bool contadorIgual;
};

void PrintTo(const CasoQuieta& c, std::ostream* os) {
    *os << c.nombre;
}

class EstacionQuieta : public ::testing::TestWithParam<CasoQuieta> {};

TEST_P(EstacionQuieta, SusGrabacionesSeRechazanYLaCopiaQuedaEntera) {
    const CasoQuieta& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QByteArray copia = PreparaConCopia(archivo);
    Estacion quieta(archivo, 1000);
    ASSERT_EQ(quieta.Pide('a'), kHecho);
    ASSERT_EQ(quieta.Pide('g'), kHecho);
    std::unique_ptr<Estacion> otra;
    std::unique_ptr<OtroPrograma> programa;
    if (caso.otroPrograma)
        programa = std::make_unique<OtroPrograma>(archivo, 3000);
    else
        otra = std::make_unique<Estacion>(archivo, 2000);
    const auto pide = [&](char orden) { return programa ? programa->Pide(orden) : otra->Pide(orden); };
    ASSERT_EQ(pide('a'), kHecho);
    bool muerta = false;
    for (const char* paso = caso.pasos; *paso; ++paso) {
        ASSERT_EQ(pide(*paso), Esperado(*paso)) << "step " << *paso;
        muerta = *paso == 'X';
    }
    if (caso.contadorIgual) copia = ConElContadorDe(copia, test::BytesDe(archivo));
    PoneEncima(archivo, copia);
    int rechazadas = 0;
    for (int n = 0; n < 20; ++n) rechazadas += quieta.Pide('g') == kRechazada ? 1 : 0;
    EXPECT_EQ(rechazadas, 20);
    if (otra && !muerta) {
        EXPECT_EQ(otra->Pide('g'), kRechazada);
    }
    // The other program first: its close would write into whatever file is
    // under the name if it were the last (nothing of this program stops it).
    if (!muerta) {
        EXPECT_EQ(pide('c'), kHecho);
        EXPECT_TRUE(programa ? programa->Termina() : otra->Termina());
    }
    EXPECT_EQ(quieta.Pide('c'), kHecho);
    EXPECT_TRUE(quieta.Termina());
    EsperaLaCopiaEntera(archivo, copia);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EstacionQuieta,
    ::testing::Values(CasoQuieta{"EstacionConCheckpoint", false, "mk", false},
                      CasoQuieta{"EstacionConCheckpointYSigue", false, "mkm", false},
                      CasoQuieta{"EstacionConCheckpointAutomatico", false, "M", false},
                      CasoQuieta{"EstacionVaciaElLogYSigue", false, "mTm", false},
                      CasoQuieta{"EstacionMuereTrasSuCheckpoint", false, "mkmX", false},
                      CasoQuieta{"OtroProgramaConCheckpoint", true, "mk", false},
                      CasoQuieta{"OtroProgramaVaciaElLog", true, "mT", false},
                      CasoQuieta{"EstacionConCheckpointContadorIgual", false, "mk", true},
                      CasoQuieta{"EstacionConCheckpointYSigueContadorIgual", false, "mkm", true},
                      CasoQuieta{"EstacionConCheckpointAutomaticoContadorIgual", false, "M", true},
                      CasoQuieta{"EstacionVaciaElLogYSigueContadorIgual", false, "mTm", true},
                      CasoQuieta{"EstacionMuereTrasSuCheckpointContadorIgual", false, "mkmX", true},
                      CasoQuieta{"OtroProgramaConCheckpointContadorIgual", true, "mk", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A station saves while another station or program does its ordinary work
// (each step of `pasos`, the station saving three times after each): no
// save is refused, the file ends whole with every row, and when the log's
// pages could all be vouched for, the last close folds the log into the
// file and removes it, as ever.
struct CasoOrdinario {
    const char* nombre;
    bool otroPrograma;
    const char* pasos;
    bool sinLogAlFinal;
};

void PrintTo(const CasoOrdinario& c, std::ostream* os) {
    *os << c.nombre;
}

class UsoOrdinario : public ::testing::TestWithParam<CasoOrdinario> {};

int FilasDe(char paso) {
    return paso == 'g' ? 1 : paso == 'm' ? kMuchas : paso == 'M' ? kHastaElCheckpoint : 0;
}

TEST_P(UsoOrdinario, NadaSeRechaza) {
    const CasoOrdinario& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    PreparaConCopia(archivo);
    Estacion estacion(archivo, 1000);
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    std::unique_ptr<Estacion> otra;
    std::unique_ptr<OtroPrograma> programa;
    if (caso.otroPrograma)
        programa = std::make_unique<OtroPrograma>(archivo, 3000);
    else
        otra = std::make_unique<Estacion>(archivo, 2000);
    const auto pide = [&](char orden) { return programa ? programa->Pide(orden) : otra->Pide(orden); };
    ASSERT_EQ(pide('a'), kHecho);
    int suyas = 1;
    int otras = 0;
    int rechazadas = 0;
    bool muerta = false;
    for (const char* paso = caso.pasos; *paso; ++paso) {
        EXPECT_EQ(pide(*paso), Esperado(*paso)) << "step " << *paso;
        otras += FilasDe(*paso);
        muerta = *paso == 'X';
        for (int n = 0; n < 3; ++n) {
            const char respuesta = estacion.Pide('g');
            EXPECT_EQ(respuesta, kHecho) << "after step " << *paso;
            rechazadas += respuesta == kHecho ? 0 : 1;
            suyas += respuesta == kHecho ? 1 : 0;
        }
    }
    EXPECT_EQ(rechazadas, 0);
    if (!muerta) {
        EXPECT_EQ(pide('c'), kHecho);
        EXPECT_TRUE(programa ? programa->Termina() : otra->Termina());
    }
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
    if (caso.sinLogAlFinal) {
        EXPECT_FALSE(QFile::exists(archivo + QStringLiteral("-wal")));
    }
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 20")), 20);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 1000 AND N < 2000")), suyas);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 2000")), otras);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UsoOrdinario,
    ::testing::Values(CasoOrdinario{"EstacionCheckpoints", false, "mkmFmRmTm", true},
                      CasoOrdinario{"EstacionCheckpointAutomatico", false, "MgM", true},
                      CasoOrdinario{"EstacionVacuum", false, "mvmkv", true},
                      CasoOrdinario{"EstacionCambiaEsquema", false, "smksm", true},
                      CasoOrdinario{"EstacionMuere", false, "mkmX", true},
                      CasoOrdinario{"OtroProgramaCheckpoints", true, "mkFmRmTm", true},
                      CasoOrdinario{"OtroProgramaVacuum", true, "mvm", true},
                      CasoOrdinario{"OtroProgramaCambiaEsquema", true, "smsm", true},
                      CasoOrdinario{"OtroProgramaRespalda", true, "mbmb", true},
                      // The log begun anew by the other program, after a checkpoint: the
                      // station cannot vouch for the file, and leaves its log for the next start.
                      CasoOrdinario{"OtroProgramaGrabaTrasSuCheckpoint", true, "mkmkm", false},
                      CasoOrdinario{"OtroProgramaVacuumTrasSuCheckpoint", true, "mkvm", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
