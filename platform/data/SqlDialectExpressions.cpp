// Expression rewrites for SQLite: hints and prefixes the engine does not know,
// server functions it lacks, and TOP.
#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

// Returned by At for an index outside the tokens. It is a Space token with empty text, so word
// tests through IsOneOf fail on it, and callers can look past either end without checking bounds.
const Token kBlank{TokenKind::Space, {}};

// True only when every significant token strictly between the parentheses, commas aside, is in
// kTableHints and at least one is. "(NOLOCK, ROWLOCK)" gives true; "()" and "(NOLOCK, x)" give
// false.
bool IsHintList(const Tokens& tokens, int open, int close) {
    bool any = false;
    for (int i = open + 1; i < close; ++i) {
        const Token& t = tokens[i];
        if (!IsSignificant(t) || IsSymbol(t, ",")) continue;
        if (!IsOneOf(t, kTableHints)) return false;
        any = true;
    }
    return any;
}

// Argument text for the rewrites: the tokens without their leading and trailing blanks, joined
// back into SQL text.
QString TextOf(const Tokens& tokens) {
    return Join(Trimmed(tokens));
}

}  // namespace

bool IsTextTypeName(const QString& upper) {
    return upper == QLatin1String("CHAR") || upper == QLatin1String("NCHAR") ||
           upper == QLatin1String("VARCHAR") || upper == QLatin1String("NVARCHAR") ||
           upper == QLatin1String("TEXT") || upper == QLatin1String("NTEXT") ||
           upper == QLatin1String("SYSNAME");
}

bool IsClauseWord(const Token& t) {
    return IsOneOf(t, {"WHERE", "INNER", "LEFT",   "RIGHT",  "FULL",  "CROSS",  "OUTER",     "JOIN",
                       "ON",    "GROUP", "ORDER",  "HAVING", "UNION", "EXCEPT", "INTERSECT", "SET",
                       "WITH",  "LIMIT", "VALUES", "SELECT", "AND",   "OR",     "AS"});
}

bool IsComparison(const Token& t) {
    // The tokenizer's symbols that begin so are exactly the comparisons.
    if (t.kind != TokenKind::Symbol) return false;
    // "<=", "<>" and ">=" begin with "<" or ">". A lone "!" is not a comparison, so "!" counts
    // only as the first of two characters ("!=", "!<", "!>").
    const char16_t c = t.text.front().unicode();
    return c == u'=' || c == u'<' || c == u'>' || (c == u'!' && t.text.size() == 2);
}

bool IsDateTypeName(const QString& upper) {
    return upper == QLatin1String("DATETIME") || upper == QLatin1String("SMALLDATETIME") ||
           upper == QLatin1String("DATE") || upper == QLatin1String("DATETIME2");
}

namespace {

bool IsIntegerType(const QString& upper) {
    return upper == QLatin1String("INT") || upper == QLatin1String("INTEGER") ||
           upper == QLatin1String("BIGINT") || upper == QLatin1String("SMALLINT") ||
           upper == QLatin1String("TINYINT") || upper == QLatin1String("BIT");
}

bool IsRealType(const QString& upper) {
    return upper == QLatin1String("FLOAT") || upper == QLatin1String("REAL") ||
           upper == QLatin1String("MONEY") || upper == QLatin1String("SMALLMONEY") ||
           upper == QLatin1String("DECIMAL") || upper == QLatin1String("NUMERIC");
}

}  // namespace

// The tests run text, then date, then number. A name in none of the lists, such as
// UNIQUEIDENTIFIER, gives Unknown.
ColumnKind KindOfTypeName(const QString& upper) {
    if (IsTextTypeName(upper)) return ColumnKind::Text;
    if (IsDateTypeName(upper)) return ColumnKind::Date;
    if (IsIntegerType(upper) || IsRealType(upper)) return ColumnKind::Number;
    return ColumnKind::Unknown;
}

