#pragma once
// What the engine's grid methods share about a document window's line grids:
// row 0 is the header, a row is used when its column 0, trimmed, is not empty.
#include "platform/controls/FlexGrid.h"
#include "platform/data/VbError.h"

namespace qz {

inline bool FilaUsada(const FlexGrid& grilla, int fila) {
    return !grilla.TextMatrix(fila, 0).trimmed().isEmpty();
}

inline int FilasUsadas(const FlexGrid& grilla) {
    int usadas = 0;
    for (int r = 1; r < grilla.Rows(); ++r)
        if (FilaUsada(grilla, r)) ++usadas;
    return usadas;
}

// A grid the method needs: no object raises 91, as using one would.
inline void RequiereGrilla(const FlexGrid* grilla) {
    if (!grilla) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
}

}  // namespace qz
