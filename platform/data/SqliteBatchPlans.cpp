#include "platform/data/SqliteBatchPlans.h"

#include <algorithm>
#include <utility>

#include "platform/data/SqlTokenizer.h"
#include "platform/data/SqliteBackend.h"

namespace qz::ado {
namespace {

// Plans of whole batches: few, and a batch kept by its skeleton only while it
// is short (a long script is split again and its statements keep their plans).
constexpr qsizetype kKeptBatchPlans = 16;
constexpr qsizetype kLongestKeptBatch = 1 << 17;
constexpr qsizetype kKeptStatementPlans = 256;
constexpr qsizetype kRememberedRefusals = 1024;
constexpr qsizetype kKeptDates = 256;

using sql::BatchLiteral;
using sql::LiteralUse;

// The kind a value is bound as for a literal of this use.
SqliteLiteral::Kind KindFor(LiteralUse use) {
    switch (use) {
        case LiteralUse::Whole:
            return SqliteLiteral::Kind::Integer;
        case LiteralUse::Point:
            return SqliteLiteral::Kind::Real;
        default:
            return SqliteLiteral::Kind::Text;
    }
}

// Appends a text as UTF-8; plain ASCII byte by byte, with no copy made first.
void AppendUtf8(QStringView text, QByteArray& out) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            out.append(text.toUtf8());
            return;
        }
    for (const QChar c : text) out.append(static_cast<char>(c.unicode()));
}

// A whole number as written (digits only, within 64 bits: its kind says so).
std::int64_t WholeOf(QStringView written) {
    std::int64_t value = 0;
    for (const QChar c : written) value = value * 10 + (c.unicode() - u'0');
    return value;
}

}  // namespace

void SqliteBatchPlans::Forget() {
    stamp_.reset();
    batches_.clear();
    statements_.clear();
    refused_.clear();
}

QStringView SqliteBatchPlans::Written(const QString& batch, size_t literal) const {
    const BatchLiteral& l = skeleton_.literals[literal];
    return QStringView(batch).mid(l.from, l.to - l.from);
}

bool SqliteBatchPlans::Run(const QString& batch, TransactionLevels& levels,
                           const sql::DialectContext& context, std::vector<ResultSet>& results,
                           bool programsEnd) {
    const int depth = levels.Open();
    // A batch run again as it was keeps its scan (its literals are where they were).
    const bool rescan = batch.size() > kLongestKeptBatch || batch != scanned_;
    if (rescan) {
        scanned_.clear();
        if (!sql::ScanLiterals(batch, skeleton_)) return false;
        if (batch.size() <= kLongestKeptBatch) scanned_ = batch;
    }
    if (!stamp_) {
        stamp_ = backend_.SchemaStamp();
        if (stamp_->version < 0) {
            stamp_.reset();
            return false;
        }
    }
    const auto kept = batches_.constFind(skeleton_.text);
    if (kept != batches_.cend() && kept->depthBefore == depth && Takes(*kept, batch))
        return Execute(*kept, batch, levels, results, programsEnd);
    const size_t hash = qHash(skeleton_.text);
    if (refused_.contains(hash)) return false;
    std::optional<BatchPlan> plan = Make(batch, depth, context);
    if (!plan) {
        if (refused_.size() >= kRememberedRefusals) refused_.clear();
        refused_.insert(hash);
        return false;
    }
    if (skeleton_.text.size() <= kLongestKeptBatch) {
        if (batches_.size() >= kKeptBatchPlans) batches_.clear();
        batches_.insert(skeleton_.text, *plan);
    }
    return Execute(*plan, batch, levels, results, programsEnd);
}