namespace {

// A day-first text turned into a date by an expression: only for the
// four-digit-year styles, whose texts have fixed positions.
std::optional<QString> TextToDateExpression(const QString& x, int style) {
    // Styles 103 to 105 read fixed positions, so 'dd/mm/yyyy' becomes 'yyyy-mm-dd 00:00:00'
    // whatever the separator. Style 112 reads 'yyyymmdd'. No style (negative) and the listed
    // styles pass x through in parentheses. Any other style gives nullopt.
    const QString dash = QStringLiteral(" || '-' || ");
    if (style == 103 || style == 104 || style == 105)
        return QStringLiteral("(substr(%1, 7, 4)%2substr(%1, 4, 2)%2substr(%1, 1, 2) || ' 00:00:00')")
            .arg(x, dash);
    if (style == 112)
        return QStringLiteral("(substr(%1, 1, 4)%2substr(%1, 5, 2)%2substr(%1, 7, 2) || ' 00:00:00')")
            .arg(x, dash);
    if (style < 0 || style == 20 || style == 120 || style == 21 || style == 121 || style == 23 ||
        style == 126)
        return QStringLiteral("(%1)").arg(x);
    return std::nullopt;
}

// CONVERT(type, x[, style]) and CAST(x AS type), which is CONVERT without a style.
std::optional<QString> Convert(const Tokens& type, const Tokens& value, int style) {
    // A nullopt here makes RewriteFunctions keep the whole call as written.
    if (type.empty() || value.empty()) return std::nullopt;
    const QString name = type[0].text.toUpper();
    const QString x = TextOf(value);
    if (IsTextTypeName(name)) {
        QString expr = QStringLiteral("CAST(%1 AS TEXT)").arg(x);
        // A style on a text target formats x with that style. When DateStyleExpression has no text
        // for the style, the plain CAST stays.
        if (style > 0) expr = DateStyleExpression(x, style).value_or(expr);
        // A numeric length truncates the result: VARCHAR(10) gives SUBSTR(CAST(x AS TEXT), 1, 10).
        // VARCHAR(MAX) gets no SUBSTR, since MAX is not a Number token.
        const int open = NextSig(type, 0);
        if (IsSymbol(At(type, open), "(") && At(type, NextSig(type, open)).kind == TokenKind::Number)
            expr = QStringLiteral("SUBSTR(%1, 1, %2)").arg(expr, At(type, NextSig(type, open)).text);
        return expr;
    }
    if (IsDateTypeName(name)) {
        // A lone string literal is turned into ISO text now, once. If the style does not parse it,
        // the literal is left as it is.
        if (value.size() == 1 && value[0].kind == TokenKind::String) {
            const auto iso = StyledDateToIso(StringValue(value[0]), style);
            return iso ? QuoteString(*iso) : x;
        }
        // Any other value becomes an expression. A style TextToDateExpression cannot handle leaves
        // the call unrewritten.
        return TextToDateExpression(x, style);
    }
    if (IsIntegerType(name)) return QStringLiteral("CAST(%1 AS INTEGER)").arg(x);
    if (IsRealType(name)) return QStringLiteral("CAST(%1 AS REAL)").arg(x);
    return std::nullopt;
}

// CHARINDEX(needle, haystack[, start]) becomes INSTR(haystack, needle), both sides folded with
// UPPER so case is ignored.
std::optional<QString> CharIndex(const std::vector<Tokens>& args) {
    if (args.size() == 2)
        return QStringLiteral("INSTR(UPPER(%1), UPPER(%2))").arg(TextOf(args[1]), TextOf(args[0]));
    if (args.size() != 3) return std::nullopt;
    // The start is clamped to at least 1. A match at position 2 of the substring taken from start
    // 3 is 2 + 3 - 1 = 4 in the whole text; no match gives 0.
    const QString start = QStringLiteral("max(%1, 1)").arg(TextOf(args[2]));
    const QString found = QStringLiteral("INSTR(UPPER(SUBSTR(%1, %2)), UPPER(%3))")
                              .arg(TextOf(args[1]), start, TextOf(args[0]));
    return QStringLiteral("CASE WHEN %1 > 0 THEN %1 + %2 - 1 ELSE 0 END").arg(found, start);
}

std::optional<QString> Cast(const std::vector<Tokens>& args) {
    if (args.size() != 1) return std::nullopt;
    const Tokens& a = args[0];
    int as = -1;
    // The loop keeps overwriting `as`, so the split is at the last AS at depth 0. An AS inside a
    // nested call's parentheses is skipped.
    for (int i = 0, depth = 0; i < static_cast<int>(a.size()); ++i) {
        if (IsSymbol(a[i], "(")) ++depth;
        if (IsSymbol(a[i], ")")) --depth;
        if (depth == 0 && IsWord(a[i], "AS")) as = i;
    }
    if (as < 0) return std::nullopt;
    const Tokens value(a.begin(), a.begin() + as);
    const Tokens type = Trimmed(Tokens(a.begin() + as + 1, a.end()));
    // Only date and text targets are rewritten. CAST(x AS INT) and the like return nullopt, so
    // SQLite's own CAST runs.
    if (type.empty() || !(IsDateTypeName(type[0].text.toUpper()) || IsTextTypeName(type[0].text.toUpper())))
        return std::nullopt;
    return Convert(type, Trimmed(value), -1);
}

// OBJECT_ID, OBJECTPROPERTY and any other name fall through to CatalogFunction.
std::optional<QString> RewriteCall(const QString& name, const std::vector<Tokens>& args) {
    if (name == QLatin1String("CHARINDEX")) return CharIndex(args);
    if (name == QLatin1String("CAST")) return Cast(args);
    if (name == QLatin1String("CONVERT")) {
        if (args.size() == 2) return Convert(args[0], args[1], -1);
        // A style that is not a single number literal leaves the CONVERT as written.
        if (args.size() == 3 && args[2].size() == 1 && args[2][0].kind == TokenKind::Number)
            return Convert(args[0], args[1], args[2][0].text.toInt());
        return std::nullopt;
    }
    return CatalogFunction(name, args);
}

}  // namespace

