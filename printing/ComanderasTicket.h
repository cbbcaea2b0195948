#pragma once
// The order ticket of a stored sales document on this station's order
// printer: a customer ticket, or with `Cocina` or `Barra` a preparation ticket.
#include <QString>

namespace qz {

// `DestinoComandera` is "Comandera" alone or "Comandera :" and the printer's
// name. Arguments are left unchanged. Sends the ticket through the serial
// port of FrmMvVentas; every failure is handled inside.
void ImprimeEnComandera(QString& TC, QString& IdComprobante, QString& DestinoComandera, bool& Cocina,
                        bool& Barra);

// Where the ticket looks for "Comanderas.cfg": "" is the program folder (tests point it elsewhere).
QString& CarpetaComanderas();

// A priced item line: the text cut and padded to `Ancho` - 9 characters, "$ "
// and the amount ("###0.00") fitted to 7; a longer amount is printed whole.
QString FormateaLineaImporte(QString& Texto, double& Importe, double& Ancho);

}  // namespace qz
