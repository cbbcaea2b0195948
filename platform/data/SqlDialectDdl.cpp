// Schema statements for SQLite. Declared types are kept (the back end derives
// the column types it reports from them); text columns get the back end's
// collation QZ, so that they compare like the server's: without regard to
// case and to trailing blanks. Sized text columns get a named check of their
// length, date columns one of their values and integer and sized decimal
// columns one of their range, for the server refuses a text too long for its
// column, a text that is no date and a number its column cannot hold (see
// SqliteErrorMap.h).
//
// Supported: CREATE TABLE (storage clauses dropped, CLUSTERED dropped, IDENTITY
// columns as INTEGER PRIMARY KEY AUTOINCREMENT, "(max)" lengths as numbers,
// DEFAULT f() as DEFAULT (f()), a date column's DEFAULT 'dd/mm/yyyy' as a
// stored date); ALTER TABLE ... ADD col, col (one SQLite statement per column);
// ALTER TABLE ... ADD CONSTRAINT name PRIMARY KEY | UNIQUE (cols) as CREATE
// UNIQUE INDEX; CREATE [UNIQUE] [NON]CLUSTERED INDEX; DROP INDEX t.i / i ON t;
// EXEC sp_rename of a table or a column. Other ALTER forms (ALTER COLUMN, DROP
// CONSTRAINT, FOREIGN KEY, CHECK or DEFAULT constraints added later) are left
// as written and SQLite refuses them.
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqliteErrorMap.h"

namespace qz::sql::pass {
namespace {

struct Range {
    int from;
    int to;  // exclusive
};

// Ranges between the top-level commas of (open, close).
std::vector<Range> Items(const Tokens& tokens, int open, int close) {
    std::vector<Range> items;
    int start = open + 1;
    for (int i = open + 1, depth = 0; i < close; ++i) {
        if (IsSymbol(tokens[i], "(")) ++depth;
        if (IsSymbol(tokens[i], ")")) --depth;
        if (depth == 0 && IsSymbol(tokens[i], ",")) {
            items.push_back({start, i});
            start = i + 1;
        }
    }
    items.push_back({start, close});
    return items;
}

Tokens Slice(const Tokens& tokens, Range r) {
    return Tokens(tokens.begin() + r.from, tokens.begin() + r.to);
}

void DropWords(Tokens& tokens, std::initializer_list<std::string_view> words) {
    for (int i = static_cast<int>(tokens.size()) - 1; i >= 0; --i) {
        if (!IsOneOf(tokens[i], words)) continue;
        const int from = i > 0 && tokens[i - 1].kind == TokenKind::Space ? i - 1 : i;
        tokens.erase(tokens.begin() + from, tokens.begin() + i + 1);
    }
}

// WITH (options) and ON <filegroup> of a constraint or index.
void DropStorageOptions(Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const int next = NextSig(tokens, i);
        int end = -1;
        if (IsWord(tokens[i], "WITH") && IsSymbol(At(tokens, next), "(")) end = MatchParen(tokens, next);
        if (IsWord(tokens[i], "ON") && IsName(At(tokens, next)) &&
            !IsOneOf(tokens[next], {"DELETE", "UPDATE"}))
            end = next;
        if (end < 0) continue;
        const int from = i > 0 && tokens[i - 1].kind == TokenKind::Space ? i - 1 : i;
        tokens.erase(tokens.begin() + from, tokens.begin() + end + 1);
        i = from - 1;
    }
}

// Server collations: case-sensitive ones keep case but not trailing blanks.
QString MappedCollation(const QString& name) {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("BINARY") || upper == QLatin1String("NOCASE") ||
        upper == QLatin1String("RTRIM") || upper == QLatin1String("QZ"))
        return name;
    return upper.contains(QLatin1String("_CS")) || upper.contains(QLatin1String("_BIN"))
               ? QStringLiteral("RTRIM")
               : QStringLiteral("QZ");
}

QString Bracketed(const QString& name) {
    QString n = name;
    n.remove(u'[').remove(u']');
    return u'[' + n + u']';
}

