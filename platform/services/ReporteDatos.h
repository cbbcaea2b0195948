#pragma once
// The rows of a report: one query over the definition's tables, through the
// main connection, with the record selection of the print.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/services/ReporteDefinicion.h"
#include "platform/services/SeleccionRegistros.h"

namespace qz::reporte {

struct Filas {
    QStringList campos;  // TABLA.CAMPO upper-cased, one per column
    std::vector<std::vector<QVariant>> filas;

    int Columna(const QString& campo) const { return campos.indexOf(campo.trimmed().toUpper()); }
    // Null (an invalid QVariant) for a field the query did not read.
    QVariant Valor(size_t fila, const QString& campo) const;
};

// The SELECT of a definition. `extra`: fields to read besides those the
// definition names (a sub-report's link fields).
QString SentenciaReporte(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra = {});
Filas LeeFilas(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra = {});

// The rows of `sub` whose linked fields equal the values of row `fila` of
// `principal` (texts compared trimmed and without regard to case).
std::vector<size_t> FilasVinculadas(const Filas& sub, const Filas& principal, size_t fila,
                                    const std::vector<std::pair<QString, QString>>& vinculos);

}  // namespace qz::reporte
