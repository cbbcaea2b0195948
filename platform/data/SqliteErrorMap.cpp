#include "platform/data/SqliteErrorMap.h"

#include "platform/data/DbBackend.h"

namespace qz::ado {
namespace {

// Server numbers for the SQLite messages the program's checks care about.
struct MessageRule {
    const char* text;
    long number;
};

// Refusals of the checks the schema rewrite adds, by the check's name, with
// the server's number and words.
struct CheckRule {
    const char* name;
    long number;
    const char* serverText;
};

constexpr CheckRule kCheckRules[] = {
    {kCheckTextLength, kNativeTruncated, "String or binary data would be truncated."},
    {kCheckDate, kNativeNotADate,
     "Conversion failed when converting date and/or time from character string."},
    {kCheckRange, kNativeOverflow, "Arithmetic overflow error converting expression to data type %1."},
};

// The column type a range check's name carries, as the server names it.
QString TipoDelRango(const QString& message) {
    const qsizetype at = message.indexOf(QLatin1String(kCheckRange), 0, Qt::CaseInsensitive);
    const qsizetype from = at + static_cast<qsizetype>(sizeof(kCheckRange)) - 1;
    const qsizetype to = message.indexOf(u'_', from);
    return to > from ? message.mid(from, to - from).toLower() : QStringLiteral("numeric");
}

// The rule of a "CHECK constraint failed: <name>" that names one of ours.
const CheckRule* CheckRuleFor(const QString& message) {
    static const QLatin1String failed("CHECK constraint failed: ");
    const qsizetype at = message.indexOf(failed, 0, Qt::CaseInsensitive);
    if (at < 0) return nullptr;
    const QStringView name = QStringView(message).mid(at + failed.size());
    for (const auto& rule : kCheckRules)
        if (name.startsWith(QLatin1String(rule.name), Qt::CaseInsensitive)) return &rule;
    return nullptr;
}

constexpr MessageRule kMessageRules[] = {
    // SQLite cannot tell a unique index from a unique or primary-key
    // constraint, and the program answers a duplicate by one number alone.
    {"UNIQUE constraint failed", kNativeDuplicateKey},
    {"PRIMARY KEY must be unique", kNativeDuplicateKey},
    {"is not unique", kNativeDuplicateKey},
    {"NOT NULL constraint failed", kNativeNullNotAllowed},
    {"may not be NULL", kNativeNullNotAllowed},
    {"FOREIGN KEY constraint failed", kNativeConstraintConflict},
    {"CHECK constraint failed", kNativeConstraintConflict},
    {"no such column", 207},
    {"ambiguous column name", 209},
    {"no such table", 208},
    {"no such view", 208},
    {"no such function", 195},
    {"already exists", 2714},
    {"syntax error", kNativeSyntaxError},
    {"unrecognized token", kNativeSyntaxError},
    {"incomplete input", kNativeSyntaxError},
};

// Extended result codes, for a message that names none of the above.
struct CodeRule {
    int code;
    long number;
};

constexpr int kUniqueIndex = 2067;  // SQLITE_CONSTRAINT_UNIQUE
constexpr int kPrimaryKey = 1555;   // SQLITE_CONSTRAINT_PRIMARYKEY

constexpr CodeRule kCodeRules[] = {
    {kUniqueIndex, kNativeDuplicateKey},
    {kPrimaryKey, kNativeDuplicateKey},
    {1299, kNativeNullNotAllowed},     // SQLITE_CONSTRAINT_NOTNULL
    {787, kNativeConstraintConflict},  // SQLITE_CONSTRAINT_FOREIGNKEY
    {275, kNativeConstraintConflict},  // SQLITE_CONSTRAINT_CHECK
    {1811, 50000},                     // SQLITE_CONSTRAINT_TRIGGER: a trigger's RAISERROR
};

// SQLITE_BUSY and SQLITE_LOCKED with their extended codes: the wait for
// another connection's lock ran out.
bool IsBusy(int sqliteCode) {
    return (sqliteCode & 0xff) == 5 || (sqliteCode & 0xff) == 6;
}

bool SaysBusy(const QString& message) {
    return message.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("database is busy"), Qt::CaseInsensitive);
}

// The table a "UNIQUE constraint failed: T.a, T.b" names.
QString FailedTable(const QString& message) {
    static const QLatin1String failed("constraint failed: ");
    const qsizetype at = message.indexOf(failed, 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    const QString columns = message.mid(at + failed.size());
    const qsizetype dot = columns.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : columns.left(dot).trimmed();
}

}  // namespace

QString LockTimeoutMessage() {
    return QStringLiteral(
        "La base de datos está ocupada por otro puesto que está grabando y no se liberó a tiempo. "
        "Espere unos instantes y reintente.");
}

long MapSqliteError(int sqliteCode, const QString& message) {
    if (IsBusy(sqliteCode) || SaysBusy(message)) return kNativeLockTimeout;
    // The extended code tells a unique index from a key, as the server does.
    if (sqliteCode == kUniqueIndex) return kNativeDuplicateIndexRow;
    if (sqliteCode == kPrimaryKey) return kNativeDuplicateKey;
    if (const CheckRule* check = CheckRuleFor(message)) return check->number;
    for (const auto& rule : kMessageRules)
        if (message.contains(QLatin1String(rule.text), Qt::CaseInsensitive)) return rule.number;
    for (const auto& rule : kCodeRules)
        if (rule.code == sqliteCode) return rule.number;
    return sqliteCode;
}

QString MapSqliteMessage(const QString& message, int sqliteCode, const QString& uniqueIndex) {
    if (IsBusy(sqliteCode) || SaysBusy(message)) return LockTimeoutMessage();
    const QString table = FailedTable(message);
    if (sqliteCode == kUniqueIndex && !table.isEmpty())
        return QStringLiteral("Cannot insert duplicate key row in object 'dbo.%1' with unique index '%2'.")
            .arg(table, uniqueIndex.isEmpty() ? QStringLiteral("UX_") + table : uniqueIndex);
    if ((sqliteCode == kPrimaryKey || message.contains(QLatin1String("UNIQUE constraint failed"))) &&
        !table.isEmpty())
        return QStringLiteral(
                   "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object "
                   "'dbo.%1'.")
            .arg(table);
    const CheckRule* check = CheckRuleFor(message);
    if (!check) return message;
    const QString texto = QString::fromLatin1(check->serverText);
    return check->number == kNativeOverflow ? texto.arg(TipoDelRango(message)) : texto;
}

}  // namespace qz::ado
