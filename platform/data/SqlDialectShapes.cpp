// The templates of SqlDialectShapes.h. A statement's template is made from
// the statement itself (plain) or from its rewrite (plain but for dates,
// table hints and dbo prefixes), laid against it: the rewrite's literals are
// the statement's, in order, each as written or, a day-first date, as ISO,
// and the pieces between them are the template's. What these rewrites read
// of a literal is only its kind (a text, a whole number, a number with a
// point) and whether a text is a day-first date, so a literal of the same
// kind that is read alike keeps the template.
#include "platform/data/SqlDialectShapes.h"

#include <algorithm>

#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"

namespace qz::sql {
namespace {

using pass::StatementSpan;

// A text DayFirstToIso may read: after blanks, one or two digits and a "/",
// "-" or "." (every text it reads passes; some that pass it does not read).
bool LooksDayFirst(QStringView inside) {
    qsizetype i = 0;
    while (i < inside.size() && (inside[i].isSpace() || inside[i].unicode() <= 0x20)) ++i;
    const qsizetype digits = i;
    while (i < inside.size() && i - digits < 3 && inside[i] >= u'0' && inside[i] <= u'9') ++i;
    return i > digits && i - digits <= 2 && i < inside.size() &&
           (inside[i] == u'/' || inside[i] == u'-' || inside[i] == u'.');
}

// The ISO date a text literal becomes where a date column meets it.
std::optional<QString> IsoOf(QStringView written) {
    if (!LooksDayFirst(written.mid(1, written.size() - 2))) return std::nullopt;
    return pass::DayFirstToIso(TextLiteralValue(written));
}

bool IsLiteralToken(const Token& t) {
    if (t.kind == TokenKind::String) return t.text.front() == u'\'';
    return t.kind == TokenKind::Number && !pass::IsBinaryLiteral(t);
}

// One statement's place among the batch's text and literals.
struct Place {
    qsizetype from = 0;
    qsizetype to = 0;
    size_t first = 0;
    size_t last = 0;
};

class Templates {
public:
    Templates(const QString& batch, const BatchSkeleton& skeleton, DialectContext& context,
              const KnownTemplate& known, const TemplateMade& made)
        : batch_(batch), literals_(skeleton.literals), ctx_(context), known_(known), made_(made) {}

    std::optional<int> Run() {
        pass::ForEachStatement(batch_, [this](const Tokens& tokens, StatementSpan span) {
            if (ok_) ok_ = Statement(tokens, span);
        });
        // A literal the statements did not take (a GO line's count) leaves the batch to the dialect.
        if (!ok_ || next_ != literals_.size()) return std::nullopt;
        return *ctx_.transactionDepth;
    }

private:
    // The statement's literals, found as the tokenizer's own: any other reading leaves the batch.
    bool Locate(const Tokens& tokens, StatementSpan span, Place& place) {
        place.from = OffsetIn(batch_, tokens[span.first]);
        place.to = OffsetIn(batch_, tokens[span.last]) + tokens[span.last].text.size();
        place.first = next_;
        for (int i = span.first; i <= span.last; ++i) {
            if (!IsLiteralToken(tokens[i])) continue;
            const qsizetype at = OffsetIn(batch_, tokens[i]);
            if (next_ >= literals_.size() || literals_[next_].from != at ||
                literals_[next_].to != at + tokens[i].text.size())
                return false;
            ++next_;
        }
        place.last = next_;
        return place.first == place.last || literals_[place.first].from >= place.from;
    }

    bool Statement(const Tokens& tokens, StatementSpan span) {
        // A rollback may undo a schema change of its transaction: what follows
        // it is rewritten once it has run, for the schema it leaves.
        if (rolledBack_) return false;
        Place place;
        if (!Locate(tokens, span, place)) return false;
        StatementTemplate t;
        t.firstLiteral = place.first;
        t.literalCount = place.last - place.first;
        t.depth = *ctx_.transactionDepth;
        const QStringView statement = QStringView(batch_).mid(place.from, place.to - place.from);
        // A statement alike but for its literals had a template: it is plain, or plain but for dates.
        t.key = SkeletonOf(batch_, place.from, place.to, literals_, place.first, place.last);
        t.known = known_ && known_(t.key, place.first);
        const bool plain = !t.known && pass::IsPlainStatement(tokens, span, ctx_);
        if (t.known || plain || pass::IsPlainButInPlaces(tokens, span, ctx_)) {
            if (!t.known) {
                const QStringList rewritten = plain ? QStringList{statement.toString()}
                                                    : RewriteStatementForSqlite(statement.toString(), ctx_);
                if (rewritten.size() != 1 || !Lay(statement, place, rewritten.front(), t)) return false;
            }
            return made_(t);
        }
        bool byDepth = true;
        bool* const before = std::exchange(ctx_.byDepthAlone, &byDepth);
        t.texts = RewriteStatementForSqlite(statement.toString(), ctx_);
        ctx_.byDepthAlone = before;
        if (!byDepth) return false;
        rolledBack_ = rolledBack_ || std::any_of(t.texts.cbegin(), t.texts.cend(), [](const QString& text) {
                          return text.startsWith(QLatin1String("ROLLBACK"));
                      });
        t.byDepth = true;
        t.depth = *ctx_.transactionDepth;
        t.uses.assign(t.literalCount, LiteralUse::Exact);
        return made_(t);
    }

