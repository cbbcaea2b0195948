#pragma once
// Where the tests find files of their own: found when they run, never compiled
// in, so a test program built in one checkout is the same in any other.
#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace qz::test {

// The report definitions: copied beside the programs, where the test programs sit too.
inline QString CarpetaReportes() {
    return QCoreApplication::applicationDirPath();
}

// A file of the tests' source folder (ctest gives it as QZ_TESTS_DIR), by its path there.
inline QString ArchivoDePrueba(const QString& relativo) {
    return QDir(QString::fromLocal8Bit(qgetenv("QZ_TESTS_DIR"))).filePath(relativo);
}

}  // namespace qz::test
