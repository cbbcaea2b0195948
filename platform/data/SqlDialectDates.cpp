// Dates. The program writes dates into its SQL as day-first texts, which the
// server reads by its date format; SQLite keeps dates as ISO texts
// ("yyyy-mm-dd hh:mm:ss", the form the back end stores) and compares them as
// texts. So a day-first literal becomes ISO where it meets a date: a column
// declared as one, getdate(), or a subquery that reads one (a validation
// rule's "(SELECT column FROM Inserted)"); a text column keeps the text as
// written. And getdate() alone as a result column reads through qz_fecha,
// whose one column is declared a date, so the column comes back a date as
// the server's does instead of a text of no declared type.
#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cstring>

#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

std::optional<QString> Compose(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

// Two-digit years: 00-49 are this century, 50-99 the last.
int FullYear(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() > 2) return y;
    return y < 50 ? 2000 + y : 1900 + y;
}

// d/m/y (dayFirst) or m/d/y, with "/", "-" or "." and an optional time.
std::optional<QString> FromSlashed(const QString& value, bool dayFirst) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(value);
    if (!m.hasMatch()) return std::nullopt;
    const int a = m.captured(1).toInt(), b = m.captured(3).toInt();
    return Compose(FullYear(m.captured(4)), dayFirst ? b : a, dayFirst ? a : b, m.captured(5).toInt(),
                   m.captured(6).toInt(), m.captured(7).toInt());
}

std::optional<QString> FromIso(const QString& value) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)"));
    const auto m = re.match(value);
    if (!m.hasMatch()) return std::nullopt;
    return Compose(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                   m.captured(5).toInt(), m.captured(6).toInt());
}

std::optional<QString> FromCompact(const QString& value) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{4}|\d{2})(\d{2})(\d{2})\s*$)"));
    const auto m = re.match(value);
    if (!m.hasMatch()) return std::nullopt;
    return Compose(FullYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt());
}

// Date patterns of the CONVERT styles: Y year, y two-digit year, m month,
// d day, H hour, M minute, S second, f milliseconds; anything else is literal.
const char* StylePattern(int style) {
    switch (style) {
        case 1:
            return "m/d/y";
        case 101:
            return "m/d/Y";
        case 3:
            return "d/m/y";
        case 103:
            return "d/m/Y";
        case 4:
            return "d.m.y";
        case 104:
            return "d.m.Y";
        case 5:
            return "d-m-y";
        case 105:
            return "d-m-Y";
        case 8:
        case 108:
            return "H:M:S";
        case 10:
            return "m-d-y";
        case 110:
            return "m-d-Y";
        case 11:
            return "y/m/d";
        case 111:
            return "Y/m/d";
        case 12:
            return "ymd";
        case 112:
            return "Ymd";
        case 20:
        case 120:
            return "Y-m-d H:M:S";
        case 21:
        case 121:
            return "Y-m-d H:M:S.f";
        case 23:
            return "Y-m-d";
        case 126:
            return "Y-m-dTH:M:S.f";
        default:
            return nullptr;
    }
}

class DateSites {
public:
    DateSites(Tokens& tokens, const DialectContext& context)
        : t_(tokens), ctx_(context), tables_(CollectTables(tokens)) {}

    void Run() {
        // Without a table only getdate() can be a date.
        const auto getdate = [](const Token& k) { return IsWord(k, "GETDATE"); };
        if (tables_.isEmpty() && std::none_of(t_.cbegin(), t_.cend(), getdate)) return;
        for (int i = 0; i < static_cast<int>(t_.size()); ++i) {
            if (t_[i].kind == TokenKind::String) Compared(i);
            if (IsWord(t_[i], "BETWEEN")) Between(i);
            if (IsWord(t_[i], "IN")) InList(i);
        }
        InsertValues();
    }

private:
    // Column named just before `index` (skipping NOT), qualified or not.
    QString ColumnBefore(int index) const {
        int q = PrevSig(t_, index);
        if (IsWord(At(t_, q), "NOT")) q = PrevSig(t_, q);
        return IsName(At(t_, q)) ? NameOf(t_[q]) : QString();
    }

