// A look-up left with Escape, in the look-ups of the three programs (the
// programme editor, the equipment master with its incident window, the daily
// task entry), each started as the README starts it on a fresh demo database
// and driven with keys: the box keeps the value it held, and the save then
// stores that value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <optional>
#include <ostream>

#include "common/ArranqueAislado.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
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
namespace {

enum class Programa { Programas, Equipos, Novedades, Diarios };

struct CasoDejada {
    Programa programa;
    const char* campo;     // the box, by its DataField
    const char* valor;     // what it holds before the look-up (typed when it holds another text)
    const char* guardado;  // the SELECT of what the save stored
};

void PrintTo(const CasoDejada& c, std::ostream* os) {
    const char* nombres[] = {"programas", "equipos", "novedades", "diarios"};
    *os << nombres[static_cast<int>(c.programa)] << " " << c.campo;
}

const QString kCadena = QStringLiteral(
    "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=%1; @Caja=1;");

// The list or the calendar shown and left with Escape, as the user leaves it;
// the work-order picker, which Escape does not close, with its Cancelar
// button (Enter on it).
int SaleConEscape(QDialog& d) {
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << d.objectName().toStdString();
    Pulsa(Qt::Key_Escape);
    if (auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"));
        cancelar && d.isVisible()) {
        cancelar->setFocus();
        Pulsa(Qt::Key_Return);
    }
    EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString() << " stays open";
    return d.result();
}

void Activa(QWidget& ventana) {
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
}

// Brings the window and the pages that hold the box to the front, and puts the focus in it.
void Enfoca(CampoTexto& caja) {
    Activa(*caja.window());
    for (QWidget* w = &caja; w && !w->isWindow(); w = w->parentWidget())
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    caja.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), caja.focusProxy() ? caja.focusProxy() : &caja)
        << caja.DataField.toStdString();
}

