// The configuration store's short forms on the program's connections: the
// settings of the business database on the main connection, those of the
// statistics database on the statistics connection.
#include "platform/services/ClsConexion.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {

QString Cfg(const QString& clave, QString* valorAux) {
    return Cfg(gConexion(), clave, valorAux);
}

bool CfgSI(const QString& clave) {
    return EsIgual(Cfg(clave), "SI");
}

bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
              const QString& grupo, bool recorta) {
    return GrabaDfg(gConexion(), clave, valor, valorAux, politicaNegocio, grupo, recorta);
}

QString CfgQz(const QString& clave, QString* valorAux) {
    return CfgQz(gConexionEstadisticas(), clave, valorAux);
}

bool GrabaCfgQz(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
                const QString& grupo, bool recorta) {
    return GrabaDfg(gConexionEstadisticas(), clave, valor, valorAux, politicaNegocio, grupo, recorta);
}

}  // namespace qz
