#pragma once
// The suite's INI-file reader. Section and key names are compared without
// regard to case; section names may hold any character but "]" (the station
// sections hold "|").
#include <QString>

namespace qz {

class ClsIni {
public:
    // Where a bare file name lies: QZ_DATA_DIR when set, else the user's
    // application-data folder. It is also the default folder of the data files.
    QString Carpeta() const;
    // The path of an INI file: a relative name is taken inside Carpeta(); "\" counts as "/".
    QString RutaArchivo(const QString& archivo) const;
    // `valor` receives the key's value, or `defecto` when the file, the section
    // or the key is missing. Returns whether the key was found.
    bool LeerINI(const QString& archivo, const QString& seccion, const QString& clave, const QString& defecto,
                 QString& valor) const;
    // Writes one key (replacing it when present), creating the file and the
    // section when missing. Returns whether the file was written.
    bool GrabarINI(const QString& archivo, const QString& seccion, const QString& clave,
                   const QString& valor) const;
};

ClsIni& gIni();

}  // namespace qz
