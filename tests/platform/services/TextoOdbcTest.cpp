// The ODBC connection texts of both routes over values a driver could
// misread: each value comes back whole, in its own item, and no value adds or
// changes another item.
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/ValoresDificiles.h"
#include "platform/services/TextoOdbc.h"

namespace qz::test {
namespace {

// Runs once for each text in kValoresDificiles.
class TextoOdbcTest : public ::testing::TestWithParam<const char*> {};

// One text v is used with different prefixes and suffixes in several items. If a value leaked into
// a neighbouring item, or a new item appeared, the parsed items would not equal the list exactly.
// The driver, TDS version and charset items are fixed.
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

// Each value comes back from its item, and only the driver or provider item
// names the engine: "oracle" in a login value names none.
TEST_P(TextoOdbcTest, CadaItemSeLeeEnteroYSoloElControladorNombraOracle) {
    const QString v = QString::fromUtf8(GetParam());
    // The password ends in ";Provider=Oracle" and must stay inside PWD. The server and database
    // names contain "oracle" without naming an engine.
    const QString servidor = TextoOdbcSqlServer(v + "oracle", "Oracle" + v, v, v + ";Provider=Oracle");
    // The item is asked for as "server" but written as SERVER, so item names are found in any
    // case.
    EXPECT_EQ(ItemTextoConexion(servidor, "server"), v + "oracle");
    EXPECT_EQ(ItemTextoConexion(servidor, "DATABASE"), "Oracle" + v);
    EXPECT_EQ(ItemTextoConexion(servidor, "UID"), v);
    EXPECT_EQ(ItemTextoConexion(servidor, "PWD"), v + ";Provider=Oracle");
    // No Provider item exists, so the lookup answers an empty text.
    EXPECT_EQ(ItemTextoConexion(servidor, "Provider"), "");
    EXPECT_FALSE(NombraOracle(servidor));
    EXPECT_TRUE(NombraOracle(TextoOdbcOracle(v, v, v)));
}

INSTANTIATE_TEST_SUITE_P(Valores, TextoOdbcTest, ::testing::ValuesIn(kValoresDificiles));

// Only a Provider or DRIVER item's value names Oracle, with blanks around the name or the '='
// allowed. When Provider appears twice, the second one does not count. Semicolons inside braces,
// double quotes or single quotes (with '' inside) stay in the value. A quote that closes before
// ";Driver=Oracle" leaves that item real, so it counts. An empty text names none.
TEST(NombraOracle, SoloPorElProveedorOElControlador) {
    const std::pair<const char*, bool> casos[] = {
        {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=x;", true},
        {" provider = OraOLEDB.Oracle ;Password=x", true},
        {"DRIVER={Oracle in OraClient19};DBQ=ORCL", true},
        {"Provider=SQLOLEDB.1;Data Source=oracle-db01;Initial Catalog=ORACLEDATA;Password=MiOracle9", false},
        {"Provider=SQLOLEDB.1;Password=x;Provider=OraOLEDB.Oracle", false},
        {"DRIVER={FreeTDS};PWD={a;Provider=Oracle}", false},
        {"Provider=SQLOLEDB.1;Password=\"a;Driver=Oracle\";Data Source=s", false},
        {"Provider=SQLOLEDB.1;Password='a;''Driver=Oracle';X=1", false},
        {"Provider=SQLOLEDB.1;Password=\"a\";Driver=Oracle", true},
        {"Password=Oracle1", false},
        {"", false},
    };
    for (const auto& [texto, oracle] : casos)
        EXPECT_EQ(NombraOracle(QString::fromUtf8(texto)), oracle) << texto;
}

// A value is braced only when it contains ';', '{' or '}', or has a blank or quote at either end.
// Inside braces each '}' is doubled and '{' is left as is: "a}b{" becomes "{a}}b{}". Apostrophes
// in the middle and '=' need no braces, and an empty value stays empty.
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
        {"'x", "{'x}"},
        {"\"x;y\"", "{\"x;y\"}"},
    };
    for (const auto& [valor, escrito] : casos)
        EXPECT_EQ(ValorOdbc(QString::fromUtf8(valor)), QString::fromUtf8(escrito)) << valor;
}

}  // namespace
}  // namespace qz::test
