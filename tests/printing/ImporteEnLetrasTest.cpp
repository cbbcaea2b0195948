// Numbers and amounts in words: the word tables, whole numbers and amounts
// with currency and cents in a comma and a point locale.
#include <gtest/gtest.h>

#include <QLocale>

#include "common/ConLocale.h"
#include "platform/data/VbError.h"
#include "printing/ImporteEnLetras.h"

namespace qz::test::importe_en_letras {
namespace {

// kComa uses a comma for decimals and a point for thousands; kPunto is the reverse.
const QLocale kComa(QLocale::Spanish, QLocale::Argentina);
const QLocale kPunto(QLocale::English, QLocale::UnitedStates);

struct Caso {
    const char* entrada;
    const char* esperado;
};

TEST(ImporteEnLetras, TablasDePalabras) {
    const PalabrasNumeros& p = CargaPalabrasNumeros();
    EXPECT_STREQ(p.Unidades[1], "un");
    EXPECT_STREQ(p.DecenasY[2], "veinti");
    EXPECT_STREQ(p.DecenasY[3], "treinta y ");
    EXPECT_STREQ(p.Centenas[5], "quinientos");
    // Centenas[10] holds the word for exactly one hundred, kept apart from "ciento" for 101 to
    // 199.
    EXPECT_STREQ(p.Centenas[10], "cien");
    EXPECT_STREQ(p.Especiales[15], "quince");
    EXPECT_STREQ(p.Decenas[0], "");
}

// One is written "un" in every position. Millions are singular for one and plural otherwise, and a
// thousand million reads "un mil millones".
TEST(ImporteEnLetras, NumerosEnteros) {
    ConLocale l(kComa);
    const Caso casos[] = {
        {"0", "cero"},
        {"1", "un"},
        {"15", "quince"},
        {"16", "dieciseis"},
        {"21", "veintiun"},
        {"31", "treinta y un"},
        {"100", "cien"},
        {"101", "ciento un"},
        {"115", "ciento quince"},
        {"1000", "un mil"},
        {"1001", "un mil un"},
        {"1100", "un mil cien"},
        {"21000", "veintiun mil"},
        {"100000", "cien mil"},
        {"1000000", "un millón"},
        {"1500000", "un millón quinientos mil"},
        {"2000000", "dos millones"},
        {"21000000", "veintiun millones"},
        {"1000000000", "un mil millones"},
        {"1001500000", "un mil un millones quinientos mil"},
        {"-12", "menos doce"},
        // Beyond the table: tens alone, every group filled, the top of the range.
        {"10", "diez"},
        {"20", "veinte"},
        {"110", "ciento diez"},
        {"1999999", "un millón novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"999999999999",
         "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y nueve "
         "mil novecientos noventa y nueve"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroEnLetras(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

// Unreadable text gives "cero", and the decimal part is dropped, so "12,9" gives "doce". Only the
// last twelve digits count: 1000000000021 keeps 000000000021, which reads "veintiun".
TEST(ImporteEnLetras, NumeroIlegibleEsCeroYSeLeenSeparadoresDeMiles) {
    ConLocale l(kComa);
    const Caso casos[] = {
        {"", "cero"},
        {"abc", "cero"},
        {"0,75", "cero"},
        {"1.234", "un mil doscientos treinta y cuatro"},
        {"12,9", "doce"},
        // Only the last twelve digits: 1 000 000 000 021.
        {"1000000000021", "veintiun"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroEnLetras(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

// Cents take the first two decimal digits, without rounding. "12,3456" gives 34, and "1234,005"
// gives 00, so no cents clause is added. The padded " Pesos " still comes out with single spaces.
TEST(ImporteEnLetras, ImportesConMonedaYCentavos) {
    ConLocale l(kComa);
    const Caso casos[] = {
        {"1234,5", "un mil doscientos treinta y cuatro Pesos con cincuenta Centavos"},
        {"1234,05", "un mil doscientos treinta y cuatro Pesos con cinco Centavos"},
        {"1234,005", "un mil doscientos treinta y cuatro Pesos"},
        {"12,3456", "doce Pesos con treinta y cuatro Centavos"},
        {"12,01", "doce Pesos con un Centavos"},
        {"-12,30", "menos doce Pesos con treinta Centavos"},
        {",50", "cero Pesos con cincuenta Centavos"},
        {"1 234", "un mil doscientos treinta y cuatro Pesos"},
        {"12,", "doce Pesos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetras(QString::fromUtf8(c.entrada), {}, QStringLiteral(" Pesos "),
                                  QStringLiteral("Centavos")),
                  QString::fromUtf8(c.esperado))
            << c.entrada;
}

// Without a currency word, the text goes straight from the number to "con". Without a cents word,
// nothing follows the cents.
TEST(ImporteEnLetras, SinMonedaNiCentavos) {
    ConLocale l(kComa);
    EXPECT_EQ(ImporteEnLetras("12,30", {}, {}, QStringLiteral("Centavos")), "doce con treinta Centavos");
    EXPECT_EQ(ImporteEnLetras("12,30"), "doce con treinta");
    EXPECT_EQ(ImporteEnLetras("12"), "doce");
}

// A width truncates or pads with spaces: 10 cuts the text to "doce Pesos", 14 adds four spaces,
// and 0 leaves it unchanged. "8,5" is read in the comma locale as a width of 8.
TEST(ImporteEnLetras, AnchoRellenaOCorta) {
    ConLocale l(kComa);
    const QVariant pesos = QStringLiteral("Pesos");
    EXPECT_EQ(ImporteEnLetras("12,30", 10, pesos, QStringLiteral("Centavos")), "doce Pesos");
    EXPECT_EQ(ImporteEnLetras("12", 14, pesos), "doce Pesos    ");
    EXPECT_EQ(ImporteEnLetras("12", 0, pesos), "doce Pesos");
    EXPECT_EQ(ImporteEnLetras("12", QStringLiteral("8,5"), pesos), "doce Pes");
}

// Width errors reach the caller as VbError: 40000 gives overflow, text gives type mismatch and -1
// gives invalid argument.
TEST(ImporteEnLetras, AnchoFueraDeRangoFallaAlLlamador) {
    ConLocale l(kComa);
    try {
        ImporteEnLetras("12", 40000);
        FAIL() << "sin error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrOverflow);
    }
    try {
        ImporteEnLetras("12", QStringLiteral("ancho"));
        FAIL() << "sin error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
    try {
        ImporteEnLetras("12", -1);
        FAIL() << "sin error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrInvalidArgument);
    }
}

// The decimal separator follows the current locale, so the same amount is written "1234.5" under
// kPunto and "1234,5" under kComa.
TEST(ImporteEnLetras, SeparadorDelLocale) {
    const QVariant pesos = QStringLiteral("Pesos"), centavos = QStringLiteral("Centavos");
    const QString esperado =
        QStringLiteral("un mil doscientos treinta y cuatro Pesos con cincuenta Centavos");
    {
        ConLocale l(kPunto);
        EXPECT_EQ(ImporteEnLetras("1234.5", {}, pesos, centavos), esperado);
    }
    ConLocale l(kComa);
    EXPECT_EQ(ImporteEnLetras("1234,5", {}, pesos, centavos), esperado);
    // The point groups thousands here, so it is read as part of the whole number.
    EXPECT_EQ(ImporteEnLetras("1.234", {}, pesos, centavos), "un mil doscientos treinta y cuatro Pesos");
}

}  // namespace
}  // namespace qz::test::importe_en_letras
