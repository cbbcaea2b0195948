#pragma once
// The flex grid of the forms: a table of text cells with fixed header rows
// and columns, a current cell (Row, Col) and the events the forms handle.
// Sizes and places are in twips; the current cell's rectangle is relative to
// the grid's own top-left corner. Setting Row or Col by code raises LeaveCell
// (old cell), EnterCell (new cell) and RowColChange, and scrolls nothing:
// only the user's keys and clicks bring the current cell into view.
#include <QAbstractScrollArea>
#include <vector>

#include "platform/controls/ControlVb.h"

namespace qz {

// ColAlignment values.
enum AlineacionFlex {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// Errors of the grid's properties.
constexpr long kErrFilaNoValida = 30009;
constexpr long kErrColumnaNoValida = 30010;
constexpr long kErrUltimaFilaNoFija = 30015;

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr, const QString& Name = QString());

    QString Name() const { return objectName(); }

    int Rows() const { return static_cast<int>(filas_.size()); }
    void SetRows(int n);
    int Cols() const { return cols_; }
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int Row() const { return row_; }
    void SetRow(int r);  // error 30009 outside the grid
    int Col() const { return col_; }
    void SetCol(int c);  // error 30010 outside the grid
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);

    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& s) { SetTextMatrix(row_, col_, s); }
    QString TextMatrix(int r, int c) const;
    void SetTextMatrix(int r, int c, const QString& s);
    // Cells counted row by row: index = row * Cols + column.
    QString TextArray(int i) const;
    void SetTextArray(int i, const QString& s);

    double ColWidth(int c) const;
    void SetColWidth(int c, double twips);  // 0 hides the column; -1 the default width
    double RowHeight(int r) const;
    void SetRowHeight(int r, double twips);
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int alignment);

    // The current cell's rectangle, in twips, relative to the grid.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    long CellBackColor() const;
    void SetCellBackColor(long color);
    long CellForeColor() const;
    void SetCellForeColor(long color);

    // Adds a row (cells separated by tabs) at `index`, at the end by default.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    // Empties every cell; rows, columns and widths stay.
    void Clear();
    void Refresh();
    // False while a long fill runs: no painting and no scroll-bar upkeep per
    // change; setting it back to True brings both up to date at once.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool redraw);
    void SetFocus();

    // The grid's place and size in its container, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // The cell under the mouse at the last mouse event.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

signals:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    // TopRow or LeftCol changed: by the user's scroll bars, keys and clicks, or by code.
    void Scroll();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct ColorCelda {
        long fondo = -1, letra = -1;
    };
    struct Fila {
        std::vector<QString> textos;
        std::vector<ColorCelda> colores;  // empty until a cell of the row gets a colour
        double alto = -1;                 // twips; -1 the default height
    };

    void CambiaCelda(int r, int c);
    void RevisaLimites();
    void CompruebaCelda(int r, int c) const;
    Fila NuevaFila() const;
    const ColorCelda* ColorDe(int r, int c) const;
    ColorCelda& ColorPropio(int r, int c);

    // Geometry in pixels, in the viewport's coordinates.
    int AnchoPx(int c) const;
    int AltoPx(int r) const;
    int XDe(int c) const;
    int YDe(int r) const;
    int AnchoFijoPx() const;
    int AltoFijoPx() const;
    int UltimaFilaSuperior() const;
    int UltimaColumnaIzquierda() const;
    void ActualizaBarras();
    // Raises Scroll when TopRow or LeftCol differ from the last ones reported.
    void AvisaDesplazamiento();
    // Visits the fixed rows, then the rows from TopRow, while they lie in the
    // viewport and `f`(row, top, height) returns true. Columns alike.
    template <class F>
    void RecorreFilas(F f) const;
    template <class F>
    void RecorreColumnas(F f) const;
    void MuestraCelda(int r, int c);
    bool CeldaEn(const QPoint& p, int& r, int& c) const;
    void NavegaConTecla(int KeyCode, int Shift);
    void PintaCelda(class QPainter& p, int r, int c, const QRect& rc) const;

    std::vector<Fila> filas_;
    int cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    int topAvisado_ = 1, leftAvisado_ = 1;  // the scroll last reported by Scroll
    std::vector<double> anchos_;            // twips; -1 default
    std::vector<int> alineaciones_;
    bool moviendoBarras_ = false;
    bool redraw_ = true;
    SeguimientoFoco foco_;
};

}  // namespace qz