// The server refuses a text longer than its column's declared size (without
// the trailing blanks, which it drops) and SQLite does not: a check named for
// the error map says so. Unsized and (MAX) columns take any length.
QString LengthCheck(const Tokens& item, int type) {
    const int open = NextSig(item, type);
    const int size = NextSig(item, open);
    if (!IsOneOf(At(item, type), {"CHAR", "NCHAR", "VARCHAR", "NVARCHAR"}) ||
        !IsSymbol(At(item, open), "(") || At(item, size).kind != TokenKind::Number ||
        !IsSymbol(At(item, NextSig(item, size)), ")"))
        return {};
    return QStringLiteral(" CONSTRAINT %1 CHECK (length(rtrim(%2)) <= %3)")
        .arg(Bracketed(QLatin1String(ado::kCheckTextLength) + NameOf(item[0])), item[0].text,
             item[size].text);
}

// The server refuses a number outside its integer or decimal column's range
// (arithmetic overflow) and SQLite stores it, or reads it back changed: a
// check named for the error map says so. Only numbers are checked; a NULL
// passes, and a decimal is taken as the server rounds it to its scale.
QString RangeCheck(const Tokens& item, int type) {
    struct Entero {
        const char* nombre;
        const char* minimo;
        const char* maximo;
    };
    static const Entero enteros[] = {{"TINYINT", "0", "255"},
                                     {"SMALLINT", "-32768", "32767"},
                                     {"INT", "-2147483648", "2147483647"},
                                     {"INTEGER", "-2147483648", "2147483647"},
                                     {"BIGINT", "-9223372036854775808", "9223372036854775807"}};
    const QString tipo = At(item, type).text.toUpper();
    const QString columna = item[0].text;
    const QString nombre =
        Bracketed(QLatin1String(ado::kCheckRange) +
                  (tipo == QLatin1String("INTEGER") ? QStringLiteral("INT") : tipo) + u'_' + NameOf(item[0]));
    const QString numero = QStringLiteral("typeof(%1) NOT IN ('integer', 'real') OR ").arg(columna);
    for (const Entero& e : enteros)
        if (tipo == QLatin1String(e.nombre))
            return QStringLiteral(" CONSTRAINT %1 CHECK (%2%3 BETWEEN %4 AND %5)")
                .arg(nombre, numero, columna, QLatin1String(e.minimo), QLatin1String(e.maximo));
    if (tipo != QLatin1String("DECIMAL") && tipo != QLatin1String("NUMERIC")) return {};
    const int open = NextSig(item, type);
    const int precision = NextSig(item, open);
    if (!IsSymbol(At(item, open), "(") || At(item, precision).kind != TokenKind::Number) return {};
    int escala = 0;
    int close = NextSig(item, precision);
    if (IsSymbol(At(item, close), ",")) {
        const int s = NextSig(item, close);
        if (At(item, s).kind != TokenKind::Number) return {};
        escala = item[s].text.toInt();
        close = NextSig(item, s);
    }
    const int p = item[precision].text.toInt();
    if (!IsSymbol(At(item, close), ")") || p < 1 || p > 38 || escala < 0 || escala > p) return {};
    return QStringLiteral(" CONSTRAINT %1 CHECK (%2round(abs(%3), %4) < 1e%5)")
        .arg(nombre, numero, columna)
        .arg(escala)
        .arg(p - escala);
}

bool IsDateColumnType(const Token& type) {
    return IsDateTypeName(type.text.toUpper());
}

// The server refuses a text that is no date in a date column and SQLite
// stores it: the check takes a true date in one of the forms the back ends
// read as dates ("yyyy-mm-dd", with " hh:mm", ":ss" and ".fff" or a "T"
// before the time) and nothing else; a NULL passes, as in any check. The
// length comes first so that strftime() never reads 'now', which SQLite does
// not allow in a check; the shift by no days makes it give an impossible
// date (30 February, hour 24) as another, so that it differs.
QString DateCheck(const Tokens& item, int type) {
    if (!IsDateColumnType(At(item, type))) return {};
    return QStringLiteral(
               " CONSTRAINT %1 CHECK (length(%2) IN (10, 16, 19, 23) AND substr(strftime('%Y-%m-%d "
               "%H:%M:%f', %2, '+0 days'), 1, length(%2)) IS replace(%2, 'T', ' '))")
        .arg(Bracketed(QLatin1String(ado::kCheckDate) + NameOf(item[0])), item[0].text);
}

