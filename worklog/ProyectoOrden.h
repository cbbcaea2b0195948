#pragma once
// What the progress window of a work order reads: the minutes its tasks plan,
// its estimated end, the minutes each technician worked on it, and how a
// share is written.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qz {

// The planned minutes of the order's task lines; 0 when there are none.
std::int32_t MinutosPlanificados(const QString& sucNroLetra);
// The order header's FechaEstFin (Null when there is no header or no date).
QVariant FechaEstimadaFin(const QString& sucNroLetra);

struct TrabajoTecnico {
    QString IdTecnico;  // trimmed
    std::int32_t Minutos = 0;
    QString Nombre;  // trimmed; "" when the technician is unknown
};
// One row per technician with entries on the order, in the database's order.
std::vector<TrabajoTecnico> MinutosPorTecnico(const QString& sucNroLetra);

// A share rounded to two decimals (halves to even), without trailing zeros,
// with the system's decimal mark and no thousands mark.
QString TextoPorcentaje(double porcentaje);
// The calendar days from today to the date (negative when past; "" for Null)
// and the legend " dias para la entrega (<date>)".
QString TextoDiasEntrega(const QVariant& fechaEstFin);

}  // namespace qz
