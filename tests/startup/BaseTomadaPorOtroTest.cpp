// A program file another program (a child process, the engine's C API as the
// sqlite3 shell uses it) holds whole in exclusive mode while the start
// prepares it: the file is never taken for one without the program's tables,
// nothing of the schema is run into it, and the start is told the file is
// busy; once the other lets go, the next start finds the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>

#include "common/ProcesoAMando.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/DbBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "startup/AccesoLog.h"
#include "startup/BaseEmbebida.h"

namespace qz::test {
namespace {

constexpr char kHecho = 'o', kFallo = 'f';

// The other program: t opens the file and takes it whole with its first
// read; c closes it (the last connection: its log goes into the file).
class Acaparador {
public:
    explicit Acaparador(const QString& archivo)
        : archivo_(archivo.toUtf8()), proceso_([this](char o) { return Atiende(o); }) {}
    char Pide(char orden) { return proceso_.Pide(orden); }

private:
    char Atiende(char orden) {
        if (orden == 'c') return sqlite3_close(db_) == SQLITE_OK ? kHecho : kFallo;
        const bool tomado =
            sqlite3_open_v2(archivo_.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
        return tomado ? kHecho : kFallo;
    }

    QByteArray archivo_;
    sqlite3* db_ = nullptr;
    ProcesoAMando proceso_;
};

// The other program lets go while the start waits for the file a third time:
// past every read that can tell whether the file holds the program's tables.
Acaparador* gAcaparador = nullptr;
int gEsperas = 0;
void SueltaALaTercera(bool esperando) {
    if (esperando && ++gEsperas == 3 && gAcaparador) {
        EXPECT_EQ(gAcaparador->Pide('c'), kHecho);
    }
}

long long Objetos(ado::Connection& conn) {
    return conn.Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"))->Fields(0).Value().toLongLong();
}

TEST(BaseTomadaPorOtro, NoSeTomaPorUnaSinTablasYSeDiceOcupada) {
    TempFolder dir;
    const QString archivo = dir.File(QStringLiteral("DEMO.db"));
    long long antes = 0;
    {
        ado::ConnectionPtr conn = CopiaBaseDelPrograma(archivo);
        antes = Objetos(*conn);
        conn->Close();
    }
    Acaparador otro(archivo);
    ASSERT_EQ(otro.Pide('t'), kHecho);
    // Opened while held: its settings wait their lock wait and go on without it.
    ado::ConnectionPtr conn = ado::Connection::OpenSqlite(archivo, false);
    conn->SetLockWait(1);
    gAcaparador = &otro;
    gEsperas = 0;
    ado::SetLockWaitNotice(&SueltaALaTercera);
    try {
        PreparaBaseEmbebida(*conn, true);
        ADD_FAILURE() << "a file another program held was prepared";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError, ado::kNativeLockTimeout) << e.Description.toStdString();
        // Told as the file another program holds, not as a station saving.
        EXPECT_TRUE(e.Description.contains(QFileInfo(archivo).absoluteFilePath()))
            << e.Description.toStdString();
    }
    ado::SetLockWaitNotice(nullptr);
    if (gEsperas < 3) {
        EXPECT_EQ(otro.Pide('c'), kHecho);
    }
    gAcaparador = nullptr;
    EXPECT_EQ(Objetos(*conn), antes);
    EXPECT_TRUE(PreparaBaseEmbebida(*conn, true).isEmpty());
    EXPECT_EQ(Objetos(*conn), antes);
}

// The start's row of the access log, refused while the file is so held: its
// box names the file and who holds it, never a station saving.
TEST(BaseTomadaPorOtro, ElIngresoNoAnotadoLoDiceEnSuAviso) {
    TempFolder dir;
    const QString archivo = dir.File(QStringLiteral("DEMO.db"));
    CopiaBaseDelPrograma(archivo)->Close();
    Acaparador otro(archivo);
    ASSERT_EQ(otro.Pide('t'), kHecho);
    ado::ConnectionPtr conn = ado::Connection::OpenSqlite(archivo, false);
    conn->SetLockWait(0);
    gConexion().Desconectar();
    gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
    {
        ScopedDialogs dialogos;
        dialogos->ExpectMsgBox(vbOK, QFileInfo(archivo).absoluteFilePath());
        RegistraAcceso(gConexion());
        ASSERT_TRUE(dialogos->AllAnswered());
        EXPECT_FALSE(dialogos->Shown().back().text.contains(ado::LockTimeoutMessage()));
    }
    gConexion().Desconectar();
    EXPECT_EQ(otro.Pide('c'), kHecho);
}

}  // namespace
}  // namespace qz::test
