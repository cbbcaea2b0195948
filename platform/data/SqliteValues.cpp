/*
 * Moves values between Qt variants and SQLite statements. BindValue picks the bind call from the
 * variant's type. ReadStoredValue returns each cell in its storage class, and the exact readers
 * keep text that is not UTF-8 as StoredText bytes, not as altered characters. ReadingFor chooses
 * how each column's cells are read, and TypeFromSqliteValues types a column with no declared type
 * from its values, converting the cells when asked.
 */
#include "platform/data/SqliteValues.h"

#include <sqlite3.h>

#include <QDateTime>
#include <algorithm>

#include "platform/data/Ado.h"

namespace qz::ado {
namespace {

// Values SQLite already hands over in the type the column reads as.
bool AlreadyTyped(int type, const QVariant& v) {
    // Integers match only adBigInt, so a LongLong in an adInteger column still goes through
    // ValueForType.
    switch (v.typeId()) {
        case QMetaType::QString:
            return type == adVarWChar || type == adVarChar || type == adWChar || type == adChar ||
                   type == adLongVarWChar || type == adLongVarChar;
        case QMetaType::Double:
            return type == adDouble || type == adCurrency || type == adNumeric;
        case QMetaType::LongLong:
            return type == adBigInt;
        default:
            return false;
    }
}

// A column with no declared type (an expression) takes its type from its values.
void InferFromValues(ColumnInfo& c, const RowStore& rows, size_t index) {
    int type = 0;
    long width = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QVariant v = rows.Value(r, index);
        if (!v.isValid()) continue;
        int t = adVarWChar;
        if (v.typeId() == QMetaType::LongLong) {
            const qlonglong n = v.toLongLong();
            // Values inside the 32-bit range read as adInteger, so 5 gives adInteger and
            // 3000000000 gives adBigInt.
            t = (n >= INT32_MIN && n <= INT32_MAX) ? adInteger : adBigInt;
        } else if (v.typeId() == QMetaType::Double) {
            t = adDouble;
        } else if (v.typeId() == QMetaType::QByteArray) {
            t = adLongVarBinary;
        } else {
            // Width comes only from values read as text; numbers and blobs leave it unchanged.
            width = std::max<long>(width, v.toString().size());
        }
        // Numbers widen: 5, then 3000000000, then 2.5 give adInteger, then adBigInt, then
        // adDouble, and an integer after a double keeps adDouble. Text mixed with a number, as 5
        // then "x", gives adVarWChar.
        if (type == 0 || (type == adInteger && t == adBigInt) ||
            (t == adDouble && (type == adInteger || type == adBigInt)))
            type = t;
        else if (type != t && !(type == adBigInt && t == adInteger) && !(type == adDouble && t != adVarWChar))
            type = adVarWChar;
    }
    // Empty rows, or values all null, leave type 0, read as adVarWChar.
    c.Type = type == 0 ? adVarWChar : type;
    c.DefinedSize = SizeFromValues(c.Type, width);
}

}  // namespace

void BindValue(sqlite3_stmt* s, int i, const QVariant& v) {
    // Invalid and null variants alike bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            sqlite3_bind_int64(s, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(s, i, v.toDouble());
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            const QByteArray t = SqliteDateText(v).toUtf8();
            // The bytes belong to a local array freed on return, so the engine is told to copy
            // them.
            sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(s, i, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
    }
}

QVariant ReadStoredValue(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<qlonglong>(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s, i);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                              sqlite3_column_bytes(s, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                     sqlite3_column_bytes(s, i));
    }
}

QVariant ReadExactValue(sqlite3_stmt* s, int i) {
    // Only text needs the check below; every other storage class reads as ReadStoredValue gives
    // it.
    if (sqlite3_column_type(s, i) != SQLITE_TEXT) return ReadStoredValue(s, i);
    const QByteArrayView bytes(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                               sqlite3_column_bytes(s, i));
    // Bytes such as 0xFF fail the check and are kept whole as StoredText, so writing them back
    // stores the same bytes.
    if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
    return QVariant::fromValue(StoredText{bytes.toByteArray()});
}

void ReadExactCell(sqlite3_stmt* s, int i, RowStore::Filler& rows) {
    sqlite3_value* value = sqlite3_column_value(s, i);
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return rows.Null();
        case SQLITE_INTEGER:
            return rows.Int64(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return rows.Double(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const auto bytes = static_cast<size_t>(sqlite3_value_bytes(value));
            // Valid text is handed to the filler as pointer and length, with no QVariant built for
            // it.
            if (QByteArrayView(text, static_cast<qsizetype>(bytes)).isValidUtf8())
                return rows.Utf8(text, bytes);
            return rows.Value(
                QVariant::fromValue(StoredText{QByteArray(text, static_cast<qsizetype>(bytes))}));
        }
        default:
            // Only blobs reach here, through the general reader.
            return rows.Value(ReadStoredValue(s, i));
    }
}

Reading ReadingFor(const ColumnInfo& c) {
    // Dates stay as their stored text until a caller reads them: building a
    // local date-time is the dearest conversion there is. Expressions are
    // typed once their values show what they are.
    if (c.DefinedSize == -1 || IsDateType(c.Type)) return Reading::Raw;
    // Types not listed, dates aside, are read through a conversion.
    switch (c.Type) {
        case adVarWChar:
        case adVarChar:
        case adWChar:
        case adChar:
        case adLongVarWChar:
        case adLongVarChar:
            return Reading::AsText;
        case adInteger:
        case adSmallInt:
        case adUnsignedTinyInt:
        case adTinyInt:
            return Reading::AsInt;
        case adDouble:
        case adCurrency:
        case adNumeric:
            return Reading::AsDouble;
        case adBigInt:
            return Reading::AsBigInt;
        default:
            return Reading::Converted;
    }
}

QVariant OtherCellValue(sqlite3_stmt* s, int i, const ColumnReading& column) {
    const QVariant raw = ReadStoredValue(s, i);
    // Raw cells keep their stored value; others are turned into the column's ADO type.
    return column.how == Reading::Raw ? raw : ValueForType(column.adoType, raw);
}

void TypeFromSqliteValues(ColumnInfo& c, RowStore& rows, size_t index, bool convert) {
    InferFromValues(c, rows, index);
    // Without conversion only the column's type and size change; its cells stay as stored.
    if (!convert) return;
    for (size_t row = 0; row < rows.size(); ++row) {
        const QVariant raw = rows.Value(row, index);
        // Cells already of the column's type, such as a QString in an adVarWChar column, are left
        // as they are.
        if (!AlreadyTyped(c.Type, raw)) rows.Set(row, index, ValueForType(c.Type, raw));
    }
}

}  // namespace qz::ado
