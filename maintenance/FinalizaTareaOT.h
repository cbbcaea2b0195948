#pragma once
// Closing the tasks of a work order, and the order itself once no task is
// left open.
#include <QString>

namespace qz {

// Closes the open tasks of the order `tc`/`idComprobante`/`idComplemento`:
// every task when `idTarea` is empty (the order is then finalized, its final
// status recorded and, when its kilometres or hours call for it, the
// maintenance recorded on its equipment); the tasks with that code, or the
// single row `id` when both are given, otherwise (the order is finalized
// when none is left open, unless OTNoFinalizarConTarea is "SI"). A non-empty
// `id` skips the annulled and finalized checks. An empty `fecha` becomes the
// working date ("dd/mm/yy"), handed back.
// False with the reason in `mensaje` when the order is missing, annulled or
// finalized, or a task lacks the data its type requires; False also when an
// error was answered with neither retry nor ignore.
bool FinalizaTareaOT(const QString& tc, const QString& idComprobante, const QString& idComplemento,
                     QString& mensaje, const QString& idTarea, const QString& id, QString& fecha);

}  // namespace qz
