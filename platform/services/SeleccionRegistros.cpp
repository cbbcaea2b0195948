#include "platform/services/SeleccionRegistros.h"

#include "platform/data/VbError.h"

namespace qz {

// First cut: only the empty selection; the formula syntax is read further on.
SeleccionSQL TraduceSeleccion(const QString& formula, const QStringList& camposOrden,
                              const QStringList& tablas) {
    Q_UNUSED(tablas);
    if (!formula.trimmed().isEmpty() || !camposOrden.isEmpty())
        throw VbError(kErrInvalidArgument, QStringLiteral("Fórmula de selección no admitida: ") + formula,
                      QStringLiteral("ClsReporte"));
    return {};
}

}  // namespace qz
