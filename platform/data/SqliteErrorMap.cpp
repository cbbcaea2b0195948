#include "platform/data/SqliteErrorMap.h"

#include "platform/data/DbBackend.h"

namespace qz::ado {
namespace {

// Server numbers for the SQLite messages the program's checks care about.
struct MessageRule {
    const char* text;
    long number;
};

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
};

}  // namespace

long MapSqliteError(int sqliteCode, const QString& message) {
    for (const auto& rule : kMessageRules)
        if (message.contains(QLatin1String(rule.text), Qt::CaseInsensitive)) return rule.number;
    for (const auto& rule : kCodeRules)
        if (rule.code == sqliteCode) return rule.number;
    return sqliteCode;
}

}  // namespace qz::ado
