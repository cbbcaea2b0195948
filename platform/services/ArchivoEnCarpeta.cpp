/*
 * Finds a file whose name may differ in case: the path itself when it is a file, else the first
 * entry of its folder that EsIgual matches, returned with its real spelling.
 */
#include "platform/services/ArchivoEnCarpeta.h"

#include <QDir>
#include <QFileInfo>

#include "platform/services/Textos.h"

namespace qz {

QString ArchivoEnCarpeta(const QString& ruta) {
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(r);
    if (info.isFile()) return r;
    const QDir dir = info.dir();
    if (info.fileName().isEmpty() || !dir.exists()) return {};
    for (const QString& nombre : dir.entryList(QDir::Files))
        if (EsIgual(nombre, info.fileName())) return dir.filePath(nombre);
    return {};
}

}  // namespace qz
