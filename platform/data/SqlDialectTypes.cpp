// Rewrites that follow the declared types of their operands, read from the
// catalogue of the statement's tables. On the server "+" joins texts; SQLite
// would add them as numbers, so a chain of "+" that joins texts takes "||".
// And the server compares a text column with a number by converting the
// column to a number, where SQLite compares texts ("0001" is not 1).
#include <QVarLengthArray>
#include <algorithm>

#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

// Words that end or join expressions, so never name an operand.
constexpr std::string_view kKeywords[] = {
    "SELECT", "FROM",   "WHERE",  "AND",     "OR",       "NOT",       "AS",     "ON",     "JOIN",   "INNER",
    "OUTER",  "FULL",   "CROSS",  "GROUP",   "ORDER",    "BY",        "HAVING", "UNION",  "EXCEPT", "ALL",
    "TOP",    "SET",    "VALUES", "INTO",    "IS",       "IN",        "LIKE",   "ESCAPE", "EXISTS", "CASE",
    "WHEN",   "THEN",   "ELSE",   "END",     "ASC",      "DESC",      "WITH",   "LIMIT",  "IF",     "INSERT",
    "UPDATE", "DELETE", "NULL",   "BETWEEN", "DISTINCT", "INTERSECT", "COLLATE"};
// Functions whose result is a text, a number, or of the type of their first argument.
constexpr std::string_view kTextFunctions[] = {"LTRIM",     "RTRIM", "TRIM",  "UPPER",   "LOWER",
                                               "SUBSTRING", "LEFT",  "RIGHT", "REPLACE", "REPLICATE",
                                               "SPACE",     "STR",   "CHAR",  "NCHAR"};
constexpr std::string_view kNumberFunctions[] = {
    "LEN",       "COUNT",    "SUM",      "AVG",  "ABS",   "ROUND", "FLOOR",         "CEILING",
    "CHARINDEX", "DATEDIFF", "DATEPART", "YEAR", "MONTH", "DAY",   "SCOPE_IDENTITY"};
constexpr std::string_view kFirstArgumentFunctions[] = {"ISNULL", "COALESCE", "MAX", "MIN"};
constexpr std::string_view kOperators[] = {"+", "-", "*", "/", "%", "||", "&", "|", "^", "~", "."};

bool IsSymbolOf(const Token& t, std::span<const std::string_view> symbols) {
    return t.kind == TokenKind::Symbol &&
           std::any_of(symbols.begin(), symbols.end(), [&](auto s) { return SameAscii(t.text, s, false); });
}

// Operands joined by "+" or "-" at one depth of parentheses: T-SQL's
// additive level, evaluated left to right.
struct Chain {
    struct Operand {
        int first, end;  // [first, end)
        bool product;    // factors joined by "*", "/" or "%"
    };
    std::vector<Operand> operands;
    std::vector<int> operators;
    int end = -1;
};

class TypedOperands {
public:
    TypedOperands(const Tokens& tokens, const DialectContext& context)
        : t_(tokens), ctx_(context), tables_(CollectTables(tokens)) {}

    // True when an expression may begin at i: what stands before it cannot
    // be the left side of an operator.
    bool StartsChain(int i) const {
        const int p = PrevSig(t_, i);
        const Token& before = At(t_, p);
        if (p < 0) return true;
        if (before.kind == TokenKind::Word) return IsOneOf(before, kKeywords) && !IsWord(before, "END");
        if (IsSymbol(before, ")")) return IsWord(At(t_, PrevSig(t_, OpenParen(t_, p))), "TOP");
        if (before.kind == TokenKind::Symbol) return !IsSymbolOf(before, kOperators);
        return before.kind == TokenKind::Number && IsWord(At(t_, PrevSig(t_, p)), "TOP");
    }

