#pragma once
// What the status bar of a form shows: the connection, the cash box and the
// program version. The cash box is registered in the administration table
// when it is missing there.
#include <QString>
#include <optional>

namespace qz {

struct DatosBarraEstado {
    QString Servidor;     // "Srv: " + server
    QString Usuario;      // "Uid: " + user
    QString BaseDeDatos;  // "Db: " + database
    // gCaja + " " + its description; none when the lookup failed.
    std::optional<QString> Caja;
    QString Version;  // "V." + major.minor.revision
};

// Fills the texts; a blank gCaja becomes "1" for the rest of the run. Every
// step that fails is passed over silently.
DatosBarraEstado LeeDatosBarraEstado();

// "V." and the three numbers of a version text, without leading zeros (missing ones are 0).
QString TextoVersion(const QString& version);

}  // namespace qz