const Token& At(const Tokens& tokens, int i) {
    return i >= 0 && i < static_cast<int>(tokens.size()) ? tokens[i] : kBlank;
}

// A negative `from` starts at 0. After an unmatched ")" the depth goes below zero, so no later
// word is found.
int FindTopLevelWord(const Tokens& tokens, std::string_view upperWord, int from) {
    int depth = 0;
    for (int i = std::max(from, 0); i < static_cast<int>(tokens.size()); ++i) {
        if (IsSymbol(tokens[i], "(")) ++depth;
        if (IsSymbol(tokens[i], ")")) --depth;
        if (depth == 0 && IsWord(tokens[i], upperWord)) return i;
    }
    return -1;
}

// The tokens in [from, to) are replaced by the tokenized text. from == to only inserts, and an
// empty text only deletes. Indices after `from` shift by the size difference.
void Replace(Tokens& tokens, int from, int to, const QString& text) {
    tokens.erase(tokens.begin() + from, tokens.begin() + to);
    const Tokens added = Tokenize(text);
    tokens.insert(tokens.begin() + from, added.begin(), added.end());
}

// Drops "WITH (hints)" and a bare "(hints)" that follows a name. A hint list after any other token
// stays.
void DropTableHints(Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        if (!IsSymbol(tokens[i], "(")) continue;
        const int close = MatchParen(tokens, i);
        if (close < 0 || !IsHintList(tokens, i, close)) continue;
        int start = i;
        const int before = PrevSig(tokens, i);
        if (IsWord(At(tokens, before), "WITH"))
            start = before;
        else if (before < 0 || !IsName(tokens[before]))
            continue;
        // One blank before the hint goes with it, so "t WITH (NOLOCK) WHERE" leaves "t WHERE".
        if (start > 0 && tokens[start - 1].kind == TokenKind::Space) --start;
        tokens.erase(tokens.begin() + start, tokens.begin() + close + 1);
        // Resuming at start - 1 makes the next pass look at the token that slid into `start`.
        i = start - 1;
    }
}

void DropDboPrefixes(Tokens& tokens) {
    for (int i = 0; i + 1 < static_cast<int>(tokens.size()); ++i) {
        const bool dbo =
            IsName(tokens[i]) && NameOf(tokens[i]).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0;
        if (!dbo || !IsSymbol(tokens[i + 1], ".")) continue;
        // Going back one index re-examines the token that moved into i.
        if (i > 0 && IsSymbol(tokens[i - 1], ".")) continue;  // database.dbo.name stays whole
        tokens.erase(tokens.begin() + i, tokens.begin() + i + 2);
        --i;
    }
}