    std::optional<Chain> ChainAt(int first) const {
        Chain chain;
        for (int i = first;;) {
            bool product = false;
            const int end = OperandEnd(i, product);
            if (end < 0) return std::nullopt;
            chain.operands.push_back({i, end, product});
            const int op = NextSig(t_, end - 1);
            if (!IsSymbol(At(t_, op), "+") && !IsSymbol(At(t_, op), "-")) {
                chain.end = end;
                return chain;
            }
            chain.operators.push_back(op);
            i = NextSig(t_, op);
        }
    }

    // A chain with a "-", a number or a date is arithmetic; with a text and
    // neither of those it joins texts.
    ColumnKind KindOf(const Chain& chain) const {
        for (const int op : chain.operators)
            if (IsSymbol(t_[op], "-")) return ColumnKind::Number;
        bool text = false;
        for (const auto& o : chain.operands) {
            const ColumnKind k = OperandKind(o);
            if (k == ColumnKind::Number || k == ColumnKind::Date) return k;
            text = text || k == ColumnKind::Text;
        }
        return text ? ColumnKind::Text : ColumnKind::Unknown;
    }

private:
    static int Past(int close) { return close < 0 ? -1 : close + 1; }

    // Past one literal, column, call, CASE or parenthesised expression, or -1.
    int TermEnd(int i) const {
        const Token& t = At(t_, i);
        if (i < 0) return -1;
        if (IsSymbol(t, "+") || IsSymbol(t, "-") || IsSymbol(t, "~")) return TermEnd(NextSig(t_, i));
        if (t.kind == TokenKind::String || t.kind == TokenKind::Number) return i + 1;
        if (IsSymbol(t, "(")) return Past(MatchParen(t_, i));
        if (IsWord(t, "CASE")) {
            for (int j = i, depth = 0; j < static_cast<int>(t_.size()); ++j) {
                if (IsWord(t_[j], "CASE")) ++depth;
                if (IsWord(t_[j], "END") && --depth == 0) return j + 1;
            }
            return -1;
        }
        if (!IsName(t) || IsOneOf(t, kKeywords)) return -1;
        const int end = NameEnd(t_, i);
        const int open = NextSig(t_, end - 1);
        return IsSymbol(At(t_, open), "(") ? Past(MatchParen(t_, open)) : end;
    }

    // Past a term and the factors and collation that follow it, or -1.
    int OperandEnd(int i, bool& product) const {
        int end = TermEnd(i);
        while (end > 0) {
            const int next = NextSig(t_, end - 1);
            const Token& t = At(t_, next);
            if (IsWord(t, "COLLATE") && IsName(At(t_, NextSig(t_, next)))) {
                end = NextSig(t_, next) + 1;
            } else if (IsSymbol(t, "*") || IsSymbol(t, "/") || IsSymbol(t, "%")) {
                product = true;
                end = TermEnd(NextSig(t_, next));
            } else {
                break;
            }
        }
        return end;
    }

    ColumnKind OperandKind(const Chain::Operand& o) const {
        const Token& t = t_[o.first];
        if (o.product || t.kind == TokenKind::Number || IsSymbol(t, "+") || IsSymbol(t, "-") ||
            IsSymbol(t, "~"))
            return ColumnKind::Number;
        if (t.kind == TokenKind::String) return ColumnKind::Text;
        if (IsSymbol(t, "(")) return KindWithin(o.first, MatchParen(t_, o.first));
        if (t.text.startsWith(QLatin1String("@@"))) return ColumnKind::Number;  // @@IDENTITY, @@ROWCOUNT ...
        if (IsWord(t, "CASE") || t.text.startsWith(u'@')) return ColumnKind::Unknown;
        const int nameEnd = NameEnd(t_, o.first);
        const int open = NextSig(t_, nameEnd - 1);
        if (IsSymbol(At(t_, open), "(") && open < o.end)
            return CallKind(t_[nameEnd - 1], open, MatchParen(t_, open));
        return ctx_.columnKind ? ctx_.columnKind(tables_, LastNamePart(t_, o.first)) : ColumnKind::Unknown;
    }

