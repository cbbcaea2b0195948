/*
 * Measures a text's width in twips in a live form's current font, for layouts that size columns by
 * text.
 */
#include "platform/controls/MedidorTexto.h"

#include <QFontMetrics>

#include "platform/controls/ControlVb.h"
#include "platform/data/VbError.h"

namespace qz {

double MedidorFormulario::TextWidth(const QString& texto) const {
    if (!formulario_) throw ObjectNotSetError(QStringLiteral("MedidorFormulario"));
    const QFontMetrics medidas(formulario_->font());
    return PixelesATwipsX(medidas.horizontalAdvance(texto), *formulario_);
}

}  // namespace qz
