/*
 * Turns the printer's paper measurements and the twip margins into the rich-text page's positions.
 * The printable-area offsets are rounded first and then shift each margin from paper coordinates
 * to printable-area coordinates. Every intermediate value goes through Long, so any value outside
 * the 32-bit range raises the overflow error.
 */
#include "printing/GeometriaRichText.h"

#include <cmath>
#include <limits>

#include "platform/data/VbError.h"

namespace qz {
namespace {

qint32 Long(double valor) {
    // NaN and infinity count as overflow too; otherwise the cast truncates toward zero.
    if (!std::isfinite(valor) || valor < std::numeric_limits<qint32>::min() ||
        valor > std::numeric_limits<qint32>::max())
        throw OverflowError(QStringLiteral("PrintRichText"));
    return static_cast<qint32>(valor);
}

// Rounds as the printer's scale values are rounded: half to even.
qint32 Redondeado(double valor) {
    // Under the default rounding mode 2.5 rounds to 2 and 3.5 to 4.
    return Long(std::nearbyint(valor));
}

}  // namespace

GeometriaRichText CalculaGeometria(const PapelImpresora& papel, const MargenesTwips& m) {
    const double offX = Redondeado(papel.DesplazamientoX);
    const double offY = Redondeado(papel.DesplazamientoY);
    GeometriaRichText g;
    // The offset cancels out. For example, a width of 12240, margins of 1440 and an offset of 360
    // give (12240 − 1440 − 360) − (1440 − 360) = 9360.
    g.AnchoLinea = Long(Long(Long(papel.Ancho - m.Derecho) - offX) - Long(m.Izquierdo - offX));
    g.SW = Redondeado(papel.AnchoImprimible);
    g.SH = Redondeado(papel.AltoImprimible);
    g.L = Long(m.Izquierdo - offX);
    g.T1 = Long(m.Superior - offY);
    g.T2 = Long(2.0 * g.T1);
    g.T3 = Long(3.0 * g.T1);
    g.R = Redondeado(papel.AnchoImprimible - m.Derecho + offX);
    g.B = Redondeado(papel.AltoImprimible - m.Inferior + offY);
    // With T1 = 720, the header centres fall at 360, 720 and 1080.
    for (int k = 0; k < 3; ++k) g.CentroEncabezado[k] = (k + 1) * static_cast<double>(g.T1) / 2;
    // The footer's centre is midway between the text bottom B and the printable height.
    g.CentroPie = g.B + (papel.AltoImprimible - g.B) / 2;
    return g;
}

}  // namespace qz
