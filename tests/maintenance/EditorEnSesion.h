#pragma once
// The programme editor started in a test as the program starts it, its
// session's outside steps (the search file, the configuration, the access
// log, the end of the process) doing nothing, its files in `carpeta`.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "common/TempDb.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "startup/IniciaSesion.h"

namespace qz::test {

// The caller keeps QZ_DATA_DIR and TEMP as they were (EntornoPrevio) and
// calls RestauraPasosSesion when done.
inline void SesionSinPasosExternos(const TempFolder& carpeta) {
    qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
    qputenv("TEMP", carpeta.Path().toUtf8());
    PasosExternosSesion& p = PasosSesion();
    p.CreaConsultasDefault = [](const QString&) {};
    p.CargaConfiguracionGlobal = [](const QString&) {};
    p.RegistraAcceso = [](const QString&) {};
    p.FinDelProceso = [](int) {};
}

// The editor loaded on the session, shown and active.
inline std::unique_ptr<FrmProgramaMantenimiento> EditorMostrado() {
    auto forma = std::make_unique<FrmProgramaMantenimiento>();
    EXPECT_EQ(forma->Form_Load(), ResultadoSesion::Completa);
    forma->show();
    forma->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(forma.get()));
    return forma;
}

}  // namespace qz::test
