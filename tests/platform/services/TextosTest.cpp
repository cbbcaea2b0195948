// The shared text tests: the same word, and a number.
#include <gtest/gtest.h>

#include "platform/services/Textos.h"

using namespace qz;

// Only case is ignored: a trailing blank makes two texts differ, and a null text equals no word.
TEST(Textos, EsIgualIgnoresCaseOnly) {
    EXPECT_TRUE(EsIgual(QStringLiteral("Campo"), "CAMPO"));
    EXPECT_TRUE(EsIgual(QStringLiteral("si"), QStringLiteral("SI")));
    EXPECT_FALSE(EsIgual(QStringLiteral("SI "), "SI"));
    EXPECT_FALSE(EsIgual(QString(), "NO"));
}

// Outer blanks are allowed, and either ',' or '.' is a decimal point. A thousands separator, a
// second comma, trailing letters, an empty text, inf, nan or an overflow such as 1e999 give no
// number.
TEST(Textos, LeeNumeroTakesOnlyFiniteNumbers) {
    const struct {
        const char* texto;
        std::optional<double> numero;
    } casos[] = {
        {" 42 ", 42},  {"12,5", 12.5}, {"-1.5", -1.5},       {"1e3", 1000}, {"1.000,5", {}},
        {"1,2,3", {}}, {"", {}},       {"inf", {}},          {"-inf", {}},  {"nan", {}},
        {"1e999", {}}, {"12abc", {}},  {"x' OR '1'='1", {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LeeNumero(QString::fromLatin1(c.texto)), c.numero) << c.texto;
        // EsNumero must accept exactly the texts LeeNumero reads.
        EXPECT_EQ(EsNumero(QString::fromLatin1(c.texto)), c.numero.has_value()) << c.texto;
    }
}
