#pragma once
// The search-definition file fed outside bytes: every record is read, and the
// search component's definition of the tables it names is built from it.
#include <QByteArray>

#include "fuzz/entradas/Entorno.h"
#include "platform/services/ClsConsultas.h"
#include "startup/ConsultasVkd.h"

namespace qz::fuzz {

inline QString EntradaConsultas(const QByteArray& datos) {
    const QString ruta = ArchivoTemporal(QStringLiteral("consultas.vkd"), datos);
    QStringList tablas{QStringLiteral("ARTICULOS"), QStringLiteral("V_STOCK")};
    RecorreConsultas(ruta, [&](const RegistroConsultaLike& r) {
        CampoConsultaLimpio(r.FiltroConsulta);
        tablas << CampoConsultaLimpio(r.TablaConsulta);
        return false;
    });
    gConsultas().ArchivoConsultas = ruta;
    for (const QString& tabla : tablas) {
        QString campos, primero;
        CamposConsultaLike(tabla, campos, primero);
    }
    DecodificaRegistroConsulta(datos.left(kLargoRegistroConsulta));
    return {};
}

}  // namespace qz::fuzz
