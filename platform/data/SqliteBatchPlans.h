#pragma once
// Batches run by plan on the embedded engine: a batch alike but for its
// literals to one run before (SqlLiteralScan.h) is neither rewritten, split
// nor prepared again; each statement's kept prepared statement is bound with
// the batch's own literals, as far as each literal keeps its statement's
// template (SqlDialectShapes.h). Plans are kept per connection while the
// schema stays as it was (checked as a plan's first statement runs): for a
// batch, and for each statement (met again in another batch, it keeps its
// plan, and only the batch is split again).
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/DbBackend.h"
#include "platform/data/SqlDialectShapes.h"
#include "platform/data/SqlLiteralScan.h"
#include "platform/data/SqliteLiterals.h"
#include "platform/data/SqliteStatementCache.h"
#include "platform/data/TransactionLevels.h"

namespace qz::ado {

class SqliteBackend;

class SqliteBatchPlans {
public:
    explicit SqliteBatchPlans(SqliteBackend& backend) : backend_(backend) {}
    SqliteBatchPlans(const SqliteBatchPlans&) = delete;
    SqliteBatchPlans& operator=(const SqliteBatchPlans&) = delete;

    // Runs `batch` by its plan (made now when the batch can have one), its
    // results added to `results`; after each statement the engine took, the
    // `levels` are those the dialect counts it leaves. False, with nothing
    // run, when the batch takes the dialect's own way. `context` reads the
    // columns, for a plan to be made. A statement that would end a level the
    // program began is refused as it comes (ProgramLevelEndRefusal), unless
    // the batch is the program's own end of it (`programsEnd`).
    bool Run(const QString& batch, TransactionLevels& levels, const sql::DialectContext& context,
             std::vector<ResultSet>& results, bool programsEnd = false);
    // Every plan goes.
    void Forget();

private:
    // A value bound to a statement: the statement's literal `literal` under
    // its use, or (literal -1) a value of the rewrite's own.
    struct Bound {
        int literal = -1;
        sql::LiteralUse use = sql::LiteralUse::Exact;
        SqliteLiteral::Kind kind = SqliteLiteral::Kind::Integer;
        SqliteLiteral constant;
    };
    struct StatementPlan {
        QByteArray sql;  // for the engine, a "?" for each value bound
        std::vector<Bound> bound;
        std::vector<sql::LiteralUse> uses;  // of each literal; Exact where none is bound
        std::vector<QString> exact;         // the literal as written, where only it keeps the plan
        mutable SqliteStatementSlot slot;
    };
    struct Step {
        std::shared_ptr<const StatementPlan> plan;  // or, rewritten by the depth alone:
        QStringList texts;
        std::vector<QString> exact;  // its literals as written
        int depth = 0;               // the levels it leaves
        size_t firstLiteral = 0;
    };
    struct BatchPlan {
        std::vector<Step> steps;
        int depthBefore = 0;
    };

    std::optional<BatchPlan> Make(const QString& batch, int depth, const sql::DialectContext& context);
    std::shared_ptr<const StatementPlan> MakeStatement(const sql::StatementTemplate& t, const QString& batch);
    bool Takes(const StatementPlan& plan, const QString& batch, size_t first) const;
    bool Takes(const BatchPlan& plan, const QString& batch) const;
    bool Execute(const BatchPlan& plan, const QString& batch, TransactionLevels& levels,
                 std::vector<ResultSet>& results, bool programsEnd);
    void RunStatement(const StatementPlan& plan, const QString& batch, size_t first,
                      std::vector<ResultSet>& results);
    QStringView Written(const QString& batch, size_t literal) const;

    SqliteBackend& backend_;
    std::optional<SqliteSchemaStamp> stamp_;                           // the schema every plan was made for
    QHash<QString, BatchPlan> batches_;                                // by the batch's skeleton
    QHash<QString, std::shared_ptr<const StatementPlan>> statements_;  // by the statement's skeleton
    QSet<size_t> refused_;           // skeletons (by their hash) that take the dialect's way
    QHash<QString, QString> dates_;  // text literals and the values their dates become
    // What one batch is run with: kept to spare allocating them anew.
    sql::BatchSkeleton skeleton_;
    QString scanned_;  // the batch `skeleton_` is the scan of, while it is short
    std::vector<SqliteLiteral> values_;
    QByteArray bytes_;
};

}  // namespace qz::ado
