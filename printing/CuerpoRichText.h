#pragma once
// The body of a rich-text print: the document laid out at the printed line
// width on the printer and drawn, line by line, into one page's text rectangle.
#include <QRectF>

class QPainter;
class QTextDocument;

namespace qz {

// Draws the lines from position desde (a paragraph break counts as one
// character) that fit whole into the rectangle, in device units, with the
// paragraphs' indents and list marks; returns the position of the first
// character not drawn. `escala` turns the document's units (the box's pixels)
// into device units.
int DibujaCuerpo(QPainter& p, const QTextDocument& documento, int desde, const QRectF& rectangulo,
                 double anchoLinea, double escala);

}  // namespace qz
