// The daily entry's save (with the scheduler it feeds) and its delete, killed
// at each of their statements: the entries, the order's tasks and the
// equipment are left as before or as after, never half written.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/CorteEnSentencia.h"
#include "common/EntradaDiarioPrueba.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "worklog/GrabacionDiarios.h"

namespace qz::test {
namespace {

void Corre(bool baja) {
    EstadoDiarios e;
    e.EsBaja = baja;
    ado::RecordsetPtr rs;
    const EntradaDiario d = EntradaDePrueba();
    GrabaDiarios(e, rs, d, [](const CajaDiario&) {});
}

const QStringList kTablas = {QStringLiteral("V_MV_DIARIOS"), QStringLiteral("V_MV_CPTETAREAS"),
                             QStringLiteral("V_MA_MANTENIMIENTOS")};

class CorteDiarios : public ::testing::TestWithParam<bool> {
protected:
    ProgramDb db{true};
};

TEST_P(CorteDiarios, EnteroONada) {
    const bool baja = GetParam();
    if (EsHijoDeCorte()) CorteHijo([baja] { Corre(baja); });
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")), kTablas);
}

INSTANTIATE_TEST_SUITE_P(GrabaYBorra, CorteDiarios, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Borra" : "Graba"; });

}  // namespace
}  // namespace qz::test
