#pragma once
// What the lots-and-series and positions-and-lots dialogs share: the
// proper-case of names, the spreading of the pending quantity over the rows'
// stock and the widths fitted to the longest text of each column. Their
// quantities are written as every grid number (NumeroCelda) and read back
// with TextoADoble, so either decimal separator reads right.
#include <QString>
#include <functional>

namespace qz {

class FlexGrid;

// First letter of each word upper case, the rest lower case.
QString TipoNombrePropio(const QString& texto);
// One row: the whole quantity into it. Else row by row, each row's taken
// column (`colTomada`) filled up to its stock (`colStock`, none when below 0)
// until nothing is pending; `sumaTomada` is the dialog's sum of the taken column.
void RepartePendiente(FlexGrid& g, int colTomada, int colStock, double cantidad,
                      const std::function<double()>& sumaTomada);
// Whether the quantities of the rows add up to the line's quantity: compared
// as the grid writes numbers (15 significant digits), so that decimal parts
// such as 0.1 and 0.2 make 0.3 despite the binary rounding of their sum.
bool SumaIgualCantidad(double suma, double cantidad);
// Each column as wide as its longest text in characters (`ancho` of a count of
// "X"), and never narrower than its widest text as the grid draws it.
void AjustaAnchos(FlexGrid& g, const std::function<double(int)>& ancho);

}  // namespace qz
