// The command bar: its words, its switches, its keys and the form's preview of keys.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/UtilVek.h"

namespace qz {
namespace {

// Each test gets a form that owns the bar, and palabras records every word the bar's Click signal
// carries.
struct Barra : ::testing::Test {
    QWidget forma;
    UtilVek* UtilVek1 = new UtilVek(&forma, QStringLiteral("UtilVek1"));
    QStringList palabras;
    Barra() {
        QObject::connect(UtilVek1, &UtilVek::Click, [this](const QString& p) { palabras << p; });
    }
};

TEST_F(Barra, EachButtonClicksWithItsWordWhileItsSwitchIsOn) {
    EXPECT_EQ(UtilVek::Palabras(), (QStringList{"NUEVO", "BORRAR", "GRABAR", "PLANILLA", "CONSULTAR",
                                                "REPORTE", "CERRAR", "CANCELAR"}));
    // Clicking in Palabras order must give the words back in the same order, one per button.
    for (const QString& p : UtilVek::Palabras()) QTest::mouseClick(UtilVek1->Boton(p), Qt::LeftButton);
    EXPECT_EQ(palabras, UtilVek::Palabras());

    palabras.clear();
    // The switch names pair with Palabras by position; CONSULTAR's switch is consultaenabled.
    const char* switches[] = {"nuevoenabled",    "borrarenabled",  "grabarenabled", "planillaenabled",
                              "consultaenabled", "reporteenabled", "cerrarenabled", "cancelarenabled"};
    for (int i = 0; i < 8; ++i) {
        // setProperty returns true only for a declared property, so this also checks that each
        // switch exists as one.
        ASSERT_TRUE(UtilVek1->setProperty(switches[i], false)) << switches[i];
        EXPECT_FALSE(UtilVek1->Habilitado(UtilVek::Palabras()[i])) << switches[i];
        // A click on a disabled button emits nothing.
        QTest::mouseClick(UtilVek1->Boton(UtilVek::Palabras()[i]), Qt::LeftButton);
    }
    EXPECT_TRUE(palabras.isEmpty());
    // The setter, the getter and the property all read the same state.
    UtilVek1->setConsultaenabled(true);
    EXPECT_TRUE(UtilVek1->consultaenabled());
    EXPECT_TRUE(UtilVek1->property("consultaenabled").toBool());
}

TEST_F(Barra, FunctionKeysPressAvailableButtonsAndAreConsumed) {
    const struct {
        int tecla;
        QString palabra;
    } casos[] = {{113, "NUEVO"},  {114, "CONSULTAR"}, {116, "REPORTE"}, {117, "PLANILLA"},
                 {119, "BORRAR"}, {121, "GRABAR"},    {123, "CANCELAR"}};
    for (const auto& c : casos) {
        palabras.clear();
        int k = c.tecla;
        // ProcesaTecla takes the key by reference and sets it to 0 when it presses a button, so
        // the caller drops the key.
        UtilVek1->ProcesaTecla(k);
        EXPECT_EQ(palabras, QStringList{c.palabra}) << c.tecla;
        EXPECT_EQ(k, 0);
    }
    palabras.clear();
    UtilVek1->setGrabarenabled(false);
    // Keys that press no button, including one whose button is disabled, come back unchanged.
    for (int tecla : {121, 13, 27, 65, 115}) {
        int k = tecla;
        UtilVek1->ProcesaTecla(k);
        EXPECT_EQ(k, tecla);
    }
    EXPECT_TRUE(palabras.isEmpty());
}

TEST_F(Barra, StyleBarMakesTheButtonsFlat) {
    UtilVek1->SetStyleBar(0);
    EXPECT_FALSE(UtilVek1->Boton(QStringLiteral("GRABAR"))->autoRaise());
    // Style 1 turns autoRaise on, and Boton finds its word in either letter case.
    UtilVek1->SetStyleBar(1);
    EXPECT_TRUE(UtilVek1->Boton(QStringLiteral("grabar"))->autoRaise());
    EXPECT_EQ(UtilVek1->StyleBar(), 1);
}

TEST_F(Barra, TheFormsKeyPreviewHandsKeysToTheBarBeforeTheField) {
    CampoTexto caja(&forma);
    caja.move(0, 80);
    // The preview hands each key on the form to the bar first, and a key the bar consumes never
    // reaches the field.
    VistaPreviaTeclas preview(forma);
    QObject::connect(&preview, &VistaPreviaTeclas::KeyDown,
                     [this](int& k, int) { UtilVek1->ProcesaTecla(k); });
    int vistasPorLaCaja = 0;
    QObject::connect(&caja, &CampoTexto::KeyDown, [&](int&, int) { ++vistasPorLaCaja; });
    forma.show();
    forma.activateWindow();
    // Key events need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    caja.setFocus();
    // F10 presses GRABAR and is consumed.
    QTest::keyClick(&caja, Qt::Key_F10);
    EXPECT_EQ(palabras, QStringList{"GRABAR"});
    EXPECT_EQ(vistasPorLaCaja, 0) << "the bar consumed it";
    QTest::keyClick(&caja, 'a');
    EXPECT_EQ(vistasPorLaCaja, 1);
    EXPECT_EQ(caja.Text(), QStringLiteral("a"));
    EXPECT_TRUE(caja.hasFocus()) << "the bar never takes the focus";
}

}  // namespace
}  // namespace qz
