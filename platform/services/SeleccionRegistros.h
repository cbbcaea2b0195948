#pragma once
// The record selection of a report: the selection formula and the sort fields
// a caller gives, turned into the WHERE and ORDER BY of the report's query.
// Only the formula syntax the program writes is accepted, and only fields of
// the report's declared tables: anything else is an error to the caller, so
// no text can change what the query does.
#include <QString>
#include <QStringList>

namespace qz {

struct SeleccionSQL {
    QString Where;    // without the word WHERE; empty for an empty formula
    QString OrderBy;  // without the words ORDER BY; empty without sort fields
};

// The formula: conditions "field op value" (op one of = <> < > <= >=) joined
// by AND, OR, NOT and parentheses (keywords in any case); a field is
// {TABLE.FIELD}, blanks allowed inside the field name; a value is a field, a
// text in apostrophes (doubled inside) or a number such as -2.5. A field comes
// out as [TABLE].[FIELD], the table spelled as declared; values come out as
// the connection's literals.
// A sort field is "+{T.F}" (ascending), "-{T.F}" (descending) or "{T.F}";
// blank entries are passed over.
// Tablas: the report's declared tables (matched without regard to case).
// Raises VbError (number 5, the offending text in its description) for a
// formula or sort field outside the syntax or naming an undeclared table.
SeleccionSQL TraduceSeleccion(const QString& formula, const QStringList& camposOrden,
                              const QStringList& tablas);

}  // namespace qz
