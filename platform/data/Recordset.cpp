// Recordsets are loaded whole; edits are written through to the single table
// the columns come from, by its key when the recordset holds it, otherwise by
// every original value of the row.
#include <QDateTime>
#include <algorithm>

#include "platform/data/Ado.h"
#include "platform/data/SqlDialect.h"

namespace qz::ado {
namespace {

const QString kAdodbRecordset = QStringLiteral("ADODB.Recordset");
const QString kNoSuchItem = QStringLiteral(
    "No se puede encontrar el elemento en la colección que corresponde al nombre o al ordinal solicitado");

[[noreturn]] void NoCurrentRecord() {
    throw VbError(kErrNoCurrentRecord, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó."),
                  kAdodbRecordset);
}

void RequireUpdatable(int lockType) {
    if (lockType == adLockReadOnly)
        throw VbError(3251, QStringLiteral("El conjunto de registros no admite actualizaciones."),
                      kAdodbRecordset);
}

bool IsBlobType(int t) {
    return t == adLongVarBinary || t == adVarBinary || t == adBinary;
}

// The value as the column stores it; a value that cannot be one raises 3421.
QVariant Coerce(const ColumnInfo& c, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (IsNumericType(c.Type) && isText) {
        bool ok = false;
        v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw VbError(kErrWrongType,
                          QStringLiteral("El valor no es del tipo de la columna %1.").arg(c.Name),
                          kAdodbRecordset);
    }
    if (IsDateType(c.Type) && isText && !ValueForType(c.Type, v).canConvert<QDateTime>())
        throw VbError(kErrWrongType,
                      QStringLiteral("El valor no es una fecha para la columna %1.").arg(c.Name),
                      kAdodbRecordset);
    const QVariant typed = ValueForType(c.Type, v);
    if (IsDateType(c.Type) && typed.typeId() != QMetaType::QDateTime)
        throw VbError(kErrWrongType,
                      QStringLiteral("El valor no es una fecha para la columna %1.").arg(c.Name),
                      kAdodbRecordset);
    return typed;
}

// Names as the engine at the other end reads them.
QString Quote(const Connection& conn, const QString& name) {
    return sql::QuoteName(conn.Engine(), name);
}

QString ColumnName(const Connection& conn, const ColumnInfo& c) {
    return Quote(conn, c.BaseColumn.isEmpty() ? c.Name : c.BaseColumn);
}

// Whether the row, found again by its key, still reads in the `changed`
// columns as it read when loaded.
bool ReadsAsLoaded(Connection& conn, const QString& table, const std::vector<ColumnInfo>& columns,
                   const std::vector<int>& keys, const std::vector<bool>& changed,
                   const std::vector<QVariant>& row) {
    QStringList names, terms;
    std::vector<size_t> compared;
    std::vector<QVariant> params;
    auto nameOf = [&](size_t i) { return ColumnName(conn, columns[i]); };
    for (size_t i = 0; i < changed.size() && i < columns.size(); ++i)
        if (changed[i] && !columns[i].BaseTable.isEmpty()) {
            names << nameOf(i);
            compared.push_back(i);
        }
    if (names.isEmpty()) return true;
    for (int k : keys) {
        const QVariant& v = row[static_cast<size_t>(k)];
        if (!v.isValid() || v.isNull()) {
            terms << nameOf(static_cast<size_t>(k)) + QStringLiteral(" IS NULL");
        } else {
            terms << nameOf(static_cast<size_t>(k)) + QStringLiteral(" = ?");
            params.push_back(v);
        }
    }
    const RecordsetPtr now = conn.ExecuteParams(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(names.join(QLatin1Char(',')), Quote(conn, table), terms.join(QStringLiteral(" AND "))),
        params);
    if (!now || now->EOF_()) return false;
    for (size_t j = 0; j < compared.size(); ++j)
        if (!SameAsRead(columns[compared[j]].Type, now->Fields(static_cast<int>(j)).Value(),
                        row[compared[j]]))
            return false;
    return true;
}

// Whether the rows `where` selects still hold, in the `asRead` columns, what
// was read of them: read under the row's lock, kept to the end of the
// transaction, and compared here. A server cannot be asked to compare a
// binary column with a value past 8000 bytes: the driver sends it as a long
// binary (SQL Server's image, Oracle's LONG RAW), which neither compares.
bool StoredAsRead(Connection& conn, const QString& table, const std::vector<ColumnInfo>& columns,
                  const std::vector<int>& asRead, const std::vector<QVariant>& row, const QString& where,
                  const std::vector<QVariant>& params) {
    QStringList names;
    for (int i : asRead) names << ColumnName(conn, columns[static_cast<size_t>(i)]);
    const RecordsetPtr now = conn.ExecuteParams(
        sql::LockedRowRead(conn.Engine(), names.join(QLatin1Char(',')), Quote(conn, table), where), params);
    if (!now || now->State() != adStateOpen || now->EOF_()) return false;
    for (; !now->EOF_(); now->MoveNext())
        for (size_t j = 0; j < asRead.size(); ++j) {
            const auto i = static_cast<size_t>(asRead[j]);
            if (!SameAsRead(columns[i].Type, now->Fields(static_cast<int>(j)).Value(), row[i])) return false;
        }
    return true;
}

// Ends a transaction level that wrote nothing before its failure: by a
// commit, which leaves the caller's transaction as it was. A server that will not commit (its transaction
// doomed, or undone by a deadlock) gets a rollback, or every later statement would run inside it.
void EndLevelAfterFailure(Connection& conn) {
    try {
        conn.CommitTrans();
        return;
    } catch (...) {  // the failure that brought us here is the one to tell
    }
    try {
        conn.RollbackTrans();
    } catch (...) {
    }
}

}  // namespace

bool SameAsRead(int type, const QVariant& a, const QVariant& b) {
    const QVariant x = ValueForType(type, a);
    const QVariant y = ValueForType(type, b);
    if (!x.isValid() || !y.isValid()) return x.isValid() == y.isValid();
    if (IsBlobType(type)) return x.toByteArray() == y.toByteArray();
    if (x.typeId() == QMetaType::QDateTime && y.typeId() == QMetaType::QDateTime)
        return x.toDateTime() == y.toDateTime();
    bool numX = false, numY = false;
    const double dx = x.toDouble(&numX), dy = y.toDouble(&numY);
    if (numX && numY && x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString) return dx == dy;
    return x.toString() == y.toString();
}

const ErrorItem& Errors::Item(int index) const {
    if (index < 0 || index >= Count())
        throw VbError(kErrItemNotFound, QStringLiteral("No se encontró el elemento en la colección."),
                      QStringLiteral("ADODB.Errors"));
    return items_[static_cast<size_t>(index)];
}

QString Field::Name() const {
    return rs_->Column(index_).Name;
}
int Field::Type() const {
    return rs_->Column(index_).Type;
}
long Field::DefinedSize() const {
    return rs_->Column(index_).DefinedSize;
}
bool Field::IsNull() const {
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}
QString Field::Text() const {
    const QVariant v = Value();  // read once: a text is built anew on each read
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}
void Field::SetValue(const QVariant& value) {
    rs_->SetPendingValue(index_, value);
}

Recordset::Recordset(ConnectionPtr connection, ResultSet result, int, int lockType)
    : conn_(std::move(connection)), data_(std::move(result)), lockType_(lockType) {
    // Rows added to an empty result take one cell per column.
    if (data_.Rows.empty()) data_.Rows = RowStore(data_.Columns.size());
    columnCount_ = static_cast<int>(data_.Columns.size());
    dateColumns_.reserve(data_.Columns.size());
    for (const auto& c : data_.Columns) dateColumns_.push_back(IsDateType(c.Type) ? 1 : 0);
}

void Recordset::Close() {
    RequireOpen();
    open_ = false;
    data_.Rows.clear();
}

void Recordset::RequireOpen() const {
    if (!open_) throw ObjectClosedError(kAdodbRecordset);
}

void Recordset::RequireCurrentRow() const {
    RequireOpen();
    if (editMode_ == adEditAdd) return;
    if (pos_ < 0 || pos_ >= static_cast<long>(data_.Rows.size())) NoCurrentRecord();
}

long Recordset::RecordCount() const {
    RequireOpen();
    return static_cast<long>(data_.Rows.size());
}
bool Recordset::BOF() const {
    RequireOpen();
    return data_.Rows.empty() || pos_ < 0;
}

void Recordset::MoveFirst() {
    RequireOpen();
    if (editMode_ != adEditNone) Update();
    pos_ = 0;
}
void Recordset::MoveNextChecked() {
    RequireOpen();
    if (editMode_ != adEditNone) Update();
    if (EOF_()) NoCurrentRecord();
    ++pos_;
}
void Recordset::MovePrevious() {
    RequireOpen();
    if (editMode_ != adEditNone) Update();
    if (BOF()) NoCurrentRecord();
    --pos_;
}
void Recordset::MoveLast() {
    RequireOpen();
    if (editMode_ != adEditNone) Update();
    pos_ = static_cast<long>(data_.Rows.size()) - 1;
    if (pos_ < 0) pos_ = 0;
}
long Recordset::AbsolutePosition() const {
    if (BOF() || EOF_()) return -1;
    return pos_ + 1;
}
void Recordset::SetAbsolutePosition(long position) {
    RequireOpen();
    if (position < 1 || position > static_cast<long>(data_.Rows.size())) NoCurrentRecord();
    pos_ = position - 1;
}

int Recordset::FieldCount() const {
    RequireOpen();
    return static_cast<int>(data_.Columns.size());
}

int Recordset::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < data_.Columns.size(); ++i)
        if (data_.Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

const ColumnInfo& Recordset::Column(int index) const {
    RequireOpen();
    if (index < 0 || index >= static_cast<int>(data_.Columns.size()))
        throw VbError(kErrItemNotFound, kNoSuchItem + QLatin1Char('.'), kAdodbRecordset);
    return data_.Columns[static_cast<size_t>(index)];
}

Field Recordset::Fields(const QString& name) {
    RequireOpen();
    const int i = FieldIndex(name);
    if (i < 0) throw VbError(kErrItemNotFound, kNoSuchItem + QStringLiteral(": ") + name, kAdodbRecordset);
    return Field(this, i);
}

QVariant Recordset::CheckedValue(int index) const {
    RequireCurrentRow();
    QVariant v = editMode_ != adEditNone
                     ? pending_[static_cast<size_t>(index)]
                     : data_.Rows.Value(static_cast<size_t>(pos_), static_cast<size_t>(index));
    AsColumnReads(index, v);
    return v;
}

QVariant Recordset::DateValue(int index) const {
    const auto row = static_cast<size_t>(pos_), column = static_cast<size_t>(index);
    const char* text = nullptr;
    size_t bytes = 0;
    if (data_.Rows.Utf8(row, column, text, bytes)) return DateFromStoredText(text, bytes);
    QVariant v = data_.Rows.Value(row, column);
    AsColumnReads(index, v);
    return v;
}

void Recordset::AsColumnReads(int index, QVariant& v) const {
    const int type = data_.Columns[static_cast<size_t>(index)].Type;
    if (IsDateType(type) && v.typeId() == QMetaType::QString) v = ValueForType(type, v);
}

void Recordset::SetPendingValue(int index, const QVariant& value) {
    RequireCurrentRow();
    RequireUpdatable(lockType_);
    const QVariant typed = Coerce(Column(index), value);
    if (editMode_ == adEditNone) {
        pending_ = data_.Rows.RowValues(static_cast<size_t>(pos_));
        dirty_.assign(data_.Columns.size(), false);
        editMode_ = adEditInProgress;
    }
    pending_[static_cast<size_t>(index)] = typed;
    dirty_[static_cast<size_t>(index)] = true;
}

void Recordset::SetStoredValue(const QString& name, const QVariant& value) {
    RequireOpen();
    if (editMode_ == adEditAdd || pos_ < 0 || pos_ >= static_cast<long>(data_.Rows.size())) NoCurrentRecord();
    const int i = FieldIndex(name);
    if (i < 0) throw VbError(kErrItemNotFound, kNoSuchItem + QStringLiteral(": ") + name, kAdodbRecordset);
    const auto column = static_cast<size_t>(i);
    const QVariant typed = Coerce(data_.Columns[column], value);
    data_.Rows.Set(static_cast<size_t>(pos_), column, typed);
    // An edit under way reads the column as now stored unless it writes it itself.
    if (editMode_ == adEditInProgress && !dirty_[column]) pending_[column] = typed;
}

void Recordset::AddNew() {
    RequireOpen();
    RequireUpdatable(lockType_);
    if (editMode_ != adEditNone) Update();
    pending_.assign(data_.Columns.size(), QVariant());
    dirty_.assign(data_.Columns.size(), false);
    editMode_ = adEditAdd;
}

void Recordset::CancelUpdate() {
    RequireOpen();
    editMode_ = adEditNone;
    pending_.clear();
    dirty_.clear();
}

QString Recordset::BaseTable() const {
    QString table;
    for (const auto& c : data_.Columns) {
        if (c.BaseTable.isEmpty()) continue;
        if (!table.isEmpty() && table.compare(c.BaseTable, Qt::CaseInsensitive) != 0)
            throw VbError(kErrStatementRefused,
                          QStringLiteral("No se puede actualizar: las columnas vienen de más de una tabla."),
                          kAdodbRecordset);
        table = c.BaseTable;
    }
    if (table.isEmpty())
        throw VbError(kErrStatementRefused,
                      QStringLiteral("No se puede actualizar: no se conoce la tabla de las columnas."),
                      kAdodbRecordset);
    return table;
}

std::vector<int> Recordset::KeyColumns() const {
    std::vector<int> keys;
    for (const auto& tc : conn_->TableColumns(BaseTable())) {
        if (!tc.IsKey) continue;
        int found = -1;
        for (size_t i = 0; i < data_.Columns.size(); ++i) {
            const auto& c = data_.Columns[i];
            const QString& base = c.BaseColumn.isEmpty() ? c.Name : c.BaseColumn;
            if (base.compare(tc.Name, Qt::CaseInsensitive) == 0) found = static_cast<int>(i);
        }
        if (found < 0) return {};  // key not selected: fall back to the whole row
        keys.push_back(found);
    }
    return keys;
}

QString Recordset::WhereForRow(const std::vector<QVariant>& row, std::vector<QVariant>& params,
                               const std::vector<bool>& changed, std::vector<int>* asRead) const {
    std::vector<int> cols = KeyColumns();
    if (cols.empty())
        for (size_t i = 0; i < data_.Columns.size(); ++i)
            if (!IsBlobType(data_.Columns[i].Type) && !data_.Columns[i].BaseTable.isEmpty())
                cols.push_back(static_cast<int>(i));
    // Optimistic locking: the row also still holds what was read of the
    // columns this update writes (binary ones too, a photo among them), or
    // another user changed it meanwhile.
    for (size_t i = 0; i < changed.size() && i < data_.Columns.size(); ++i)
        if (changed[i] && !data_.Columns[i].BaseTable.isEmpty() &&
            std::find(cols.begin(), cols.end(), static_cast<int>(i)) == cols.end())
            cols.push_back(static_cast<int>(i));
    const bool server = conn_->Engine() != QLatin1String("SQLite");
    QStringList terms;
    for (int i : cols) {
        const auto& c = data_.Columns[static_cast<size_t>(i)];
        const QString name = ColumnName(*conn_, c);
        const QVariant& v = row[static_cast<size_t>(i)];
        if (!v.isValid() || v.isNull()) {
            terms << name + QStringLiteral(" IS NULL");
        } else if (server && IsBlobType(c.Type)) {
            // Compared as read by the caller (StoredAsRead), never as bound.
            if (asRead) asRead->push_back(i);
        } else {
            terms << name + QStringLiteral(" = ?");
            params.push_back(v);
        }
    }
    return terms.join(QStringLiteral(" AND "));
}

void Recordset::Update() {
    RequireOpen();
    if (editMode_ == adEditNone) return;
    const QString table = BaseTable();
    std::vector<QVariant> params;
    QStringList names, marks;
    for (size_t i = 0; i < data_.Columns.size(); ++i) {
        if (!dirty_[i] || data_.Columns[i].BaseTable.isEmpty()) continue;
        const auto& c = data_.Columns[i];
        names << ColumnName(*conn_, c);
        marks << QStringLiteral("?");
        params.push_back(pending_[i]);
    }
    if (editMode_ == adEditAdd) {
        const QString sql =
            names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(*conn_, table))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Quote(*conn_, table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        conn_->ExecuteParams(sql, params);
        // The engine fills an identity column; show it like a requery would
        // (past 32 bits at its width, as the embedded file's keys hold 64).
        for (const auto& tc : conn_->TableColumns(table)) {
            if (!tc.IsIdentity) continue;
            const int i = FieldIndex(tc.Name);
            if (i >= 0 && !dirty_[static_cast<size_t>(i)])
                pending_[static_cast<size_t>(i)] = ValueForType(adInteger, conn_->LastIdentity());
        }
        data_.Rows.AppendRow(pending_);
        pos_ = static_cast<long>(data_.Rows.size()) - 1;
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const auto& n : names) sets << n + QStringLiteral(" = ?");
        const std::vector<QVariant> row = data_.Rows.RowValues(static_cast<size_t>(pos_));
        const std::vector<QVariant> values = params;
        std::vector<int> asRead;
        const QString where = WhereForRow(row, params, dirty_, &asRead);
        const std::vector<QVariant> whereParams(params.begin() + static_cast<long>(values.size()),
                                                params.end());
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(Quote(*conn_, table), sets.join(QLatin1Char(',')));
        const auto write = [&] {
            long long matched = 0;
            if (asRead.empty() || StoredAsRead(*conn_, table, data_.Columns, asRead, row, where, whereParams))
                conn_->ExecuteParams(update + where, params, &matched);
            if (matched != 0) return;
            // The values compared as bound may differ from the stored form of
            // the same value; compared as read, an unchanged row is written by
            // its key. Otherwise another user changed or deleted it meanwhile.
            const std::vector<int> keys = KeyColumns();
            if (keys.empty() || !ReadsAsLoaded(*conn_, table, data_.Columns, keys, dirty_, row))
                throw RowChangedError(kAdodbRecordset);
            params = values;
            conn_->ExecuteParams(update + WhereForRow(row, params), params, &matched);
            if (matched == 0) throw RowChangedError(kAdodbRecordset);
        };
        if (asRead.empty()) {
            write();
        } else {
            // One transaction level holds the row's lock from its reading to
            // the update.
            conn_->BeginTrans();
            try {
                write();
            } catch (...) {
                EndLevelAfterFailure(*conn_);
                throw;
            }
            conn_->CommitTrans();
        }
        // The other values of pending_ are the row's own.
        for (size_t i = 0; i < pending_.size(); ++i)
            if (dirty_[i]) data_.Rows.Set(static_cast<size_t>(pos_), i, pending_[i]);
    }
    editMode_ = adEditNone;
    pending_.clear();
    dirty_.clear();
}

void Recordset::Delete() {
    RequireCurrentRow();
    RequireUpdatable(lockType_);
    if (editMode_ == adEditAdd) {
        CancelUpdate();
        return;
    }
    editMode_ = adEditNone;
    std::vector<QVariant> params;
    const QString where = WhereForRow(data_.Rows.RowValues(static_cast<size_t>(pos_)), params);
    conn_->ExecuteParams(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Quote(*conn_, BaseTable()), where),
                         params);
    data_.Rows.EraseRow(static_cast<size_t>(pos_));
}

}  // namespace qz::ado
