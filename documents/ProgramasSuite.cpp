/*
 * Holds the one shared set of suite-program lists and tests the running executable's name against
 * a list.
 */
#include "documents/ProgramasSuite.h"

#include "startup/ErrorLog.h"

namespace qz {

ProgramasSuite& gProgramasSuite() {
    static ProgramasSuite programas;
    return programas;
}

bool EsProgramaEnCurso(const QStringList& nombres) {
    return !nombres.isEmpty() && nombres.contains(NombreEjecutable(), Qt::CaseInsensitive);
}

}  // namespace qz
