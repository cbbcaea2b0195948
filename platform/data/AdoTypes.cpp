// ADO type codes from declared column types, and values converted to the type
// a caller of that column expects.
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/data/Ado.h"

namespace qz::ado {
namespace {

struct TypeRule {
    const char* name;
    int type;
    long size;  // fixed size, or 0 when the declaration gives it
};

constexpr TypeRule kRules[] = {
    {"NVARCHAR", adVarWChar, 0},
    {"VARCHAR", adVarChar, 0},
    {"NCHAR", adWChar, 0},
    {"CHAR", adChar, 0},
    {"NTEXT", adLongVarWChar, 1073741823},
    {"TEXT", adLongVarChar, 2147483647},
    {"INTEGER", adInteger, 4},
    {"INT", adInteger, 4},
    {"SMALLINT", adSmallInt, 2},
    {"TINYINT", adUnsignedTinyInt, 1},
    {"BIGINT", adBigInt, 8},
    {"FLOAT", adDouble, 8},
    {"REAL", adSingle, 4},
    {"DOUBLE", adDouble, 8},
    {"SMALLMONEY", adCurrency, 8},
    {"MONEY", adCurrency, 8},
    {"DECIMAL", adNumeric, 19},
    {"NUMERIC", adNumeric, 19},
    {"BIT", adBoolean, 2},
    {"SMALLDATETIME", adDBTimeStamp, 16},
    {"DATETIME", adDBTimeStamp, 16},
    {"DATE", adDBTimeStamp, 16},
    {"IMAGE", adLongVarBinary, 2147483647},
    {"VARBINARY", adVarBinary, 0},
    {"BLOB", adLongVarBinary, 2147483647},
};

int Digits(const QString& t, int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = t[i].unicode() - '0';
        if (d < 0 || d > 9) return -1;
        v = v * 10 + d;
    }
    return v;
}

// Stored dates are "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" (a "T" may stand for the blank).
QDateTime ParseStoredDate(const QString& t) {
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return {};
    const QDate date(Digits(t, 0, 4), Digits(t, 5, 2), Digits(t, 8, 2));
    if (!date.isValid()) return {};
    if (t.size() == 10) return QDateTime(date, QTime(0, 0));
    if (t.size() < 16 || (t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T')) ||
        t[13] != QLatin1Char(':'))
        return {};
    const int sec = t.size() >= 19 && t[16] == QLatin1Char(':') ? Digits(t, 17, 2) : 0;
    int ms = 0;
    if (t.size() >= 23 && t[19] == QLatin1Char('.')) ms = Digits(t, 20, 3);
    const QTime time(Digits(t, 11, 2), Digits(t, 14, 2), sec, ms < 0 ? 0 : ms);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

// Building a local date-time is the dearest conversion there is, and a
// result repeats few dates: each stored text is converted once (a thread's
// own list, emptied when it grows long).
QDateTime StoredDate(const QString& t) {
    thread_local QHash<QString, QDateTime> known;
    if (const auto it = known.constFind(t); it != known.cend()) return it.value();
    if (known.size() >= 4096) known.clear();
    const QDateTime dt = ParseStoredDate(t);
    known.insert(t, dt);
    return dt;
}

// A stored date text in the program's own form ("yyyy-mm-dd" or
// "yyyy-mm-dd hh:mm:ss", a 'T' allowed for the blank) as one number that
// tells every such text apart; -1 for any other text.
qint64 DateKey(const char* t, size_t bytes) {
    if (bytes != 10 && bytes != 19) return -1;
    const bool time = bytes == 19;
    if (t[4] != '-' || t[7] != '-') return -1;
    if (time && ((t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':')) return -1;
    // Where the digits are, read in turn (a date's eight, a date-time's fourteen).
    static constexpr unsigned char kDigitAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    qint64 digits = 0;
    for (size_t k = 0; k < (time ? 14u : 8u); ++k) {
        const unsigned d = static_cast<unsigned char>(t[kDigitAt[k]]) - unsigned{'0'};
        if (d > 9) return -1;
        digits = digits * 10 + d;
    }
    return digits * 4 + (time && t[10] == 'T' ? 2 : 0) + (time ? 1 : 0);
}

QVariant StoredTextAsDate(const char* utf8, size_t bytes) {
    const auto text = [&] { return QString::fromUtf8(utf8, static_cast<qsizetype>(bytes)); };
    const qint64 key = DateKey(utf8, bytes);
    QDateTime dt;
    if (key < 0) {
        dt = StoredDate(text());
    } else {
        // A text of the usual form is looked up by its number: no text is built for it.
        thread_local QHash<qint64, QDateTime> known;
        auto it = known.constFind(key);
        if (it == known.cend()) {
            if (known.size() >= 4096) known.clear();
            it = known.insert(key, StoredDate(text()));
        }
        dt = *it;
    }
    return dt.isValid() ? QVariant(dt) : QVariant(text());
}

}  // namespace

QVariant DateFromStoredText(const char* utf8, size_t bytes) {
    // A column often repeats the date of the row before: the last text read is at hand.
    struct Last {
        char text[19];
        size_t bytes = 0;  // none yet
        QVariant value;
    };
    thread_local Last last;
    if (bytes > 0 && bytes == last.bytes && std::memcmp(utf8, last.text, bytes) == 0) return last.value;
    const QVariant value = StoredTextAsDate(utf8, bytes);
    if (bytes <= sizeof last.text) {
        std::memcpy(last.text, utf8, bytes);
        last.bytes = bytes;
        last.value = value;
    }
    return value;
}

ColumnInfo ColumnFromDeclaredType(const QString& name, const QString& declaredType) {
    ColumnInfo c;
    c.Name = name;
    const QString decl = declaredType.trimmed().toUpper();
    for (const auto& rule : kRules) {
        if (!decl.startsWith(QLatin1String(rule.name))) continue;
        c.Type = rule.type;
        c.DefinedSize = rule.size;
        if (rule.size == 0) {
            static const QRegularExpression len(QStringLiteral("\\(\\s*(\\d+|MAX)\\s*\\)"));
            const auto m = len.match(decl);
            if (!m.hasMatch() || m.captured(1) == QLatin1String("MAX"))
                c.DefinedSize = (c.Type == adVarBinary) ? 2147483647 : 1073741823;
            else
                c.DefinedSize = m.captured(1).toLong();
        }
        return c;
    }
    c.Type = adVarWChar;  // expressions and undeclared columns read as text
    c.DefinedSize = 0;
    return c;
}

bool IsNumericType(int t) {
    return t == adInteger || t == adSmallInt || t == adTinyInt || t == adUnsignedTinyInt || t == adBigInt ||
           t == adDouble || t == adSingle || t == adCurrency || t == adNumeric;
}

QString SqliteDateText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::vector<ColumnInfo> SqliteTableColumns(const QString& table, const RowStore& tableInfo) {
    std::vector<ColumnInfo> cols;
    int keys = 0;
    for (size_t r = 0; r < tableInfo.size(); ++r) {
        const auto row = tableInfo[r];
        ColumnInfo c = ColumnFromDeclaredType(row[0].toString(), row[1].toString());
        c.BaseTable = table;
        c.BaseColumn = c.Name;
        c.IsKey = row[2].toLongLong() > 0;
        keys += c.IsKey ? 1 : 0;
        cols.push_back(c);
    }
    // A lone INTEGER PRIMARY KEY is the row id: the engine fills it on insert.
    if (keys == 1)
        for (auto& c : cols)
            if (c.IsKey && c.Type == adInteger) c.IsIdentity = true;
    return cols;
}

QVariant ValueForType(int adoType, const QVariant& raw) {
    if (!raw.isValid() || raw.isNull()) return {};
    switch (adoType) {
        case adInteger:
        case adSmallInt:
        case adUnsignedTinyInt:
        case adTinyInt: {
            bool ok = false;
            const qlonglong v = raw.toLongLong(&ok);
            if (!ok) return raw;
            // The embedded engine's integer columns hold 64 bits: a value past
            // 32 keeps its width rather than show as another number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return v;
            return static_cast<int>(v);
        }
        case adBigInt:
            return raw.toLongLong();
        case adDouble:
        case adSingle:
        case adCurrency:
        case adNumeric: {
            bool ok = false;
            const double v = raw.toDouble(&ok);
            return ok ? QVariant(v) : raw;
        }
        case adBoolean: {
            if (raw.typeId() == QMetaType::QString) {
                const QString s = raw.toString().trimmed().toLower();
                return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("-1");
            }
            return raw.toLongLong() != 0;
        }
        case adDBTimeStamp:
        case adDate:
        case adDBDate: {
            if (raw.typeId() == QMetaType::QDateTime) return raw;
            if (raw.typeId() == QMetaType::QDate) return QDateTime(raw.toDate(), QTime(0, 0));
            const QDateTime dt = StoredDate(raw.toString());
            return dt.isValid() ? QVariant(dt) : raw;
        }
        case adLongVarBinary:
        case adVarBinary:
        case adBinary:
            return raw.toByteArray();
        default:
            if (raw.typeId() == QMetaType::QByteArray) return QString::fromUtf8(raw.toByteArray());
            return raw.typeId() == QMetaType::QString ? raw : QVariant(raw.toString());
    }
}

long SizeFromValues(int adoType, long longestText) {
    if (adoType == adInteger) return 4;
    if (adoType == adBigInt || adoType == adDouble) return 8;
    return std::max<long>(longestText, 1);
}

}  // namespace qz::ado