void DropUnicodePrefixes(Tokens& tokens) {
    // Every String token starting with N or n loses its first character, so N'abc' becomes 'abc'.
    for (Token& t : tokens)
        if (t.kind == TokenKind::String && (t.text.startsWith(u'N') || t.text.startsWith(u'n')))
            t.text.remove(0, 1);
}

// The server reads an odd count of hex digits with a 0 in front (0xABC is 0x0ABC);
// SQLite refuses an odd X'..', so the 0 is written.
void BinaryLiterals(Tokens& tokens) {
    for (Token& t : tokens) {
        if (!IsBinaryLiteral(t)) continue;
        // "0xABC" gives the digits "ABC", which are padded to "0ABC" and written X'0ABC'.
        QString digitos = t.text.mid(2);
        if (digitos.size() % 2) digitos.prepend(QLatin1Char('0'));
        t.text = QStringLiteral("X'") + digitos + QLatin1Char('\'');
    }
}

// A word after "." is a qualified name and is never treated as a call.
Tokens RewriteFunctions(const Tokens& tokens) {
    Tokens out;
    const int n = static_cast<int>(tokens.size());
    for (int i = 0; i < n; ++i) {
        const Token& t = tokens[i];
        const bool callable = t.kind == TokenKind::Word && !(i > 0 && IsSymbol(tokens[i - 1], "."));
        const int open = callable ? NextSig(tokens, i) : -1;
        // @@IDENTITY is replaced with or without a following parenthesis.
        if (callable && IsWord(t, "@@IDENTITY")) {
            const Tokens call = Tokenize(QStringLiteral("last_insert_rowid()"));
            out.insert(out.end(), call.begin(), call.end());
            continue;
        }
        // NextSig skips blanks, so "ISNULL (a, b)" counts as a call too.
        if (open < 0 || !IsSymbol(tokens[open], "(")) {
            out.push_back(t);
            continue;
        }
        const QString name = t.text.toUpper();
        // These three are only renamed. Their parentheses and arguments are copied on later passes
        // of this loop, so calls nested in them are still rewritten.
        if (name == QLatin1String("ISNULL") || name == QLatin1String("SUBSTRING") ||
            name == QLatin1String("SCOPE_IDENTITY")) {
            out.push_back({TokenKind::Word, name == QLatin1String("ISNULL") ? QStringLiteral("IFNULL")
                                            : name == QLatin1String("SUBSTRING")
                                                ? QStringLiteral("SUBSTR")
                                                : QStringLiteral("last_insert_rowid")});
            continue;
        }
        const bool restructured = name == QLatin1String("CHARINDEX") || name == QLatin1String("CAST") ||
                                  name == QLatin1String("CONVERT") || name == QLatin1String("OBJECT_ID") ||
                                  name == QLatin1String("OBJECTPROPERTY");
        const int close = restructured ? MatchParen(tokens, open) : -1;
        // Functions not listed above keep their name here, and the loop goes on through their
        // arguments.
        if (close < 0) {
            out.push_back(t);
            continue;
        }
        std::vector<Tokens> args = SplitArgs(tokens, open, close);
        // Arguments are rewritten first, so CONVERT(VARCHAR, CHARINDEX(a, b)) receives INSTR text.
        for (Tokens& a : args) a = RewriteFunctions(a);
        const auto replacement = RewriteCall(name, args);
        // On failure only the name is copied. The loop then continues inside the original
        // parentheses, which rewrites nested calls again.
        if (!replacement) {
            out.push_back(t);
            continue;
        }
        const Tokens added = Tokenize(*replacement);
        out.insert(out.end(), added.begin(), added.end());
        // Skips past the consumed call; the loop's ++i then moves beyond ")".
        i = close;
    }
    return out;
}

