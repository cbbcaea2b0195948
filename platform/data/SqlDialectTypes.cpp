// Rewrites that follow the declared types of their operands, read from the
// catalogue of the statement's tables. On the server "+" joins texts; SQLite
// would add them as numbers, so a chain of "+" that joins texts takes "||".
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
        if (IsSymbol(before, ")")) return IsWord(At(t_, PrevSig(t_, OpenOf(p))), "TOP");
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
    int OpenOf(int close) const {
        for (int i = close, depth = 0; i >= 0; --i) {
            if (IsSymbol(t_[i], ")")) ++depth;
            if (IsSymbol(t_[i], "(") && --depth == 0) return i;
        }
        return -1;
    }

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

}  // namespace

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