    // The kind of the one expression between open and close; Unknown for a
    // subquery or anything else.
    ColumnKind KindWithin(int open, int close) const {
        const int first = NextSig(t_, open);
        if (first < 0 || first >= close || IsWord(t_[first], "SELECT")) return ColumnKind::Unknown;
        const auto chain = ChainAt(first);
        return chain && NextSig(t_, chain->end - 1) == close ? KindOf(*chain) : ColumnKind::Unknown;
    }

    ColumnKind CallKind(const Token& name, int open, int close) const {
        if (IsWord(name, "CONVERT")) return KindOfTypeName(At(t_, NextSig(t_, open)).text.toUpper());
        if (IsWord(name, "CAST")) {
            for (int i = open + 1, depth = 0; i < close; ++i) {
                if (IsSymbol(t_[i], "(")) ++depth;
                if (IsSymbol(t_[i], ")")) --depth;
                if (depth == 0 && IsWord(t_[i], "AS"))
                    return KindOfTypeName(At(t_, NextSig(t_, i)).text.toUpper());
            }
            return ColumnKind::Unknown;
        }
        if (IsOneOf(name, kTextFunctions)) return ColumnKind::Text;
        if (IsOneOf(name, kNumberFunctions)) return ColumnKind::Number;
        if (!IsOneOf(name, kFirstArgumentFunctions)) return ColumnKind::Unknown;
        const auto chain = ChainAt(NextSig(t_, open));
        if (!chain) return ColumnKind::Unknown;
        const Token& after = At(t_, NextSig(t_, chain->end - 1));
        return IsSymbol(after, ",") || IsSymbol(after, ")") ? KindOf(*chain) : ColumnKind::Unknown;
    }

    const Tokens& t_;
    const DialectContext& ctx_;
    const QStringList tables_;
};

