// The equipment master started alone: it connects from its parameter string
// and writes one access-log row; its window goes with its starter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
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

// Started on a disk that filled up since the last start (the business file
// and the statistics file closed on it, or the business file alone), with
// no room left or with only a few pages: one box, that tells a full disk as
// such and says whether the program ends or goes on; the file is left whole.
struct CasoDiscoLleno {
    const char* nombre;
    long libres;        // bytes left free on the disk
    bool sigue;         // the program goes on
    bool estadisticas;  // the statistics file is there (else it is made at this start)
};

void PrintTo(const CasoDiscoLleno& c, std::ostream* os) {
    *os << c.nombre;
}

class ArranqueEnDiscoLleno : public testing::TestWithParam<CasoDiscoLleno> {};

TEST_P(ArranqueEnDiscoLleno, OneBoxTellsAFullDiskAndWhetherTheProgramGoesOn) {
    const CasoDiscoLleno caso = GetParam();
    DiscoChico disco(2);
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    ArranqueAislado aislado;
    const QString base = disco.File(QStringLiteral("DEMO.db"));
    qputenv("QZ_DATA_DIR", QFileInfo(base).absolutePath().toUtf8());
    ScopedDialogs dialogos;
    int salida = 0;
    PasosSesion().CreaConsultasDefault = [](const QString&) {};
    PasosSesion().FinDelProceso = [&salida](int codigo) { salida = codigo; };
    CopiaBaseDelPrograma(base, true)->Close();
    const char* parametros =
        "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=; @Caja=1;";
    {
        ArranquePrograma programa(FormularioEquipos());
        ASSERT_EQ(programa.Arranca(parametros), 0);
    }
    // Both files closed, as the program leaves them when it ends.
    gConexion().Desconectar();
    gConexionEstadisticas().Desconectar();
    if (!caso.estadisticas) {
        ASSERT_TRUE(QFile::remove(disco.File(QStringLiteral("QZ_ESTADISTICAS.db"))));
    }
    gIdAcceso = 0;
    disco.Llena(caso.libres);
    dialogos->ExpectMsgBox(vbOK);
    {
        ArranquePrograma programa(FormularioEquipos());
        EXPECT_EQ(programa.Arranca(parametros), caso.sigue ? 0 : kSalidaSinConexion);
        EXPECT_EQ(salida, caso.sigue ? 0 : kSalidaSinConexion);
        EXPECT_EQ(programa.Ventana() != nullptr && programa.Ventana()->isVisible(), caso.sigue);
        EXPECT_TRUE(dialogos->AllAnswered());
        QString avisos;
        for (const ShownBox& b : dialogos->Shown()) avisos += b.text + QStringLiteral("\n");
        ASSERT_EQ(dialogos->Shown().size(), 1u) << avisos.toStdString();
        const QString aviso = dialogos->Shown()[0].text;
        for (const char* parte : {"No queda lugar", "Libere espacio"})
            EXPECT_TRUE(aviso.contains(QString::fromUtf8(parte))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(caso.sigue ? QStringLiteral("El programa sigue abierto")
                                              : QStringLiteral("El programa se cierra")))
            << aviso.toStdString();
    }
    gConexion().Desconectar();
    gConexionEstadisticas().Desconectar();
    disco.Libera();
    auto conn = ado::Connection::OpenSqlite(base);
    EXPECT_EQ(conn->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Value().toString(), "ok");
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso"))->Fields(0).Value().toInt(),
              1);
    conn->Close();
    RestauraPasosSesion();
    gParametroAdicional.clear();
}

INSTANTIATE_TEST_SUITE_P(Casos, ArranqueEnDiscoLleno,
                         testing::Values(CasoDiscoLleno{"SinLugar", 0, false, true},
                                         CasoDiscoLleno{"CuarentaKB", 40 * 1024, true, true},
                                         CasoDiscoLleno{"CuarentaKBSinEstadisticas", 40 * 1024, true, false}),
                         [](const testing::TestParamInfo<CasoDiscoLleno>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace qz::test
