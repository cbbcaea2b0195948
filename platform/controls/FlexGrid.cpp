/*
 * A table widget keeps one Fila per row (cell texts, an optional colour vector, a height) plus
 * per-column widths and alignments, and a current cell and scroll position held as row and column
 * indices. Structure setters validate their argument, change the vectors and then go through
 * RevisaLimites, which pulls the current cell and the scroll back inside the grid. The geometry
 * helpers turn twips into viewport pixels; RecorreFilas and RecorreColumnas walk the fixed cells
 * and then those from TopRow or LeftCol, for both painting and hit testing. ActualizaBarras
 * mirrors TopRow and LeftCol into the scroll bars, scrollContentsBy reads the user's drags back,
 * and moviendoBarras_ keeps the two from feeding each other. Key and mouse handlers raise the form
 * events first and then move the cell with CambiaCelda followed by MuestraCelda.
 */
#include "platform/controls/FlexGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/data/VbError.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {
// Width used wherever anchos_ holds -1; ColWidth and AnchoPx both map -1 to this value.
constexpr double kAnchoDefectoTw = 960;
// Floor for a row of default height: AltoPx takes the larger of the font height plus 4 pixels and
// this value in pixels.
constexpr double kAltoMinimoTw = 240;

// Error 380, raised by setters whose value is outside what the property accepts.
[[noreturn]] void ValorNoValido() {
    throw VbError(380, QStringLiteral("Valor de propiedad no válido"));
}
// Error 381, raised for a row, column or item index outside the grid.
[[noreturn]] void FueraDeIntervalo() {
    throw VbError(381, QStringLiteral("Subíndice fuera del intervalo"));
}

}  // namespace

// anchos_ and alineaciones_ are sized to cols_ before any row is made, because NuevaFila reads
// cols_; the grid starts with two rows and the current cell at (1,1), the first scrollable cell.
FlexGrid::FlexGrid(QWidget* parent, const QString& Name) : QAbstractScrollArea(parent) {
    setObjectName(Name);
    setFocusPolicy(Qt::StrongFocus);
    anchos_.assign(cols_, -1);
    alineaciones_.assign(cols_, flexAlignGeneral);
    filas_.assign(2, NuevaFila());
    viewport()->setBackgroundRole(QPalette::Base);
    ActualizaBarras();
}

// A new row has cols_ empty texts, no colour vector and -1 as its height, which means the default
// height.
FlexGrid::Fila FlexGrid::NuevaFila() const {
    Fila f;
    f.textos.resize(cols_);
    return f;
}

// ---- structure

void FlexGrid::SetRows(int n) {
    // The row count cannot drop below FixedRows; growing copies an empty row, and shrinking
    // discards the cut rows with their texts and colours.
    if (n < fixedRows_ || n < 0) ValorNoValido();
    filas_.resize(n, NuevaFila());
    RevisaLimites();
}

void FlexGrid::SetCols(int n) {
    if (n < fixedCols_ || n < 0) ValorNoValido();
    cols_ = n;
    for (auto& f : filas_) {
        f.textos.resize(n);
        // A colour vector is resized only where it already exists, so every row's colores stays
        // either empty or exactly cols_ long.
        if (!f.colores.empty()) f.colores.resize(n);
    }
    anchos_.resize(n, -1);
    alineaciones_.resize(n, flexAlignGeneral);
    RevisaLimites();
}

// A grid not scrolled stays so: its first scrollable row (column) follows the fixed ones.
void FlexGrid::SetFixedRows(int n) {
    // Example: with FixedRows 1 and TopRow 1, setting 2 makes TopRow 2; with TopRow 5 it stays 5,
    // and ActualizaBarras later clamps it if needed.
    if (n < 0 || n > Rows()) ValorNoValido();
    if (topRow_ == fixedRows_) topRow_ = n;
    fixedRows_ = n;
    RevisaLimites();
}

