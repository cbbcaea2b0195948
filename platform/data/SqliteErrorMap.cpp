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
};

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

constexpr CodeRule kCodeRules[] = {
    {2067, kNativeDuplicateKey},       // SQLITE_CONSTRAINT_UNIQUE
    {1555, kNativeDuplicateKey},       // SQLITE_CONSTRAINT_PRIMARYKEY
    {1299, kNativeNullNotAllowed},     // SQLITE_CONSTRAINT_NOTNULL
    {787, kNativeConstraintConflict},  // SQLITE_CONSTRAINT_FOREIGNKEY
    {275, kNativeConstraintConflict},  // SQLITE_CONSTRAINT_CHECK
    {1811, 50000},                     // SQLITE_CONSTRAINT_TRIGGER: a trigger's RAISERROR
};

}  // namespace

long MapSqliteError(int sqliteCode, const QString& message) {
    if (const CheckRule* check = CheckRuleFor(message)) return check->number;
    for (const auto& rule : kMessageRules)
        if (message.contains(QLatin1String(rule.text), Qt::CaseInsensitive)) return rule.number;
    for (const auto& rule : kCodeRules)
        if (rule.code == sqliteCode) return rule.number;
    return sqliteCode;
}

QString MapSqliteMessage(const QString& message) {
    const CheckRule* check = CheckRuleFor(message);
    return check ? QString::fromLatin1(check->serverText) : message;
}

}  // namespace qz::ado
