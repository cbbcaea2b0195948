#pragma once
// The order ticket of a stored sales document on this station's order
// printer: a customer ticket, or with `Cocina` or `Barra` a preparation ticket.
#include <QString>

namespace qz {

// `DestinoComandera` is "Comandera" alone or "Comandera :" and the printer's
// name. Arguments are left unchanged.
void ImprimeEnComandera(QString& TC, QString& IdComprobante, QString& DestinoComandera, bool& Cocina,
                        bool& Barra);

}  // namespace qz
