#pragma once
// The page of a rich-text print, in twips on the printer's coordinates (origin
// at the top left corner of the printable area): the header band, the text
// rectangle, where the header lines, the rule and the footer sit.
#include <QtGlobal>

namespace qz {

// What the printer tells of its page, in twips.
struct PapelImpresora {
    double Ancho = 0;            // paper width
    double AnchoImprimible = 0;  // printable width (SW)
    double AltoImprimible = 0;   // printable height (SH)
    double DesplazamientoX = 0;  // printable area from the paper's left edge
    double DesplazamientoY = 0;  // printable area from the paper's top edge
};

struct MargenesTwips {
    qint32 Superior = 0;
    qint32 Izquierdo = 0;
    qint32 Derecho = 0;
    qint32 Inferior = 0;
};

struct GeometriaRichText {
    qint32 AnchoLinea = 0;  // the printed line width: paper width less both margins
    qint32 T1 = 0, T2 = 0, T3 = 0;
    qint32 L = 0, R = 0, B = 0;  // the text rectangle is (L, T2, R, B)
    qint32 SW = 0, SH = 0;
    // Vertical centres of the three header lines and of the footer line; each
    // line is placed half its own height above its centre.
    double CentroEncabezado[3] = {0, 0, 0};
    double CentroPie = 0;
};

// Raises the overflow error when a value leaves the 32-bit range.
GeometriaRichText CalculaGeometria(const PapelImpresora& papel, const MargenesTwips& margenes);

}  // namespace qz
