#pragma once
// The three programs (the programme editor, the equipment master with its
// incident window, the daily task entry) in one test: each started as the
// README starts it, on a fresh demo database of its own, driven with keys; the
// steps that bring each to a record and save it, and what the save stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <optional>

#include "common/ArranqueAislado.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TextoLegible.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "incidents/FrmNovedades.h"
#include "maintenance/ArranqueMantenimiento.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "startup/ConsultasVkd.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/ArranqueDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {

enum class CualPrograma { Programas, Equipos, Novedades, Diarios };

class TresProgramasTest : public ::testing::Test {
public:
    static const char* NombrePrograma(CualPrograma p) {
        const char* nombres[] = {"programas", "equipos", "novedades", "diarios"};
        return nombres[static_cast<int>(p)];
    }

    static void Activa(QWidget& ventana) {
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    // What takes the keys for a box: a box of several lines gives them to its editor.
    static QWidget* Receptor(QWidget& caja) { return caja.focusProxy() ? caja.focusProxy() : &caja; }

    // Brings the window and the pages that hold the box to the front, and puts the focus in it.
    static void Enfoca(QWidget& caja) {
        Activa(*caja.window());
        for (QWidget* w = &caja; w && !w->isWindow(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                         : nullptr))
                if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
        caja.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Receptor(caja)) << caja.objectName().toStdString();
    }

    // A stored value as text; a date as day/month/year.
    static QString Guardado(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QString texto = QStringLiteral("<ninguna fila>");
        if (!rs->EOF_()) {
            const QVariant v = rs->Fields(0).Value();
            texto = v.typeId() == QMetaType::QDateTime
                        ? FormateaFecha(v.toDateTime(), QStringLiteral("dd/mm/yyyy"))
                        : gUtil().ValorATexto(v).trimmed();
        }
        gConexion().CerrarRecordset(rs);
        return texto;
    }

protected:
    void SetUp() override {
        PasosSesion().CreaConsultasDefault = [](const QString&) {};
        PasosSesion().FinDelProceso = [this](int codigo) { fines << codigo; };
        // The search definitions the start-up writes next to the program.
        const QString archivo = gUtil().UneRuta(CarpetaPrograma(), QStringLiteral("consultas.vkd"));
        if (!QFile::exists(archivo)) CreaConsultasDefault(archivo);
    }
    void TearDown() override {
        if (frmMVDiarios::HayInstancia()) {
            frmMVDiarios::Instancia().llamadainterna = true;
            frmMVDiarios::Instancia().Form_Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa.reset();
        RestauraPasosSesion();
        gParametroAdicional.clear();
        gConsultas() = ClsConsultas();
        EXPECT_TRUE(fines.isEmpty());
    }

    QWidget& Arranca(FormularioInicio forma, const QString& parametro) {
        programa.emplace(std::move(forma));
        EXPECT_EQ(programa->Arranca(QStringLiteral("@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; "
                                                   "@ParametroAdicional=%1; @Caja=1;")
                                        .arg(parametro)),
                  0);
        QWidget& ventana = *programa->Ventana();
        Activa(ventana);
        QApplication::processEvents();
        return ventana;
    }

    // Types `valor` over the box's text, unless it holds it already.
    static void Pone(CampoTexto& caja, const QString& valor) {
        Enfoca(caja);
        if (caja.Text() == valor) return;
        caja.selectAll();
        Escribe(valor);
        ASSERT_EQ(caja.Text(), valor);
    }

    // The programme editor on demo programme 1, called up by its code and Enter.
    FrmProgramaMantenimiento& Programa1() {
        auto& f = static_cast<FrmProgramaMantenimiento&>(Arranca(FormularioProgramas(), QString()));
        Enfoca(CajaPrograma(f, "Codigo"));
        Escribe(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
        EXPECT_TRUE(f.EsProgramaCargado());
        return f;
    }
    static CampoTexto& CajaPrograma(FrmProgramaMantenimiento& f, const char* campo) {
        return (*f.TxtFields)(gControles().IndiceCampo(QString::fromLatin1(campo), *f.TxtFields));
    }

    // The equipment master on a demo equipment, called up by its code and Enter.
    frmMa_Equipos& Equipo(const QString& codigo) {
        auto& f = static_cast<frmMa_Equipos&>(Arranca(FormularioEquipos(), QString()));
        CampoTexto& caja = f.Campo(QStringLiteral("Codigo"));
        Enfoca(caja);
        caja.selectAll();
        Escribe(codigo);
        Pulsa(Qt::Key_Return);
        EXPECT_TRUE(f.EsRegistroModificado()) << codigo.toStdString();
        return f;
    }

    // The incident window of a new entry on demo equipment CMP-001, opened
    // from the follow-up page's bar; `pasos` runs while it shows, then it is
    // closed with Esc (answering `abandono` when it asks to drop a typed entry).
    void Novedad(const std::function<void(FrmNovedades&)>& pasos,
                 std::optional<int> abandono = std::nullopt) {
        AbreNovedad(Equipo(QStringLiteral("CMP-001")), pasos, abandono);
    }
    // The same from an equipment form already on screen.
    void AbreNovedad(frmMa_Equipos& equipos, const std::function<void(FrmNovedades&)>& pasos,
                     std::optional<int> abandono = std::nullopt) {
        equipos.SSTab1->setTab(2);
        dialogos->ExpectModal([&](QDialog& d) {
            auto& f = static_cast<FrmNovedades&>(d);
            f.show();
            Activa(f);
            pasos(f);
            if (abandono) dialogos->ExpectMsgBox(*abandono, QStringLiteral("abandonar"));
            Pulsa(Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
            return f.result();
        });
        equipos.Toolbar3->actions().at(0)->trigger();
    }
    // The detail the incident save asks for, then F2.
    static void GrabaNovedad(FrmNovedades& f) {
        Enfoca(f.Campo("Detalle"));
        Escribe(QStringLiteral("Ruido en el motor"));
        Pulsa(Qt::Key_F2);
    }

    // The daily entry on demo order 0010-00000001-X and its technician 0001.
    frmMVDiarios& Diarios() {
        auto& f =
            static_cast<frmMVDiarios&>(Arranca(FormularioDiarios(), QStringLiteral("001000000001X00001")));
        EXPECT_EQ(f.Campo("IDTecnico").Text(), QStringLiteral("0001"));
        return f;
    }
    // A task typed when the entry has none, the time and the hours, then GRABAR.
    static void GrabaDiario(frmMVDiarios& f) {
        if (f.Campo("IdTarea").Text().isEmpty()) {
            Enfoca(f.Campo("IdTarea"));
            Escribe(QStringLiteral("0002"));
            Pulsa(Qt::Key_Return);
        }
        Enfoca(f.Campo("TiempoEstimado"));
        Escribe(QStringLiteral("0100"));
        // The order's equipment has run 430 hours: the entry may not report fewer.
        Enfoca(f.Campo("Hs"));
        Escribe(QStringLiteral("500"));
        Pulsa(Qt::Key_F10);
    }

    ArranqueAislado aislado;
    ScopedDialogs dialogos;
    QList<int> fines;
    std::optional<ArranquePrograma> programa;
};

}  // namespace qz::test
