/*
 * Splits a SQL text into statements and swaps eligible literals for "?" in one left-to-right pass.
 * Shaper reads one token at a time and keeps a stack of Levels, one per open parenthesis, that
 * records which clause the token is in and whether it sits inside a result column. A comparison
 * operator marks only the token right after it. Text between literals is copied as written,
 * comments included, into the current statement, and each literal taken out is kept with its value
 * and byte offsets. Any token it cannot read makes the whole text fail, and ShapeSqliteStatements
 * then returns no statements.
 */
#include "platform/data/SqliteLiterals.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace qz::ado {
namespace {

// The clause a token is in, at one depth of parentheses.
enum class Clause : std::uint8_t { None, List, From, Filter, Set, Values, Other };

// A new Level is pushed at each "(" with its parent's clause. inList turns on once an enclosing
// level is a result-column list, and it stays on at every deeper level.
struct Level {
    Clause clause = Clause::None;
    bool inList = false;  // inside a result column: its text is the column's name
};

// Bytes of 0x80 and up count as letters, so a UTF-8 name reads as one word.
bool IdentStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool IdentChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// Case-blind match against an uppercase word of the same length: "select" matches "SELECT", but
// "selected" does not.
bool WordIs(const char* p, size_t n, const char* upper) {
    if (std::strlen(upper) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(p[i])) != upper[i]) return false;
    return true;
}

bool WordIn(const char* p, size_t n, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (WordIs(p, n, w)) return true;
    return false;
}

// A number of digits only that fits 64 bits.
bool WholeNumber(const char* p, size_t n, std::int64_t& value) {
    // With at most 19 digits, v cannot overflow 64 unsigned bits. The INT64_MAX check then rejects
    // 9223372036854775808, which stays written.
    if (n == 0 || n > 19) return false;
    std::uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
        v = v * 10 + static_cast<unsigned>(p[i] - '0');
    }
    if (v > static_cast<std::uint64_t>(INT64_MAX)) return false;
    value = static_cast<std::int64_t>(v);
    return true;
}

// Digits with one decimal point among them (at least one digit): the engine
// reads it as a real number. An exponent or a second point stays written.
bool PointNumber(const char* p, size_t n) {
    // Example: "1.5", ".5" and "5." pass, while "1.2.3", "1e5" and "." do not.
    size_t points = 0;
    size_t digits = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '.')
            ++points;
        else if (std::isdigit(static_cast<unsigned char>(p[i])))
            ++digits;
        else
            return false;
    }
    return points == 1 && digits > 0;
}

// Walks the text once. copied_ marks how far the statement's new text has been built, so only the
// literals taken out are rewritten.
class Shaper {
public:
    Shaper(const QByteArray& text, std::vector<SqliteStatementShape>& out)
        : start_(text.constData()), p_(start_), end_(p_ + text.size()), out_(out) {
        Start(p_);
    }

    // The last statement needs no ";": whatever remains ends at end_.
    bool Read() {
        while (p_ < end_) {
            if (!Token()) return false;
        }
        return Finish(end_);
    }

private:
    bool Next(char c) const { return p_ + 1 < end_ && p_[1] == c; }

    // Each statement starts at one level with no clause, so parentheses and clauses never carry
    // across a ";".
    void Start(const char* at) {
        current_ = SqliteStatementShape{};
        current_.begin = at;
        copied_ = at;
        levels_.assign(1, Level{});
        comparison_ = false;
        tokens_ = 0;
    }

    // Ends the statement at `at`; a statement with no token is no statement.
    bool Finish(const char* at) {
        // An unclosed "(" fails, so "SELECT (1;" gives false. Spaces or comments alone after the
        // last ";" add no statement.
        if (levels_.size() != 1) return false;
        if (tokens_ > 0) {
            current_.end = at;
            current_.text.append(copied_, at - copied_);
            out_.push_back(std::move(current_));
        }
        return true;
    }

