#pragma once
// The rows of a result, kept flat: one small cell per value, row after row,
// with the texts a back end read packed together as UTF-8. A value becomes a
// QVariant only when it is read, so loading rows costs no allocation per value.
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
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
    void AddDouble(double v) { Push(Cell::OfReal(v)); }
    void AddUtf8(const char* text, size_t bytes) { Push(TextCell(text, bytes)); }  // read as a QString
    void Add(const QVariant& v);                                                   // read back as given

    // Fills whole rows, the place of the next cell kept in the filler (in the
    // registers of the back end's loop) rather than in the store: the store's
    // counts are brought up to date as each row ends. Begins and ends at the
    // start of a row; nothing else may add to the store while it fills.
    class Filler;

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
        // No initializers of its own: a new block's cells are left unset,
        // each written before it is read (Cell{} is a null).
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
        static Cell OfReal(double real) {
            Cell c{};
            c.kind = Kind::Double;
            c.real = real;
            return c;
        }
    };
    // Makes a new block's cells without clearing them: a cell given no value
    // is left as it is, to be written when its turn comes.
    template <class T>
    struct Unset : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Unset<U>;
        };
        template <class U, class... Args>
        void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
        template <class U>
        void construct(U* at) {
            ::new (static_cast<void*>(at)) U;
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
        if (++column_ == columns_) {
            column_ = 0;
            ++rows_;
        }
    }
    Cell* NewBlock();  // its first cell
    // A text's cell, its bytes put among the store's texts: in the last
    // block while it has room (kept here, in the back end's loop).
    Q_ALWAYS_INLINE Cell TextCell(const char* text, size_t bytes) {
        Cell c{};
        c.kind = Kind::Utf8;
        c.bytes = static_cast<std::uint32_t>(bytes);
        if (bytes == 0) return c;
        if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < bytes) NewTextBlock(bytes);
        auto& block = texts_.back();
        c.text.block = static_cast<std::uint32_t>(texts_.size() - 1);
        c.text.offset = static_cast<std::uint32_t>(block.size());
        // Within the block's room: no byte is set before its copy.
        block.resize(block.size() + bytes);
        std::memcpy(block.data() + c.text.offset, text, bytes);
        return c;
    }
    void NewTextBlock(size_t bytes);  // with room for at least `bytes`
    // Cells in use: every block but the last is full.
    size_t Count() const { return cells_.empty() ? 0 : (cells_.size() - 1) * kBlockCells + filled_; }
    QVariant OtherValue(const Cell& c) const;
    Cell CellFor(const QVariant& v);
    void Release(const Cell& c);

    size_t columns_ = 0;
    size_t rows_ = 0;    // whole rows among the cells
    size_t column_ = 0;  // of the next cell
    // Every block has kBlockCells cells, all in use but those of the last past `filled_`.
    std::vector<std::vector<Cell, Unset<Cell>>> cells_;
    size_t filled_ = kBlockCells;  // cells in use in the last block (all when there is none)
    std::vector<std::vector<char, Unset<char>>> texts_;
    // Values with no cell of their own (texts given as QStrings, bytes, dates):
    // a slot freed by an edit or a deleted row is taken again.
    std::vector<QVariant> others_;
    std::vector<std::uint64_t> freeOthers_;
};

class RowStore::Filler {
public:
    explicit Filler(RowStore& rows) : rows_(&rows) {
        if (!rows.cells_.empty()) {
            next_ = rows.cells_.back().data() + rows.filled_;
            end_ = rows.cells_.back().data() + kBlockCells;
        }
    }
    void Null() { Put(Cell{}); }
    void Int(int v) { Put(Cell::Of(Kind::Int, v)); }
    void Int64(qlonglong v) { Put(Cell::Of(Kind::Int64, v)); }
    void Double(double v) { Put(Cell::OfReal(v)); }
    void Utf8(const char* text, size_t bytes) { Put(rows_->TextCell(text, bytes)); }
    void Value(const QVariant& v) { Put(rows_->CellFor(v)); }
    void EndRow() {
        rows_->filled_ = kBlockCells - static_cast<size_t>(end_ - next_);
        ++rows_->rows_;
    }

private:
    // The filler itself is never handed to a call, so that its place stays in registers.
    Q_ALWAYS_INLINE void Put(const Cell& c) {
        if (next_ == end_) {
            next_ = rows_->NewBlock();
            end_ = next_ + kBlockCells;
        }
        *next_++ = c;
    }
    RowStore* rows_;
    Cell* next_ = nullptr;
    Cell* end_ = nullptr;
};

}  // namespace qz::ado