// A date column's default as written for the server (day first) is a date in
// the stored form, which the column's check takes.
void DateDefaults(Tokens& item) {
    for (int i = 0; i < static_cast<int>(item.size()); ++i) {
        const int value = NextSig(item, i);
        if (!IsWord(item[i], "DEFAULT") || At(item, value).kind != TokenKind::String) continue;
        if (const auto iso = StyledDateToIso(StringValue(item[value]), -1))
            item[value].text = QuoteString(*iso);
    }
}

// One column definition, trimmed.
QString ColumnDefinition(Tokens item) {
    if (item.empty()) return {};
    if (FindTopLevelWord(item, "IDENTITY") >= 0)
        return item[0].text + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    DropWords(item, {"CLUSTERED", "NONCLUSTERED"});
    const int type = NextSig(item, 0);
    const QString checks = LengthCheck(item, type) + DateCheck(item, type) + RangeCheck(item, type);
    if (IsDateColumnType(At(item, type))) DateDefaults(item);
    const int open = NextSig(item, type);
    if (IsSymbol(At(item, open), "(") && IsWord(At(item, NextSig(item, open)), "MAX"))
        item[NextSig(item, open)].text = IsOneOf(At(item, type), {"NVARCHAR", "NCHAR"})
                                             ? QStringLiteral("1073741823")
                                             : QStringLiteral("2147483647");
    for (int i = 0; i < static_cast<int>(item.size()); ++i) {
        const int fn = NextSig(item, i);
        const int call = NextSig(item, fn);
        if (!IsWord(item[i], "DEFAULT") || At(item, fn).kind != TokenKind::Word ||
            !IsSymbol(At(item, call), "("))
            continue;
        const int close = MatchParen(item, call);
        if (close < 0) break;
        Replace(item, fn, close + 1, u'(' + Join(item, fn, close + 1) + u')');
    }
    const int collate = FindTopLevelWord(item, "COLLATE");
    if (collate >= 0 && IsName(At(item, NextSig(item, collate)))) {
        Token& name = item[NextSig(item, collate)];
        name.text = MappedCollation(NameOf(name));
    } else if (IsTextTypeName(At(item, type).text.toUpper())) {
        return Join(item) + QStringLiteral(" COLLATE QZ") + checks;
    }
    return Join(item) + checks;
}

