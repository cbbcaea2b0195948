#pragma once
// The shared module's error dialog and the error logs.
#include <QString>

#include "platform/VbError.h"

namespace qz {

int MensajeError(const VbError& error, int estilo = 18, const QString& rutina = QString());
int MensajeErrorAdo(const VbError& error, const QString& campo);
void GrabaAuxErr(const QString& sql, QString& proceso, long error, const QString& textoError);
void GrabaEventoLog(const QString& mensaje);
// Appends one line to QZERR.LOG in its own format (routine, message, answer word).
void EscribeLineaQzErr(const QString& rutina, const QString& mensaje, int respuesta);

}  // namespace qz
