#pragma once
// Status history of documents and of their tasks: rows of V_MV_STATUS naming a
// code of the status catalogue V_TA_STATUS. The current status is the one of
// the newest movement.
#include <QString>

namespace qz {

class ClsConexion;

// The status code of the newest movement of the task at its sequence, else of
// the task at any sequence, else of the whole document; "" when none. Reads
// only, on the connection given; a query that fails counts as one without rows.
QString ObtieneEstadoTarea(ClsConexion& cn, const QString& tc, const QString& idComprobante,
                           const QString& idTarea, float secuencia);

// Records a status movement on the connection given (the number, the
// status's description and the working date and time are read there too).
// `nroMov` 0 draws the business unit's next number (handed back); another
// number is written as given. An empty `observacion` takes the status's
// description (handed back); an unknown status is then refused with a
// message. An empty `fecha` ("dd/mm/yy") takes the working date (handed
// back); the working time is added. A sequence above 0 replaces the movements
// of that task sequence, in the same transaction.
// Nothing is trapped: a failure other than a refused batch reaches the caller.
void GrabaEstado(ClsConexion& cn, double& nroMov, const QString& idComprobante, const QString& idTarea,
                 const QString& codigoEstado, const QString& cuenta, QString& observacion, const QString& tc,
                 float secuencia, QString& fecha);

// The stamp of a movement or of a finished order: the date ("dd/mm/yy") with
// the working time (read on the connection given), as "dd/mm/yy hh:mm". A
// date that is none raises a type mismatch, as the server would refuse it.
QString SelloFechaHora(ClsConexion& cn, const QString& fecha);

}  // namespace qz
