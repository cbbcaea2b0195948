#pragma once
// The maintenance plan of an equipment: the two completions over the whole
// equipment table from the documents raised on each equipment (the next visits
// are maintenance/CalculoVisitas.h, shared with the incident form).
#include <QString>

namespace qz {

// Every equipment without an account takes the account of one of its documents.
QString SentenciaCompletaCliente();
// Every equipment takes the latest date of its documents of branch "0010" (Null when none).
QString SentenciaCompletaUltimaVisita();

// Each asks the operator, runs its statement over the whole table and tells
// how it ended ("Proceso Finalizado", or "Error " and the failure).
void CompletaClienteEquipos();
void CompletaUltimaVisitaEquipos();

}  // namespace qz