    // A literal that reads as a day-first date becomes ISO when `isDate` (asked
    // only then: it may read the catalogue) says it meets a date.
    template <class IsDate>
    void ConvertIf(int index, IsDate isDate) {
        if (index < 0 || t_[index].kind != TokenKind::String) return;
        const auto iso = DayFirstToIso(StringValue(t_[index]));
        if (iso && isDate()) t_[index].text = QuoteString(*iso);
    }
    void Convert(int index, const QStringList& tables, const QString& column) {
        if (column.isEmpty()) return;
        ConvertIf(index, [&] { return ctx_.columnKind(tables, column) == ColumnKind::Date; });
    }

    void Compared(int i) {
        const int p = PrevSig(t_, i);
        if (IsComparison(At(t_, p))) {
            int last = PrevSig(t_, p);
            if (IsWord(At(t_, last), "NOT")) last = PrevSig(t_, last);
            ConvertIf(i, [&] { return DateEndingAt(last); });
            return;
        }
        const int n = NextSig(t_, i);
        if (IsComparison(At(t_, n))) ConvertIf(i, [&] { return DateStartingAt(NextSig(t_, n)); });
    }

    // The operand that ends at `last`: a name (qualified or not), a call, or a
    // parenthesised expression or subquery.
    bool DateEndingAt(int last) const {
        if (last < 0) return false;
        if (IsSymbol(t_[last], ")")) {
            const int open = OpenParen(t_, last);
            const int before = open < 0 ? -1 : PrevSig(t_, open);
            return IsDate(IsWord(At(t_, before), "GETDATE") ? before : open, last);
        }
        int first = last;
        while (IsSymbol(At(t_, first - 1), ".") && first >= 2 && IsName(t_[first - 2])) first -= 2;
        return IsDate(first, last);
    }
    // The operand that begins at `first`.
    bool DateStartingAt(int first) const {
        if (first < 0) return false;
        if (IsSymbol(t_[first], "(")) return IsDate(first, MatchParen(t_, first));
        if (!IsName(t_[first])) return false;
        const int end = NameEnd(t_, first);
        const int open = NextSig(t_, end - 1);
        return IsDate(first, IsSymbol(At(t_, open), "(") ? MatchParen(t_, open) : end - 1);
    }
    // Whether the tokens [first, last] are a date: a column declared as one,
    // getdate(), or in parentheses an expression or a subquery whose one
    // result is one.
    bool IsDate(int first, int last) const {
        if (first < 0 || last < first) return false;
        if (IsWord(t_[first], "GETDATE")) {
            const int open = NextSig(t_, first);
            return IsSymbol(At(t_, open), "(") && NextSig(t_, open) == last && IsSymbol(t_[last], ")");
        }
        if (IsSymbol(t_[first], "(")) {
            if (MatchParen(t_, first) != last) return false;
            int from = NextSig(t_, first);
            if (!IsWord(At(t_, from), "SELECT")) return IsDate(from, PrevSig(t_, last));
            return IsDate(FirstResult(from), LastResult(from, last));
        }
        return IsName(t_[first]) && NameEnd(t_, first) == last + 1 &&
               ctx_.columnKind(tables_, LastNamePart(t_, first)) == ColumnKind::Date;
    }
    // The first token of a SELECT's first result (past DISTINCT and TOP n).
    int FirstResult(int select) const {
        int i = NextSig(t_, select);
        if (IsOneOf(At(t_, i), {"DISTINCT", "ALL"})) i = NextSig(t_, i);
        if (!IsWord(At(t_, i), "TOP")) return i;
        i = NextSig(t_, i);
        if (IsSymbol(At(t_, i), "(")) i = MatchParen(t_, i);
        return i < 0 ? -1 : NextSig(t_, i);
    }
    // The last token of that result (without its alias), in the subquery
    // whose ")" is at `close`.
    int LastResult(int select, int close) const {
        int last = PrevSig(t_, close);
        for (int i = NextSig(t_, select), depth = 0; i >= 0 && i < close; i = NextSig(t_, i)) {
            if (IsSymbol(t_[i], "(")) ++depth;
            if (IsSymbol(t_[i], ")")) --depth;
            if (depth == 0 && (IsWord(t_[i], "FROM") || IsSymbol(t_[i], ","))) {
                last = PrevSig(t_, i);
                break;
            }
        }
        const int as = PrevSig(t_, last);
        return IsWord(At(t_, as), "AS") ? PrevSig(t_, as) : last;
    }

