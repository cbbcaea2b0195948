#pragma once
// The suite's station component: who and where this copy of the program runs.
#include <QString>

namespace qz {

class ClsEstacion {
public:
    // As the system reports them: no change of case, no trimming.
    QString NombreMaquina() const;
    // The login user of the session.
    QString UsuarioWindows() const;
    // TEMP when set and not blank, else a folder of the user's own: XDG_RUNTIME_DIR
    // when it is a writable folder, else the program's data folder (created when
    // missing). Ends in its separator.
    QString CarpetaTemporal() const;
    // Opens a file with the program the desktop associates with it.
    bool AbrirArchivo(const QString& ruta) const;
};

ClsEstacion& gEstacion();

}  // namespace qz
