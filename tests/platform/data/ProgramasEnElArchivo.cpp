/*
 * Carries out the steps of two kinds of program on one SQLite file, plus the helpers the tests
 * share to build, overwrite and check that file. Estacion answers each order with the program's
 * own ado connection; OtroPrograma answers with the engine's C API. Each receives one order
 * character through its ProcesoAMando and returns one status character. Order 'a' must come first,
 * because every other step uses the connection it opens. siguiente_ numbers the rows and tables
 * each step adds, going on from the last one. The copy helpers take each other's results in the
 * order they are declared.
 */
#include "ProgramasEnElArchivo.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>

#include "common/GrabacionCortada.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

namespace qz::test {

using ado::Connection;
using ado::ConnectionPtr;

// Only 'X' expects no answer (kMuerto), because the child kills itself before replying.
char Esperado(char paso) {
    return paso == 'X' ? kMuerto : kHecho;
}

// Steps that add no committed row, such as 'b', 'u' or 's', count 0.
int FilasDe(char paso) {
    return paso == 'g'   ? 1
           : paso == 'm' ? kMuchas
           : paso == 'M' ? kHastaElCheckpoint
           : paso == 'L' ? kDeUnaVez
                         : 0;
}

Estacion::Estacion(const QString& archivo, int primera)
    : archivo_(archivo), siguiente_(primera), proceso_([this](char o) { return Atiende(o); }) {}

char Estacion::Atiende(char orden) {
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
            case 'L':
                conn_->Execute(
                    QStringLiteral("WITH RECURSIVE S(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM S "
                                   "WHERE I + 1 < %1) INSERT INTO T SELECT %2 + I, "
                                   "randomblob(3000) FROM S")
                        .arg(kDeUnaVez)
                        .arg(siguiente_));
                siguiente_ += kDeUnaVez;
                return kHecho;
            case 'K':
                // A negative cache size is in KiB, so this is about 20 MB, enough to hold the 700
                // rows of 3000 bytes (about 2.1 MB) that 'L' adds.
                conn_->Execute(QStringLiteral("PRAGMA cache_size = -20000"));
                return kHecho;
            case 'u':
                conn_->Execute(QStringLiteral("UPDATE T SET X = x'02' WHERE N = 1"));
                return kHecho;
            case 'b':
                // The row goes into the open transaction and is saved only on 'C'.
                conn_->BeginTrans();
                return Graba(1, QStringLiteral("x'01'"));
            case 'C':
                conn_->CommitTrans();
                return kHecho;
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
                // Both statements use the same number, because the post-increment in the second
                // hands over the old value: E5 and IE5, then siguiente_ is 6.
                conn_->Execute(QStringLiteral("CREATE TABLE E%1 (A INT)").arg(siguiente_));
                conn_->Execute(QStringLiteral("CREATE INDEX IE%1 ON E%1 (A)").arg(siguiente_++));
                return kHecho;
            case 'c':
                conn_->Close();
                return kHecho;
            // The process dies inside kill, so the kFallo after it is never answered.
            case 'X':
                ::kill(::getpid(), SIGKILL);
                return kFallo;
            default:
                return kFallo;
        }
    } catch (const VbError& e) {
        // A refusal for a moved file is told apart from any other engine error. Exceptions of
        // other types are not caught here.
        return e.NativeError == ado::kNativeFileMoved ? kRechazada : kFallo;
    }
}

char Estacion::Graba(int filas, const QString& valor) {
    for (int i = 0; i < filas; ++i)
        conn_->Execute(QStringLiteral("INSERT INTO T VALUES (%1, %2)").arg(siguiente_++).arg(valor));
    return kHecho;
}

OtroPrograma::OtroPrograma(const QString& archivo, int primera)
    : archivo_(archivo.toUtf8()), siguiente_(primera), proceso_([this](char o) { return Atiende(o); }) {}