void FlexGrid::SetFixedCols(int n) {
    if (n < 0 || n > cols_) ValorNoValido();
    if (leftCol_ == fixedCols_) leftCol_ = n;
    fixedCols_ = n;
    RevisaLimites();
}

// After a change of structure the current cell and the scroll stay inside the
// grid; the cell that no longer exists raises no events.
void FlexGrid::RevisaLimites() {
    // With zero rows or zero columns the index becomes 0, which points at no cell; paintEvent
    // checks for that case before drawing the focus rectangle.
    row_ = std::max(0, std::min(row_, Rows() - 1));
    col_ = std::max(0, std::min(col_, cols_ - 1));
    // The current cell leaves the fixed area unless every row is fixed. Example: FixedRows 3, Row
    // 1, Rows 5 gives Row 3.
    if (row_ < fixedRows_ && Rows() > fixedRows_) row_ = fixedRows_;
    if (col_ < fixedCols_ && cols_ > fixedCols_) col_ = fixedCols_;
    ActualizaBarras();
    viewport()->update();
}

void FlexGrid::AddItem(const QString& item, int index) {
    // A negative index appends, and so does index == Rows(); only a larger index is an error.
    if (index < 0) index = Rows();
    if (index > Rows()) FueraDeIntervalo();
    Fila f = NuevaFila();
    // Extra tab-separated parts are dropped and missing ones leave cells empty. Example: "a\tb\tc"
    // in 2 columns fills "a" and "b".
    const QStringList partes = item.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < partes.size(); ++c) f.textos[c] = partes[c];
    // row_ keeps its number, so inserting above the current row makes Row refer to the row that
    // used to be above it.
    filas_.insert(filas_.begin() + index, std::move(f));
    ActualizaBarras();
    viewport()->update();
}

void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= Rows()) FueraDeIntervalo();
    // A fixed row can never be removed, and neither can the only non-fixed row. Example: Rows 2
    // with FixedRows 1 raises 30015 whatever the index.
    if (index < fixedRows_ || Rows() - fixedRows_ <= 1)
        throw VbError(kErrUltimaFilaNoFija, QStringLiteral("No se puede quitar la última fila no fija"));
    filas_.erase(filas_.begin() + index);
    // After the removal at least one non-fixed row remains, so Rows()-1 is never a fixed row.
    if (row_ >= Rows()) row_ = Rows() - 1;
    topRow_ = std::min(topRow_, UltimaFilaSuperior());
    ActualizaBarras();
    viewport()->update();
}

void FlexGrid::Clear() {
    for (auto& f : filas_) {
        for (auto& t : f.textos) t.clear();
        // Own colours are dropped with the texts; row heights, widths and alignments stay.
        f.colores.clear();
    }
    viewport()->update();
}

void FlexGrid::Refresh() {
    ActualizaBarras();
    viewport()->update();
}

void FlexGrid::SetRedraw(bool redraw) {
    // Setting false only sets the flag, which makes ActualizaBarras and paintEvent return at once.
    redraw_ = redraw;
    if (redraw) Refresh();
}

// ---- current cell

void FlexGrid::SetRow(int r) {
    if (r < 0 || r >= Rows()) throw VbError(kErrFilaNoValida, QStringLiteral("Valor de Row no válido"));
    CambiaCelda(r, col_);
}

void FlexGrid::SetCol(int c) {
    if (c < 0 || c >= cols_) throw VbError(kErrColumnaNoValida, QStringLiteral("Valor de Col no válido"));
    CambiaCelda(row_, c);
}

void FlexGrid::CambiaCelda(int r, int c) {
    // Setting the cell it already holds raises nothing. LeaveCell goes out while Row and Col still
    // name the old cell, and EnterCell after they name the new one.
    if (r == row_ && c == col_) return;
    emit LeaveCell();
    row_ = r;
    col_ = c;
    emit EnterCell();
    emit RowColChange();
    viewport()->update();
}

void FlexGrid::SetTopRow(int r) {
    // The max keeps the upper bound at least FixedRows, so std::clamp never gets a high below its
    // low when every row is fixed.
    topRow_ = std::clamp(r, fixedRows_, std::max(fixedRows_, UltimaFilaSuperior()));
    ActualizaBarras();
    viewport()->update();
}