    bool Token() {
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (std::isspace(c)) {
            ++p_;
            return true;
        }
        // A line comment may run to the end of the text, and its bytes stay in the copied text.
        if (c == '-' && Next('-')) {
            const void* nl = std::memchr(p_, '\n', static_cast<size_t>(end_ - p_));
            p_ = nl ? static_cast<const char*>(nl) + 1 : end_;
            return true;
        }
        if (c == '/' && Next('*')) {
            const char* close = nullptr;
            for (const char* q = p_ + 2; q + 1 < end_; ++q)
                if (q[0] == '*' && q[1] == '/') {
                    close = q;
                    break;
                }
            // An unclosed block comment fails the whole text.
            if (!close) return false;
            p_ = close + 2;
            return true;
        }
        if (c == ';') {
            if (!Finish(p_)) return false;
            ++p_;
            Start(p_);
            return true;
        }
        // Comments and spaces are not tokens, so the first token is the statement's first word. A
        // statement opening with "(" or a digit fails here; any other leading word is checked in
        // Word.
        const bool first = tokens_++ == 0;
        if (first && !IdentStart(c)) return false;
        // comparison_ holds for one token only. In "a = 'x'" the literal counts; in "a = -1" the
        // "-" operator clears the mark and 1 stays written.
        const bool afterComparison = std::exchange(comparison_, false);
        if (c == '\'') return Text(afterComparison);
        // Quoted names are skipped whole, and "[" closes at "]" with no doubling.
        if (c == '"' || c == '`' || c == '[') return Quoted(c == '[' ? ']' : static_cast<char>(c));
        if (std::isdigit(c)) return Number(afterComparison);
        if (IdentStart(c)) return Word(first);
        if (c == '?' || c == ':' || c == '@' || c == '$' || c == '#') return false;  // its own parameters
        // The new level keeps its parent's clause until a keyword inside it, such as a subquery's
        // WHERE, changes it.
        if (c == '(') {
            const Level& top = levels_.back();
            levels_.push_back({top.clause, top.inList || top.clause == Clause::List});
            ++p_;
            return true;
        }
        if (c == ')') {
            // A ")" with no "(" open fails.
            if (levels_.size() == 1) return false;
            levels_.pop_back();
            ++p_;
            return true;
        }
        return Operator(c);
    }

    // The comparisons are =, ==, <, <=, <>, >, >= and !=. The shifts << and >> and every other
    // one-byte operator, comma included, clear the mark.
    bool Operator(unsigned char c) {
        size_t n = 1;
        bool comparison = false;
        if (c == '=') {
            n = Next('=') ? 2 : 1;
            comparison = true;
        } else if (c == '<') {
            comparison = !Next('<');
            n = Next('=') || Next('>') || Next('<') ? 2 : 1;
        } else if (c == '>') {
            comparison = !Next('>');
            n = Next('=') || Next('>') ? 2 : 1;
        } else if (c == '-' && Next('>')) {
            // Both arrows are consumed whole, so in "j ->> 'k'" no ">" reads as a comparison and
            // 'k' stays written.
            n = p_ + 2 < end_ && p_[2] == '>' ? 3 : 2;  // the JSON arrows
        } else if (c == '!') {
            // A "!" not followed by "=" fails the text.
            if (!Next('=')) return false;
            n = 2;
            comparison = true;
        }
        p_ += n;
        comparison_ = comparison;
        return true;
    }

    // Right of a comparison in a filter or SET, or anywhere in a VALUES row;
    // never in a result column.
    bool Eligible(bool afterComparison) const {
        // Example: in "SELECT (SELECT x FROM t WHERE y = 'a')" the inner level inherits inList
        // from the outer List, so 'a' stays even after WHERE.
        const Level& top = levels_.back();
        if (top.inList) return false;
        return top.clause == Clause::Values ||
               (afterComparison && (top.clause == Clause::Filter || top.clause == Clause::Set));
    }

    // Puts a "?" where the literal [from, to) was.
    void TakeOut(const char* from, const char* to, SqliteLiteral literal) {
        // from and to are offsets from the start of the whole text, not of the statement.
        current_.text.append(copied_, from - copied_);
        current_.text.append('?');
        copied_ = to;
        literal.from = from - start_;
        literal.to = to - start_;
        current_.literals.push_back(std::move(literal));
    }

