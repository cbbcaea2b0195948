// The server's catalogue as SQLite sees it. Each catalogue view or system
// table the program reads is replaced, where it stands in a FROM or JOIN, by
// a subquery over sqlite_master (and pragma_table_info for columns) that
// exposes the same column names, so the rest of the query (WHERE, joins on
// id / object_id, ORDER BY) runs unchanged. Names compare without regard to
// case, as on the server.
//
// Supported: INFORMATION_SCHEMA.TABLES (TABLE_NAME, TABLE_TYPE 'BASE TABLE' /
// 'VIEW'), INFORMATION_SCHEMA.VIEWS (VIEW_DEFINITION: the CREATE VIEW text),
// INFORMATION_SCHEMA.COLUMNS (COLUMN_NAME, ORDINAL_POSITION, IS_NULLABLE,
// DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, COLUMN_DEFAULT),
// sysobjects (id, name, xtype/type 'U' 'V' 'TR', parent_obj), syscomments
// (id, text of views and triggers), syscolumns (id, name, colid, length,
// isnullable), sys.objects / sys.tables / sys.views (object_id, name, type,
// type_desc, parent_object_id), sys.columns (object_id, name, column_id,
// max_length, is_nullable, is_identity), OBJECT_ID('name') and
// OBJECTPROPERTY(id, 'IsUserTable' | 'IsView' | 'IsTrigger').
// Ids are the rowids of sqlite_master: stable within one query, which is all
// the joins need.
// A trigger's text there is the T-SQL source it was made from, when it
// carries one (SqlDialectTriggers.cpp).
#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

const char* const kUser = "m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
const char* const kXType =
    "(CASE m.type WHEN 'table' THEN 'U' WHEN 'view' THEN 'V' ELSE 'TR' END) COLLATE NOCASE";
const char* const kTypeDesc =
    "(CASE m.type WHEN 'table' THEN 'USER_TABLE' WHEN 'view' THEN 'VIEW' "
    "ELSE 'SQL_TRIGGER' END)";
const char* const kParent =
    "(SELECT t.rowid FROM sqlite_master AS t WHERE t.name = m.tbl_name AND m.type = "
    "'trigger' AND t.type = 'table')";
const char* const kDataType =
    "lower(trim(CASE WHEN instr(p.type, '(') > 0 THEN substr(p.type, 1, "
    "instr(p.type, '(') - 1) ELSE p.type END))";
const char* const kMaxLength =
    "(CASE WHEN p.type LIKE '%char%' THEN CASE WHEN instr(p.type, '(') > 0 THEN "
    "CAST(substr(p.type, instr(p.type, '(') + 1) AS INTEGER) ELSE 1 END "
    "WHEN p.type LIKE 'ntext%' THEN 1073741823 WHEN p.type LIKE 'text%' THEN "
    "2147483647 END)";

QString ColumnsOf(const QString& select) {
    return QStringLiteral(
               "(SELECT %1 FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p WHERE m.type IN "
               "('table', 'view') AND %2)")
        .arg(select, QLatin1String(kUser));
}

QString OctetLength() {
    return QStringLiteral("%1 * (CASE WHEN p.type LIKE 'n%' THEN 2 ELSE 1 END)")
        .arg(QLatin1String(kMaxLength));
}

// A validation trigger's companion (SqlDialectTriggers.cpp) is no object of its own.
QString ObjectsOf(const QString& select, const QString& types) {
    return QStringLiteral(
               "(SELECT %1 FROM sqlite_master AS m WHERE m.type IN (%2) AND %3 AND NOT (m.type = 'trigger' "
               "AND m.name LIKE '%%4'))")
        .arg(select, types, QLatin1String(kUser), QLatin1String(kCompanionSuffix));
}

