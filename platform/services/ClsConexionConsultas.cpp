// The connection component's search lists, shown through the search component.
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"

namespace qz {
namespace {

// Runs one search of the shared search component with `campoClave` as its
// key, leaving the component's key as it found it.
QString Busca(const QString& tablaOSql, const QString& campoClave, const QStringList* columnas) {
    ClsConsultas& c = gConsultas();
    const QString claveAnterior = c.CampoClave;
    c.CampoClave = campoClave;
    try {
        c.MostrarBusqueda(tablaOSql, columnas);
    } catch (...) {
        c.CampoClave = claveAnterior;
        throw;
    }
    c.CampoClave = claveAnterior;
    return c.ValorElegido();
}

}  // namespace

void ClsConexion::ConsultaSQL(const QString& sql, QString& columna, const QString&, const QString&,
                              const QString&) {
    columna = Busca(sql, columna, nullptr);
}

void ClsConexion::ConsultaTabla(const QString& tabla, const QString&, QString& clave, QString& extra,
                                QString& descripcion, QString&) {
    QStringList columnas;
    for (const QString* c : {&clave, &descripcion, &extra})
        if (!c->trimmed().isEmpty()) columnas << c->trimmed();
    clave = Busca(tabla.trimmed(), clave.trimmed(), &columnas);
}

}  // namespace qz
