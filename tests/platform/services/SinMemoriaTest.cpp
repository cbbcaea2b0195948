// Memory run out in the program's own code, for real: a child process whose
// address space is capped reads more rows than the cap leaves room for, inside
// a save. The failure the step's reporter gets says so in the program's own
// words, and the save it cut short stored nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/VbError.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

constexpr int kFilas = 96;  // of a megabyte each: far past the room the cap leaves

// The bytes the process's address space takes now (/proc/self/statm's first
// figure, in pages).
long long EspacioUsado() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// In the child: what the reporter was told (0: nothing failed; 1: not what
// was expected; 2: no cap could be set).
int GrabaSinMemoria(const QString& archivo) {
    ado::ConnectionPtr conn = ado::Connection::OpenSqlite(archivo, false);
    const long long usado = EspacioUsado();
    const rlimit tope{static_cast<rlim_t>(usado + 48LL * 1024 * 1024),
                      static_cast<rlim_t>(usado + 48LL * 1024 * 1024)};
    if (usado <= 0 || ::setrlimit(RLIMIT_AS, &tope) != 0) return 2;
    VbError visto(0, QString());
    RunStep(
        [&] {
            ado::TransactionGuard tx(*conn);
            conn->Execute(QStringLiteral("INSERT INTO T VALUES (-1, x'01')"));
            conn->Execute(QStringLiteral("SELECT X FROM T"));  // every row held at once
            tx.Commit();
        },
        [&](const VbError& e) {
            visto = e;
            return vbCancel;
        });
    if (visto.Number == 0) return 0;
    return EsSinMemoria(visto) && !visto.Description.contains(QLatin1String("alloc")) ? 3 : 1;
}

TEST(SinMemoria, EnElCodigoPropioSeDiceConPalabrasDelProgramaYNadaQuedaGrabado) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than any cap leaves";
#endif
    test::TempFolder dir;
    const QString archivo = dir.File(QStringLiteral("BASE.db"));
    {
        ado::ConnectionPtr conn = ado::Connection::OpenSqlite(archivo);
        conn->Execute(QStringLiteral("CREATE TABLE T (N INT, X BLOB)"));
        conn->Execute(
            QStringLiteral("WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < "
                           "%1) INSERT INTO T SELECT I, randomblob(1000000) FROM S")
                .arg(kFilas));
        conn->Close();
    }
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        int salida = 1;
        try {
            salida = GrabaSinMemoria(archivo);
        } catch (...) {
        }
        ::_exit(salida);
    }
    ASSERT_GT(hijo, 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 3) << "0: nothing failed; 1: told otherwise; 2: no cap";

    ado::ConnectionPtr conn = ado::Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT COUNT(*) FROM T WHERE N < 0"))->Fields(0).Value().toInt(),
              0);
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT COUNT(*) FROM T"))->Fields(0).Value().toInt(), kFilas);
}

}  // namespace
}  // namespace qz
