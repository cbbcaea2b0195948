#pragma once
// The system printer object the printed sheets draw on. Positions and sizes
// are in twips (1/1440 inch) from the top-left corner of the printable area;
// line widths are in the printer's pixels. A page starts only when something
// is drawn on it, so a page change followed by the end leaves no empty page.
// The program installs the real printer (platform/controls); until then, and
// in tests, the printer is a recorder with fixed metrics.
#include <QColor>
#include <QString>
#include <memory>

namespace qz {

class Impresora {
public:
    virtual ~Impresora() = default;

    // The paper, and the printable area's top and height.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual double ScaleTop() const = 0;
    virtual double ScaleHeight() const = 0;
    // The width of a text and the height of one line in the font in force.
    virtual double TextWidth(const QString& texto) const = 0;
    virtual double TextHeight() const = 0;

    // The print position and the drawing state; each drawing reads them.
    double CurrentX = 0;
    double CurrentY = 0;
    double FontSize = 8;
    bool FontBold = false;
    int DrawWidth = 1;
    QColor ForeColor = Qt::black;

    // The text's top-left corner at the print position; then the position
    // moves to the start of the next line.
    void Print(const QString& texto);
    // A line, a box's outline or a box filled with a colour (outline in that
    // colour); the print position is left at the second corner.
    void Line(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2);
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& relleno);
    // The next drawing goes on a new page.
    void NewPage();
    // Ends the document (sent to the printer), or drops it unsent.
    void EndDoc();
    void KillDoc();
    // Pages begun in the document in course (0 before the first drawing).
    int Paginas() const { return paginas_; }

protected:
    // The back end's drawing, each on the page in course (from 1).
    virtual void IniciaPagina(int pagina) = 0;
    virtual void DibujaTexto(double x, double y, const QString& texto) = 0;
    virtual void DibujaLinea(double x1, double y1, double x2, double y2) = 0;
    // Without a fill colour (invalid QColor) only the outline.
    virtual void DibujaCaja(double x1, double y1, double x2, double y2, const QColor& relleno) = 0;
    // The document is over: sent, or dropped; called also when nothing was drawn.
    virtual void Termina() = 0;
    virtual void Descarta() = 0;

private:
    void Prepara();
    void Reinicia();
    int paginas_ = 0;
    bool paginaPendiente_ = false;
};

// The installed printer; the previous one is returned. A null installs the recorder.
std::unique_ptr<Impresora> SetPrinter(std::unique_ptr<Impresora> impresora);
Impresora& Printer();

}  // namespace qz
