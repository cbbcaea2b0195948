#pragma once
// The user-defined values of an equipment: every "P_" column of the equipment
// table as one row (name, value) of a two-column grid, the settings of the
// in-cell box for the row being edited, and the decimal-separator filter of
// the box. The editor itself is the grid forms' one (grids/EditorCelda.h);
// this host's differences are its profile.
#include <QString>

#include "grids/EditorCelda.h"
#include "platform/data/Ado.h"

namespace qz {

class FlexGrid;

// Fills the grid from the record set's current row: the header "Campo" /
// "Valor", then one row per "P_" column in the record set's order, its value
// empty when the record set is on no row. Failures go to the forms' error
// reporter under "AsignarPersonalizados".
void AsignaValoresPersonalizados(FlexGrid& Grilla, ado::Recordset* Registro);

// Whether `texto`, a value cell's text, is what the grid shows of `leido`,
// its column's value as read: a value nobody typed over, which the save
// leaves as stored (the grid shows it trimmed and in its own form).
bool ValorPersonalizadoSinTocar(const QString& texto, const QVariant& leido);

// The box's column and length for the grid's current row: "P_" + the row's
// name and that column's defined size in the record set. What cannot be
// worked out (the header row, a column the record set lacks) stays empty, so
// the box keeps what it had.
AjusteColumna AjusteValorPersonalizado(const FlexGrid& Grilla, ado::Recordset* Registro);

// The editor profile of the values grid, with the settings of the current row
// for whichever column asks.
PerfilEditorCelda PerfilValoresPersonalizados(const AjusteColumna& ajusteFila);

// A typed "," or "." becomes the decimal separator, or is dropped (0) when
// the trimmed text already holds one; any other character passes.
void FiltraSeparadorDecimal(const QString& Texto, int& KeyAscii, const QString& Separador);

}  // namespace qz
