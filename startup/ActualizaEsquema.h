#pragma once
// The schema version of a database and the numbered steps that bring an
// embedded file of an earlier version to the program's, at its start.
#include <QString>
#include <functional>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

// The schema version this program makes and reads. A change to a table,
// column, index or view raises it and adds its step below.
inline constexpr int kVersionEsquema = 1;

struct PasoActualizacion {
    int version;          // the version the file has once the step is done
    QString descripcion;  // what it does, as the failure names it
    // Written so that it finds its work done, or half of it, and does the rest:
    // a file of before the versioning may come from any earlier program.
    std::function<void(ado::Connection&)> aplica;
};

// Every step, in order.
const std::vector<PasoActualizacion>& PasosActualizacion();

// Brings an embedded file of an earlier version to this program's, in one
// transaction: a file that cannot be written is refused first; then a copy
// of the file beside it (no copy, no upgrade; none when its last copy still
// holds it), then the steps it lacks, then whatever table, column, index or
// view of the schema scripts it still lacks (never the demo rows). Refuses,
// with nothing changed, a file of a later version (the connection's close
// then leaves its write-ahead log as it is); a step that fails leaves the
// file as it was and its refusal names the step and the copy. Either way a
// VbError. Returns the copy that holds the file as it was before the
// upgrade, or "" when there was nothing to upgrade.
QString ActualizaBaseEmbebida(ado::Connection& conn);
// The same steps taken against `pasos` (tests give a step that fails).
QString ActualizaBaseEmbebida(ado::Connection& conn, const std::vector<PasoActualizacion>& pasos);

// "" when a server's database is of this program's version; else why it may
// not be used, naming both versions and the administrator's script.
QString RevisaVersionServidor(ado::Connection& conn);

}  // namespace qz