bool IsTableConstraint(const Tokens& item) {
    return !item.empty() &&
           IsOneOf(item[0], {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"});
}

// Column names listed in the first parenthesis of a constraint.
QStringList ConstraintColumns(const Tokens& item) {
    QStringList names;
    for (int i = 0; i < static_cast<int>(item.size()); ++i) {
        if (!IsSymbol(item[i], "(")) continue;
        const int close = MatchParen(item, i);
        for (const Tokens& c : SplitArgs(item, i, close))
            if (!c.empty()) names << NameOf(c[0]);
        break;
    }
    return names;
}

// The rewritten text of a table constraint, or an empty text to drop it.
QString TableConstraint(Tokens item, const QString& identity) {
    DropWords(item, {"CLUSTERED", "NONCLUSTERED"});
    DropStorageOptions(item);
    const int primary = FindTopLevelWord(item, "PRIMARY");
    if (primary >= 0 && !identity.isEmpty()) {
        const QStringList key = ConstraintColumns(item);
        if (key.size() == 1 && key[0].compare(identity, Qt::CaseInsensitive) == 0) return {};
        // PRIMARY KEY becomes UNIQUE: the key is the identity.
        const int keyWord = NextSig(item, primary);
        Replace(item, primary, IsWord(At(item, keyWord), "KEY") ? keyWord + 1 : primary + 1,
                QStringLiteral("UNIQUE"));
    }
    return Join(Trimmed(item));
}

QString IdentityColumn(const Tokens& tokens, const std::vector<Range>& items) {
    for (const Range& r : items) {
        const Tokens item = Trimmed(Slice(tokens, r));
        if (!IsTableConstraint(item) && FindTopLevelWord(item, "IDENTITY") >= 0) return NameOf(item[0]);
    }
    return {};
}

QStringList CreateTable(const Tokens& tokens, int tableWord) {
    const int name = NextSig(tokens, tableWord);
    if (name < 0) return {Join(tokens)};  // no table named: SQLite refuses it
    const int open = NextSig(tokens, NameEnd(tokens, name) - 1);
    const int close = IsSymbol(At(tokens, open), "(") ? MatchParen(tokens, open) : -1;
    if (close < 0) return {Join(tokens)};
    const std::vector<Range> items = Items(tokens, open, close);
    const QString identity = IdentityColumn(tokens, items);
    QStringList parts;
    for (const Range& r : items) {
        const Tokens raw = Slice(tokens, r);
        const Tokens item = Trimmed(raw);
        const QString text =
            IsTableConstraint(item) ? TableConstraint(item, identity) : ColumnDefinition(item);
        const int first = FirstSig(raw), last = LastSig(raw);
        if (!text.isEmpty())
            parts << Join(raw, 0, first) + text + Join(raw, last + 1);
        else if (!parts.isEmpty())
            parts.last() += Join(raw, last + 1);  // keep the layout before ")"
    }
    return {Join(tokens, 0, open + 1) + parts.join(u',') + u')'};
}

QStringList AlterTable(const Tokens& tokens, int tableWord) {
    const int name = NextSig(tokens, tableWord);
    if (name < 0) return {Join(tokens)};
    const QString table = Join(tokens, name, NameEnd(tokens, name));
    int add = NextSig(tokens, NameEnd(tokens, name) - 1);
    if (IsWord(At(tokens, add), "WITH")) add = NextSig(tokens, NextSig(tokens, add));  // WITH [NO]CHECK
    if (!IsWord(At(tokens, add), "ADD")) return {Join(tokens)};
    const int first = NextSig(tokens, add);
    if (IsOneOf(At(tokens, first), {"CONSTRAINT", "PRIMARY", "UNIQUE"})) {
        const Tokens item = Trimmed(Tokens(tokens.begin() + first, tokens.end()));
        const bool named = IsWord(item[0], "CONSTRAINT");
        const int kind = named ? NextSig(item, NextSig(item, 0)) : 0;
        if (!IsOneOf(At(item, kind), {"PRIMARY", "UNIQUE"})) return {Join(tokens)};
        const QString index =
            named ? NameOf(item[NextSig(item, 0)]) : QStringLiteral("PK_") + NameOf(tokens[name]);
        return {QStringLiteral("CREATE UNIQUE INDEX [%1] ON %2 (%3)")
                    .arg(index, table, ConstraintColumns(item).join(QStringLiteral(", ")))};
    }
    QStringList out;
    for (const Range& r : Items(tokens, add, static_cast<int>(tokens.size()))) {
        const Tokens item = Trimmed(Slice(tokens, r));
        if (FindTopLevelWord(item, "IDENTITY") >= 0) return {Join(tokens)};
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, ColumnDefinition(item));
    }
    return out;
}

QStringList CreateIndex(Tokens tokens) {
    DropWords(tokens, {"CLUSTERED", "NONCLUSTERED"});
    const int on = FindTopLevelWord(tokens, "ON");
    const int open = NextSig(tokens, NameEnd(tokens, NextSig(tokens, on)) - 1);
    const int close = IsSymbol(At(tokens, open), "(") ? MatchParen(tokens, open) : -1;
    if (on < 0 || close < 0) return {Join(tokens)};
    const int where = FindTopLevelWord(tokens, "WHERE", close);
    return {Join(tokens, 0, close + 1) + (where >= 0 ? u' ' + Join(tokens, where) : QString())};
}

QStringList DropIndex(const Tokens& tokens, int indexWord) {
    const int name = NextSig(tokens, indexWord);
    if (!IsName(At(tokens, name))) return {Join(tokens)};
    return {QStringLiteral("DROP INDEX ") + tokens[NameEnd(tokens, name) - 1].text};
}

// EXEC sp_rename 'table', 'new' | 'table.column', 'new', 'COLUMN'.
QStringList Rename(const Tokens& tokens, int proc) {
    const std::vector<Tokens> args = SplitArgs(tokens, proc, static_cast<int>(tokens.size()));
    QStringList values;
    for (const Tokens& a : args) {
        if (a.size() != 1 || a[0].kind != TokenKind::String) return {Join(tokens)};
        values << StringValue(a[0]);
    }
    if (values.size() < 2) return {Join(tokens)};
    const QStringList parts = values[0].split(u'.');
    const QString kind = values.size() > 2 ? values[2].toUpper() : QStringLiteral("OBJECT");
    if (kind == QLatin1String("COLUMN") && parts.size() >= 2)
        return {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                    .arg(Bracketed(parts[parts.size() - 2]), Bracketed(parts.last()), Bracketed(values[1]))};
    if (kind == QLatin1String("OBJECT"))
        return {
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Bracketed(parts.last()), Bracketed(values[1]))};
    return {Join(tokens)};
}

}  // namespace

