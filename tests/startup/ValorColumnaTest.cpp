// Whether a typed value fits its column, by the column's ADO type.
#include <gtest/gtest.h>

#include "platform/data/Ado.h"
#include "startup/ValorColumna.h"

namespace qz::valor_columna_test {
namespace {

// One row of the table: the ADO type code of the column, the text as typed, and the exact message
// TipoQueNoCabe must give; an empty message means the value fits.
struct Caso {
    int tipo;
    const char* valor;
    const char* debeSer;  // "" fits
};

// Messages shared by several rows. Every refused adInteger row expects kInt, the refused adBigInt
// row expects kBigInt, and kImporte serves both the adDouble and the adCurrency overflow.
const char* const kInt = "un número entero entre -2147483648 y 2147483647";
const char* const kBigInt = "un número entero entre -922337203685477 y 922337203685477";
const char* const kImporte = "un número entre -922337203685477 y 922337203685477";

class TipoQueNoCabeTest : public ::testing::TestWithParam<Caso> {};

TEST_P(TipoQueNoCabeTest, NamesWhatTheValueMustBe) {
    const Caso& c = GetParam();
    // The message is compared exactly. On failure the type code and the value are printed, the
    // value in brackets so that blank values show.
    EXPECT_EQ(TipoQueNoCabe(c.tipo, QString::fromUtf8(c.valor)), QString::fromUtf8(c.debeSer))
        << c.tipo << " [" << c.valor << "]";
}

// Both ends of a range fit: "2147483647" and "-2147483648" pass, and one past the top is refused.
// "12.0" fits an integer while "12,5" does not, yet "22,5" fits a double. "9223372036854775807" is
// refused for adBigInt, whose range is narrower than the 64-bit one. A double over the range gets
// the range message with "1e+20", but the bare "un número" with "1e400" or "abc". "31/02/2024" is
// no date at all, 1752 is out of range, and a text column takes "1e+20" unchecked.
INSTANTIATE_TEST_SUITE_P(
    Tipos, TipoQueNoCabeTest,
    ::testing::Values(
        Caso{ado::adInteger, "  ", ""}, Caso{ado::adInteger, "2147483647", ""},
        Caso{ado::adInteger, "-2147483648", ""}, Caso{ado::adInteger, "2147483648", kInt},
        Caso{ado::adInteger, "999999999999", kInt}, Caso{ado::adInteger, "12,5", kInt},
        Caso{ado::adInteger, "12.0", ""}, Caso{ado::adInteger, "doce", kInt},
        Caso{ado::adSmallInt, "32768", "un número entero entre -32768 y 32767"},
        Caso{ado::adUnsignedTinyInt, "-1", "un número entero entre 0 y 255"},
        Caso{ado::adBigInt, "922337203685477", ""}, Caso{ado::adBigInt, "9223372036854775807", kBigInt},
        Caso{ado::adDouble, "922337203685477", ""}, Caso{ado::adDouble, "-922337203685477", ""},
        Caso{ado::adDouble, "1e+20", kImporte}, Caso{ado::adDouble, "1e400", "un número"},
        Caso{ado::adDouble, "abc", "un número"}, Caso{ado::adDouble, "22,5", ""},
        Caso{ado::adCurrency, "1000000000000000", kImporte},
        Caso{ado::adDBTimeStamp, "31/02/2024", "una fecha"}, Caso{ado::adDBTimeStamp, "29/02/2024", ""},
        Caso{ado::adDBTimeStamp, "31/12/1752", "una fecha del 01/01/1753 al 31/12/9999"},
        Caso{ado::adDBTimeStamp, "01/01/1753", ""}, Caso{ado::adBoolean, "7", "Sí o No (1 o 0)"},
        Caso{ado::adBoolean, "si", ""}, Caso{ado::adVarWChar, "1e+20", ""}));

// One length case: UTF-8 text, the column's width (0 for a column without a size) and the full
// expected message.
struct CasoLargoTexto {
    const char* texto;  // UTF-8
    long ancho;
    const char* mensaje;  // "" when the text fits
};

class TextoQueNoCabeTest : public ::testing::TestWithParam<CasoLargoTexto> {};

// Counted as the servers count a text column: UTF-16 units (an emoji is two),
// the trailing blanks they drop left out; a column without a size takes any.
TEST_P(TextoQueNoCabeTest, NamesTheFieldAndTheColumnsLength) {
    // value_or(QString()) turns "no refusal" into an empty string, so rows with "" expect no
    // message.
    const CasoLargoTexto& c = GetParam();
    EXPECT_EQ(
        TextoQueNoCabe(QStringLiteral("Asignado a"), QString::fromUtf8(c.texto), c.ancho).value_or(QString()),
        QString::fromUtf8(c.mensaje))
        << c.texto << " in " << c.ancho;
}

// Traced counts: "abcde   " fits 5 because the trailing blanks are dropped. " abcde" is 6 because
// a leading blank is kept. "abcd" plus one emoji is 4 + 2 = 6. Width 0 accepts "abcdef", and the
// empty text fits width 1.
INSTANTIATE_TEST_SUITE_P(
    Largos, TextoQueNoCabeTest,
    ::testing::Values(
        CasoLargoTexto{"abcde", 5, ""}, CasoLargoTexto{"abcde   ", 5, ""},
        CasoLargoTexto{"abcdef", 5,
                       "El campo \"Asignado a\" admite hasta 5 caracteres y tiene 6; no se grabó nada."},
        CasoLargoTexto{" abcde", 5,
                       "El campo \"Asignado a\" admite hasta 5 caracteres y tiene 6; no se grabó nada."},
        CasoLargoTexto{"abcd\xF0\x9F\x94\xA7", 5,
                       "El campo \"Asignado a\" admite hasta 5 caracteres y tiene 6; no se grabó nada."},
        CasoLargoTexto{"abcdef", 0, ""}, CasoLargoTexto{"", 1, ""}));

// One date case; tiene is the date as the message must write it, or nullptr when no message is
// expected.
struct CasoFecha {
    const char* texto;
    const char* tiene;  // the date the refusal names; nullptr: no refusal
};

class FechaQueNoCabeTest : public ::testing::TestWithParam<CasoFecha> {};

// A server's datetime holds the days of 1753 to 9999; a text that is no date
// is left to the box's own check.
TEST_P(FechaQueNoCabeTest, NamesTheFieldTheDaysStoredAndTheDate) {
    const CasoFecha& c = GetParam();
    const std::optional<QString> mensaje =
        FechaQueNoCabe(QStringLiteral("Fecha Alta"), QString::fromUtf8(c.texto));
    // With no expected date, any message at all fails the test.
    if (!c.tiene) {
        EXPECT_FALSE(mensaje) << c.texto;
        return;
    }
    // The date in the message is rewritten as dd/MM/yyyy, whatever form was typed.
    EXPECT_EQ(mensaje.value_or(QString()),
              QString::fromUtf8("El campo \"Fecha Alta\" admite fechas del 01/01/1753 al 31/12/9999 y tiene "
                                "%1; no se grabó nada.")
                  .arg(QString::fromUtf8(c.tiene)));
}

// "1/1/1700" comes back as "01/01/1700", and "1700-01-01 10:30" loses its time. The two-digit year
// "15/06/24" is not refused. "31/02/2024" and "" are not dates, so this check gives no message for
// them.
INSTANTIATE_TEST_SUITE_P(Fechas, FechaQueNoCabeTest,
                         ::testing::Values(CasoFecha{"31/12/1752", "31/12/1752"},
                                           CasoFecha{"1/1/1700", "01/01/1700"},
                                           CasoFecha{"1700-01-01 10:30", "01/01/1700"},
                                           CasoFecha{"01/01/1753", nullptr}, CasoFecha{"31/12/9999", nullptr},
                                           CasoFecha{"15/06/24", nullptr}, CasoFecha{"31/02/2024", nullptr},
                                           CasoFecha{"", nullptr}));

}  // namespace
}  // namespace qz::valor_columna_test
