#include "startup/Configuracion.h"

// Placeholder bodies; the configuration store replaces them.
namespace qz {
QString gTablaConfiguracion;
QString Cfg(const QString&, QString*) { return {}; }
QString CfgQz(const QString&, QString*) { return {}; }
bool GrabaDfg(const QString&, const QVariant&, const QString&, bool, const QString&, bool) { return false; }
bool GrabaCfgQz(const QString&, const QVariant&, const QString&, bool, const QString&, bool) { return false; }
}  // namespace qz