// A TOP goes to the end of its own query level: before the ")" that closes a
// subquery, after an ORDER BY. A SELECT that is one member of a UNION, EXCEPT
// or INTERSECT is wrapped ("SELECT * FROM (member LIMIT n)"), since SQLite
// takes a LIMIT only at the end of the whole compound. TOP 100 PERCENT is
// dropped; other TOP n PERCENT and WITH TIES are left as they are.
void TopToLimit(Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        if (!IsWord(tokens[i], "SELECT")) continue;
        int top = NextSig(tokens, i);
        // DISTINCT or ALL may stand between SELECT and TOP.
        if (IsOneOf(At(tokens, top), {"DISTINCT", "ALL"})) top = NextSig(tokens, top);
        if (!IsWord(At(tokens, top), "TOP")) continue;
        const int k = NextSig(tokens, top);
        const Token& count = At(tokens, k);
        int end = k;
        QString n = count.text;
        // The count is a number, an @variable or a parenthesised expression whose inside becomes
        // n. Anything else leaves the TOP in place.
        if (IsSymbol(count, "(")) {
            end = MatchParen(tokens, k);
            if (end < 0) continue;
            n = Join(Trimmed(Tokens(tokens.begin() + k + 1, tokens.begin() + end)));
        } else if (count.kind != TokenKind::Number && !count.text.startsWith(u'@')) {
            continue;
        }
        const int after = NextSig(tokens, end);
        if (IsWord(At(tokens, after), "PERCENT") && n == QLatin1String("100")) {
            Replace(tokens, top, after + 1, QString());  // every row: the views' idiom for an ORDER BY
            continue;
        }
        if (IsWord(At(tokens, after), "PERCENT") ||
            (IsWord(At(tokens, after), "WITH") && IsWord(At(tokens, NextSig(tokens, after)), "TIES")))
            continue;
        // The TOP word, its count and one following blank are removed.
        int removeEnd = end + 1;
        if (removeEnd < static_cast<int>(tokens.size()) && tokens[removeEnd].kind == TokenKind::Space)
            ++removeEnd;
        tokens.erase(tokens.begin() + top, tokens.begin() + removeEnd);

        int levelEnd = static_cast<int>(tokens.size()), setOp = -1, orderBy = -1;
        for (int p = i + 1, depth = 0; p < static_cast<int>(tokens.size()); ++p) {
            if (IsSymbol(tokens[p], "(")) ++depth;
            // The ")" is compared before the decrement: only a ")" at depth 0 closes this SELECT's
            // level.
            if (IsSymbol(tokens[p], ")") && depth-- == 0) {
                levelEnd = p;
                break;
            }
            if (depth != 0) continue;
            if (IsSymbol(tokens[p], ";")) {
                levelEnd = p;
                break;
            }
            // setOp keeps the first set operator after this SELECT; orderBy keeps the last ORDER
            // at this level.
            if (setOp < 0 && IsOneOf(tokens[p], {"UNION", "EXCEPT", "INTERSECT"})) setOp = p;
            if (IsWord(tokens[p], "ORDER")) orderBy = p;
        }
        const int before = PrevSig(tokens, i);
        const bool afterSetOp =
            IsOneOf(At(tokens, before), {"UNION", "EXCEPT", "INTERSECT"}) ||
            (IsWord(At(tokens, before), "ALL") && IsWord(At(tokens, PrevSig(tokens, before)), "UNION"));
        // Here the LIMIT goes after the level's last significant token. "SELECT TOP 5 a FROM t
        // ORDER BY a" becomes "... ORDER BY a LIMIT 5".
        if (setOp < 0 && !afterSetOp) {
            const int last = PrevSig(tokens, levelEnd);
            Replace(tokens, last + 1, last + 1, QStringLiteral(" LIMIT ") + n);
            continue;
        }
        // A member followed by a set operator ends before that operator. The last member ends
        // before ORDER BY, which belongs to the whole compound. "SELECT TOP 2 a FROM t UNION
        // SELECT b FROM u" gives "SELECT * FROM (SELECT a FROM t LIMIT 2) UNION SELECT b FROM u".
        const int memberEnd = setOp >= 0 ? setOp : (orderBy >= 0 ? orderBy : levelEnd);
        const int last = PrevSig(tokens, memberEnd);
        Replace(tokens, i, last + 1,
                QStringLiteral("SELECT * FROM (%1 LIMIT %2)").arg(Join(tokens, i, last + 1), n));
    }
}

}  // namespace qz::sql::pass
