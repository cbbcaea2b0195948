/*
 * Exercises the shared utility object from gUtil() through text and number conversions, token
 * stripping, code alignment, path joining and the round trip of enciphered INI values. Each test
 * calls the const accessor directly and compares its output with literal expectations.
 * Table-driven tests loop over arrays of cases and stream each row's input on failure, so the
 * failing row is named. TextoAMoneda is checked both for its rounded value and for its optional ok
 * flag.
 */
#include <gtest/gtest.h>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

using namespace qz;

// A null QVariant gives an empty string, not "0". Money text reads "1.234,56" and "1,234.56" alike
// as 1234.56, while empty or non-numeric text gives 0.
TEST(ClsUtil, TextAndNumberConversions) {
    const ClsUtil& u = gUtil();
    EXPECT_EQ(u.ValorATexto(QVariant()), QString());
    EXPECT_EQ(u.ValorATexto(QVariant(12)), QStringLiteral("12"));
    const struct {
        const char* text;
        double value;
    } money[] = {{"12,5", 12.5},
                 {"1.234,56", 1234.56},
                 {"1,234.56", 1234.56},
                 {"", 0},
                 {"abc", 0},
                 // A half of the fourth decimal goes to the even unit, as the currency type converts.
                 {"-3.00005", -3.0},
                 {"-3.00015", -3.0002},
                 {"1.03125", 1.0312},
                 {"2.00015", 2.0002}};
    // EXPECT_DOUBLE_EQ allows only a few ulps, so every rounded amount must land on the exact
    // four-decimal double.
    for (const auto& m : money)
        EXPECT_DOUBLE_EQ(u.TextoAMoneda(QString::fromLatin1(m.text)), m.value) << m.text;
    // Amounts computed by the documents round the same way.
    EXPECT_DOUBLE_EQ(RedondeaMoneda(0.125 * 0.25), 0.0312);
    EXPECT_DOUBLE_EQ(RedondeaMoneda(-0.375 * 0.25), -0.0938);
    EXPECT_EQ(u.RecortaTexto(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    // AjustaAncho both cuts and pads on the right with spaces to the exact width. A width of 0
    // gives an empty string.
    EXPECT_EQ(u.AjustaAncho(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(u.AjustaAncho(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    EXPECT_EQ(u.AjustaAncho(QStringLiteral("ab"), 0), QString());
    // Every occurrence of either given text is removed, so both "=" and "|" vanish.
    EXPECT_EQ(u.QuitaCaracteres(QStringLiteral("a=b|c=d"), QStringLiteral("="), QStringLiteral("|")),
              QStringLiteral("abcd"));
    EXPECT_EQ(u.Reemplazar(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("::")),
              QStringLiteral("a::b::c"));
    // Leading, trailing and repeated spaces don't make empty words: "select", "top", "5" and "*"
    // count as 4.
    EXPECT_EQ(u.CantidadPalabras(QStringLiteral("  select  top 5 *  ")), 4);
    EXPECT_EQ(u.CantidadPalabras(QStringLiteral("LEN")), 1);
    // Trailing spaces and trailing NUL characters are dropped, and the leading space of " 12"
    // stays.
    EXPECT_EQ(u.LimpiaCadenaFija(QStringLiteral("AB   ")), QStringLiteral("AB"));
    EXPECT_EQ(u.LimpiaCadenaFija(QStringLiteral(" 12") + QChar(0) + QChar(0)), QStringLiteral(" 12"));
}

// With only "'" given, ExtraeToken keeps the "|". TextoParaSQL leaves apostrophes alone, including
// the RTF escape. Doubling them and adding the quotes is left to FormatoSQL, which turns O'Neil
// into 'O''Neil'.
TEST(ClsUtil, TokensAreStrippedAndSqlTextIsLeftToTheLiteral) {
    const ClsUtil& u = gUtil();
    EXPECT_EQ(u.ExtraeToken(QStringLiteral("a'b|c"), QStringLiteral("'"), QStringLiteral("|")),
              QStringLiteral("abc"));
    EXPECT_EQ(u.ExtraeToken(QStringLiteral("a'b|c"), QStringLiteral("'")), QStringLiteral("ab|c"));
    EXPECT_EQ(u.TextoParaSQL(QStringLiteral("O'Neil")), QStringLiteral("O'Neil"));
    EXPECT_EQ(gConexion().FormatoSQL(u.TextoParaSQL(QStringLiteral("O'Neil"))), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(u.TextoParaSQL(QStringLiteral("{\\rtf1 \\'e1}")), QStringLiteral("{\\rtf1 \\'e1}"));
}

// Empty and blank text count as a valid zero, while "abc" and "2V_TA" clear the flag. This tells a
// real 0 from text that holds no number.
TEST(ClsUtil, AmountReaderTellsANonNumberFromZero) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"0", true}, {"", true}, {" ", true}, {"1.234,56", true}, {"abc", false}, {"2V_TA", false}};
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected value, so a reader that never writes it
        // fails the check.
        bool ok = !c.ok;
        gUtil().TextoAMoneda(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// The floating reading keeps the digits the amount reading rounds away.
TEST(ClsUtil, DoubleReaderKeepsDecimalsBeyondFour) {
    // Unlike TextoAMoneda, TextoADoble keeps -3.00005 instead of rounding it to -3.0. Empty and
    // non-numeric text still give 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"-3.00005", -3.00005}, {"1.234,5678901", 1234.5678901}, {"", 0}, {"abc", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(gUtil().TextoADoble(QString::fromLatin1(c.text)), c.value) << c.text;
}

// An amount as the money format writes it without decimals, with its thousands
// grouped, reads back as the same amount; a single separator stays the decimal one.
TEST(ClsUtil, GroupedThousandsWithoutDecimalsReadBack) {
    const struct {
        const char* text;
        double value;
        bool ok;
    } cases[] = {{"1.234.567", 1234567, true},     {"1,234,567", 1234567, true},
                 {"-12.345.678", -12345678, true}, {"$ 2.000.000", 2000000, true},
                 {"1.234", 1.234, true},           {"1.2.3", 0, false},
                 {"13.12.2026", 0, false},         {"1,23,456", 0, false}};
    // Once a separator repeats, every group after the first must hold three digits. So
    // "13.12.2026" and "1,23,456" are refused with value 0 and a cleared flag, while a lone
    // "1.234" reads as 1.234.
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(gUtil().TextoAMoneda(QString::fromLatin1(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// The match ignores case only: a trailing space or a shorter prefix of a list entry does not
// match.
TEST(ClsUtil, ListMembershipIgnoresCaseOnly) {
    const QStringList tipos{QStringLiteral("AJP"), QStringLiteral("VS")};
    EXPECT_TRUE(gUtil().EstaEnLista(QStringLiteral("vs"), tipos));
    EXPECT_FALSE(gUtil().EstaEnLista(QStringLiteral("VS "), tipos));
    EXPECT_FALSE(gUtil().EstaEnLista(QStringLiteral("AJ"), tipos));
}

// Numeric codes are held right-aligned in their width; any other code is
// written as it is and comes back unchanged.
TEST(ClsUtil, NumericCodesAreRightAlignedAndOtherCodesKeptAsGiven) {
    // The trailing character 255 makes this code non-numeric, so at width 25 it must come back
    // unchanged.
    const QString lote255 = QStringLiteral("L-7") + QChar(255);
    const struct {
        QString code;
        int width;
        QString expected;
    } casos[] = {
        {"1", 4, "   1"},
        {"0001", 4, "0001"},
        {" 12 ", 4, "  12"},
        {"   1", 4, "   1"},  // already at its width
        {"1   ", 4, "   1"},  // as a fixed-width column gives it back
        {"41", 25, QString(23, QLatin1Char(' ')) + "41"},
        {"12345", 4, "12345"},  // longer than the width: never cut
        {"OT", 4, "OT"},
        {"RM", 4, "RM"},
        {"ELDELGRID", 4, "ELDELGRID"},
        {"'OC','PE'", 4, "'OC','PE'"},
        {"CMP-001", 25, "CMP-001"},
        {"1.5", 4, "1.5"},
        {"-1", 4, "-1"},
        {lote255, 25, lote255},
        {"", 4, ""},
    };
    // Only codes of digits, with spaces around them allowed, are trimmed and right-aligned: " 12 "
    // becomes "  12" at width 4. A sign, a decimal point or a letter keeps the code as given, and
    // a longer code is never cut.
    for (const auto& c : casos)
        EXPECT_EQ(gUtil().FormatoCodigo(c.code, c.width), c.expected)
            << '"' << c.code.toStdString() << "\" at " << c.width;
}

// NormalizaRuta adds "/" only when no separator ends the path and keeps an existing backslash.
// UneRuta drops the name's leading backslash, so exactly one separator joins the parts.
TEST(ClsUtil, PathsJoinWithOneSeparator) {
    const ClsUtil& u = gUtil();
    EXPECT_EQ(u.NormalizaRuta(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    EXPECT_EQ(u.NormalizaRuta(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
    EXPECT_EQ(u.NormalizaRuta(QStringLiteral("C:\\Temp\\")), QStringLiteral("C:\\Temp\\"));
    EXPECT_EQ(u.UneRuta(QStringLiteral("/tmp/"), QStringLiteral("QZERR.LOG")),
              QStringLiteral("/tmp/QZERR.LOG"));
    EXPECT_EQ(u.UneRuta(QStringLiteral("/tmp"), QStringLiteral("\\QZERR.LOG")),
              QStringLiteral("/tmp/QZERR.LOG"));
}

TEST(ClsUtil, IniValuesDecipherToWhatWasEnciphered) {
    const ClsUtil& u = gUtil();
    for (const char* plain : {"Tarvex", "", "contraseña con ñ", "a|b;c=d"}) {
        const QString p = QString::fromUtf8(plain);
        const QString e = u.Encripta(p);
        // Only non-empty text must change when enciphered; the empty case is just checked to
        // decipher back to empty.
        if (!p.isEmpty()) {
            EXPECT_NE(e, p);
        }
        EXPECT_EQ(u.Desencripta(e), p) << plain;
    }
    // Text that Encripta never produced comes back unchanged, so hand-written INI values still
    // read.
    EXPECT_EQ(u.Desencripta(QStringLiteral("escrito a mano")), QStringLiteral("escrito a mano"));
}
