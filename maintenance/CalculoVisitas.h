#pragma once
// The next maintenance visits of an equipment from its running hours: the
// days between visits and the next dates, the same for the equipment form and
// the incident form, which hand over their boxes by column name.
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/services/ErrorAnswer.h"

namespace qz {

// The days between visits: the interval in running hours over the running
// hours per day (per week / 7), worked in single precision and rounded to a
// whole number with halves going to the even one. No weekly hours raise the
// division's error (11, or 6 for no hours over no hours).
long DiasEntreVisitas(float HorasIntervalo, float HorasSemanales);

// The next visit as the forms' date boxes show dates (day first): the last
// visit plus that many calendar days.
QString ProximaVisita(const QDateTime& UltimaVisita, long Dias);

// The boxes of a form, by their column: HsSemanales, HsMantenimiento,
// FhUltimoMantenimiento, FhProximoMantenimiento and the same with "Esp".
struct CajasVisita {
    std::function<QString(const char* columna)> Lee;
    std::function<void(const char* columna, const QString& texto)> Escribe;
    // The name the form shows for a box, for the messages that name it (the
    // column's own name when not given).
    std::function<QString(const char* columna)> Rotulo;
};

// "Calcular Vst": the next date from the last one for the ordinary and for the
// complete maintenance. Without weekly hours it says so and changes nothing;
// so it does, naming the box, for hours between visits below zero and for a
// next date the database could not store (before 1753 or after 9999); without
// a valid last date it says so and goes on with the complete one, which is
// worked out silently or not at all. Failures go to `reporte` (4 repeats the
// step, 5 goes on, anything else ends); boxes written stay.
void CalculaProximasVisitas(const CajasVisita& cajas, const ErrorReporter& reporte);

}  // namespace qz
