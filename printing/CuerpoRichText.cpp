#include "printing/CuerpoRichText.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace qz {
namespace {

// One paragraph laid out on the printer, its lines one under the other.
std::unique_ptr<QTextLayout> Parrafo(const QTextBlock& bloque, const QFont& fuente, QPaintDevice* impresora,
                                     double anchoLinea) {
    auto capa = std::make_unique<QTextLayout>(bloque.text(), fuente, impresora);
    capa->setFormats(bloque.textFormats());
    QTextOption opcion(bloque.blockFormat().alignment());
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opcion.setTextDirection(bloque.textDirection());
    capa->setTextOption(opcion);
    capa->beginLayout();
    double y = 0;
    for (QTextLine linea = capa->createLine(); linea.isValid(); linea = capa->createLine()) {
        linea.setLineWidth(anchoLinea);
        linea.setPosition(QPointF(0, y));
        y += linea.height();
    }
    capa->endLayout();
    return capa;
}

}  // namespace

int DibujaCuerpo(QPainter& p, const QTextDocument& documento, int desde, const QRectF& rectangulo,
                 double anchoLinea) {
    int siguiente = desde;
    double y = rectangulo.top();
    for (QTextBlock bloque = documento.findBlock(desde); bloque.isValid(); bloque = bloque.next()) {
        const auto capa = Parrafo(bloque, documento.defaultFont(), p.device(), anchoLinea);
        for (int i = 0; i < capa->lineCount(); ++i) {
            const QTextLine linea = capa->lineAt(i);
            if (bloque.position() + linea.textStart() < siguiente) continue;  // drawn on an earlier page
            if (y + linea.height() > rectangulo.bottom()) return siguiente;
            linea.draw(&p, QPointF(rectangulo.left(), y - linea.y()));
            y += linea.height();
            siguiente = bloque.position() + linea.textStart() + linea.textLength();
        }
        siguiente = bloque.position() + bloque.length();  // with its paragraph mark
    }
    return siguiente;
}

}  // namespace qz
