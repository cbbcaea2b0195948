/*
 * Sets up and tears down what the daily-entry tests share: the constructor points the data folder
 * at the given path, empties the session's outer steps and fixes the clock, and the destructor
 * unloads any shared form, then restores each of these. AbreDiarios sets the global start
 * parameter, then shows and activates the shared form.
 */
#include "EntornoDiarios.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

#include "platform/data/Clock.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {

frmMVDiarios& AbreDiarios(const QString& parametro) {
    gParametroAdicional = parametro;
    frmMVDiarios& f = frmMVDiarios::Instancia();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    return f;
}

EntornoDiarios::EntornoDiarios(const QString& carpetaDatos, std::function<void(int)> fin) {
    qputenv("QZ_DATA_DIR", carpetaDatos.toUtf8());
    PasosExternosSesion& p = PasosSesion();
    p.CreaConsultasDefault = [](const QString&) {};
    p.CargaConfiguracionGlobal = [](const QString&) {};
    p.RegistraAcceso = [](const QString&) {};
    // An empty `fin` becomes a no-op, so the end step can be called without a check.
    p.FinDelProceso = fin ? std::move(fin) : [](int) {};
    SetClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
}

EntornoDiarios::~EntornoDiarios() {
    if (frmMVDiarios::HayInstancia()) {
        frmMVDiarios::Instancia().llamadainterna = true;
        frmMVDiarios::Instancia().Form_Unload();
    }
    // Objects queued for deferred deletion are destroyed here, before the globals are reset for
    // the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gParametroAdicional.clear();
    SetClock({});
    RestauraPasosSesion();
    qunsetenv("QZ_DATA_DIR");
}

}  // namespace qz::test