    void Between(int b) {
        const QString column = ColumnBefore(b);
        const int low = NextSig(t_, b);
        const int andWord = NextSig(t_, low);
        if (!IsWord(At(t_, andWord), "AND")) return;
        Convert(low, tables_, column);
        Convert(NextSig(t_, andWord), tables_, column);
    }

    void InList(int k) {
        const QString column = ColumnBefore(k);
        const int open = NextSig(t_, k);
        if (column.isEmpty() || !IsSymbol(At(t_, open), "(")) return;
        const int close = MatchParen(t_, open);
        for (int e = NextSig(t_, open); e >= 0 && e < close; e = NextSig(t_, e)) {
            const Token& before = At(t_, PrevSig(t_, e));
            const Token& after = At(t_, NextSig(t_, e));
            if ((IsSymbol(before, "(") || IsSymbol(before, ",")) &&
                (IsSymbol(after, ",") || IsSymbol(after, ")")))
                Convert(e, tables_, column);
        }
    }

    // INSERT INTO t [(columns)] VALUES (...), (...): literals by position.
    void InsertValues() {
        int j = FirstSig(t_);
        if (!IsWord(At(t_, j), "INSERT")) return;
        j = NextSig(t_, j);
        if (IsWord(At(t_, j), "INTO")) j = NextSig(t_, j);
        if (!IsName(At(t_, j))) return;
        const QStringList table{LastNamePart(t_, j)};
        int k = NextSig(t_, NameEnd(t_, j) - 1);
        QStringList columns;
        if (IsSymbol(At(t_, k), "(")) {
            const int close = MatchParen(t_, k);
            if (close < 0) return;
            for (const Tokens& c : SplitArgs(t_, k, close))
                columns << (c.empty() ? QString() : LastNamePart(c, 0));
            k = NextSig(t_, close);
        } else if (ctx_.tableColumns) {
            for (const auto& c : ctx_.tableColumns(table[0])) columns << c.first;
        }
        if (!IsWord(At(t_, k), "VALUES")) return;
        for (int row = NextSig(t_, k); IsSymbol(At(t_, row), "(");) {
            const int close = MatchParen(t_, row);
            if (close < 0) return;
            int position = 0;
            for (int e = row + 1, depth = 0; e < close; ++e) {
                if (IsSymbol(t_[e], "(")) ++depth;
                if (IsSymbol(t_[e], ")")) --depth;
                if (depth == 0 && IsSymbol(t_[e], ",")) ++position;
                const bool alone =
                    IsSymbol(At(t_, PrevSig(t_, e)), "(") || IsSymbol(At(t_, PrevSig(t_, e)), ",");
                const bool ends = IsSymbol(At(t_, NextSig(t_, e)), ",") || NextSig(t_, e) == close;
                if (depth == 0 && alone && ends && position < columns.size())
                    Convert(e, table, columns[position]);
            }
            const int next = NextSig(t_, close);
            if (!IsSymbol(At(t_, next), ",")) return;
            row = NextSig(t_, next);
        }
    }

    Tokens& t_;
    const DialectContext& ctx_;
    const QStringList tables_;
};

// Whether the token at `at` opens a result of a select list: SELECT (or its
// DISTINCT or ALL), or a "," of the results of the same query level.
bool OpensResult(const Tokens& t, int at) {
    if (IsOneOf(At(t, at), {"SELECT", "DISTINCT", "ALL"})) return true;
    if (!IsSymbol(At(t, at), ",")) return false;
    for (int i = PrevSig(t, at), depth = 0; i >= 0; i = PrevSig(t, i)) {
        if (IsSymbol(t[i], ")")) {
            ++depth;
        } else if (IsSymbol(t[i], "(")) {
            if (depth-- == 0) return false;  // a call's arguments or a list of values
        } else if (depth == 0 && IsWord(t[i], "SELECT")) {
            return true;
        } else if (depth == 0 && IsOneOf(t[i], {"FROM", "WHERE", "SET", "BY", "ON", "HAVING", "VALUES"})) {
            return false;
        }
    }
    return false;
}

// Whether a result ends before the token at `at` (-1: the statement's end).
bool ClosesResult(const Tokens& t, int at) {
    if (at < 0) return true;
    if (t[at].kind == TokenKind::Symbol) return IsSymbol(t[at], ",") || IsSymbol(t[at], ")");
    return !IsOneOf(t[at], {"AND", "OR", "IS", "IN", "NOT", "LIKE", "BETWEEN", "COLLATE", "ESCAPE"});
}

