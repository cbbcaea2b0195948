// Whether a copy made before an upgrade still holds the file, asked holding
// the file's write lock as the start asks it: a copy of the file as it is
// (saves still in its log, or folded into the file since by a checkpoint)
// holds it; one the file moved away from since (a save, in the log or in the
// file), or one changed or lengthened by hand, does not. The process keeps
// its lock on the file through every ask.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/CerrojosPropios.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"

using namespace qz;
using namespace qz::ado;

namespace {

struct Caso {
    const char* nombre;
    bool sigue;  // the copy still holds the file
    // What happens between the copy and the ask, on the file or on the copy.
    std::function<void(Connection& conn, const QString& copia)> entretanto;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

void TocaLaCopia(const QString& copia, qint64 donde, const QByteArray& bytes) {
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(donde < 0 ? f.size() : donde));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class CopiaQueSigueSiendo : public ::testing::TestWithParam<Caso> {};

TEST_P(CopiaQueSigueSiendo, SeSabeSinSoltarElArchivo) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, X BLOB)"));
    for (int n = 1; n <= 40; ++n)
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
    conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The last saves stay in the log.
    for (int n = 41; n <= 50; ++n)
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(3000))").arg(n));
    const QString copia =
        conn->CopySqliteFileTo(carpeta.File(QStringLiteral("DEMO.db.copia-sin-terminar")),
                               [&](int n) { return carpeta.File(QStringLiteral("C%1.db").arg(n)); });
    GetParam().entretanto(*conn, copia);
    if (::testing::Test::HasFatalFailure()) return;
    // The write lock, as the start holds it.
    conn->BeginTrans();
    conn->Execute(QStringLiteral("UPDATE T SET N = N WHERE N = 0"));
    EXPECT_EQ(conn->SqliteCopyHolds(copia), GetParam().sigue);
    EXPECT_EQ(conn->SqliteCopyHolds(copia), GetParam().sigue) << "asked again";
    conn->RollbackTrans();
    EXPECT_GT(test::CerrojosPropios(archivo), 0) << "the ask let go of the file's lock";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaQueSigueSiendo,
    ::testing::Values(
        Caso{"ComoEsta", true, [](Connection&, const QString&) {}},
        Caso{"TrasUnCheckpoint", true,
             [](Connection& conn, const QString&) {
                 conn.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
             }},
        Caso{"UnaGrabacionEnElLog", false,
             [](Connection& conn, const QString&) {
                 conn.Execute(QStringLiteral("UPDATE T SET X = x'01' WHERE N = 20"));
             }},
        Caso{"UnaGrabacionEnElArchivo", false,
             [](Connection& conn, const QString&) {
                 conn.Execute(QStringLiteral("UPDATE T SET X = randomblob(3000) WHERE N = 20"));
                 conn.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
             }},
        Caso{"UnaPaginaDeLaCopiaCambiada", false,
             [](Connection&, const QString& copia) { TocaLaCopia(copia, 20 * 4096 + 2000, "x"); }},
        Caso{"LaCopiaMasLarga", false,
             [](Connection&, const QString& copia) { TocaLaCopia(copia, -1, QByteArray(4096, '\0')); }}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