// A trigger's text is the T-SQL source it was created from, when it carries one.
QString ObjectText() {
    const QString open = QuoteString(QLatin1String(kTriggerSourceOpen));
    const QString close = QuoteString(QLatin1String(kTriggerSourceClose));
    return QStringLiteral(
               "(CASE WHEN m.type = 'trigger' AND instr(m.sql, %1) > 0 AND instr(m.sql, %2) > 0 THEN "
               "substr(m.sql, instr(m.sql, %1) + %3, instr(m.sql, %2) - instr(m.sql, %1) - %3) ELSE m.sql "
               "END)")
        .arg(open, close)
        .arg(qstrlen(kTriggerSourceOpen));
}

// The subquery standing for a catalogue object, keyed "SCHEMA.NAME" or "NAME".
std::optional<QString> Definition(const QString& key) {
    const QString tableName = QStringLiteral(
        "'main' AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, "
        "m.name COLLATE NOCASE AS TABLE_NAME");
    if (key == QLatin1String("INFORMATION_SCHEMA.TABLES"))
        return ObjectsOf(
            tableName + QStringLiteral(", (CASE m.type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END) "
                                       "COLLATE NOCASE AS TABLE_TYPE"),
            QStringLiteral("'table', 'view'"));
    if (key == QLatin1String("INFORMATION_SCHEMA.VIEWS"))
        return ObjectsOf(tableName + QStringLiteral(", m.sql AS VIEW_DEFINITION"), QStringLiteral("'view'"));
    if (key == QLatin1String("INFORMATION_SCHEMA.COLUMNS"))
        return ColumnsOf(tableName +
                         QStringLiteral(", p.name COLLATE NOCASE AS COLUMN_NAME, p.cid + 1 AS "
                                        "ORDINAL_POSITION, p.dflt_value AS COLUMN_DEFAULT, CASE WHEN "
                                        "p.\"notnull\" THEN 'NO' ELSE 'YES' END AS IS_NULLABLE, %1 "
                                        "COLLATE NOCASE AS DATA_TYPE, %2 AS CHARACTER_MAXIMUM_LENGTH, "
                                        "%3 AS CHARACTER_OCTET_LENGTH")
                             .arg(QLatin1String(kDataType), QLatin1String(kMaxLength), OctetLength()));
    const QString all = QStringLiteral("'table', 'view', 'trigger'");
    if (key == QLatin1String("SYSOBJECTS"))
        return ObjectsOf(
            QStringLiteral("m.rowid AS id, m.name COLLATE NOCASE AS name, %1 AS xtype, %1 AS type, "
                           "IFNULL(%2, 0) AS parent_obj, 1 AS uid")
                .arg(QLatin1String(kXType), QLatin1String(kParent)),
            all);
    if (key == QLatin1String("SYSCOMMENTS"))
        return ObjectsOf(QStringLiteral("m.rowid AS id, 1 AS colid, %1 AS text").arg(ObjectText()),
                         QStringLiteral("'view', 'trigger'"));
    if (key == QLatin1String("SYSCOLUMNS"))
        return ColumnsOf(
            QStringLiteral("m.rowid AS id, p.name COLLATE NOCASE AS name, p.cid + 1 AS colid, "
                           "p.cid + 1 AS colorder, %1 AS length, CASE WHEN p.\"notnull\" THEN 0 ELSE 1 "
                           "END AS isnullable")
                .arg(OctetLength()));
    const QString objects = QStringLiteral(
                                "m.rowid AS object_id, m.name COLLATE NOCASE AS name, %1 AS type, %2 AS "
                                "type_desc, 1 AS schema_id, IFNULL(%3, 0) AS parent_object_id")
                                .arg(QLatin1String(kXType), QLatin1String(kTypeDesc), QLatin1String(kParent));
    if (key == QLatin1String("SYS.OBJECTS")) return ObjectsOf(objects, all);
    if (key == QLatin1String("SYS.TABLES")) return ObjectsOf(objects, QStringLiteral("'table'"));
    if (key == QLatin1String("SYS.VIEWS")) return ObjectsOf(objects, QStringLiteral("'view'"));
    if (key == QLatin1String("SYS.COLUMNS"))
        return ColumnsOf(
            QStringLiteral("m.rowid AS object_id, p.name COLLATE NOCASE AS name, p.cid + 1 AS "
                           "column_id, %1 AS max_length, CASE WHEN p.\"notnull\" THEN 0 ELSE 1 END AS "
                           "is_nullable, CASE WHEN p.pk = 1 AND upper(p.type) = 'INTEGER' AND m.sql "
                           "LIKE '%AUTOINCREMENT%' THEN 1 ELSE 0 END AS is_identity")
                .arg(OctetLength()));
    return std::nullopt;
}