    bool Text(bool afterComparison) {
        const char* from = p_;
        // A literal glued to the word before it (X'00', a blob) is no text of its own.
        const bool afterWord = from > start_ && IdentChar(static_cast<unsigned char>(from[-1]));
        QByteArray value;
        const char* q = p_ + 1;
        for (;;) {
            const void* quote = std::memchr(q, '\'', static_cast<size_t>(end_ - q));
            // An unclosed quote fails the whole text.
            if (!quote) return false;
            const char* at = static_cast<const char*>(quote);
            value.append(q, at - q);
            // A doubled quote becomes one quote in the value: 'it''s' gives it's.
            if (at + 1 < end_ && at[1] == '\'') {
                value.append('\'');
                q = at + 2;
                continue;
            }
            p_ = at + 1;
            break;
        }
        // A literal glued to a word or number ('5'1) stays: its "?" would
        // read as a numbered parameter (?1) and change what the text says.
        const bool glued = p_ < end_ && IdentChar(static_cast<unsigned char>(*p_));
        // Example: "WHERE Codigo = 'EQ-1'" passes all three checks and becomes "WHERE Codigo = ?"
        // with the value EQ-1. A literal that stays was still read whole, so the scan moves past
        // it.
        if (Eligible(afterComparison) && !glued && !afterWord) {
            SqliteLiteral literal;
            literal.kind = SqliteLiteral::Kind::Text;
            literal.value = std::move(value);
            TakeOut(from, p_, std::move(literal));
        }
        return true;
    }

    bool Quoted(char close) {
        for (const char* q = p_ + 1; q < end_; ++q) {
            if (*q != close) continue;
            if (close != ']' && q + 1 < end_ && q[1] == close) {
                ++q;  // a doubled quote inside
                continue;
            }
            p_ = q + 1;
            return true;
        }
        return false;
    }

    bool Number(bool afterComparison) {
        const char* from = p_;
        while (p_ < end_ && (IdentChar(static_cast<unsigned char>(*p_)) || *p_ == '.')) ++p_;
        if (!Eligible(afterComparison)) return true;
        const size_t n = static_cast<size_t>(p_ - from);
        SqliteLiteral literal;
        // kind stays Integer, its default.
        if (WholeNumber(from, n, literal.integer)) {
            TakeOut(from, p_, std::move(literal));
        } else if (PointNumber(from, n)) {
            literal.kind = SqliteLiteral::Kind::Real;
            literal.value = QByteArray(from, static_cast<qsizetype>(n));
            TakeOut(from, p_, std::move(literal));
        }
        return true;
    }

    bool Word(bool first) {
        const char* from = p_;
        while (p_ < end_ && IdentChar(static_cast<unsigned char>(*p_))) ++p_;
        const size_t n = static_cast<size_t>(p_ - from);
        if (first && !WordIn(from, n, {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE"})) return false;
        // Only the current level's clause changes, so after a subquery's ")" the outer clause is
        // as it was. Example: in "INSERT INTO t VALUES (1, 'a')", INTO sets Other, VALUES sets
        // Values, "(" inherits it, and both literals become "?".
        Clause& clause = levels_.back().clause;
        if (WordIn(from, n, {"SELECT", "RETURNING"}))  // result columns, named by their text
            clause = Clause::List;
        else if (WordIs(from, n, "FROM"))
            clause = Clause::From;
        else if (WordIn(from, n, {"WHERE", "ON", "HAVING"}))
            clause = Clause::Filter;
        else if (WordIs(from, n, "SET"))
            clause = Clause::Set;
        else if (WordIs(from, n, "VALUES"))
            clause = Clause::Values;
        else if (WordIn(from, n,
                        {"GROUP", "ORDER", "LIMIT", "OFFSET", "WINDOW", "UNION", "EXCEPT", "INTERSECT",
                         "USING", "INTO", "DO"}))
            clause = Clause::Other;
        return true;
    }

    const char* start_;
    const char* p_;
    const char* end_;
    std::vector<SqliteStatementShape>& out_;
    SqliteStatementShape current_;
    const char* copied_ = nullptr;  // the text up to here is in current_.text
    std::vector<Level> levels_;
    bool comparison_ = false;  // the last token compares
    // Tokens read in the current statement; zero means none yet.
    int tokens_ = 0;
};

}  // namespace

// out is emptied first and again on failure, so false never leaves partial statements. A text
// holding no statement at all is false too.
bool ShapeSqliteStatements(const QByteArray& text, std::vector<SqliteStatementShape>& out) {
    out.clear();
    if (!Shaper(text, out).Read() || out.empty()) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace qz::ado