bool IsInteger(const Token& t) {
    return t.kind == TokenKind::Number &&
           std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Past "[NOT] IN (integers)" at i, or -1.
int IntegerListEnd(const Tokens& t, int i) {
    if (IsWord(At(t, i), "NOT")) i = NextSig(t, i);
    const int open = NextSig(t, i);
    if (!IsWord(At(t, i), "IN") || !IsSymbol(At(t, open), "(")) return -1;
    for (int e = NextSig(t, open);;) {
        if (IsSymbol(At(t, e), "-") || IsSymbol(At(t, e), "+")) e = NextSig(t, e);
        const int next = IsInteger(At(t, e)) ? NextSig(t, e) : -1;
        if (IsSymbol(At(t, next), ")")) return next + 1;
        if (!IsSymbol(At(t, next), ",")) return -1;
        e = NextSig(t, next);
    }
}

// A condition may begin at i: before it stands no operand and no SET.
bool StartsCondition(const Tokens& t, int i) {
    const int p = PrevSig(t, i);
    if (p < 0 || IsSymbol(t[p], "(")) return true;
    return t[p].kind == TokenKind::Word && t[p].text.size() <= 6 &&
           IsOneOf(t[p], {"WHERE", "AND", "OR", "NOT", "ON", "HAVING", "WHEN"});
}

// Nothing after the operand that ends before `end` continues it.
bool EndsOperand(const Tokens& t, int end) {
    const int n = NextSig(t, end - 1);
    const Token& next = At(t, n);
    return n < 0 || next.kind == TokenKind::Word || IsSymbol(next, ")") || IsSymbol(next, ",") ||
           IsSymbol(next, ";");
}

// Start of the possibly qualified name whose last token is at `last`, or -1.
int NameStart(const Tokens& t, int last) {
    if (!IsName(At(t, last))) return -1;
    int first = last;
    while (first >= 2 && IsSymbol(t[first - 1], ".") && IsName(t[first - 2])) first -= 2;
    return first;
}

using Span = std::pair<int, int>;  // tokens [first, end)

// The column compared whole with the integer at n (on either side, or as the
// first of an IN list).
std::optional<Span> ColumnComparedWith(const Tokens& t, int n) {
    const int sign = PrevSig(t, n);
    const int signed_ = IsSymbol(At(t, sign), "-") || IsSymbol(At(t, sign), "+") ? sign : n;
    const int before = PrevSig(t, signed_);
    if (IsComparison(At(t, before))) {
        const int last = PrevSig(t, before);
        const int first = NameStart(t, last);
        if (first < 0 || !StartsCondition(t, first) || !EndsOperand(t, n + 1)) return std::nullopt;
        return Span{first, last + 1};
    }
    int in = PrevSig(t, before);
    if (IsSymbol(At(t, before), "(") && IsWord(At(t, in), "IN")) {
        if (IsWord(At(t, PrevSig(t, in)), "NOT")) in = PrevSig(t, in);
        const int last = PrevSig(t, in);
        const int first = NameStart(t, last);
        if (first < 0 || !StartsCondition(t, first) || IntegerListEnd(t, in) < 0) return std::nullopt;
        return Span{first, last + 1};
    }
    const int op = NextSig(t, n);
    const int column = NextSig(t, op);
    if (!IsComparison(At(t, op)) || !IsName(At(t, column)) || !StartsCondition(t, signed_) ||
        !EndsOperand(t, NameEnd(t, column)))
        return std::nullopt;
    return Span{column, NameEnd(t, column)};
}

// Columns compared whole with a bare integer, or with a list of them, in
// order, in tokens [first, last].
QVarLengthArray<Span, 4> ColumnsComparedWithIntegers(const Tokens& t, int first, int last) {
    QVarLengthArray<Span, 4> columns;
    for (int i = first; i <= last; ++i)
        if (IsInteger(t[i]))
            if (const auto column = ColumnComparedWith(t, i)) columns.push_back(*column);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

bool IsTextColumn(const Tokens& t, Span column, const QStringList& tables, const DialectContext& context) {
    return context.columnKind(tables, LastNamePart(t, column.first)) == ColumnKind::Text;
}

}  // namespace

bool ComparesTextWithInteger(const Tokens& tokens, int first, int last, const DialectContext& context) {
    if (!context.columnKind) return false;
    const auto columns = ColumnsComparedWithIntegers(tokens, first, last);
    if (columns.empty()) return false;
    const QStringList tables = CollectTables(tokens, first, last + 1);
    return std::any_of(columns.begin(), columns.end(),
                       [&](auto c) { return IsTextColumn(tokens, c, tables, context); });
}

// The column becomes the number its trimmed text reads as: an optional sign
// and digits; a blank text is 0, as the server reads it. Any other text gives
// NULL, which equals no number (the server would refuse the statement; CAST
// alone would read it as 0). Decimals, and columns inside expressions, are
// left as SQLite compares them.
void CompareTextsAsNumbers(Tokens& tokens, const DialectContext& context) {
    if (!context.columnKind) return;
    const auto columns = ColumnsComparedWithIntegers(tokens, 0, static_cast<int>(tokens.size()) - 1);
    if (columns.empty()) return;
    const QStringList tables = CollectTables(tokens);
    for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
        if (!IsTextColumn(tokens, *c, tables, context)) continue;
        const QString x = QStringLiteral("trim(%1)").arg(Join(tokens, c->first, c->second));
        Replace(tokens, c->first, c->second,
                QStringLiteral("CASE WHEN %1 = '' THEN 0 WHEN %1 GLOB '*[0-9]' AND substr(%1, 2) NOT GLOB "
                               "'*[^0-9]*' AND %1 GLOB "
                               "'[-+0-9]*' THEN CAST(%1 AS INTEGER) END")
                    .arg(x));
    }
}

void JoinTexts(Tokens& tokens, const DialectContext& context) {
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return IsSymbol(t, "+"); })) return;
    const TypedOperands operands(tokens, context);
    for (int i = FirstSig(tokens); i >= 0; i = NextSig(tokens, i)) {
        if (!operands.StartsChain(i)) continue;
        const auto chain = operands.ChainAt(i);
        if (!chain || chain->operators.empty() || operands.KindOf(*chain) != ColumnKind::Text) continue;
        for (const int op : chain->operators) tokens[op].text = QStringLiteral("||");
    }
}

}  // namespace qz::sql::pass
