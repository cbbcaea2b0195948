// A SQLite file is written ahead with every commit synced, whichever back end
// opens it, and a writer's open transaction does not shut readers out.
#include <gtest/gtest.h>

#include <functional>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/VbError.h"

using namespace qz;
using namespace qz::ado;

namespace {

QVariant Pragma(Connection& conn, const char* name) {
    return conn.Execute(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)))->Fields(0).Value();
}

TEST(SqliteJournal, AFileIsWrittenAheadWithEveryCommitSynced) {
    const std::pair<const char*, std::function<ConnectionPtr(const QString&)>> openings[] = {
        {"embedded", [](const QString& f) { return Connection::OpenSqlite(f); }},
        {"odbc", [](const QString& f) { return Connection::OpenOdbc(SqliteOdbcConnectionString(f)); }},
    };
    for (const auto& [name, open] : openings) {
        test::TempFolder folder;
        const auto conn = open(folder.File(QStringLiteral("J.db")));
        EXPECT_EQ(Pragma(*conn, "journal_mode").toString().toStdString(), "wal") << name;
        EXPECT_EQ(Pragma(*conn, "synchronous").toInt(), 2) << name;  // FULL
    }
}

// A write transaction larger than the default page cache: under a rollback
// journal such a writer would lock every reader out until its commit.
TEST(SqliteJournal, ASecondConnectionReadsWhileTheFirstHoldsAWriteTransaction) {
    test::TempFolder folder;
    const QString file = folder.File(QStringLiteral("J.db"));
    const auto writer = Connection::OpenSqlite(file);
    writer->Execute(QStringLiteral("CREATE TABLE T (N INT, B BLOB)"));
    writer->Execute(QStringLiteral("INSERT INTO T VALUES (1, NULL)"));
    writer->BeginTrans();
    writer->Execute(QStringLiteral("INSERT INTO T VALUES (2, randomblob(8000000))"));

    const auto reader = Connection::OpenSqlite(file);
    reader->SetCommandTimeout(1);  // a locked-out reader fails instead of waiting half a minute
    try {
        EXPECT_EQ(reader->Execute(QStringLiteral("SELECT COUNT(*) FROM T"))->Fields(0).Value().toInt(), 1);
    } catch (const VbError& e) {
        ADD_FAILURE() << "reader locked out: " << e.Description.toStdString();
    }
    writer->CommitTrans();
    EXPECT_EQ(reader->Execute(QStringLiteral("SELECT COUNT(*) FROM T"))->Fields(0).Value().toInt(), 2);
}

}  // namespace
