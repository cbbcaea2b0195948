#pragma once
// The equipment form, offscreen, over a real database file, with its own
// complements (data sheet, values grid, designer) and its follow-up pages,
// which are not built yet, replaced by a recorder of their calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"

namespace qz::test {

// Each override appends its own name to the shared list, with a bool argument written as True or
// False, so tests can compare call sequences as plain strings.
struct SeguimientoGrabado : SeguimientoEquipo {
    explicit SeguimientoGrabado(QStringList& l) : llamadas(l) {}
    // Refers to the fixture's list, which outlives this recorder because the fixture deletes the
    // form in its destructor body, before any member is destroyed.
    QStringList& llamadas;
    void CargaOTPendientes() override { llamadas << "CargaOTPendientes"; }
    void CargaOTFinalizadas() override { llamadas << "CargaOTFinalizadas"; }
    void CargaTareasOT() override { llamadas << "CargaTareasOT"; }
    void CargaInsumosOT() override { llamadas << "CargaInsumosOT"; }
    void CargarListTareas(bool r) override {
        llamadas << (r ? "CargarListTareas(True)" : "CargarListTareas(False)");
    }
    void CargarNov() override { llamadas << "CargarNov"; }
    void InicializaListTareas() override { llamadas << "InicializaListTareas"; }
    void InicializaGridsOT() override { llamadas << "InicializaGridsOT"; }
    void HabilitaOpcionesReporte(bool h) override {
        llamadas << (h ? "HabilitaOpcionesReporte(True)" : "HabilitaOpcionesReporte(False)");
    }
};

class EquiposTest : public ::testing::Test {
protected:
    explicit EquiposTest(bool demo = true, const QString& parametro = QString()) : db(demo) {
        qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
        qputenv("TEMP", carpeta.Path().toUtf8());
        PasosExternosSesion& p = PasosSesion();
        p.CreaConsultasDefault = [](const QString&) {};
        // Exit codes are collected here instead of ending the process, so a test can check that
        // nothing asked to quit.
        p.FinDelProceso = [this](int codigo) { fines << codigo; };
        gParametroAdicional = parametro;
        // Held in a QPointer, so if the form is deleted elsewhere the destructor's delete gets
        // null and does nothing.
        forma = new frmMa_Equipos;
        forma->SetSeguimiento(std::make_unique<SeguimientoGrabado>(llamadas));
    }
    ~EquiposTest() override {
        delete forma.data();
        RestauraPasosSesion();
        gParametroAdicional.clear();
    }
    void Carga() {
        // A failed assert here only returns from Carga; the calling test carries on unless it
        // checks for the failure itself.
        ASSERT_EQ(forma->Form_Load(), ResultadoSesion::Completa);
        forma->show();
        forma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.data()));
    }
    CampoTexto& Campo(const char* dataField) const { return forma->Campo(QString::fromLatin1(dataField)); }
    // Types a code into the code box and presses Enter, as the user does.
    void Llama(const QString& codigo) {
        Campo("Codigo").setFocus();
        // Clearing first keeps the typed keys from being appended to an earlier code.
        Campo("Codigo").SetText(QString());
        QTest::keyClicks(&Campo("Codigo"), codigo);
        QTest::keyClick(&Campo("Codigo"), Qt::Key_Return);
    }

    EntornoPrevio datos{"QZ_DATA_DIR"};
    EntornoPrevio temp{"TEMP"};
    TempFolder carpeta;
    ProgramDb db;
    ScopedDialogs dialogos;
    QStringList llamadas;
    QList<int> fines;
    QPointer<frmMa_Equipos> forma;
};

}  // namespace qz::test
