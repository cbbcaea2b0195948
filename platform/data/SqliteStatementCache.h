#pragma once
// What a SQLite connection keeps of the statements it ran: the prepared
// statement of a text that comes back (kept from its second run on, so that
// one that never comes back, an INSERT of its own values, takes no place),
// the batches kept shaped, and the batches kept as the dialect rewrote them.
// Nothing here runs a statement; the back end does, and says when a kept
// statement must go.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/SqliteLiterals.h"

struct sqlite3_stmt;

namespace qz::ado {

// What the schema looked like: the engine's version number and this
// connection's own changes and rollbacks (the temporary schema has no number
// of its own here, and a rollback frees a number for another change).
struct SqliteSchemaStamp {
    long long version = -1;
    long long own = 0;
    bool operator==(const SqliteSchemaStamp&) const = default;
};

// A batch's statements as the dialect rewrote them, each with the transaction
// depth it left before the statement ran, and the depth after the last.
struct SqliteRewrite {
    std::vector<std::pair<QString, int>> runs;
    int depthAfter = 0;
};

// A kept statement found again without a look-up by its text, valid while the
// kept statements are those it was found among.
struct SqliteStatementSlot {
    sqlite3_stmt* stmt = nullptr;
    std::uint64_t generation = 0;
};

// A text of several statements with their literals taken out, kept by the
// text (the shapes point into the text kept beside them).
struct SqliteShapedBatch {
    QByteArray text;
    std::vector<SqliteStatementShape> shapes;
    // Each shape's kept statement, so that a batch run again looks none up by its text.
    mutable std::vector<SqliteStatementSlot> kept;
};

class SqliteStatementCache {
public:
    SqliteStatementCache() = default;
    ~SqliteStatementCache() { Forget(); }
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    // The kept statement of a text, through `slot` when it is still valid; null when none is kept.
    sqlite3_stmt* Find(const QByteArray& text, const SqliteStatementSlot* slot = nullptr) const;
    // A slot that finds `stmt` again while it stays kept.
    SqliteStatementSlot SlotOf(sqlite3_stmt* stmt) const { return {stmt, generation_}; }
    // True from the second time a text is asked about (it is worth keeping then).
    bool SeenBefore(const QByteArray& text) { return SeenBefore(qHash(text)); }
    bool SeenBefore(size_t hash);
    // Keeps a prepared statement for its text; a full cache starts again
    // (the texts a program repeats come back at once).
    void Keep(const QByteArray& text, sqlite3_stmt* stmt);
    // A kept statement the engine refused: it goes, to be prepared anew.
    void Drop(const QByteArray& text, sqlite3_stmt* stmt);
    // Every kept statement goes (a schema change, the connection closed).
    void Forget();

    // Shaped batches, by their text.
    std::shared_ptr<const SqliteShapedBatch> Shaped(const QByteArray& text) const {
        return shaped_.value(text);
    }
    std::shared_ptr<const SqliteShapedBatch> KeepShaped(const QByteArray& text,
                                                        std::vector<SqliteStatementShape> shapes);

    // The engine's reading of real literals, by how they are written.
    std::optional<double> Real(const QByteArray& written) const;
    void KeepReal(const QByteArray& written, double value);

    // Rewritten batches, by their text and starting depth, with the schema they were made for.
    std::shared_ptr<const SqliteRewrite> Rewrite(const QString& batch, int depth,
                                                 SqliteSchemaStamp& madeFor) const;
    void KeepRewrite(const QString& batch, int depth, const SqliteSchemaStamp& before, SqliteRewrite rewrite);

private:
    QHash<QByteArray, sqlite3_stmt*> statements_;
    // Moves whenever a kept statement goes (1 on: a slot of 0 was never filled).
    std::uint64_t generation_ = 1;
    // Texts run once and not kept, remembered (by their hash) to be kept if they come back.
    QSet<size_t> seenOnce_;
    QHash<QByteArray, std::shared_ptr<const SqliteShapedBatch>> shaped_;
    struct KeptRewrite {
        int depth = 0;
        SqliteSchemaStamp stamp;
        std::shared_ptr<const SqliteRewrite> rewrite;
    };
    QHash<QString, KeptRewrite> rewrites_;
    QHash<QByteArray, double> reals_;
};

}  // namespace qz::ado