void FlexGrid::SetLeftCol(int c) {
    leftCol_ = std::clamp(c, fixedCols_, std::max(fixedCols_, UltimaColumnaIzquierda()));
    ActualizaBarras();
    viewport()->update();
}

// ---- cells

void FlexGrid::CompruebaCelda(int r, int c) const {
    if (r < 0 || r >= Rows() || c < 0 || c >= cols_) FueraDeIntervalo();
}

QString FlexGrid::TextMatrix(int r, int c) const {
    CompruebaCelda(r, c);
    return filas_[r].textos[c];
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& s) {
    CompruebaCelda(r, c);
    filas_[r].textos[c] = s;
    viewport()->update();
}

// Example: with 3 columns, index 7 is row 2, column 1; a negative index gives a negative column,
// which CompruebaCelda rejects.
QString FlexGrid::TextArray(int i) const {
    if (cols_ == 0) FueraDeIntervalo();
    return TextMatrix(i / cols_, i % cols_);
}

void FlexGrid::SetTextArray(int i, const QString& s) {
    if (cols_ == 0) FueraDeIntervalo();
    SetTextMatrix(i / cols_, i % cols_, s);
}

double FlexGrid::ColWidth(int c) const {
    if (c < 0 || c >= cols_) FueraDeIntervalo();
    return anchos_[c] < 0 ? kAnchoDefectoTw : anchos_[c];
}

void FlexGrid::SetColWidth(int c, double twips) {
    if (c < 0 || c >= cols_) FueraDeIntervalo();
    // Any negative width is stored as -1, the default; 0 is kept and makes AnchoPx 0, which hides
    // the column.
    anchos_[c] = twips < 0 ? -1 : twips;
    ActualizaBarras();
    viewport()->update();
}

double FlexGrid::RowHeight(int r) const {
    if (r < 0 || r >= Rows()) FueraDeIntervalo();
    // Goes through the pixel height, so a row of default height reports its real height rather
    // than -1, and a set value may come back rounded.
    return PixelesATwipsY(AltoPx(r), *this);
}

void FlexGrid::SetRowHeight(int r, double twips) {
    if (r < 0 || r >= Rows()) FueraDeIntervalo();
    filas_[r].alto = twips < 0 ? -1 : twips;
    ActualizaBarras();
    viewport()->update();
}

int FlexGrid::ColAlignment(int c) const {
    if (c < 0 || c >= cols_) FueraDeIntervalo();
    return alineaciones_[c];
}

void FlexGrid::SetColAlignment(int c, int alignment) {
    if (c < 0 || c >= cols_) FueraDeIntervalo();
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) ValorNoValido();
    alineaciones_[c] = alignment;
    viewport()->update();
}

double FlexGrid::CellLeft() const {
    // The viewport's offset inside the grid is added, so the result is relative to the grid
    // widget; a cell scrolled out of view gives a negative place.
    return PixelesATwipsX(viewport()->x() + XDe(col_), *this);
}
double FlexGrid::CellTop() const {
    return PixelesATwipsY(viewport()->y() + YDe(row_), *this);
}
double FlexGrid::CellWidth() const {
    return PixelesATwipsX(AnchoPx(col_), *this);
}
double FlexGrid::CellHeight() const {
    return PixelesATwipsY(AltoPx(row_), *this);
}

// Does no bounds check, so callers must pass a valid cell; returns null while the row has no
// colour vector.
const FlexGrid::ColorCelda* FlexGrid::ColorDe(int r, int c) const {
    const Fila& f = filas_[r];
    return f.colores.empty() ? nullptr : &f.colores[c];
}

FlexGrid::ColorCelda& FlexGrid::ColorPropio(int r, int c) {
    CompruebaCelda(r, c);
    Fila& f = filas_[r];
    // The first colour set in a row allocates the whole row's vector with -1 entries, meaning no
    // own colour.
    if (f.colores.empty()) f.colores.resize(cols_);
    return f.colores[c];
}