// A stored value as text; a date as day/month/year.
QString Guardado(const QString& sql) {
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

class ConsultaDejadaTest : public ::testing::TestWithParam<CasoDejada> {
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
        EXPECT_EQ(programa->Arranca(kCadena.arg(parametro)), 0);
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

    // The look-up asked with its key and left with Escape: the box as it was, with the focus.
    void DejaLaConsulta(CampoTexto& caja, QWidget& ventana, Qt::Key tecla) {
        const QString antes = caja.Text();
        dialogos->ExpectModal(SaleConEscape);
        Pulsa(tecla);
        EXPECT_TRUE(dialogos->AllAnswered()) << "no look-up was shown";
        EXPECT_EQ(caja.Text(), antes);
        Activa(ventana);
        EXPECT_EQ(ventana.focusWidget(), caja.focusProxy() ? caja.focusProxy() : &caja)
            << "the focus moved on";
    }

    void Programas(const CasoDejada& c) {
        auto& f = static_cast<FrmProgramaMantenimiento&>(Arranca(FormularioProgramas(), QString()));
        auto caja = [&f](const char* campo) -> CampoTexto& {
            return (*f.TxtFields)(gControles().IndiceCampo(QString::fromLatin1(campo), *f.TxtFields));
        };
        Enfoca(caja("Codigo"));
        Escribe(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
        ASSERT_TRUE(f.EsProgramaCargado());
        Pone(caja(c.campo), QString::fromUtf8(c.valor));
        DejaLaConsulta(caja(c.campo), f, Qt::Key_F3);
        Pulsa(Qt::Key_F10);
    }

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

    void Equipos(const CasoDejada& c) {
        frmMa_Equipos& f = Equipo(QStringLiteral("CMP-002"));
        CampoTexto& caja = f.Campo(QString::fromLatin1(c.campo));
        Pone(caja, QString::fromUtf8(c.valor));
        DejaLaConsulta(caja, f, Qt::Key_F3);
        Pulsa(Qt::Key_F10);
        EXPECT_FALSE(f.HayErrorActivo());
    }

    // The incident window of a new entry, from the follow-up page's bar.
    void Novedades(const CasoDejada& c) {
        frmMa_Equipos& equipos = Equipo(QStringLiteral("CMP-001"));
        equipos.SSTab1->setTab(2);
        dialogos->ExpectModal([&](QDialog& d) {
            auto& f = static_cast<FrmNovedades&>(d);
            f.show();
            Activa(f);
            CampoTexto& caja = f.Campo(c.campo);
            Pone(caja, QString::fromUtf8(c.valor));
            DejaLaConsulta(caja, f, Qt::Key_F5);
            Enfoca(f.Campo("Detalle"));
            Escribe(QStringLiteral("Ruido en el motor"));
            Pulsa(Qt::Key_F2);
            Pulsa(Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
            return f.result();
        });
        equipos.Toolbar3->actions().at(0)->trigger();
    }

    // The order and technician of the start parameter; a task typed when the
    // case left it empty, the time and the hours, then GRABAR.
    void Diarios(const CasoDejada& c) {
        auto& f =
            static_cast<frmMVDiarios&>(Arranca(FormularioDiarios(), QStringLiteral("001000000001X00001")));
        ASSERT_EQ(f.Campo("IDTecnico").Text(), QStringLiteral("0001"));
        CampoTexto& caja = f.Campo(c.campo);
        Pone(caja, QString::fromUtf8(c.valor));
        DejaLaConsulta(caja, f, Qt::Key_F3);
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
        EXPECT_FALSE(f.Estado().HayError);
    }

    ArranqueAislado aislado;
    ScopedDialogs dialogos;
    QList<int> fines;
    std::optional<ArranquePrograma> programa;
};

TEST_P(ConsultaDejadaTest, KeepsTheBoxAndTheSaveStoresItsValue) {
    const CasoDejada& c = GetParam();
    switch (c.programa) {
        case Programa::Programas:
            Programas(c);
            break;
        case Programa::Equipos:
            Equipos(c);
            break;
        case Programa::Novedades:
            Novedades(c);
            break;
        case Programa::Diarios:
            Diarios(c);
            break;
    }
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Guardado(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.valor));
}

// Every box with a look-up but those of the reports and follow-up pages, whose
// boxes no save stores.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ConsultaDejadaTest,
    ::testing::Values(
        CasoDejada{Programa::Programas, "Codigo", "1",
                   "SELECT Codigo FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Secuencia = 1"},
        CasoDejada{
            Programa::Programas, "Desc", "Compresores a tornillo",
            "SELECT Descripcion FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{Programa::Programas, "Tabla", "V_TA_TIPOACEITES",
                   "SELECT Tabla FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{Programa::Programas, "Campo", "CODIGO",
                   "SELECT Campo FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{Programa::Equipos, "Codigo", "CMP-002",
                   "SELECT Codigo FROM V_MA_MANTENIMIENTOS WHERE Modelo = 'GA 37'"},
        CasoDejada{Programa::Equipos, "IdTipo", "0001",
                   "SELECT IdTipo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "IdFamilia", "0001",
                   "SELECT IdFamilia FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "Aceite", "0002",
                   "SELECT Aceite FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "Zona", "Norte",
                   "SELECT Zona FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "IdMantenimiento", "1",
                   "SELECT IdMantenimiento FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "CUENTA", "000001",
                   "SELECT CUENTA FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "FHCOMPRA", "21/11/2023",
                   "SELECT FHCOMPRA FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Equipos, "Fecha_Inicio", "01/03/2024",
                   "SELECT Fecha_Inicio FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{Programa::Novedades, "Cuenta", "000001",
                   "SELECT CUENTA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{Programa::Novedades, "IdTarea", "0004",
                   "SELECT IDTAREA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{Programa::Novedades, "CodigoMant", "CMP-001",
                   "SELECT CodigoMant FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{Programa::Novedades, "Fecha", "14/05/2024",
                   "SELECT FECHAHORA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{Programa::Novedades, "FhProximoMantenimiento", "20/06/2024",
                   "SELECT FhProximoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"},
        CasoDejada{Programa::Diarios, "IDTecnico", "0001",
                   "SELECT IDTECNICO FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{Programa::Diarios, "IdTarea", "0002", "SELECT IDTAREA FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{Programa::Diarios, "FECHA", "11/03/2024",
                   "SELECT FECHA FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{Programa::Diarios, "FechaRealFin", "12/03/2024",
                   "SELECT FECHAFIN FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{Programa::Diarios, "SUCURSAL", "0010",
                   "SELECT SUBSTRING(IDCOMPROBANTE, 1, 4) FROM V_MV_DIARIOS ORDER BY ID DESC"}));

}  // namespace
}  // namespace qz::test