// Whether the token at `at`, after a result, names it.
bool NamesResult(const Tokens& t, int at) {
    if (at < 0 || !IsName(t[at])) return false;
    return IsWord(t[at], "AS") || (!IsClauseWord(t[at]) && !IsOneOf(t[at], {"FROM", "INTO"}));
}

}  // namespace

void TypeDateResults(Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        if (!IsWord(tokens[i], "GETDATE")) continue;
        const int open = NextSig(tokens, i);
        const int close = NextSig(tokens, open);
        if (!IsSymbol(At(tokens, open), "(") || !IsSymbol(At(tokens, close), ")")) continue;
        const int after = NextSig(tokens, close);
        if (!OpensResult(tokens, PrevSig(tokens, i)) || !ClosesResult(tokens, after)) continue;
        // The column keeps the name the engine gave it before: the call as written.
        const QString call = Join(tokens, i, close + 1);
        Replace(tokens, i, close + 1,
                QStringLiteral("(SELECT valor FROM qz_fecha(%1))").arg(call) +
                    (NamesResult(tokens, after) ? QString() : QStringLiteral(" AS [%1]").arg(call)));
    }
}

QStringList CollectTables(const Tokens& tokens, int from, int to) {
    QStringList tables;
    if (to < 0) to = static_cast<int>(tokens.size());
    for (int i = from; i < to; ++i) {
        const Token& t = tokens[i];
        // Every word that names a table's place has four or six letters.
        if (t.kind != TokenKind::Word || (t.text.size() != 4 && t.text.size() != 6)) continue;
        int j = NextSig(tokens, i);
        const bool target = IsOneOf(t, {"FROM", "JOIN", "UPDATE", "INTO"}) ||
                            (IsOneOf(t, {"DELETE", "INSERT"}) && !IsOneOf(At(tokens, j), {"FROM", "INTO"}));
        if (!target) continue;
        while (j >= 0 && IsName(tokens[j]) && !IsClauseWord(tokens[j])) {
            tables << LastNamePart(tokens, j);
            if (!IsWord(t, "FROM")) break;
            int k = NextSig(tokens, NameEnd(tokens, j) - 1);
            if (IsWord(At(tokens, k), "AS")) k = NextSig(tokens, k);
            if (IsName(At(tokens, k)) && !IsClauseWord(tokens[k])) k = NextSig(tokens, k);
            if (!IsSymbol(At(tokens, k), ",")) break;
            j = NextSig(tokens, k);
        }
    }
    if (tables.size() > 1) tables.removeDuplicates();
    return tables;
}

std::optional<QString> DayFirstToIso(const QString& value) {
    return FromSlashed(value, true);
}

std::optional<QString> StyledDateToIso(const QString& value, int style) {
    switch (style) {
        case 1:
        case 101:
        case 10:
        case 110:
            return FromSlashed(value, false);
        case 12:
        case 112:
            return FromCompact(value);
        default:
            if (auto iso = FromIso(value)) return iso;
            return FromSlashed(value, true);
    }
}

std::optional<QString> DateStyleExpression(const QString& expr, int style) {
    const char* pattern = StylePattern(style);
    if (!pattern) return std::nullopt;
    QStringList pieces;
    QString format;
    auto flush = [&] {
        if (!format.isEmpty()) pieces << QStringLiteral("strftime('%1', %2)").arg(format, expr);
        format.clear();
    };
    for (const char* p = pattern; *p; ++p) {
        if (*p == 'y') {
            flush();
            pieces << QStringLiteral("substr(strftime('%Y', %1), 3, 2)").arg(expr);
        } else if (*p == 'f') {
            flush();
            pieces << QStringLiteral("substr(strftime('%f', %1), 4, 3)").arg(expr);
        } else if (std::strchr("YmdHMS", *p)) {
            format += QLatin1Char('%');
            format += QLatin1Char(*p);
        } else {
            format += QLatin1Char(*p);
        }
    }
    flush();
    return pieces.join(QStringLiteral(" || "));
}

void RewriteDateLiterals(Tokens& tokens, const DialectContext& context) {
    if (context.columnKind) DateSites(tokens, context).Run();
}

}  // namespace qz::sql::pass
