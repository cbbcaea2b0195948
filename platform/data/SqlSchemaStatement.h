#pragma once
// What one statement of the schema scripts makes, read from its T-SQL text:
// a table with its columns, columns added to a table, an index, a view, a
// view dropped, a trigger, or anything else.
#include <QString>
#include <QStringList>

namespace qz::sql {

struct SchemaStatement {
    enum class Kind { Table, Columns, Index, View, DropView, Trigger, Other };
    Kind kind = Kind::Other;
    QString name;         // the object's name (the table's for Table and Columns)
    QStringList columns;  // Table and Columns: each column's definition as written
    QString text;         // the statement itself
};

// The statement (one of those SplitBatch gives) read.
SchemaStatement ReadSchemaStatement(const QString& statement);
// The name a column definition opens with.
QString ColumnNameOf(const QString& definition);

}  // namespace qz::sql
