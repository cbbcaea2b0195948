// The daily task entry started alone on a new demo database: it connects from
// its parameter string and, once active, lists the entries of the parameter's order.
#include <gtest/gtest.h>

#include <QTest>

#include "EntornoDiarios.h"
#include "common/ArranqueAislado.h"
#include "common/ScriptedDialogs.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "worklog/ArranqueDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

TEST(ArranqueDiarios, StartedAloneOnTheDemoListsTheOrderOfItsParameter) {
    ArranqueAislado aislado;
    ScopedDialogs dialogos;
    EntornoDiarios entorno(aislado.Carpeta());
    // Branch 0010, number 00000001, letter X, complement 0, technician 0001.
    ArranquePrograma programa(FormularioDiarios());
    ASSERT_EQ(programa.Arranca("@Server=SQLITE; @DbName=DEMO; @Usuario=ana; @Password=; "
                               "@ParametroAdicional=001000000001X00001; @Caja=1;"),
              0);
    ASSERT_TRUE(frmMVDiarios::HayInstancia());
    frmMVDiarios& f = frmMVDiarios::Instancia();
    EXPECT_EQ(programa.Ventana(), &f) << "the program's window is the shared instance";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(gConexion().Conectado());
    EXPECT_EQ(gConexion().BaseDeDatos, "DEMO");

    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        "SELECT COUNT(*) FROM V_MV_DIARIOS WHERE TC='OT' AND IDCOMPROBANTE='001000000001X'", rs);
    const int entradas = rs->Fields(0).Value().toInt();
    gConexion().CerrarRecordset(rs);
    ASSERT_GT(entradas, 0) << "the demo order has entries";
    EXPECT_EQ(f.MSFlexGrid1->Rows(), entradas + 2);
    EXPECT_TRUE(dialogos->Shown().empty());
}

}  // namespace
}  // namespace qz::test