long FlexGrid::CellBackColor() const {
    CompruebaCelda(row_, col_);
    const ColorCelda* cc = ColorDe(row_, col_);
    // -1 means the cell has no colour of its own; the fallback is the palette's Base colour.
    return cc && cc->fondo >= 0 ? cc->fondo : ColorAVb(palette().color(QPalette::Base));
}

void FlexGrid::SetCellBackColor(long color) {
    ColorPropio(row_, col_).fondo = color;
    viewport()->update();
}

long FlexGrid::CellForeColor() const {
    CompruebaCelda(row_, col_);
    const ColorCelda* cc = ColorDe(row_, col_);
    return cc && cc->letra >= 0 ? cc->letra : ColorAVb(palette().color(QPalette::Text));
}

void FlexGrid::SetCellForeColor(long color) {
    ColorPropio(row_, col_).letra = color;
    viewport()->update();
}

void FlexGrid::SetFocus() {
    PideFoco(*this);
}

double FlexGrid::Left() const {
    return PixelesATwipsX(x(), *this);
}
double FlexGrid::Top() const {
    return PixelesATwipsY(y(), *this);
}
double FlexGrid::Width() const {
    return PixelesATwipsX(width(), *this);
}
double FlexGrid::Height() const {
    return PixelesATwipsY(height(), *this);
}

// ---- geometry

template <class F>
void FlexGrid::RecorreFilas(F f) const {
    // Fixed rows are laid from y 0 and the rows from TopRow follow them; rows between the fixed
    // ones and TopRow are skipped, and the walk stops once y passes the viewport.
    const int alto = viewport()->height();
    int y = 0;
    for (int r = 0; r < fixedRows_ && r < Rows() && y < alto; y += AltoPx(r), ++r)
        if (!f(r, y, AltoPx(r))) return;
    for (int r = topRow_; r < Rows() && y < alto; y += AltoPx(r), ++r)
        if (!f(r, y, AltoPx(r))) return;
}

template <class F>
void FlexGrid::RecorreColumnas(F f) const {
    const int ancho = viewport()->width();
    int x = 0;
    for (int c = 0; c < fixedCols_ && c < cols_ && x < ancho; x += AnchoPx(c), ++c)
        if (!f(c, x, AnchoPx(c))) return;
    for (int c = leftCol_; c < cols_ && x < ancho; x += AnchoPx(c), ++c)
        if (!f(c, x, AnchoPx(c))) return;
}

int FlexGrid::AnchoPx(int c) const {
    // An index out of range gives 0, so callers may pass -1 or cols_ without a check.
    if (c < 0 || c >= cols_) return 0;
    return TwipsAPixelesX(anchos_[c] < 0 ? kAnchoDefectoTw : anchos_[c], *this);
}

int FlexGrid::AltoPx(int r) const {
    if (r < 0 || r >= Rows()) return 0;
    if (filas_[r].alto >= 0) return TwipsAPixelesY(filas_[r].alto, *this);
    // Example: a 13 px font with 240 twips at 15 twips per pixel (16 px) gives 17 px.
    return std::max(fontMetrics().height() + 4, TwipsAPixelesY(kAltoMinimoTw, *this));
}

int FlexGrid::AnchoFijoPx() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += AnchoPx(c);
    return w;
}

int FlexGrid::AltoFijoPx() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += AltoPx(r);
    return h;
}

// Cells left of LeftCol (or above TopRow) lie at negative places: nothing scrolls by itself.
int FlexGrid::XDe(int c) const {
    if (c < fixedCols_) {
        int x = 0;
        for (int i = 0; i < c; ++i) x += AnchoPx(i);
        return x;
    }
    int x = AnchoFijoPx();
    for (int i = leftCol_; i < c; ++i) x += AnchoPx(i);
    for (int i = c; i < leftCol_; ++i) x -= AnchoPx(i);
    return x;
}

