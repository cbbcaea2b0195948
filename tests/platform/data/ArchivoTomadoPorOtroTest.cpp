// A database file another program (a child process, the engine's C API as the
// sqlite3 shell uses it) holds whole in exclusive mode when the program opens
// it: the program goes on once the other lets go, whose close deletes the log
// it was using. Its saves then go into the file, and a copy put back
// afterwards is still refused; while the file is held, the program is told it
// is busy, by another program that holds it, never that it holds no tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "ProgramasEnElArchivo.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/DbBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"
#include "platform/services/ErrorAnswer.h"

using namespace qz;
using namespace qz::ado;
using test::Cuenta;
using test::kHecho;

namespace {

// The other program opens the file, takes it whole and writes (its log made).
void LoTomaEntero(test::OtroPrograma& otro) {
    ASSERT_EQ(otro.Pide('a'), kHecho);
    ASSERT_EQ(otro.Pide('x'), kHecho);
    ASSERT_EQ(otro.Pide('g'), kHecho);
}

TEST(ArchivoTomadoPorOtro, LasGrabacionesTrasSuCierreQuedanYUnaCopiaPuestaSeRechaza) {
    test::TempFolder dir;
    const QString archivo = dir.File(QStringLiteral("BASE.db"));
    const QByteArray copia = test::PreparaConCopia(archivo);
    test::OtroPrograma otro(archivo, 100);
    LoTomaEntero(otro);
    ASSERT_TRUE(QFile::exists(archivo + QStringLiteral("-wal")));
    // Opened while held: its settings wait their lock wait and go on without it.
    ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
    ASSERT_EQ(otro.Pide('g'), kHecho);
    // The old log's number on the disk stays taken: a disk may give it at
    // once to the next log made, which would then pass for the old one.
    const QString anterior = archivo + QStringLiteral("-wal.anterior");
    ASSERT_EQ(::link(QFile::encodeName(archivo + QStringLiteral("-wal")).constData(),
                     QFile::encodeName(anterior).constData()),
              0);
    // The last connection on the file: its close deletes the log it used.
    ASSERT_EQ(otro.Pide('c'), kHecho);
    ASSERT_FALSE(QFile::exists(archivo + QStringLiteral("-wal")));

    EXPECT_EQ(test::GrabacionesRechazadas(*conn, 3), 0);
    {
        ConnectionPtr otra = Connection::OpenSqlite(archivo, false);
        EXPECT_EQ(Cuenta(*otra, QStringLiteral("N < 0")), 3);
        EXPECT_EQ(Cuenta(*otra, QStringLiteral("N >= 100")), 2);
        otra->Close();
    }

    // A restore while the program still has the file open: the log and its
    // index deleted, the copy moved in.
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    {
        QFile puesta(archivo + QStringLiteral(".copia"));
        ASSERT_TRUE(puesta.open(QIODevice::WriteOnly));
        ASSERT_EQ(puesta.write(copia), copia.size());
    }
    ASSERT_TRUE(QFile::remove(archivo));
    ASSERT_TRUE(QFile::rename(archivo + QStringLiteral(".copia"), archivo));
    try {
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (-50, x'01')"));
        ADD_FAILURE() << "a save went into the copy put back";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError, kNativeFileMoved) << e.Description.toStdString();
    }
    conn->Close();
    test::EsperaLaCopiaEntera(archivo, copia);
}

TEST(ArchivoTomadoPorOtro, SusTablasNoSeLeenVaciasMientrasLoTiene) {
    test::TempFolder dir;
    const QString archivo = dir.File(QStringLiteral("BASE.db"));
    test::PreparaConCopia(archivo);
    test::OtroPrograma otro(archivo, 100);
    LoTomaEntero(otro);
    ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
    conn->SetLockWait(0);
    try {
        const auto columnas = conn->TableColumns(QStringLiteral("T"));
        ADD_FAILURE() << "read " << columnas.size() << " columns of a file it could not read";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError, kNativeLockTimeout) << e.Description.toStdString();
        // Its box names the file and who holds it, not a station that saves.
        test::ScopedDialogs dialogos;
        dialogos->ExpectMsgBox(vbCancel, QFileInfo(archivo).absoluteFilePath());
        EXPECT_EQ(ComponentErrorDialog(e, 18, QStringLiteral("Lee")), vbCancel);
        ASSERT_EQ(dialogos->Shown().size(), 1U);
        EXPECT_FALSE(dialogos->Shown()[0].text.contains(LockTimeoutMessage()));
    }
    ASSERT_EQ(otro.Pide('c'), kHecho);
    EXPECT_EQ(conn->TableColumns(QStringLiteral("T")).size(), 2U);
}

}  // namespace
