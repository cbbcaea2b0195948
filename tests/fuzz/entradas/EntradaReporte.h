#pragma once
// The report-definition reader fed outside text: refused with the program's
// error, or read with every field it reads declared (no SQL of its own).
#include <QByteArray>

#include "platform/data/VbError.h"
#include "platform/services/ReporteDefinicion.h"

namespace qz::fuzz {

inline QString EntradaReporte(const QByteArray& datos) {
    reporte::Definicion d;
    try {
        d = reporte::LeeDefinicionTexto(datos, QStringLiteral("fuzz.rpt"));
    } catch (const VbError&) {
        return {};
    }
    for (const QString& campo : d.Campos())
        if (!reporte::CampoDeclarado(d, campo)) return QStringLiteral("campo no declarado: ") + campo;
    for (const reporte::Banda& b : d.detalle)
        for (const reporte::Elemento& e : b.elementos) reporte::CamposDeTexto(e.texto);
    return {};
}

}  // namespace qz::fuzz
