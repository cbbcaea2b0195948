#pragma once
// The rows of a result, kept flat: one small cell per value, row after row,
// with the texts a back end read packed together as UTF-8. A value becomes a
// QVariant only when it is read, so loading rows costs no allocation per value.
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qz::ado {

class RowStore {
public:
    // One row, read by column; valid while the store is neither changed nor gone.
    class Row {
    public:
        Row(const RowStore& store, size_t row) : store_(&store), row_(row) {}
        QVariant operator[](size_t column) const { return store_->Value(row_, column); }
        QVariant front() const { return (*this)[0]; }

    private:
        const RowStore* store_;
        size_t row_;
    };

    RowStore() = default;
    explicit RowStore(size_t columns) : columns_(columns) {}

    size_t Columns() const { return columns_; }
    size_t size() const { return rows_; }
    bool empty() const { return size() == 0; }
    Row operator[](size_t row) const { return Row(*this, row); }
    Row front() const { return Row(*this, 0); }
    void clear();

    // Filling: the cells of a row from left to right, then the next row.
    // The kinds a back end reads most are put in place here, in its loop.
    void AddNull() { Push(Cell{}); }
    void AddInt(int v) { Push(Cell::Of(Kind::Int, v)); }            // read as an int
    void AddInt64(qlonglong v) { Push(Cell::Of(Kind::Int64, v)); }  // read as a qlonglong
    void AddDouble(double v) {
        Cell c{};
        c.kind = Kind::Double;
        c.real = v;
        Push(c);
    }
    void AddUtf8(const char* text, size_t bytes);  // read as a QString
    void Add(const QVariant& v);                   // read back as given

    // A value of its own (a text read is a new QString, never a view of the store).
    // Numbers are read here, in the caller: a result is read value by value.
    QVariant Value(size_t row, size_t column) const {
        const Cell& c = At(row * columns_ + column);
        switch (c.kind) {
            case Kind::Null:
                return {};
            case Kind::Int:
                return static_cast<int>(c.integer);
            case Kind::Int64:
                return static_cast<qlonglong>(c.integer);
            case Kind::Double:
                return c.real;
            default:
                return OtherValue(c);
        }
    }
    std::vector<QVariant> RowValues(size_t row) const;
    // The UTF-8 bytes of a text the back end read; false for any other value.
    bool Utf8(size_t row, size_t column, const char*& text, size_t& bytes) const {
        const Cell& c = At(row * columns_ + column);
        if (c.kind != Kind::Utf8) return false;
        text = c.bytes ? texts_[c.text.block].data() + c.text.offset : "";
        bytes = c.bytes;
        return true;
    }

    // Edits of the rows as loaded.
    void Set(size_t row, size_t column, const QVariant& v);
    void AppendRow(const std::vector<QVariant>& values);  // one value per column
    void EraseRow(size_t row);

private:
    enum class Kind : std::uint8_t { Null, Int, Int64, Double, Bool, Utf8, Variant };
    struct Cell {
        // No initializers of its own: a new block of cells is cleared at
        // once, not cell by cell (Cell{} is a null).
        Kind kind;
        std::uint32_t bytes;  // of a Utf8 text
        union {
            qint64 integer;
            double real;
            struct {
                std::uint32_t block, offset;
            } text;              // Utf8: where in texts_
            std::uint64_t slot;  // Variant: index in others_
        };
        static Cell Of(Kind kind, qint64 integer) {
            Cell c{};
            c.kind = kind;
            c.integer = integer;
            return c;
        }
    };
    // Cells and texts are kept in blocks of a few kilobytes, filled in turn:
    // no block is moved as rows are added, and none is so big that freeing it
    // makes the allocator give memory back to the system, only to fault it in
    // again for the next result.
    static constexpr size_t kBlockCells = 256;
    static constexpr size_t kTextBlock = 4096;

    Cell& At(size_t i) { return cells_[i / kBlockCells][i % kBlockCells]; }
    const Cell& At(size_t i) const { return cells_[i / kBlockCells][i % kBlockCells]; }
    // A cell goes into the last block while it has room: the common case,
    // kept where the back end fills a result cell by cell.
    Q_ALWAYS_INLINE void Push(const Cell& c) {
        if (filled_ == kBlockCells) NewBlock();
        cells_.back()[filled_++] = c;
        ++count_;
        if (++column_ == columns_) {
            column_ = 0;
            ++rows_;
        }
    }
    void NewBlock();
    QVariant OtherValue(const Cell& c) const;
    Cell CellFor(const QVariant& v);
    void Release(const Cell& c);

    size_t columns_ = 0;
    size_t count_ = 0;   // cells; every block but the last is full
    size_t rows_ = 0;    // whole rows among them
    size_t column_ = 0;  // of the next cell
    // Every block has kBlockCells cells; those of the last past `filled_` are not in use yet.
    std::vector<std::vector<Cell>> cells_;
    size_t filled_ = kBlockCells;  // cells in use in the last block (all when there is none)
    std::vector<std::vector<char>> texts_;
    // Values with no cell of their own (texts given as QStrings, bytes, dates):
    // a slot freed by an edit or a deleted row is taken again.
    std::vector<QVariant> others_;
    std::vector<std::uint64_t> freeOthers_;
};

}  // namespace qz::ado
