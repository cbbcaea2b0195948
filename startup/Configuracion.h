#pragma once
// The configuration store: key-value settings on the main and the statistics connection.
#include <QString>
#include <QVariant>

namespace qz {

extern QString gTablaConfiguracion;

QString Cfg(const QString& clave, QString* valorAux = nullptr);
QString CfgQz(const QString& clave, QString* valorAux = nullptr);
// Return whether the row was stored.
bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux = QString(), bool politicaNegocio = false,
              const QString& grupo = QString(), bool recorta = true);
bool GrabaCfgQz(const QString& clave, const QVariant& valor, const QString& valorAux = QString(),
                bool politicaNegocio = false, const QString& grupo = QString(), bool recorta = true);

}  // namespace qz
