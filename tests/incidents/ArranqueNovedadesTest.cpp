// The incident window as the first window of its process: its Load runs the
// session from the command line; with the connection open it does not again.
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "common/ArranqueAislado.h"
#include "common/ScriptedDialogs.h"
#include "incidents/FrmNovedades.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

// The outside session steps are replaced by no-ops, and only the access log is counted. The
// process-end step does nothing, so the test keeps running.
TEST(ArranqueNovedades, StartedAloneItConnectsOnceConnectedItDoesNotStartAgain) {
    ArranqueAislado aislado;
    ScopedDialogs dialogos;
    // The business unit, the command line and the session steps are all restored at the end for
    // later tests.
    const QString unegocio = gUNegocio;
    qputenv("QZ_DATA_DIR", aislado.Carpeta().toUtf8());
    int accesos = 0;
    PasosExternosSesion& p = PasosSesion();
    p.CreaConsultasDefault = [](const QString&) {};
    p.CargaConfiguracionGlobal = [](const QString&) {};
    p.RegistraAcceso = [&](const QString&) { ++accesos; };
    p.FinDelProceso = [](int) {};
    AsignaLineaComandos(QStringLiteral(
        "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=; @Caja=1;"));
    gUNegocio = QStringLiteral("   1");
    {
        // Building the window does not connect. The first read of a box runs Load, which connects
        // and logs one access.
        FrmNovedades primera;
        EXPECT_FALSE(gConexion().Conectado());
        EXPECT_EQ(primera.Campo("Numero").Text(), "2") << "the demo database holds incident 1";
        EXPECT_TRUE(gConexion().Conectado());
        EXPECT_EQ(accesos, 1);
        // The second window's controls load with the connection already open, so the access count
        // stays at 1.
        FrmNovedades segunda;
        segunda.Controles();
        EXPECT_EQ(accesos, 1) << "connected: the session does not start again";
    }
    EXPECT_TRUE(dialogos->Shown().empty());
    AsignaLineaComandos(QString());
    RestauraPasosSesion();
    gUNegocio = unegocio;
}

}  // namespace
}  // namespace qz::test
