#pragma once
// The saved inputs of a fuzz target (tests/fuzz): its seeds and every input
// that ever crashed or hung it, replayed through the same reader as the
// fuzzer's, so that the normal suite keeps them mended without a fuzzer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Rutas.h"
#include "fuzz/entradas/Respuesta.h"

namespace qz::test {

inline QStringList EntradasFuzz(const QString& objetivo) {
    QStringList archivos;
    for (const QString& carpeta : {QStringLiteral("fuzz/corpus/"), QStringLiteral("fuzz/regresion/")}) {
        const QDir d(ArchivoDePrueba(carpeta + objetivo));
        for (const QFileInfo& f : d.entryInfoList(QDir::Files, QDir::Name)) archivos << f.filePath();
    }
    return archivos;
}

// `entrada` returns the rule an input broke, "" when none; a documented
// failure is an answer, as in the fuzz targets.
template <class Entrada>
void ReproduceEntradasFuzz(const QString& objetivo, Entrada entrada) {
    const QStringList archivos = EntradasFuzz(objetivo);
    EXPECT_FALSE(archivos.isEmpty()) << "sin entradas de " << objetivo.toStdString();
    for (const QString& ruta : archivos) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        EXPECT_EQ(fuzz::Responde(entrada, f.readAll()).toStdString(), "") << ruta.toStdString();
    }
}

}  // namespace qz::test
