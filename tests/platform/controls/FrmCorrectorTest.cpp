// The spell check over a dictionary the test writes: unknown words are shown
// one by one with suggestions; changed, ignored or left when cancelled.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/FrmCorrector.h"
#include "platform/services/Ortografia.h"

using namespace qz;

namespace {

// Fixture: writes an affix file and a dictionary into a temporary folder, opens them as es_TEST,
// and scripts the modal dialogs that Revisa shows.
class FrmCorrectorTest : public ::testing::Test {
protected:
    FrmCorrectorTest() {
        Escribe(QStringLiteral("es_TEST.aff"), "SET UTF-8\nTRY aeiounmtrslcdp\n");
        // The first line is the word count, 4, followed by one word per line.
        Escribe(QStringLiteral("es_TEST.dic"), "4\nmantenimiento\nde\nla\nbomba\n");
        EXPECT_TRUE(ortografia.Abre(carpeta.Path(), QStringLiteral("es_TEST")));
    }
    void Escribe(const QString& nombre, const char* texto) {
        QFile f(carpeta.File(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // Revisa hands the scripted callback a QDialog; the cast reaches its FrmCorrector labels and
    // buttons.
    static FrmCorrector& Corrector(QDialog& d) { return dynamic_cast<FrmCorrector&>(d); }

    test::TempFolder carpeta;
    Ortografia ortografia;
    test::ScopedDialogs dialogos;
};

TEST_F(FrmCorrectorTest, UnknownWordIsChangedToTheFirstSuggestion) {
    dialogos->ExpectModal([](QDialog& d) {
        FrmCorrector& c = Corrector(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Corrector ortografico"));
        // The unknown word is shown, and the change box holds its first suggestion.
        EXPECT_EQ(c.LblPalabra->text(), QStringLiteral("mantenimeinto"));
        EXPECT_EQ(c.TxtCambiar->text(), QStringLiteral("mantenimiento"));
        c.CmdCambiar_Click();
        return d.result();
    });
    // Each line of the checked text comes back ending in "\r".
    EXPECT_EQ(FrmCorrector::Revisa(ortografia, QStringLiteral("mantenimeinto de la bomba")),
              QStringLiteral("mantenimiento de la bomba\r"));
}

// The unknown words come in order: xyz, bomva, xyz, mantenimeinto. Omitir skips xyz for the rest
// of the check, so bomva comes next. Cambiar fixes bomva, and Cancel leaves mantenimeinto
// unchanged while keeping bomba. Each "\r\n" becomes "\r", and the empty line after the last one
// adds one more "\r".
TEST_F(FrmCorrectorTest, IgnoredWordIsSkippedEverywhereAndCancelKeepsTheChangesMade) {
    dialogos->ExpectModal([](QDialog& d) {
        FrmCorrector& c = Corrector(d);
        c.CmdOmitir_Click();  // "xyz" here and below
        EXPECT_EQ(c.LblPalabra->text(), QStringLiteral("bomva"));
        c.CmdCambiar_Click();
        EXPECT_EQ(c.LblPalabra->text(), QStringLiteral("mantenimeinto"));
        c.CmdCancelar->click();
        return d.result();
    });
    EXPECT_EQ(FrmCorrector::Revisa(ortografia, QStringLiteral("xyz bomva\r\nxyz mantenimeinto\r\n")),
              QStringLiteral("xyz bomba\rxyz mantenimeinto\r\r"));
}

TEST_F(FrmCorrectorTest, NothingUnknownShowsNoDialog) {
    // All words are known, so no dialog is scripted or shown, and the text still gains "\r".
    EXPECT_EQ(FrmCorrector::Revisa(ortografia, QStringLiteral("la bomba")), QStringLiteral("la bomba\r"));
    Ortografia sinDiccionario;
    EXPECT_FALSE(sinDiccionario.Abre(carpeta.Path(), QStringLiteral("xx_XX")));
}

}  // namespace
