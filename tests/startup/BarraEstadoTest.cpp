// The status bar's panels and the form set-up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/BarraEstado.h"
#include "startup/FormularioBase.h"
#include "startup/Globales.h"

using namespace qz;

// A form type name the set-up recognises as the MDI frame.
class FrmMDI : public QWidget {
    Q_OBJECT
};

namespace {

// Reads a panel's text by finding the QLabel whose object name is the panel key, so each key
// checked below must name a label in the bar.
QString Texto(QStatusBar& barra, const QString& clave) {
    return barra.findChild<QLabel*>(clave)->text();
}
// Each of the server, user, database and box panels is expected to repeat its text as its tooltip.
QString Ayuda(QStatusBar& barra, const QString& clave) {
    return barra.findChild<QLabel*>(clave)->toolTip();
}

// Counts the V_TA_Cajas rows whose IdCajas equals the code exactly as written, quoted through
// TextoSQL, so "0001" and "   1" are different codes.
long CajasGuardadas(const QString& codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT COUNT(*) AS N FROM V_TA_Cajas WHERE IdCajas = ") + TextoSQL(codigo), rs);
    return rs->Fields(0).Value().toInt();
}

// Every test starts with a blank gCaja and the application version "3.04.0", which the version
// panel shows as "V.3.4.0"; TearDown empties the version again.
class Barra : public ::testing::Test {
protected:
    void SetUp() override {
        gCaja.clear();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.04.0"));
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(QString()); }
    // The bar has no parent, so the unique_ptr is its only owner and deletes it when the test
    // ends.
    std::unique_ptr<QStatusBar> NuevaBarra() { return std::unique_ptr<QStatusBar>(CreaBarraEstado(nullptr)); }
};

// The first update fills every panel from the connection: the blank box becomes "1", and the box
// row that already exists is found, so V_TA_Cajas keeps its single row.
TEST_F(Barra, ElPrimerLlamadoLlenaLosPaneles) {
    test::ProgramDb db(true);
    auto barra = NuevaBarra();
    ActualizaBarraEstado(*barra, QStringLiteral("Listo"));
    EXPECT_EQ(Texto(*barra, kPanelMensaje), QStringLiteral("Listo"));
    EXPECT_EQ(Texto(*barra, kPanelServidor), QStringLiteral("Srv: SQLITE"));
    EXPECT_EQ(Texto(*barra, kPanelUsuario), QStringLiteral("Uid: tester"));
    EXPECT_EQ(Texto(*barra, kPanelBaseDeDatos), QStringLiteral("Db: TEST"));
    EXPECT_EQ(Texto(*barra, kPanelCaja), QStringLiteral("1 CAJA 1"));
    EXPECT_EQ(Texto(*barra, kPanelVersion), QStringLiteral("V.3.4.0"));
    for (const QString& clave : {kPanelServidor, kPanelUsuario, kPanelBaseDeDatos, kPanelCaja})
        EXPECT_EQ(Ayuda(*barra, clave), Texto(*barra, clave)) << clave.toStdString();
    EXPECT_EQ(gCaja, QStringLiteral("1"));
    EXPECT_EQ(CajasGuardadas(QStringLiteral("0001")), 0);
    EXPECT_EQ(CajasGuardadas(QStringLiteral("   1")), 1);  // the demo box is found: nothing inserted
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT COUNT(*) FROM V_TA_Cajas"), rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
}

// The server is changed after the first update, yet the panel still shows SQLITE, so later updates
// rewrite only the message.
TEST_F(Barra, ElSegundoLlamadoSoloCambiaElMensaje) {
    test::ProgramDb db(true);
    auto barra = NuevaBarra();
    ActualizaBarraEstado(*barra, QString());
    gConexion().Servidor = QStringLiteral("OTRO");
    ActualizaBarraEstado(*barra, QStringLiteral("Grabando"));
    EXPECT_EQ(Texto(*barra, kPanelMensaje), QStringLiteral("Grabando"));
    EXPECT_EQ(Texto(*barra, kPanelServidor), QStringLiteral("Srv: SQLITE"));
}

// Two fresh bars each turn a blank box into "1", but the box row is stored only once.
TEST_F(Barra, UnaCajaEnBlancoEsUnoYSuFilaSeAgregaUnaVez) {
    test::ProgramDb db;
    for (int i = 0; i < 2; ++i) {
        auto barra = NuevaBarra();
        ActualizaBarraEstado(*barra, QString());
        EXPECT_EQ(gCaja, QStringLiteral("1"));
        EXPECT_EQ(Texto(*barra, kPanelCaja), QStringLiteral("1 CAJA 1"));
    }
    EXPECT_EQ(CajasGuardadas(QStringLiteral("   1")), 1);  // stored as the lookup writes it
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT IdCajas, Descripcion FROM V_TA_Cajas"), rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(1).Text(), QStringLiteral("CAJA 1"));
}

// A box code with an apostrophe must pass through the SQL insert and still show as code plus
// "CAJA" description.
TEST_F(Barra, UnaCajaConApostrofoNoRompeElAlta) {
    test::ProgramDb db;
    gCaja = QStringLiteral("9'");
    auto barra = NuevaBarra();
    ActualizaBarraEstado(*barra, QString());
    EXPECT_EQ(Texto(*barra, kPanelCaja), QStringLiteral("9' CAJA 9'"));
}

// Without a connection the box panel stays empty, while the version panel is still filled.
TEST_F(Barra, SinConexionLosPanelesDeCajaQuedanComoEstaban) {
    gConexion().Desconectar();
    auto barra = NuevaBarra();
    ActualizaBarraEstado(*barra, QStringLiteral("m"));
    EXPECT_EQ(Texto(*barra, kPanelCaja), QString());
    EXPECT_EQ(Texto(*barra, kPanelVersion), QStringLiteral("V.3.4.0"));
}

// Each part of the version loses its leading zeros and missing parts count as zero: "1.0" gives
// V.1.0.0 and an empty version gives V.0.0.0.
TEST(BarraVersion, SinCerosALaIzquierda) {
    EXPECT_EQ(TextoVersion(QStringLiteral("2.07.0")), QStringLiteral("V.2.7.0"));
    EXPECT_EQ(TextoVersion(QStringLiteral("1.0")), QStringLiteral("V.1.0.0"));
    EXPECT_EQ(TextoVersion(QString()), QStringLiteral("V.0.0.0"));
}

// Owns the form and gives it two child widgets named UtilVek1 and TBarRep1, whose StyleBar
// property the set-up writes.
struct Formulario {
    explicit Formulario(QWidget* f) : form(f) {
        for (const char* nombre : {"UtilVek1", "TBarRep1"}) {
            auto* barra = new QWidget(form.get());
            barra->setObjectName(QLatin1String(nombre));
        }
    }
    QVariant Estilo(const char* nombre) const {
        return form->findChild<QWidget*>(QLatin1String(nombre))->property("StyleBar");
    }
    std::unique_ptr<QWidget> form;
};

// With gFlatToolbars at 0 both bars get StyleBar 0.0; the zero-delay timer firing shows that the
// set-up processed pending events. The global is then set back to 1 for the tests that follow.
TEST(ConfiguraFormulario, DaElEstiloDeLaEstacionYDejaCorrerLosEventos) {
    gFlatToolbars = 0;
    Formulario f(new QWidget);
    bool corrio = false;
    QTimer::singleShot(0, [&] { corrio = true; });
    ConfiguraFormulario(*f.form);
    EXPECT_TRUE(corrio);
    EXPECT_EQ(f.Estilo("UtilVek1").toDouble(), 0.0);
    EXPECT_EQ(f.Estilo("TBarRep1").toDouble(), 0.0);
    gFlatToolbars = 1;
}

// A form of type FrmMDI gets no StyleBar and processes no events. The final processEvents drains
// the pending timer so it cannot fire later, after its captured flag is gone.
TEST(ConfiguraFormulario, ElMarcoMdiNoTocaLasBarrasNiLosEventos) {
    Formulario f(new FrmMDI);
    bool corrio = false;
    QTimer::singleShot(0, [&] { corrio = true; });
    ConfiguraFormulario(*f.form);
    EXPECT_FALSE(corrio);
    EXPECT_FALSE(f.Estilo("UtilVek1").isValid());
    QCoreApplication::processEvents();
}

// A child dialog is centred on its parent's frame, and a widget with no parent is centred on its
// screen's available area.
TEST(AlCargarFormulario, CentraLaVentanaSobreSuPadreOEnLaPantalla) {
    QWidget padre;
    padre.setGeometry(100, 100, 800, 600);
    QWidget ventana(&padre, Qt::Dialog);
    ventana.resize(200, 100);
    AlCargarFormulario(ventana);
    EXPECT_EQ(ventana.frameGeometry().center(), padre.frameGeometry().center());

    QWidget sola;
    sola.setGeometry(0, 0, 200, 100);
    AlCargarFormulario(sola);
    EXPECT_EQ(sola.frameGeometry().center(), sola.screen()->availableGeometry().center());
}

}  // namespace

#include "BarraEstadoTest.moc"