bool OtroPrograma::Ejecuta(const QByteArray& sql) {
    return sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

char OtroPrograma::Atiende(char orden) {
    switch (orden) {
        case 'a':
            // The file is opened read-write without SQLITE_OPEN_CREATE, so it must already exist.
            // The busy timeout is in milliseconds.
            return sqlite3_open_v2(archivo_.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                           Ejecuta("PRAGMA busy_timeout=5000")
                       ? kHecho
                       : kFallo;
        case 'e':
            return Ejecuta("PRAGMA busy_timeout=8000") ? kHecho : kFallo;
        case 'x':
            // Its first write takes the file whole and keeps it so until its close.
            return Ejecuta("PRAGMA locking_mode=EXCLUSIVE") ? kHecho : kFallo;
        case 'g':
            return Graba(1, "x'01'");
        case 'm':
            return Graba(kMuchas, "randomblob(3000)");
        case 'k':
            return Ejecuta("PRAGMA wal_checkpoint(PASSIVE)") ? kHecho : kFallo;
        case 'F':
            return Checkpoint("FULL");
        case 'R':
            return Checkpoint("RESTART");
        case 'T':
            return Checkpoint("TRUNCATE");
        case 'v':
            return Ejecuta("VACUUM") ? kHecho : kFallo;
        case 's': {
            const QByteArray n = QByteArray::number(siguiente_++);
            // Both statements go in one call; with siguiente_ at 3 they make P3 and IP3.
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

char OtroPrograma::Checkpoint(const char* modo) {
    // As the shell runs it. Whole: it waited for what it waits for (busy 0),
    // and copied every page of the log.
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QByteArray("PRAGMA wal_checkpoint(") + modo + ")";
    bool entero = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK &&
                  sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 0 &&
                  sqlite3_column_int(s, 1) >= 0 && sqlite3_column_int(s, 1) == sqlite3_column_int(s, 2);
    // Finalize runs on every path; on a null statement it does nothing and returns SQLITE_OK.
    entero = sqlite3_finalize(s) == SQLITE_OK && entero;
    return entero ? kHecho : kFallo;
}

char OtroPrograma::Graba(int filas, const char* valor) {
    for (int i = 0; i < filas; ++i)
        if (!Ejecuta("INSERT INTO T VALUES (" + QByteArray::number(siguiente_++) + ", " + valor + ")"))
            return kFallo;
    return kHecho;
}

bool OtroPrograma::Respalda() {
    sqlite3* copia = nullptr;
    const QByteArray ruta = archivo_ + ".respaldo";
    bool hecho = sqlite3_open_v2(ruta.constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) == SQLITE_OK;
    sqlite3_backup* respaldo = hecho ? sqlite3_backup_init(copia, "main", db_, "main") : nullptr;
    // A step of -1 copies every page at once and must end with SQLITE_DONE.
    hecho = respaldo && sqlite3_backup_step(respaldo, -1) == SQLITE_DONE;
    if (respaldo) hecho = sqlite3_backup_finish(respaldo) == SQLITE_OK && hecho;
    sqlite3_close(copia);
    return hecho;
}

int Cuenta(Connection& conn, const QString& donde) {
    return conn.Execute(QStringLiteral("SELECT COUNT(*) FROM T WHERE ") + donde)->Fields(0).Value().toInt();
}

pid_t OtraEstacionGraba(const QString& archivo, int vueltas, bool conCheckpoints) {
    const pid_t hijo = ::fork();
    // The parent gets the child's pid, or -1 if fork failed; only the child goes on.
    if (hijo != 0) return hijo;
    // The child's exit status is 0, or 1 once any save or checkpoint throws. It leaves by _exit,
    // so the parent's exit handlers never run in it.
    int fallas = 0;
    try {
        ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
        for (int n = 0; n < vueltas; ++n) {
            conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(5000))").arg(n));
            if (conCheckpoints) conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        }
    } catch (...) {
        fallas = 1;
    }
    ::_exit(fallas);
}

int GrabacionesRechazadas(Connection& conn, int vueltas) {
    int rechazadas = 0;
    for (int n = 0; n < vueltas; ++n) {
        try {
            // Numbered -1, -2 and so on, so these rows never share N with the other station's
            // rows, which start at 0.
            conn.Execute(QStringLiteral("INSERT INTO T VALUES (%1, x'01')").arg(-1 - n));
        } catch (const VbError& e) {
            ++rechazadas;
            ADD_FAILURE() << e.Description.toStdString();
        }
    }
    return rechazadas;
}

QByteArray PreparaConCopia(const QString& archivo) {
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
    for (int n = 1; n <= 3; ++n) conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, x'01')").arg(n));
    conn->Close();
    // The copy is read with every connection closed and holds rows 1 to 3. Rows 4 to 20, 3000
    // bytes each, come after it.
    const QByteArray copia = BytesDe(archivo);
    conn = Connection::OpenSqlite(archivo, false);
    for (int n = 4; n <= 20; ++n)
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
    conn->Close();
    return copia;
}

QByteArray ConElContadorDe(QByteArray copia, const QByteArray& archivo) {
    // In the file header, offset 24 holds the change counter and offset 92 the version-valid-for
    // number kept equal to it. Both 4-byte fields are taken from the file. copia is passed by
    // value, so the caller's bytes stay as they were.
    for (const int en : {24, 92}) copia.replace(en, 4, archivo.mid(en, 4));
    return copia;
}

void PoneEncima(const QString& archivo, const QByteArray& copia) {
    QFile f(archivo);
    // Truncating reopens the same file rather than making a new one, so programs holding it open
    // see the copy's bytes.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(f.write(copia), copia.size());
}

void EsperaLaCopiaEntera(const QString& archivo, const QByteArray& copia) {
    // Checked before anything opens the file, so any write made after the copy was put back shows
    // here.
    EXPECT_TRUE(BytesDe(archivo) == copia) << "a program wrote into the copy put back";
    // The old file's log and index are removed, so opening the copy does not replay them into it.
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 3")), 3);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N > 3")), 0);
}

}  // namespace qz::test
