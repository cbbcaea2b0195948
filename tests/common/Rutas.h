#pragma once
// Where the tests find files of their own: found when they run, never compiled
// in, so a test program built in one checkout is the same in any other.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace qz::test {

// The report definitions: copied beside the programs, where the test programs sit too.
inline QString CarpetaReportes() {
    return QCoreApplication::applicationDirPath();
}

// The tests' source folder: QZ_TESTS_DIR when set (ctest sets it), else the
// folder the build wrote beside the test programs, so a test program started
// by hand finds its files too.
inline QString CarpetaPruebas() {
    const QString dada = QString::fromLocal8Bit(qgetenv("QZ_TESTS_DIR"));
    if (!dada.isEmpty()) return dada;
    QFile nota(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qz_tests_dir.txt")));
    if (!nota.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(nota.readAll()).trimmed();
}

// A file of the tests' source folder, by its path there.
inline QString ArchivoDePrueba(const QString& relativo) {
    return QDir(CarpetaPruebas()).filePath(relativo);
}

}  // namespace qz::test
