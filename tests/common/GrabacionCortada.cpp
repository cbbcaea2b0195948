#include "common/GrabacionCortada.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/data/SqliteFunctions.h"

namespace qz::test {
namespace {

// In the child: only the engine's C API, then the kill; no checkpoint runs
// (automatic ones are off, and the connection is never closed).
[[noreturn]] void GrabaEnElHijo(const QByteArray& archivo, const QByteArray& sentencias) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(archivo.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(2);
    RegisterSqliteFunctions(db);  // the tables name the program's collation
    const QByteArray todo = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; " + sentencias;
    if (sqlite3_exec(db, todo.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
}

}  // namespace

void GrabaYSeCorta(const QString& archivo, const QByteArray& sentencias) {
    const QByteArray ruta = archivo.toUtf8();
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0) << "fork";
    if (hijo == 0) GrabaEnElHijo(ruta, sentencias);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL)
        << "the child ended with " << (WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
    ASSERT_GT(QFileInfo(archivo + QStringLiteral("-wal")).size(), 0) << "no -wal left";
    ASSERT_TRUE(QFile::exists(archivo + QStringLiteral("-shm")));
}

QByteArray BytesDe(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qz::test