std::optional<SqliteBatchPlans::BatchPlan> SqliteBatchPlans::Make(const QString& batch, int depth,
                                                                  const sql::DialectContext& context) {
    sql::DialectContext ctx = context;
    int rewritten = depth;  // the depth as the statements are rewritten, ahead of the connection's
    ctx.transactionDepth = &rewritten;
    ctx.byDepthAlone = nullptr;
    BatchPlan plan;
    plan.depthBefore = depth;
    // The plan a statement was found to keep, for the statement at once told made.
    std::shared_ptr<const StatementPlan> taken;
    const sql::KnownTemplate known = [&](const QString& key, size_t first) {
        taken = statements_.value(key);
        return taken && Takes(*taken, batch, first);
    };
    // Each statement's plan is kept as it is made: the next statements alike find it.
    const sql::TemplateMade made = [&](const sql::StatementTemplate& t) {
        Step step;
        step.depth = t.depth;
        step.firstLiteral = t.firstLiteral;
        if (t.byDepth) {
            step.texts = t.texts;
            for (size_t i = 0; i < t.literalCount; ++i)
                step.exact.push_back(Written(batch, t.firstLiteral + i).toString());
        } else if (t.known) {
            step.plan = taken;
        } else {
            step.plan = MakeStatement(t, batch);
            if (!step.plan) return false;
            if (statements_.size() >= kKeptStatementPlans) statements_.clear();
            statements_.insert(t.key, step.plan);
        }
        plan.steps.push_back(std::move(step));
        return true;
    };
    if (!sql::TemplateForSqlite(batch, skeleton_, ctx, known, made)) return std::nullopt;
    return plan;
}

// The statement's template written out with this batch's literals, shaped as
// the back end shapes it: each value it takes out must be one of the
// literals, as a whole, or a value of the rewrite's own.
std::shared_ptr<const SqliteBatchPlans::StatementPlan> SqliteBatchPlans::MakeStatement(
    const sql::StatementTemplate& t, const QString& batch) {
    QByteArray text;
    std::vector<std::pair<qsizetype, qsizetype>> at;
    for (size_t i = 0; i < t.literalCount; ++i) {
        AppendUtf8(t.pieces[static_cast<qsizetype>(i)], text);
        const QStringView written = Written(batch, t.firstLiteral + i);
        const qsizetype from = text.size();
        if (t.uses[i] == LiteralUse::TextDate)
            AppendUtf8(sql::QuoteString(sql::ValueForSqlite(t.uses[i], written)), text);
        else
            AppendUtf8(written, text);
        at.emplace_back(from, text.size());
    }
    AppendUtf8(t.pieces.back(), text);
    std::vector<SqliteStatementShape> shapes;
    if (!ShapeSqliteStatements(text, shapes) || shapes.size() != 1) return nullptr;
    auto plan = std::make_shared<StatementPlan>();
    plan->uses.assign(t.literalCount, LiteralUse::Exact);
    plan->exact.resize(t.literalCount);
    for (const SqliteLiteral& value : shapes.front().literals) {
        Bound b;
        for (size_t i = 0; i < at.size() && b.literal < 0; ++i) {
            if (value.from == at[i].first && value.to == at[i].second) {
                if (t.uses[i] == LiteralUse::Exact || value.kind != KindFor(t.uses[i])) return nullptr;
                b.literal = static_cast<int>(i);
                b.use = t.uses[i];
                b.kind = value.kind;
                plan->uses[i] = t.uses[i];
            } else if (value.from < at[i].second && at[i].first < value.to) {
                return nullptr;  // taken out across a literal's bounds
            }
        }
        if (b.literal < 0) {
            b.kind = value.kind;
            b.constant = value;
        }
        plan->bound.push_back(std::move(b));
    }
    for (size_t i = 0; i < t.literalCount; ++i)
        if (plan->uses[i] == LiteralUse::Exact)
            plan->exact[i] = Written(batch, t.firstLiteral + i).toString();
    plan->sql = shapes.front().text;
    if (!backend_.KeepPrepared(plan->sql, plan->bound.size(), plan->slot)) return nullptr;
    return plan;
}

