#pragma once
// The surroundings a reader runs in when fed outside input: its files in a
// temporary folder of its own (also the data folder, so nothing of the user's
// is read or written).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qz::fuzz {

inline QTemporaryDir& CarpetaTemporal() {
    static QTemporaryDir carpeta;
    return carpeta;
}

inline void PreparaEntorno() {
    qputenv("QZ_DATA_DIR", CarpetaTemporal().path().toLocal8Bit());
}

// Writes `datos` as the file `nombre` of the temporary folder; returns its path.
inline QString ArchivoTemporal(const QString& nombre, const QByteArray& datos) {
    const QString ruta = QDir(CarpetaTemporal().path()).filePath(nombre);
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
    return ruta;
}

// The input cut into texts at each NUL byte, at most `cuantos` (the last takes the rest).
inline QList<QByteArray> Partes(const QByteArray& datos, int cuantos) {
    QList<QByteArray> partes;
    qsizetype desde = 0;
    while (partes.size() + 1 < cuantos) {
        const qsizetype nul = datos.indexOf('\0', desde);
        if (nul < 0) break;
        partes << datos.mid(desde, nul - desde);
        desde = nul + 1;
    }
    partes << datos.mid(desde);
    while (partes.size() < cuantos) partes << QByteArray();
    return partes;
}

}  // namespace qz::fuzz