int FlexGrid::YDe(int r) const {
    if (r < fixedRows_) {
        int y = 0;
        for (int i = 0; i < r; ++i) y += AltoPx(i);
        return y;
    }
    int y = AltoFijoPx();
    for (int i = topRow_; i < r; ++i) y += AltoPx(i);
    for (int i = r; i < topRow_; ++i) y -= AltoPx(i);
    return y;
}

// The highest TopRow: the one that shows the last row at the bottom.
int FlexGrid::UltimaFilaSuperior() const {
    // Example: viewport 200 px, one fixed row, 20 px rows, 12 rows: 180 px hold 9 rows, so the
    // walk back from the end stops at 3, which shows rows 3 to 11.
    const int disponible = viewport()->height() - AltoFijoPx();
    int t = Rows(), usado = 0;
    while (t > fixedRows_ && usado + AltoPx(t - 1) <= disponible) usado += AltoPx(--t);
    // If even the last row is taller than the space, the loop does not run and the result is
    // Rows()-1, the last row itself.
    return std::clamp(t, fixedRows_, std::max(fixedRows_, Rows() - 1));
}

int FlexGrid::UltimaColumnaIzquierda() const {
    const int disponible = viewport()->width() - AnchoFijoPx();
    int c = cols_, usado = 0;
    while (c > fixedCols_ && usado + AnchoPx(c - 1) <= disponible) usado += AnchoPx(--c);
    return std::clamp(c, fixedCols_, std::max(fixedCols_, cols_ - 1));
}

void FlexGrid::ActualizaBarras() {
    if (!redraw_) return;  // SetRedraw(true) does it once
    // Set while the ranges and values change, because the scroll bar then calls scrollContentsBy,
    // which would otherwise read topRow_ back from a half-updated bar.
    moviendoBarras_ = true;
    const int maxTop = UltimaFilaSuperior(), maxLeft = UltimaColumnaIzquierda();
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTop));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeft));
    // A bar value is the scroll past the fixed rows. Example: 12 rows, highest TopRow 3 and one
    // fixed row give range 0 to 2 and a page step of 9.
    verticalScrollBar()->setRange(0, std::max(0, maxTop - fixedRows_));
    verticalScrollBar()->setPageStep(std::max(1, Rows() - maxTop));
    verticalScrollBar()->setValue(topRow_ - fixedRows_);
    horizontalScrollBar()->setRange(0, std::max(0, maxLeft - fixedCols_));
    horizontalScrollBar()->setPageStep(std::max(1, cols_ - maxLeft));
    horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
    moviendoBarras_ = false;
    // Scroll is thus raised for changes made by code and for clamps as well as for the user's
    // scrolling.
    AvisaDesplazamiento();
}

void FlexGrid::AvisaDesplazamiento() {
    if (topRow_ == topAvisado_ && leftCol_ == leftAvisado_) return;
    topAvisado_ = topRow_;
    leftAvisado_ = leftCol_;
    emit Scroll();
}

void FlexGrid::scrollContentsBy(int, int) {
    if (moviendoBarras_) return;
    // The user moved a bar, so TopRow and LeftCol are rebuilt from the bar values.
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
    viewport()->update();
    AvisaDesplazamiento();
}

// The least scroll that shows the cell: the first row (column) from which it still fits.
void FlexGrid::MuestraCelda(int r, int c) {
    if (r >= fixedRows_) {
        const int disponible = viewport()->height() - AltoFijoPx();
        int t = std::min(r, topRow_), usado = AltoPx(r);
        if (r > topRow_) {
            t = r;
            while (t > topRow_ && usado + AltoPx(t - 1) <= disponible) usado += AltoPx(--t);
        }
        topRow_ = t;
    }
    if (c >= fixedCols_) {
        const int disponible = viewport()->width() - AnchoFijoPx();
        int t = std::min(c, leftCol_), usado = AnchoPx(c);
        if (c > leftCol_) {
            t = c;
            while (t > leftCol_ && usado + AnchoPx(t - 1) <= disponible) usado += AnchoPx(--t);
        }
        leftCol_ = t;
    }
    ActualizaBarras();
    viewport()->update();
}

