// The programs' language: the number formats by the machine's locale and Qt's
// own texts in Spanish.
#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include "common/ConLocale.h"
#include "startup/Formatos.h"
#include "startup/Idioma.h"

using namespace qz;
using qz::test::ConLocale;

namespace {

// One locale case: the name the machine reports, and the text expected for 1234.5.
struct CasoLocale {
    const char* sistema;
    const char* esperado;  // 1234.5 through "#,##0.00"
};

class IdiomaLocale : public ::testing::TestWithParam<CasoLocale> {};

// ConLocale keeps the current default for this scope, so the locale set by AplicaLocale does not
// reach the next case.
TEST_P(IdiomaLocale, NumbersFollowTheProgramsLocale) {
    ConLocale previo{QLocale()};
    AplicaLocale(QLocale(QString::fromLatin1(GetParam().sistema)));
    EXPECT_EQ(FormateaNumero(1234.5, QStringLiteral("#,##0.00")), QString::fromUtf8(GetParam().esperado));
}

// "C" and "POSIX" print Spanish separators because the program replaces a machine without a locale
// by es_AR. The others keep their own, with de_CH grouping thousands by a typographic apostrophe.
INSTANTIATE_TEST_SUITE_P(Idioma, IdiomaLocale,
                         ::testing::Values(CasoLocale{"C", "1.234,50"}, CasoLocale{"POSIX", "1.234,50"},
                                           CasoLocale{"en_US", "1,234.50"}, CasoLocale{"de_CH", "1’234.50"},
                                           CasoLocale{"es_ES", "1.234,50"}));

TEST(Idioma, AMachineWithoutLocaleGetsSpanishArgentinaAndOthersStayAsTheyAre) {
    // Only the C locale is replaced; a real locale such as fr_FR passes through unchanged.
    EXPECT_EQ(LocaleDelPrograma(QLocale::c()).name(), QStringLiteral("es_AR"));
    EXPECT_EQ(LocaleDelPrograma(QLocale(QStringLiteral("fr_FR"))).name(), QStringLiteral("fr_FR"));
}

TEST(Idioma, QtsOwnButtonsAndDialogsSpeakSpanish) {
    // A null return means Qt's Spanish catalogue was not found. The test removes and deletes the
    // translator it got, so later tests see Qt's untranslated texts.
    QTranslator* traductor = CargaTraduccionesQt(*QCoreApplication::instance());
    ASSERT_NE(traductor, nullptr) << "Qt's Spanish translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    QCoreApplication::removeTranslator(traductor);
    delete traductor;
}

// The file dialog's type column names a folder in Spanish too: Qt's catalogue lacks it.
TEST(Idioma, TheFileDialogCallsAFolderCarpeta) {
    // Adds the texts Qt's catalogue lacks, such as "Unknown" as "Desconocido". They are not
    // removed afterwards.
    CargaTraduccionesFaltantes(*QCoreApplication::instance());
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Carpeta"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Unknown"),
              QStringLiteral("Desconocido"));
}

}  // namespace
