// The equipment master started alone: it connects from its parameter string
// and writes one access-log row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "common/ArranqueAislado.h"
#include "common/ScriptedDialogs.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

TEST(ArranqueEquipos, StartedAloneConnectsAndLogsOneAccess) {
    ArranqueAislado aislado;
    ScopedDialogs dialogos;
    PasosSesion().CreaConsultasDefault = [](const QString&) {};
    PasosSesion().FinDelProceso = [](int) {};
    // Its database is there (empty): only the demo one is made when missing.
    ado::Connection::OpenSqlite(QDir(aislado.Carpeta()).filePath(QStringLiteral("EQ.db")))->Close();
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
    RestauraPasosSesion();
    gParametroAdicional.clear();
}

}  // namespace
}  // namespace qz::test
