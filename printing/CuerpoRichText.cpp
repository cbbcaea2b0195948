/*
 * Draws a rich-text document's body onto one printed page. Each paragraph from the start position
 * is laid out again as a QTextLayout on the printer's device, with its indents scaled from
 * document units to device units. Lines are drawn from the top of the rectangle down until the
 * next one would not fit whole. A list item's mark is drawn to the left of its first line.
 * DibujaCuerpo returns the position where drawing stopped, so a caller prints the next page by
 * passing that value back as `desde`.
 */
#include "printing/CuerpoRichText.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <memory>

namespace qz {
namespace {

// Where a paragraph's lines start and how wide they run, in device units: its
// own margins and indent, its list's level, and the first line's indent.
struct Sangrias {
    double izquierda = 0;
    double derecha = 0;
    double primeraLinea = 0;
};

// The left indent adds the block's left margin, its indent levels times the document's
// indentWidth, and its list's indent levels times indentWidth, all scaled at the end. For example,
// a margin of 10, block indent 1, list indent 1 and indentWidth 40 give 90, or 180 at escala 2.
Sangrias SangriasDe(const QTextBlock& bloque, const QTextDocument& documento, double escala) {
    const QTextBlockFormat formato = bloque.blockFormat();
    double izquierda = formato.leftMargin() + formato.indent() * documento.indentWidth();
    if (const QTextList* lista = bloque.textList())
        izquierda += lista->format().indent() * documento.indentWidth();
    return {izquierda * escala, formato.rightMargin() * escala, formato.textIndent() * escala};
}

// The mark a list item prints before its first line: a bullet, or its number.
QString Marca(const QTextBlock& bloque) {
    const QTextList* lista = bloque.textList();
    // A block outside a list gets empty text, which DibujaMarca treats as no mark.
    if (!lista) return {};
    switch (lista->format().style()) {
        case QTextListFormat::ListDisc:
            return QString(QChar(0x2022));
        case QTextListFormat::ListCircle:
            return QString(QChar(0x25E6));
        case QTextListFormat::ListSquare:
            return QString(QChar(0x25AA));
        default:
            // Every other style uses the list's own item text for this block, so numbered and
            // lettered items print their label.
            return lista->itemText(bloque);
    }
}

QFont FuenteDe(const QTextBlock& bloque, const QTextDocument& documento, QPaintDevice* impresora) {
    // The block's font falls back on the document's default for any property it leaves unset. It
    // is then rebuilt for the printer so that its metrics match the device's resolution.
    return QFont(bloque.charFormat().font().resolve(documento.defaultFont()), impresora);
}

// One paragraph laid out on the printer, its lines one under the other.
std::unique_ptr<QTextLayout> Parrafo(const QTextBlock& bloque, const QFont& fuente, QPaintDevice* impresora,
                                     double anchoLinea, const Sangrias& s) {
    auto capa = std::make_unique<QTextLayout>(bloque.text(), fuente, impresora);
    // The character formats are applied over the base font, so bold, italic or sized runs lay out
    // as they do in the document.
    capa->setFormats(bloque.textFormats());
    QTextOption opcion(bloque.blockFormat().alignment());
    // A word longer than the line is broken mid-word instead of running past the right edge.
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opcion.setTextDirection(bloque.textDirection());
    capa->setTextOption(opcion);
    capa->beginLayout();
    double y = 0;
    for (QTextLine linea = capa->createLine(); linea.isValid(); linea = capa->createLine()) {
        const double x = s.izquierda + (linea.lineNumber() == 0 ? s.primeraLinea : 0);
        // The width is clamped to 1 so that large indents never give a zero or negative width. For
        // example, a line width of 1000, x of 980 and a right indent of 40 give 1.
        linea.setLineWidth(std::max(1.0, anchoLinea - x - s.derecha));
        linea.setPosition(QPointF(x, y));
        // Lines stack from y 0 in the layout's own coordinates; DibujaCuerpo shifts them onto the
        // page.
        y += linea.height();
    }
    capa->endLayout();
    return capa;
}

// The list mark ends a blank's width before the item's first line.
void DibujaMarca(QPainter& p, const QTextBlock& bloque, const QTextDocument& documento,
                 const QTextLine& linea, const QPointF& origen) {
    const QString marca = Marca(bloque);
    if (marca.isEmpty()) return;
    p.save();
    p.setFont(FuenteDe(bloque, documento, p.device()));
    // The width of the mark plus one blank, measured in the block's font, sets how far left of the
    // line's x the mark starts.
    const double ancho = p.fontMetrics().horizontalAdvance(marca + QLatin1Char(' '));
    // The mark's baseline is the line's top plus its ascent, so it sits on the same baseline as
    // the text.
    p.drawText(QPointF(origen.x() + linea.x() - ancho, origen.y() + linea.y() + linea.ascent()), marca);
    p.restore();
}

}  // namespace

int DibujaCuerpo(QPainter& p, const QTextDocument& documento, int desde, const QRectF& rectangulo,
                 double anchoLinea, double escala) {
    int siguiente = desde;
    double y = rectangulo.top();
    // findBlock starts at the paragraph that holds `desde`; that paragraph's lines before `desde`
    // are skipped below.
    for (QTextBlock bloque = documento.findBlock(desde); bloque.isValid(); bloque = bloque.next()) {
        const auto capa = Parrafo(bloque, documento.defaultFont(), p.device(), anchoLinea,
                                  SangriasDe(bloque, documento, escala));
        for (int i = 0; i < capa->lineCount(); ++i) {
            const QTextLine linea = capa->lineAt(i);
            // After a page break, the line that did not fit starts exactly at `siguiente`. It is
            // therefore not skipped, and it prints first on the next page.
            if (bloque.position() + linea.textStart() < siguiente) continue;  // drawn on an earlier page
            // The position returned is the start of this line, the first character not drawn.
            if (y + linea.height() > rectangulo.bottom()) return siguiente;
            // Subtracting the line's y inside the layout puts its top at the page's running y.
            const QPointF origen(rectangulo.left(), y - linea.y());
            linea.draw(&p, origen);
            if (i == 0) DibujaMarca(p, bloque, documento, linea, origen);
            y += linea.height();
            siguiente = bloque.position() + linea.textStart() + linea.textLength();
        }
        // block.length() counts the paragraph mark. For example, a block at position 10 holding
        // "abc" moves `siguiente` to 14, the next block's start.
        siguiente = bloque.position() + bloque.length();  // with its paragraph mark
    }
    return siguiente;
}

}  // namespace qz
