#pragma once
// The suite's other programs that the shared module behaves differently for,
// by the executable name they run under. This program is in neither list: here
// the quantity and batch prefixes are always taken off a typed code and the
// article's business unit is never checked.
#include <QString>
#include <QStringList>

namespace qz {

// The executable name of the suite's document-entry program.
inline const QString kCargaDocs = QStringLiteral("CargaDocs");

struct ProgramasSuite {
    // The article-master program: a code typed there is the code itself.
    QStringList MaestroArticulos;
    // The sales and invoicing programs: they check the article's business unit.
    QStringList Ventas;
    // The document-entry program: its document loads keep each article once
    // and show the pending quantity as it stands.
    QStringList CargaDocumentos{kCargaDocs};
};

// The first two lists start empty; CargaDocumentos holds "CargaDocs".
ProgramasSuite& gProgramasSuite();

// Whether the running program's executable name is in the list, ignoring case.
bool EsProgramaEnCurso(const QStringList& nombres);

}  // namespace qz
