#include "platform/data/SqlSchemaStatement.h"

#include "platform/data/SqlTokenizer.h"

namespace qz::sql {
namespace {

// The items of a list from token `from` up to the ")" that closes it (or the
// end), split at its own commas: each item's text, trimmed.
QStringList ListItems(const Tokens& t, int from) {
    QStringList out;
    int depth = 0;
    int start = from;
    int i = from;
    for (; i < static_cast<int>(t.size()); ++i) {
        if (IsSymbol(t[i], "(")) ++depth;
        if (IsSymbol(t[i], ")") && depth-- == 0) break;
        if (IsSymbol(t[i], ",") && depth == 0) {
            out << Join(t, start, i).trimmed();
            start = i + 1;
        }
    }
    out << Join(t, start, i).trimmed();
    while (!out.isEmpty() && out.last().endsWith(QLatin1Char(';'))) out.last().chop(1);
    out.removeAll(QString());
    return out;
}

// The items of a table's definition that are columns, not its constraints.
QStringList ColumnsOnly(const QStringList& items) {
    QStringList out;
    for (const QString& item : items) {
        const Tokens t = Tokenize(item);
        const int first = FirstSig(t);
        if (first < 0) continue;
        bool constraint = false;
        for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"})
            constraint = constraint || IsWord(t[first], word);
        if (!constraint) out << item;
    }
    return out;
}

// Reads the statement's tokens from its first one.
class Reader {
public:
    explicit Reader(const QString& text) : t_(Tokenize(text)), i_(FirstSig(t_)) {}
    bool AtEnd() const { return i_ < 0; }
    bool Is(std::string_view word) const { return i_ >= 0 && IsWord(t_[i_], word); }
    void Next() {
        if (i_ >= 0) i_ = NextSig(t_, i_);
    }
    // The name after the current token, which it moves to.
    QString NextName() {
        Next();
        return i_ < 0 ? QString() : NameOf(t_[i_]);
    }
    // The items of the parenthesized list that follows.
    QStringList ParenthesizedItems() {
        while (i_ >= 0 && !IsSymbol(t_[i_], "(")) Next();
        return i_ < 0 ? QStringList() : ListItems(t_, i_ + 1);
    }
    QStringList RestItems() { return i_ < 0 ? QStringList() : ListItems(t_, i_ + 1); }

private:
    Tokens t_;
    int i_;
};

SchemaStatement Create(Reader& r, SchemaStatement s) {
    r.Next();
    while (r.Is("UNIQUE") || r.Is("CLUSTERED") || r.Is("NONCLUSTERED")) r.Next();
    using Kind = SchemaStatement::Kind;
    if (r.Is("TABLE")) {
        s.kind = Kind::Table;
        s.name = r.NextName();
        s.columns = ColumnsOnly(r.ParenthesizedItems());
    } else if (r.Is("INDEX") || r.Is("VIEW") || r.Is("TRIGGER")) {
        s.kind = r.Is("INDEX") ? Kind::Index : r.Is("VIEW") ? Kind::View : Kind::Trigger;
        s.name = r.NextName();
    }
    return s;
}

}  // namespace

QString ColumnNameOf(const QString& definition) {
    const Tokens t = Tokenize(definition);
    const int first = FirstSig(t);
    return first < 0 ? QString() : NameOf(t[first]);
}

SchemaStatement ReadSchemaStatement(const QString& statement) {
    SchemaStatement s;
    s.text = statement;
    Reader r(statement);
    if (r.Is("CREATE")) return Create(r, s);
    if (r.Is("DROP")) {
        r.Next();
        if (r.Is("VIEW")) {
            s.kind = SchemaStatement::Kind::DropView;
            s.name = r.NextName();
        }
    } else if (r.Is("ALTER")) {
        r.Next();
        if (!r.Is("TABLE")) return s;
        const QString table = r.NextName();
        r.Next();
        if (!r.Is("ADD")) return s;
        s.kind = SchemaStatement::Kind::Columns;
        s.name = table;
        s.columns = ColumnsOnly(r.RestItems());
    }
    return s;
}

}  // namespace qz::sql
