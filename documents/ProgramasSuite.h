#pragma once
// The suite's other programs that the shared module behaves differently for,
// by the executable name they run under. This program is in neither list: here
// the quantity and batch prefixes are always taken off a typed code and the
// article's business unit is never checked.
#include <QString>
#include <QStringList>

namespace qz {

struct ProgramasSuite {
    // The article-master program: a code typed there is the code itself.
    QStringList MaestroArticulos;
    // The sales and invoicing programs: they check the article's business unit.
    QStringList Ventas;
};

// Both lists start empty.
ProgramasSuite& gProgramasSuite();

// Whether the running program's executable name is in the list, ignoring case.
bool EsProgramaEnCurso(const QStringList& nombres);

}  // namespace qz
