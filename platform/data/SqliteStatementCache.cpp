/*
 * Keeps prepared statements by their text in a bounded hash, and four other bounded tables: hashes
 * of texts seen once, shaped batches, real literals and rewritten batches. Each table, once full,
 * is emptied whole rather than trimmed. A generation counter moves whenever a kept statement is
 * finalized, so slots handed out by SlotOf go stale together and Find falls back to the look-up by
 * text.
 */
#include "platform/data/SqliteStatementCache.h"

#include <sqlite3.h>

#include <utility>

namespace qz::ado {
namespace {

// When this many are kept, Keep finalizes all of them through Forget before keeping the next.
constexpr qsizetype kKeptStatements = 64;
// Texts run once and not kept, remembered to be kept if they come back.
constexpr qsizetype kRememberedTexts = 4096;
// Batches kept shaped, and rewritten: few, and each may be long.
constexpr qsizetype kKeptBatches = 16;
// Real literals read: amounts and quantities, a few thousand at most on a document.
constexpr qsizetype kKeptReals = 4096;

}  // namespace

sqlite3_stmt* SqliteStatementCache::Find(const QByteArray& text, const SqliteStatementSlot* slot) const {
    // A slot taken at generation 3 is ignored once a Drop or Forget moves it to 4, even if its own
    // statement is still kept.
    if (slot && slot->generation == generation_) return slot->stmt;
    return statements_.value(text);
}

bool SqliteStatementCache::SeenBefore(size_t hash) {
    // A text asked about a second time leaves the set, so a third ask counts as a first one again.
    // Two texts of equal hash count as one.
    if (seenOnce_.remove(hash)) return true;
    // At 4096 hashes the whole set is emptied, not its oldest.
    if (seenOnce_.size() >= kRememberedTexts) seenOnce_.clear();
    seenOnce_.insert(hash);
    return false;
}

void SqliteStatementCache::Keep(const QByteArray& text, sqlite3_stmt* stmt) {
    if (statements_.size() >= kKeptStatements) Forget();
    statements_.insert(text, stmt);
}

void SqliteStatementCache::Drop(const QByteArray& text, sqlite3_stmt* stmt) {
    statements_.remove(text);
    // Every slot handed out before goes stale, not only those of this statement.
    ++generation_;
    sqlite3_finalize(stmt);
}

void SqliteStatementCache::Forget() {
    ++generation_;
    for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
    statements_.clear();
}

std::shared_ptr<const SqliteShapedBatch> SqliteStatementCache::KeepShaped(
    const QByteArray& text, std::vector<SqliteStatementShape> shapes) {
    // Emptied whole; batches callers still hold stay alive through their shared pointers.
    if (shaped_.size() >= kKeptBatches) shaped_.clear();
    const size_t n = shapes.size();
    auto kept = std::make_shared<const SqliteShapedBatch>(
        SqliteShapedBatch{text, std::move(shapes), std::vector<SqliteStatementSlot>(n)});
    shaped_.insert(text, kept);
    return kept;
}

std::optional<double> SqliteStatementCache::Real(const QByteArray& written) const {
    const auto known = reals_.constFind(written);
    if (known == reals_.cend()) return std::nullopt;
    return known.value();
}

void SqliteStatementCache::KeepReal(const QByteArray& written, double value) {
    if (reals_.size() >= kKeptReals) reals_.clear();
    // A copy of its own: the text may only lend its bytes.
    reals_.insert(QByteArray(written.constData(), written.size()), value);
}

std::shared_ptr<const SqliteRewrite> SqliteStatementCache::Rewrite(const QString& batch, int depth,
                                                                   SqliteSchemaStamp& madeFor) const {
    const auto kept = rewrites_.constFind(batch);
    // One rewrite is kept per text; a later keep at another depth replaces it.
    if (kept == rewrites_.cend() || kept->depth != depth) return nullptr;
    madeFor = kept->stamp;
    return kept->rewrite;
}

void SqliteStatementCache::KeepRewrite(const QString& batch, int depth, const SqliteSchemaStamp& before,
                                       SqliteRewrite rewrite) {
    // The default stamp of -1 means no schema version was read, so the rewrite is not kept.
    if (before.version < 0) return;
    if (rewrites_.size() >= kKeptBatches) rewrites_.clear();
    rewrites_.insert(batch, {depth, before, std::make_shared<const SqliteRewrite>(std::move(rewrite))});
}

}  // namespace qz::ado
