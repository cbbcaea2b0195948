// The daily entry's save (with the scheduler it feeds) and its delete, killed
// at each of their statements: the entries, the order's tasks and the
// equipment are left as before or as after, never half written.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/CorteEnSentencia.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "worklog/GrabacionDiarios.h"

namespace qz::test {
namespace {

// An entry for task 0003 of the demo work order 0010-00000001-X of CMP-001.
EntradaDiario Entrada() {
    EntradaDiario d;
    auto caja = [](int i, const char* campo, const char* texto) {
        return CajaDiario{i, QString(), QString::fromLatin1(campo), QString::fromLatin1(texto)};
    };
    d.IdDiario = caja(0, "IDDiario", "9501");
    d.Fecha = caja(1, "FECHA", "14/06/2024");
    d.Sucursal = caja(2, "SUCURSAL", "0010");
    d.Numero = caja(3, "NUMERO", "00000001");
    d.Letra = caja(4, "LETRA", "X");
    d.Cuenta = caja(5, "CUENTA", "000001");
    d.Matricula = caja(6, "MATRICULA", "INT-0457");
    d.IdTecnico = caja(7, "IDTecnico", "0001");
    d.IdComplemento = caja(8, "IDCOMPLEMENTO", "0");
    d.IdTarea = caja(9, "IdTarea", "0003");
    d.Descripcion = caja(10, "Descripcion", "Prueba");
    d.TiempoEstimado = caja(11, "TiempoEstimado", "01:30");
    d.FechaRealFin = caja(13, "FechaRealFin", "14/06/2024");
    d.Hs = caja(19, "Hs", "470");
    d.Km = caja(18, "km", "0");
    return d;
}

void Corre(bool baja) {
    EstadoDiarios e;
    e.EsBaja = baja;
    ado::RecordsetPtr rs;
    const EntradaDiario d = Entrada();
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
