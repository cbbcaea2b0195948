#include "startup/ErrorLog.h"

#include "platform/ErrorAnswer.h"

// Placeholder bodies; the error logs replace them.
namespace qz {
int MensajeError(const VbError& error, int estilo, const QString& rutina) { return ComponentErrorDialog(error, estilo, rutina); }
int MensajeErrorAdo(const VbError& error, const QString&) { return MensajeError(error); }
void GrabaAuxErr(const QString&, QString&, long, const QString&) {}
void GrabaEventoLog(const QString&) {}
void EscribeLineaQzErr(const QString&, const QString&, int) {}
}  // namespace qz
