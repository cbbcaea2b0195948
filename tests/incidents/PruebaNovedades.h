#pragma once
// The fixture of the incident form's tests: a demo database, scripted boxes, a
// fixed clock, the demo user's business unit, the pointer and screen of the
// alert under the test's control, and a new form (`f`) per test.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <memory>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "incidents/FrmNovedades.h"
#include "incidents/Tooltip.h"
#include "incidents/frmToolTip.h"
#include "platform/controls/CampoTexto.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {

class PruebaNovedades : public ::testing::Test {
protected:
    PruebaNovedades() {
        gUNegocio = QStringLiteral("   1");
        gUsuario = QStringLiteral("demo");
        SetClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 20, 30)); });
        SetFuentePuntero([this] {
            ++lecturasPuntero;
            return puntero;
        });
        SetFuentePantalla([] { return QRect(0, 0, 800, 600); });
    }
    ~PruebaNovedades() override {
        f.reset();
        if (frmToolTip::HayInstancia()) frmToolTip::Instancia().Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetFuentePuntero({});
        SetFuentePantalla({});
        SetClock({});
        gUNegocio = unegocio_;
        gUsuario = usuario_;
    }
    // The window shown and active, as the user sees it.
    FrmNovedades& Abre() {
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return *f;
    }
    CampoTexto& Campo(const char* dataField) { return f->Campo(dataField); }
    // CMP-001's new entry with every part of a save: the entry and its memo,
    // the equipment's hours, a follow-up with its memo and its reminder.
    void EscribeEntradaCompleta() {
        f->CodigoMant = QStringLiteral("CMP-001");
        Abre();
        Campo("Cuenta").SetText(QStringLiteral("000001"));
        Campo("IdTarea").SetText(QStringLiteral("0004"));
        Campo("Detalle").SetText(QStringLiteral("Detalle guardado"));
        Campo("HsActuales").SetText(QStringLiteral("250"));
        Campo("ConceptoNuevo").SetText(QStringLiteral("Volver a medir"));
        Campo("FechaNueva").SetText(QStringLiteral("20/05/2024"));
        Campo("HoraNueva").SetText(QStringLiteral("09:15"));
        f->Controles().cboUsuarios->setCurrentText(QStringLiteral("tecnico"));
        Campo("Detalle").SetFocus();
    }
    // A count read from `archivo` by a connection of its own: what the file holds.
    static int EnArchivo(const QString& archivo, const QString& sql) {
        auto otra = ado::Connection::OpenSqlite(archivo, false);
        const int n = otra->Execute(sql)->Fields(0).Value().toInt();
        otra->Close();
        return n;
    }
    int Filas(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        const int n = rs->Fields(0).Value().toInt();
        gConexion().CerrarRecordset(rs);
        return n;
    }

    QString unegocio_ = gUNegocio, usuario_ = gUsuario;
    ProgramDb db{true};
    ScopedDialogs dialogos;
    QPoint puntero{100, 100};
    int lecturasPuntero = 0;
    std::unique_ptr<FrmNovedades> f = std::make_unique<FrmNovedades>();
};

}  // namespace qz::test