bool FlexGrid::CeldaEn(const QPoint& p, int& r, int& c) const {
    // -1 marks a miss; each lambda returns false once it has found its hit, which ends the walk.
    r = c = -1;
    RecorreFilas([&](int i, int y, int h) {
        if (p.y() >= y && p.y() < y + h) r = i;
        return r < 0;
    });
    RecorreColumnas([&](int i, int x, int w) {
        if (p.x() >= x && p.x() < x + w) c = i;
        return c < 0;
    });
    return r >= 0 && c >= 0;
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // A new viewport size changes the highest TopRow and LeftCol, so the bars and the scroll are
    // clamped again.
    ActualizaBarras();
}

// ---- painting

void FlexGrid::PintaCelda(QPainter& p, int r, int c, const QRect& rc) const {
    // Fixed cells take the button colours and the others the base colours; a cell's own colours
    // override both.
    const bool fija = r < fixedRows_ || c < fixedCols_;
    const ColorCelda* cc = ColorDe(r, c);
    QColor fondo = fija ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    QColor letra = fija ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Text);
    if (cc && cc->fondo >= 0) fondo = ColorDesdeVb(cc->fondo);
    if (cc && cc->letra >= 0) letra = ColorDesdeVb(cc->letra);
    p.fillRect(rc, fondo);
    p.setPen(fija ? palette().color(QPalette::Dark) : palette().color(QPalette::Midlight));
    // Only the right and bottom edges are drawn; the left and top edges come from the neighbouring
    // cells.
    p.drawLine(rc.topRight(), rc.bottomRight());
    p.drawLine(rc.bottomLeft(), rc.bottomRight());
    const QString& texto = filas_[r].textos[c];
    if (texto.isEmpty()) return;
    int a = alineaciones_[c];
    // General alignment puts text that EsNumero accepts at the right and other text at the left;
    // fixed cells are always left-aligned.
    if (a == flexAlignGeneral) a = (!fija && EsNumero(texto)) ? flexAlignRightCenter : flexAlignLeftCenter;
    // The value divided by 3 picks the horizontal place and its remainder the vertical one.
    // Example: 7 is greater than 5, so right, and 7 % 3 = 1, so vertical centre.
    const Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const Qt::Alignment v = (a % 3 == 0) ? Qt::AlignTop : (a % 3 == 1) ? Qt::AlignVCenter : Qt::AlignBottom;
    p.setPen(letra);
    p.drawText(rc.adjusted(3, 1, -3, -1), int(h | v | Qt::TextSingleLine), texto);
}

void FlexGrid::paintEvent(QPaintEvent*) {
    if (!redraw_) return;
    QPainter p(viewport());
    RecorreFilas([&](int r, int y, int h) {
        if (h > 0)
            RecorreColumnas([&](int c, int x, int w) {
                if (w > 0) PintaCelda(p, r, c, QRect(x, y, w, h));
                return true;
            });
        return true;
    });
    // A hidden column (width 0) gets no focus rectangle; a cell scrolled out of view gets one at a
    // negative place, which the painter clips.
    if (row_ < Rows() && col_ < cols_ && AnchoPx(col_) > 0) {
        QRect rc(XDe(col_), YDe(row_), AnchoPx(col_) - 1, AltoPx(row_) - 1);
        QPen pen(hasFocus() ? palette().color(QPalette::Text) : palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rc.adjusted(1, 1, -1, -1));
    }
}

// ---- events

