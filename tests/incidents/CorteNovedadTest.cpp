// The incident save killed at each of its statements: the entry and the
// assignee's memo are written together or not at all; and through the window,
// the entry with its memo, the equipment's counters and the follow-up with its
// reminder are all stored or none.
#include <gtest/gtest.h>

#include <QComboBox>

#include "PruebaNovedades.h"
#include "common/CorteEnSentencia.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "incidents/NovedadesAlmacen.h"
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
    const QStringList sentencias{QString(),
                                 NovedadesAlmacen(gConexion()).SentenciaNovedad(d, false, QString()),
                                 SentenciaMemo(gConexion(), gUsuario, d.Para, d.Prioridad, d.Detalle)};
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

enum class Entrada { Nueva, Guardada };

class CorteGrabarNovedad : public PruebaNovedades, public ::testing::WithParamInterface<Entrada> {
protected:
    // The window as the user leaves it before F2: a new entry of CMP-001 or its
    // stored one, assigned, new hours and next visit, and a follow-up.
    void Prepara() {
        if (GetParam() == Entrada::Nueva)
            f->CodigoMant = QStringLiteral("CMP-001");
        else
            f->Id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
        Abre();
        Campo("IdTarea").SetText(QStringLiteral("0004"));
        Campo("CodigoEstado").SetText(QStringLiteral("0001"));
        Campo("Detalle").SetText(QStringLiteral("Pierde aceite"));
        f->Controles().cboUsuarios->setCurrentText(QStringLiteral("tecnico"));
        Campo("HsActuales").SetText(QStringLiteral("250"));
        Campo("FhProximoMantenimiento").SetText(QStringLiteral("01/08/2024"));
        Campo("ConceptoNuevo").SetText(QStringLiteral("Volver a medir"));
        Campo("FechaNueva").SetText(QStringLiteral("20/06/2024"));
        Campo("HoraNueva").SetText(QStringLiteral("09:15"));
        Campo("Detalle").SetFocus();
    }
    const QStringList tablas{QStringLiteral("MV_AGENDANOVEDADES"), QStringLiteral("MV_MEMOS"),
                             QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("CalendarEvents"),
                             QStringLiteral("AUX_ERR")};
};

TEST_P(CorteGrabarNovedad, TodoONada) {
    if (EsHijoDeCorte()) CorteHijo([this] { Prepara(); }, [] { Pulsa(Qt::Key_F2); });
    const int novedades = Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES");
    const ResumenCortes r = RecorreCortes(db.folder.File(QStringLiteral("TEST.db")), tablas);
    EXPECT_GE(r.sentencias, 8);
    // The save the children were killed in, run whole here, stores every part.
    Prepara();
    Pulsa(Qt::Key_F2);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"),
              novedades + (GetParam() == Entrada::Nueva ? 2 : 1));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS"), 2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CalendarEvents"), 1);
    EXPECT_EQ(Filas("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), 250);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Volver a medir'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Entradas, CorteGrabarNovedad, ::testing::Values(Entrada::Nueva, Entrada::Guardada),
                         [](const auto& info) {
                             return info.param == Entrada::Nueva ? "Nueva" : "Guardada";
                         });

}  // namespace
}  // namespace qz::test