    // Lays the rewrite against the statement: its literals are the
    // statement's, in order, each as written or as its ISO date.
    bool Lay(QStringView statement, const Place& place, const QString& rewrite, StatementTemplate& t) const {
        qsizetype copied = 0;  // in the rewrite
        qsizetype at = 0;
        size_t i = place.first;
        for (const Token& token : Tokenize(rewrite)) {
            const qsizetype from = at;
            at += token.text.size();
            if (!IsLiteralToken(token)) continue;
            if (i == place.last) return false;
            const BatchLiteral& l = literals_[i++];
            const QStringView written = statement.mid(l.from - place.from, l.to - l.from);
            const std::optional<QString> iso =
                l.kind == BatchLiteral::Kind::Text ? IsoOf(written) : std::nullopt;
            if (token.text == written)
                t.uses.push_back(Use(l.kind, iso.has_value()));
            else if (iso && token.text == QuoteString(*iso))
                t.uses.push_back(LiteralUse::TextDate);
            else
                return false;
            t.pieces << rewrite.mid(copied, from - copied);
            copied = at;
        }
        if (i != place.last) return false;
        t.pieces << rewrite.mid(copied);
        return true;
    }

    // A literal written as it is: a text that is a day-first date and stayed
    // as written meets no date column.
    static LiteralUse Use(BatchLiteral::Kind kind, bool dayFirst) {
        switch (kind) {
            case BatchLiteral::Kind::Text:
                return dayFirst ? LiteralUse::TextNoDate : LiteralUse::Text;
            case BatchLiteral::Kind::Whole:
                return LiteralUse::Whole;
            case BatchLiteral::Kind::Point:
                return LiteralUse::Point;
            default:
                return LiteralUse::Exact;
        }
    }

    const QString& batch_;
    const std::vector<BatchLiteral>& literals_;
    DialectContext& ctx_;
    const KnownTemplate& known_;
    const TemplateMade& made_;
    size_t next_ = 0;
    bool ok_ = true;
    bool rolledBack_ = false;
};

}  // namespace

std::optional<int> TemplateForSqlite(const QString& batch, const BatchSkeleton& skeleton,
                                     DialectContext& context, const KnownTemplate& known,
                                     const TemplateMade& made) {
    int scratch = 0;
    if (!context.transactionDepth) context.transactionDepth = &scratch;
    std::optional<int> out = Templates(batch, skeleton, context, known, made).Run();
    if (context.transactionDepth == &scratch) context.transactionDepth = nullptr;
    return out;
}

bool KeepsTemplate(LiteralUse use, BatchLiteral::Kind kind, QStringView written) {
    switch (use) {
        case LiteralUse::Text: {
            if (kind != BatchLiteral::Kind::Text) return false;
            // A day-first date that would be rewritten where the template does not know.
            const std::optional<QString> iso = IsoOf(written);
            return !iso || *iso == TextLiteralValue(written);
        }
        case LiteralUse::TextNoDate:
        case LiteralUse::TextDate:
            return kind == BatchLiteral::Kind::Text;
        case LiteralUse::Whole:
            return kind == BatchLiteral::Kind::Whole;
        case LiteralUse::Point:
            return kind == BatchLiteral::Kind::Point;
        case LiteralUse::Exact:
            return true;
    }
    return false;
}

QString ValueForSqlite(LiteralUse use, QStringView written) {
    if (use == LiteralUse::TextDate)
        if (const std::optional<QString> iso = IsoOf(written)) return *iso;
    return TextLiteralValue(written);
}

}  // namespace qz::sql
