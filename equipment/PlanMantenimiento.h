#pragma once
// The maintenance plan of an equipment: the two completions over the whole
// equipment table from the documents raised on each equipment (the next visits
// are maintenance/CalculoVisitas.h, shared with the incident form).
#include <QString>

namespace qz {

// Each asks the operator, runs its completion over the whole table (through
// equipment/EquiposAlmacen) and tells how it ended ("Proceso Finalizado", or
// "Error " and the failure).
void CompletaClienteEquipos();
void CompletaUltimaVisitaEquipos();

}  // namespace qz
