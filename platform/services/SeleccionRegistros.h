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

// Tablas: the report's declared tables (matched without regard to case).
// Raises VbError for a formula or sort field outside the syntax.
SeleccionSQL TraduceSeleccion(const QString& formula, const QStringList& camposOrden,
                              const QStringList& tablas);

}  // namespace qz
