// The ODBC connection texts of both routes over values a driver could
// misread: each value comes back whole, in its own item, and no value adds or
// changes another item.
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/ValoresDificiles.h"
#include "platform/services/TextoOdbc.h"

namespace qz::test {
namespace {

class TextoOdbcTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TextoOdbcTest, CadaValorVuelveEnteroEnSuItem) {
    const QString v = QString::fromUtf8(GetParam());
    EXPECT_EQ(LeeTextoOdbc(TextoOdbcSqlServer(v, v + "db", "u" + v, v)),
              (ItemsOdbc{{"DRIVER", "FreeTDS"},
                         {"SERVER", v},
                         {"DATABASE", v + "db"},
                         {"UID", "u" + v},
                         {"PWD", v},
                         {"TDS_Version", "7.4"},
                         {"ClientCharset", "UTF-8"}}));
    EXPECT_EQ(LeeTextoOdbc(TextoOdbcOracle(v, v, v)),
              (ItemsOdbc{{"DRIVER", "Oracle"}, {"DBQ", v}, {"UID", v}, {"PWD", v}}));
}

INSTANTIATE_TEST_SUITE_P(Valores, TextoOdbcTest, ::testing::ValuesIn(kValoresDificiles));

TEST(ValorOdbc, EntreLlavesSoloLoQueLasNecesita) {
    const std::pair<const char*, const char*> casos[] = {
        {"Clave.1234", "Clave.1234"},
        {"a=b", "a=b"},
        {"O'Neil", "O'Neil"},
        {"", ""},
        {"a;b", "{a;b}"},
        {" pad", "{ pad}"},
        {"pad ", "{pad }"},
        {"a}b{", "{a}}b{}"},
        {"{x}", "{{x}}}"},
    };
    for (const auto& [valor, escrito] : casos)
        EXPECT_EQ(ValorOdbc(QString::fromUtf8(valor)), QString::fromUtf8(escrito)) << valor;
}

}  // namespace
}  // namespace qz::test
