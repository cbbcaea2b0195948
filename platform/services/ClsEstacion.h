#pragma once
// The suite's station component: who and where this copy of the program runs.
#include <QString>
#include <functional>

class QUrl;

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
    // The suite's "run this file": the file goes to the desktop as a file URL,
    // never to a shell, so a stored path cannot start a command. The verb,
    // parameters, folder and window state have no meaning for a file URL.
    // True when the desktop took it.
    bool EjecutarArchivo(long hwnd, const QString& verbo, const QString& archivo, const QString& parametros,
                         const QString& carpeta, int modo) const;

    // What opens a file URL: the desktop by default; tests put their own.
    using Abridor = std::function<bool(const QUrl& url)>;
    // Installs an opener (an empty one restores the desktop's); returns the previous one.
    static Abridor SetAbridor(Abridor abridor);
};

ClsEstacion& gEstacion();

}  // namespace qz
