#pragma once
// The checks behind the additional data of a task: the estimated dates
// against their reference, and where the spelling dictionary is.
#include <QString>
#include <optional>

namespace qz {

enum class ResultadoFecha { Aceptada, NoEsFecha, Anterior };

// An estimated date against its reference: empty is accepted, a text that is
// no date refused, a day before the reference refused. A reference that is no
// date cannot be compared: that is a failure (type mismatch) for the caller's
// error answer.
ResultadoFecha ComparaFechaEstimada(const QString& texto, const QString& referencia);

// Where the spelling dictionary is: the settings' folder and language, by
// default the system's hunspell dictionaries and "es_ES".
struct DiccionarioOrtografia {
    QString Carpeta;
    QString Idioma;
};
DiccionarioOrtografia DiccionarioConfigurado();

// The corrected text as the word processor gives it, without its one final CR.
QString SinRetornoFinal(QString texto);

}  // namespace qz
