#pragma once
// The maintenance plan of an equipment: the days to its next visit from its
// running hours, and the two completions over the whole equipment table from
// the documents raised on each equipment.
#include <QDateTime>
#include <QString>

namespace qz {

// The days between visits: the interval in running hours over the running
// hours per day (per week / 7), worked in single precision and rounded to a
// whole number with halves going to the even one. No weekly hours raise the
// division's error (11, or 6 for no hours over no hours).
long DiasEntreVisitas(float HorasIntervalo, float HorasSemanales);

// The next visit as the form's date boxes show dates (day first): the last
// visit plus that many calendar days.
QString ProximaVisita(const QDateTime& UltimaVisita, long Dias);

// Every equipment without an account takes the account of one of its documents.
QString SentenciaCompletaCliente();
// Every equipment takes the latest date of its documents of branch "0010" (Null when none).
QString SentenciaCompletaUltimaVisita();

// Each asks the operator, runs its statement over the whole table and tells
// how it ended ("Proceso Finalizado", or "Error " and the failure).
void CompletaClienteEquipos();
void CompletaUltimaVisitaEquipos();

}  // namespace qz