void AddDeleteFrom(Tokens& tokens) {
    const int del = FirstSig(tokens);
    if (!IsWord(At(tokens, del), "DELETE")) return;
    const int target = NextSig(tokens, del);
    if (!IsName(At(tokens, target)) || IsOneOf(tokens[target], {"FROM", "TOP"})) return;
    if (IsWord(At(tokens, NextSig(tokens, NameEnd(tokens, target) - 1)), "FROM"))
        return;  // DELETE alias FROM ...
    Replace(tokens, target, target, QStringLiteral("FROM "));
}

QStringList RewriteDdl(const Tokens& tokens) {
    const int head = FirstSig(tokens);
    int k = NextSig(tokens, head);
    if (IsWord(At(tokens, head), "CREATE")) {
        if (IsWord(At(tokens, k), "TABLE")) return CreateTable(tokens, k);
        if (IsWord(At(tokens, k), "UNIQUE")) k = NextSig(tokens, k);
        if (IsOneOf(At(tokens, k), {"CLUSTERED", "NONCLUSTERED"})) k = NextSig(tokens, k);
        if (IsWord(At(tokens, k), "INDEX")) return CreateIndex(tokens);
    }
    if (IsWord(At(tokens, head), "ALTER") && IsWord(At(tokens, k), "TABLE")) return AlterTable(tokens, k);
    if (IsWord(At(tokens, head), "DROP") && IsWord(At(tokens, k), "INDEX")) return DropIndex(tokens, k);
    // A validation trigger goes with its companion (SqlDialectTriggers.cpp).
    if (IsWord(At(tokens, head), "DROP") && IsWord(At(tokens, k), "TRIGGER") &&
        IsName(At(tokens, NextSig(tokens, k))) && NameEnd(tokens, NextSig(tokens, k)) > LastSig(tokens))
        return {Join(tokens),
                QStringLiteral("DROP TRIGGER IF EXISTS [%1%2]")
                    .arg(LastNamePart(tokens, NextSig(tokens, k)), QLatin1String(kCompanionSuffix))};
    if (IsOneOf(At(tokens, head), {"EXEC", "EXECUTE"}) && IsName(At(tokens, k)) &&
        LastNamePart(tokens, k).compare(QLatin1String("sp_rename"), Qt::CaseInsensitive) == 0)
        return Rename(tokens, NameEnd(tokens, k) - 1);
    return {Join(tokens)};
}

}  // namespace qz::sql::pass