bool SqliteBatchPlans::Takes(const StatementPlan& plan, const QString& batch, size_t first) const {
    if (first + plan.uses.size() > skeleton_.literals.size()) return false;
    for (size_t i = 0; i < plan.uses.size(); ++i) {
        const QStringView written = Written(batch, first + i);
        if (plan.uses[i] == LiteralUse::Exact
                ? written != plan.exact[i]
                : !sql::KeepsTemplate(plan.uses[i], skeleton_.literals[first + i].kind, written))
            return false;
    }
    return true;
}

bool SqliteBatchPlans::Takes(const BatchPlan& plan, const QString& batch) const {
    for (const Step& step : plan.steps) {
        if (step.plan && !Takes(*step.plan, batch, step.firstLiteral)) return false;
        for (size_t i = 0; i < step.exact.size(); ++i)
            if (Written(batch, step.firstLiteral + i) != step.exact[i]) return false;
    }
    return true;
}

bool SqliteBatchPlans::Execute(const BatchPlan& plan, const QString& batch, TransactionLevels& levels,
                               std::vector<ResultSet>& results, bool programsEnd) {
    bool checked = false;  // the schema, as the first statement that runs runs
    for (const Step& step : plan.steps) {
        const bool rollsBack = std::any_of(step.texts.cbegin(), step.texts.cend(), sql::RollsBackEveryLevel);
        if (!programsEnd && levels.WouldEndProgramLevel(step.depth, rollsBack))
            throw ProgramLevelEndRefusal();
        const auto run = [&] {
            if (step.plan)
                RunStatement(*step.plan, batch, step.firstLiteral, results);
            else
                for (const QString& text : step.texts) backend_.RunSummed(text, results);
        };
        if (checked || (!step.plan && step.texts.isEmpty())) {
            run();
        } else {
            checked = true;
            if (!backend_.RunIfSchemaIs(*stamp_, run)) {
                // Made for another schema: every plan goes, and the batch takes the dialect's way.
                Forget();
                return false;
            }
        }
        levels.StatementLeaves(step.depth, rollsBack);
    }
    return true;
}

void SqliteBatchPlans::RunStatement(const StatementPlan& plan, const QString& batch, size_t first,
                                    std::vector<ResultSet>& results) {
    // Texts and reals are written into one buffer first, its room taken
    // beforehand so that it never moves; the values then lend its bytes.
    qsizetype room = 0;
    for (const Bound& b : plan.bound)
        if (b.literal >= 0) room += 3 * Written(batch, first + static_cast<size_t>(b.literal)).size() + 32;
    bytes_.resize(0);  // its room stays
    bytes_.reserve(room);
    values_.resize(plan.bound.size());
    for (size_t k = 0; k < plan.bound.size(); ++k) {
        const Bound& b = plan.bound[k];
        SqliteLiteral& v = values_[k];
        if (b.literal < 0) {
            v = b.constant;
            continue;
        }
        const QStringView written = Written(batch, first + static_cast<size_t>(b.literal));
        v.kind = b.kind;
        if (b.kind == SqliteLiteral::Kind::Integer) {
            v.integer = WholeOf(written);
            continue;
        }
        const qsizetype from = bytes_.size();
        if (b.kind == SqliteLiteral::Kind::Real) {
            AppendUtf8(written, bytes_);
        } else if (b.use == LiteralUse::TextDate) {
            auto date = dates_.constFind(written.toString());
            if (date == dates_.cend()) {
                if (dates_.size() >= kKeptDates) dates_.clear();
                date = dates_.insert(written.toString(), sql::ValueForSqlite(b.use, written));
            }
            AppendUtf8(*date, bytes_);
        } else if (!written.mid(1, written.size() - 2).contains(u'\'')) {
            AppendUtf8(written.mid(1, written.size() - 2), bytes_);
        } else {
            AppendUtf8(sql::TextLiteralValue(written), bytes_);
        }
        v.value = QByteArray::fromRawData(bytes_.constData() + from, bytes_.size() - from);
    }
    backend_.RunPlanned(plan.sql, values_, plan.slot, results);
}

}  // namespace qz::ado
