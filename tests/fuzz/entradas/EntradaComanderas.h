#pragma once
// The order-printer set-up file fed outside bytes: every record is decoded
// and the station's printer looked up.
#include <QByteArray>

#include "fuzz/entradas/Entorno.h"
#include "printing/Comanderas.h"

namespace qz::fuzz {

inline QString EntradaComanderas(const QByteArray& datos) {
    ArchivoTemporal(QStringLiteral("Comanderas.cfg"), datos);
    ExisteComandera({}, CarpetaTemporal().path());
    ExisteComandera(QStringLiteral("COCINA"), CarpetaTemporal().path());
    DecodificaComandera(datos.left(100));  // a short record too
    return {};
}

}  // namespace qz::fuzz
