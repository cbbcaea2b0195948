#pragma once
// The maintenance plan of an equipment: the two completions over the whole
// equipment table from the documents raised on each equipment (the next visits
// are maintenance/CalculoVisitas.h, shared with the incident form).
#include <QString>
#include <functional>

namespace qz {

// What runs a completion's statement, given it (true when it was stored): the
// equipment form reads the equipment it shows just before and just after.
using AlrededorDeCompletar = std::function<void(const std::function<bool()>& completa)>;

// Each asks the operator, runs its completion over the whole table (through
// equipment/EquiposAlmacen, inside `alrededor` when given) and tells how it
// ended ("Proceso Finalizado", or "Error " and the failure).
void CompletaClienteEquipos(const AlrededorDeCompletar& alrededor = {});
void CompletaUltimaVisitaEquipos(const AlrededorDeCompletar& alrededor = {});

}  // namespace qz
