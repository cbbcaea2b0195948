// The equipment master started alone: it connects from its parameter string
// and writes one access-log row; its window goes with its starter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "common/ArranqueAislado.h"
#include "common/DiscoChico.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ClsConexion.h"
#include "startup/AccesoLog.h"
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
    QPointer<frmMa_Equipos> forma;
    {
        ArranquePrograma programa(FormularioEquipos());
        ASSERT_EQ(programa.Arranca(
                      "@Server=SQLITE; @DbName=EQ; @Usuario=ana; @Password=; @ParametroAdicional=; @Caja=1;"),
                  0);
        forma = qobject_cast<frmMa_Equipos*>(programa.Ventana());
        ASSERT_NE(forma, nullptr);
        EXPECT_TRUE(forma->isVisible());
        ASSERT_TRUE(gConexion().Conectado());
        EXPECT_EQ(gConexion().BaseDeDatos, "EQ");
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT COUNT(*) FROM Control_Acceso", rs);
        EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
    }
    EXPECT_TRUE(forma.isNull()) << "the starter deletes its window";
    RestauraPasosSesion();
    gParametroAdicional.clear();
}

// Started on a full disk, its access-log row cannot be written: one box says
// that this is what failed and that the program goes on, and the form shows.
TEST(ArranqueEquipos, OnAFullDiskTheAccessRowsFailureIsToldAsSuchAndTheProgramGoesOn) {
    DiscoChico disco(8);
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    ArranqueAislado aislado;
    const QByteArray carpeta = QFileInfo(disco.File(QStringLiteral("EQ.db"))).absolutePath().toUtf8();
    qputenv("QZ_DATA_DIR", carpeta);
    qputenv("TEMP", carpeta);
    ScopedDialogs dialogos;
    PasosSesion().CreaConsultasDefault = [](const QString&) {};
    PasosSesion().FinDelProceso = [](int) {};
    CopiaBaseDelPrograma(disco.File(QStringLiteral("EQ.db")))->Close();
    const char* parametros =
        "@Server=SQLITE; @DbName=EQ; @Usuario=ana; @Password=; @ParametroAdicional=; @Caja=1;";
    // A start while the disk had room, as every one before it (it makes the
    // statistics file beside the business one).
    {
        ArranquePrograma programa(FormularioEquipos());
        ASSERT_EQ(programa.Arranca(parametros), 0);
    }
    gConexionEstadisticas().Desconectar();
    gIdAcceso = 0;
    disco.Llena();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("registro de accesos"));
    {
        ArranquePrograma programa(FormularioEquipos());
        ASSERT_EQ(programa.Arranca(parametros), 0);
        auto* forma = qobject_cast<frmMa_Equipos*>(programa.Ventana());
        ASSERT_NE(forma, nullptr);
        EXPECT_TRUE(forma->isVisible());
        EXPECT_TRUE(dialogos->AllAnswered());
        ASSERT_EQ(dialogos->Shown().size(), 1u);
        const QString aviso = dialogos->Shown()[0].text;
        EXPECT_TRUE(aviso.contains(QStringLiteral("El programa sigue"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("No queda lugar"))) << aviso.toStdString();
        EXPECT_EQ(gIdAcceso, 0);
        disco.Libera();
    }
    RestauraPasosSesion();
    gParametroAdicional.clear();
}

}  // namespace
}  // namespace qz::test
