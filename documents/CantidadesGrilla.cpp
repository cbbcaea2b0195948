#include "documents/CantidadesGrilla.h"

#include <algorithm>

#include "documents/NumeroCelda.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QString TipoNombrePropio(const QString& texto) {
    QString r = texto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        inicio = c.isSpace();
    }
    return r;
}

void RepartePendiente(FlexGrid& g, int colTomada, int colStock, double cantidad,
                      const std::function<double()>& sumaTomada) {
    if (g.Rows() == 2) {
        g.SetTextMatrix(1, colTomada, NumeroCelda(cantidad));
        return;
    }
    double pendiente = cantidad;
    for (int r = 1; r < g.Rows(); ++r) {
        const double tomada = gUtil().TextoADoble(g.TextMatrix(r, colTomada));
        // A row whose stock is used up (other lines took more) gives nothing, never a negative part.
        const double stock = std::max(0.0, gUtil().TextoADoble(g.TextMatrix(r, colStock)));
        if (tomada + pendiente <= stock) {
            g.SetTextMatrix(r, colTomada, NumeroCelda(tomada + pendiente));
            pendiente = 0;
        } else {
            g.SetTextMatrix(r, colTomada, NumeroCelda(stock));
            // Rows that cover the quantity leave nothing, not the rounding of their binary sum.
            const double suma = sumaTomada();
            pendiente = SumaIgualCantidad(suma, cantidad) ? 0 : cantidad - suma;
        }
        if (pendiente == 0) return;
    }
}

bool SumaIgualCantidad(double suma, double cantidad) {
    return NumeroCelda(suma) == NumeroCelda(cantidad);
}

void AjustaAnchos(FlexGrid& g, const std::function<double(int)>& ancho) {
    // The cell's text margins (3 pixels a side) and its grid line, in twips.
    constexpr double kMargenCelda = 7 * 15;
    for (int c = 0; c < g.Cols(); ++c) {
        qsizetype largo = 0;
        int pixeles = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            largo = std::max(largo, g.TextMatrix(r, c).size());
            pixeles = std::max(pixeles, g.fontMetrics().horizontalAdvance(g.TextMatrix(r, c)));
        }
        // Letters wider than an "X" ("UNIDAD") would be cut: the texts themselves set the least width.
        if (largo > 0)
            g.SetColWidth(c, std::max(ancho(static_cast<int>(largo)), pixeles * 15 + kMargenCelda));
    }
}

}  // namespace qz