// The catalogue reference at i: its key and the index past it, or an empty key.
std::pair<QString, int> ReferenceAt(const Tokens& tokens, int i) {
    const int n = static_cast<int>(tokens.size());
    if (!IsName(tokens[i]) || (i > 0 && IsSymbol(tokens[i - 1], "."))) return {};
    const QString first = NameOf(tokens[i]).toUpper();
    if ((first == QLatin1String("INFORMATION_SCHEMA") || first == QLatin1String("SYS")) && i + 2 < n &&
        IsSymbol(tokens[i + 1], ".") && IsName(tokens[i + 2]))
        return {first + u'.' + NameOf(tokens[i + 2]).toUpper(), i + 3};
    if (i + 1 < n && IsSymbol(tokens[i + 1], ".")) return {};
    return {first, i + 1};
}

}  // namespace

void RewriteCatalogViews(Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const Token& before = At(tokens, PrevSig(tokens, i));
        if (!IsOneOf(before, {"FROM", "JOIN"}) && !IsSymbol(before, ",")) continue;
        const auto [key, end] = ReferenceAt(tokens, i);
        const auto definition = key.isEmpty() ? std::nullopt : Definition(key);
        if (!definition) continue;
        const Token& next = At(tokens, NextSig(tokens, end - 1));
        const bool aliased = IsWord(next, "AS") || (IsName(next) && !IsClauseWord(next));
        const QString alias = aliased ? QString() : QStringLiteral(" AS [%1]").arg(NameOf(tokens[end - 1]));
        Replace(tokens, i, end, *definition + alias);
    }
}

bool MentionsCatalog(const Tokens& tokens) {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const QString key = ReferenceAt(tokens, i).first;
        if (key == QLatin1String("OBJECT_ID") || Definition(key)) return true;
    }
    return false;
}

std::optional<QString> CatalogFunction(const QString& upperName, const std::vector<Tokens>& args) {
    if (upperName == QLatin1String("OBJECT_ID") && !args.empty() && args[0].size() == 1 &&
        args[0][0].kind == TokenKind::String) {
        QString name = StringValue(args[0][0]).section(u'.', -1);
        name.remove(u'[').remove(u']');
        return QStringLiteral(
                   "(SELECT m.rowid FROM sqlite_master AS m WHERE m.name = %1 COLLATE NOCASE AND "
                   "m.type IN ('table', 'view', 'trigger'))")
            .arg(QuoteString(name));
    }
    if (upperName == QLatin1String("OBJECTPROPERTY") && args.size() == 2 && args[1].size() == 1 &&
        args[1][0].kind == TokenKind::String) {
        const QString property = StringValue(args[1][0]).toUpper();
        const QString type = property == QLatin1String("ISUSERTABLE") || property == QLatin1String("ISTABLE")
                                 ? QStringLiteral("table")
                             : property == QLatin1String("ISVIEW")    ? QStringLiteral("view")
                             : property == QLatin1String("ISTRIGGER") ? QStringLiteral("trigger")
                                                                      : QString();
        if (type.isEmpty()) return QStringLiteral("0");
        return QStringLiteral(
                   "(SELECT COUNT(*) FROM sqlite_master AS m WHERE m.rowid = (%1) AND m.type = '%2')")
            .arg(Join(args[0]), type);
    }
    return std::nullopt;
}

}  // namespace qz::sql::pass
