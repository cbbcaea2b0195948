#include "platform/data/RowStore.h"

#include <QString>
#include <algorithm>

namespace qz::ado {

void RowStore::clear() {
    rows_ = 0;
    column_ = 0;
    cells_.clear();
    filled_ = kBlockCells;
    texts_.clear();
    others_.clear();
    freeOthers_.clear();
}

RowStore::Cell* RowStore::NewBlock() {
    cells_.emplace_back(kBlockCells);
    filled_ = 0;
    return cells_.back().data();
}

void RowStore::NewTextBlock(size_t bytes) {
    texts_.emplace_back();
    texts_.back().reserve(std::max(kTextBlock, bytes));
}

void RowStore::Add(const QVariant& v) {
    Push(CellFor(v));
}

// Only the kinds a cell holds exactly get one; any other value (a null of a
// type included) is kept whole, so it reads back as it was given.
RowStore::Cell RowStore::CellFor(const QVariant& v) {
    Cell c{};
    if (!v.isValid()) return c;
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::Int:
            c.kind = Kind::Int;
            c.integer = v.toInt();
            return c;
        case QMetaType::LongLong:
            c.kind = Kind::Int64;
            c.integer = v.toLongLong();
            return c;
        case QMetaType::Double:
            c.kind = Kind::Double;
            c.real = v.toDouble();
            return c;
        case QMetaType::Bool:
            c.kind = Kind::Bool;
            c.integer = v.toBool() ? 1 : 0;
            return c;
        default:
            c.kind = Kind::Variant;
            if (freeOthers_.empty()) {
                c.slot = others_.size();
                others_.push_back(v);
            } else {
                c.slot = freeOthers_.back();
                freeOthers_.pop_back();
                others_[c.slot] = v;
            }
            return c;
    }
}

void RowStore::Release(const Cell& c) {
    if (c.kind != Kind::Variant) return;  // texts stay in their block until the store is cleared
    others_[c.slot] = QVariant();
    freeOthers_.push_back(c.slot);
}

// The kinds Value does not read itself.
QVariant RowStore::OtherValue(const Cell& c) const {
    switch (c.kind) {
        case Kind::Bool:
            return c.integer != 0;
        case Kind::Utf8:
            // An empty text is an empty QString, not a null one.
            return QString::fromUtf8(c.bytes ? texts_[c.text.block].data() + c.text.offset : "", c.bytes);
        case Kind::Variant:
            return others_[c.slot];
        default:  // null and numbers are read by Value itself
            return {};
    }
}

std::vector<QVariant> RowStore::RowValues(size_t row) const {
    std::vector<QVariant> values;
    values.reserve(columns_);
    for (size_t i = 0; i < columns_; ++i) values.push_back(Value(row, i));
    return values;
}

void RowStore::Set(size_t row, size_t column, const QVariant& v) {
    Cell& c = At(row * columns_ + column);
    Release(c);
    c = CellFor(v);
}

void RowStore::AppendRow(const std::vector<QVariant>& values) {
    for (size_t i = 0; i < columns_; ++i) Add(i < values.size() ? values[i] : QVariant());
}

void RowStore::EraseRow(size_t row) {
    const size_t first = row * columns_;
    for (size_t i = first; i < first + columns_; ++i) Release(At(i));
    const size_t count = Count() - columns_;
    for (size_t i = first; i < count; ++i) At(i) = At(i + columns_);
    --rows_;
    // The cells past the rows left are free again; a block left with none goes.
    while (cells_.size() > (count + kBlockCells - 1) / kBlockCells) cells_.pop_back();
    filled_ = cells_.empty() ? kBlockCells : count - (cells_.size() - 1) * kBlockCells;
}

}  // namespace qz::ado