void FlexGrid::NavegaConTecla(int KeyCode, int Shift) {
    const bool ctrl = Shift & vbCtrlMask;
    int r = row_, c = col_;
    // A page is the number of rows visible when scrolled to the bottom, the same as the vertical
    // page step.
    const int pagina = std::max(1, Rows() - UltimaFilaSuperior());
    // Columns of width 0 are stepped over; both lambdas stop at the ends even when the column
    // found there is hidden.
    auto visibleIzq = [&](int i) {
        while (i > fixedCols_ && AnchoPx(i) == 0) --i;
        return i;
    };
    auto visibleDer = [&](int i) {
        while (i < cols_ - 1 && AnchoPx(i) == 0) ++i;
        return i;
    };
    switch (KeyCode) {
        case vbKeyUp:
            r = std::max(fixedRows_, r - 1);
            break;
        case vbKeyDown:
            r = std::min(Rows() - 1, r + 1);
            break;
        case vbKeyPageUp:
            r = std::max(fixedRows_, r - pagina);
            break;
        case vbKeyPageDown:
            r = std::min(Rows() - 1, r + pagina);
            break;
        case vbKeyLeft:
            c = c > fixedCols_ ? visibleIzq(c - 1) : c;
            break;
        case vbKeyRight:
            c = c < cols_ - 1 ? visibleDer(c + 1) : c;
            break;
        case vbKeyHome:
            c = visibleDer(fixedCols_);
            if (ctrl) r = fixedRows_;
            break;
        case vbKeyEnd:
            c = visibleIzq(cols_ - 1);
            if (ctrl) r = Rows() - 1;
            break;
        default:
            return;
    }
    // The target can still be a fixed cell, for example Down when every row is fixed, and such a
    // target is ignored.
    if (r < fixedRows_ || c < fixedCols_) return;
    CambiaCelda(r, c);
    MuestraCelda(r, c);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    // KeyCode goes by reference so a KeyDown handler can set it to 0 and stop the navigation;
    // codigo keeps the original code to decide whether KeyDown is raised at all.
    int KeyCode = CodigoTeclaDe(*e);
    const int codigo = KeyCode, shift = ShiftDe(*e);
    if (codigo != 0) emit KeyDown(KeyCode, shift);
    if (KeyCode != 0 && TieneFoco(*this)) NavegaConTecla(KeyCode, shift);
    int KeyAscii = CodigoCaracterDe(*e);
    if (KeyAscii != 0) emit KeyPress(KeyAscii);
    // Every key is accepted, so none goes on to the parent widget.
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    // Releases that come from auto-repeat are skipped, so KeyUp comes once per physical release
    // while KeyDown repeats.
    if (e->isAutoRepeat()) return;
    int KeyCode = CodigoTeclaDe(*e);
    if (KeyCode != 0) emit KeyUp(KeyCode, ShiftDe(*e));
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    // SeguimientoFoco decides whether the change of focus counts, filtering out mere window
    // deactivation and activation.
    if (foco_.AlRecibir(e->reason())) emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
    if (foco_.AlPerder(e->reason())) emit LostFocus();
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    int r, c;
    const bool enCelda = CeldaEn(e->position().toPoint(), r, c);
    // A click outside every cell stores 0 rather than -1.
    mouseRow_ = std::max(r, 0);
    mouseCol_ = std::max(c, 0);
    // Only a left click on a non-fixed cell moves the current cell; other buttons raise MouseDown
    // only.
    if (enCelda && e->button() == Qt::LeftButton && r >= fixedRows_ && c >= fixedCols_) {
        CambiaCelda(r, c);
        MuestraCelda(r, c);
    }
    // The point is mapped from the viewport to the grid itself, so X and Y share the frame of
    // CellLeft and CellTop.
    const QPoint g = viewport()->mapTo(this, e->position().toPoint());
    emit MouseDown(BotonRaton(e->button()), ShiftRaton(e->modifiers()), PixelesATwipsX(g.x(), *this),
                   PixelesATwipsY(g.y(), *this));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint g = viewport()->mapTo(this, e->position().toPoint());
    emit MouseUp(BotonRaton(e->button()), ShiftRaton(e->modifiers()), PixelesATwipsX(g.x(), *this),
                 PixelesATwipsY(g.y(), *this));
    // Click follows every left-button release, wherever the press happened.
    if (e->button() == Qt::LeftButton) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit DblClick();
}

}  // namespace qz
