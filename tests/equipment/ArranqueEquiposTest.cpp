// The equipment master started alone: it connects from its parameter string
// and writes one access-log row.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

TEST(ArranqueEquipos, StartedAloneConnectsAndLogsOneAccess) {
    EntornoPrevio datos("QZ_DATA_DIR"), temp("TEMP");
    TempFolder carpeta;
    qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
    qputenv("TEMP", carpeta.Path().toUtf8());
    ScopedDialogs dialogos;
    gConexion().Desconectar();
    PasosSesion().CreaConsultasDefault = [](const QString&) {};
    PasosSesion().FinDelProceso = [](int) {};
    ASSERT_EQ(ArrancaEquipos(
                  "@Server=SQLITE; @DbName=EQ; @Usuario=ana; @Password=; @ParametroAdicional=; @Caja=1;"),
              0);
    frmMa_Equipos* forma = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmMa_Equipos*>(w)) forma = f;
    ASSERT_NE(forma, nullptr);
    EXPECT_TRUE(forma->isVisible());
    ASSERT_TRUE(gConexion().Conectado());
    EXPECT_EQ(gConexion().BaseDeDatos, "EQ");
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT COUNT(*) FROM Control_Acceso", rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
    delete forma;
    gConexion().Desconectar();
    gConexionEstadisticas().Desconectar();
    RestauraPasosSesion();
    AsignaLineaComandos(QString());
    gParametroAdicional.clear();
}

}  // namespace
}  // namespace qz::test
