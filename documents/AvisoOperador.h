#pragma once
// A message the engine hands to whoever called it instead of showing it, and
// the one way the callers show it.
#include <QString>
#include <functional>

namespace qz {

// A message for the operator, shown by whoever called the engine (OK button).
struct AvisoOperador {
    QString texto;
    QString titulo;
    bool critico = false;   // the critical icon; the information icon otherwise
    bool sinIcono = false;  // a plain box, whatever `critico` says
};

// Where a read tells the operator at once what it found (a type missing from
// the type table, every book of a type used up), so the message keeps its
// place before the boxes that follow it.
using Avisador = std::function<void(const AvisoOperador&)>;

// The message in a box with its icon, title and an OK button.
void MuestraAviso(const AvisoOperador& aviso);

}  // namespace qz
