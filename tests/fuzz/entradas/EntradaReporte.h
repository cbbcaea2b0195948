#pragma once
// The report-definition reader fed outside text: refused with the program's
// error, or read with every field it reads declared (no SQL of its own).
#include <QByteArray>

#include "platform/services/ReporteDefinicion.h"

namespace qz::fuzz {

inline QString EntradaReporte(const QByteArray& datos) {
    // A definition refused with the program's error is an answer (Responde).
    const reporte::Definicion d = reporte::LeeDefinicionTexto(datos, QStringLiteral("fuzz.rpt"));
    for (const QString& campo : d.Campos())
        if (!reporte::CampoDeclarado(d, campo)) return QStringLiteral("campo no declarado: ") + campo;
    for (const reporte::Banda& b : d.detalle)
        for (const reporte::Elemento& e : b.elementos) reporte::CamposDeTexto(e.texto);
    return {};
}

}  // namespace qz::fuzz
