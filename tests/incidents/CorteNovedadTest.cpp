// The incident save killed at each of its statements: the entry and the
// assignee's memo are written together or not at all.
#include <gtest/gtest.h>

#include "common/CorteEnSentencia.h"
#include "common/TempDb.h"
#include "incidents/NovedadesGrabacion.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

void Graba() {
    gUsuario = QStringLiteral("demo");
    gUNegocio = QStringLiteral("   1");
    DatosNovedad d;
    d.Fecha = QStringLiteral("15/05/2024");
    d.Hora = QStringLiteral("10:20");
    d.IdTarea = QStringLiteral("0004");
    d.Cuenta = QStringLiteral("000001");
    d.Detalle = QStringLiteral("Pierde aceite");
    d.Inicio = d.Fin = d.Tiempo = QStringLiteral("00:00:00");
    d.Prioridad = 1;
    d.Para = QStringLiteral("tecnico");
    d.CodigoEstado = QStringLiteral("0001");
    d.Numero = QStringLiteral("2");
    d.CodigoMant = QStringLiteral("CMP-001");
    const QStringList sentencias{QString(), SentenciaNovedad(d, false, QString()),
                                 SentenciaMemo(gUsuario, d.Para, d.Prioridad, d.Detalle)};
    bool fallo = false;
    long nativo = 0;
    QString script, texto;
    GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, texto, true);
}

TEST(CorteNovedadTest, LaNovedadYSuMemoSeGrabanEnterosONada) {
    if (EsHijoDeCorte()) CorteHijo([] { Graba(); });
    ProgramDb db{true};
    const ResumenCortes r = RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                                          {QStringLiteral("MV_AGENDANOVEDADES"), QStringLiteral("MV_MEMOS")});
    EXPECT_GE(r.sentencias, 4);
    // The save the children were killed in writes both rows when it runs whole.
    Graba();
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM MV_MEMOS) * 10 + (SELECT COUNT(*) "
                       "FROM MV_AGENDANOVEDADES WHERE Numero = 2)"),
        rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 11);
}

}  // namespace
}  // namespace qz::test
