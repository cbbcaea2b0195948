// The equipment form's rules without a window.
#include <gtest/gtest.h>

#include "equipment/EquiposLogica.h"

namespace qz::test {
namespace {

TEST(EquiposLogica, ProposesTheLeadingNumberOfTheLargestCodePlusOne) {
    const std::pair<const char*, long> casos[] = {{"", 1},      {"0012", 13}, {"  0012", 13}, {"12abc", 13},
                                                  {"ABC-9", 1}, {"0", 1},     {"99", 100}};
    for (const auto& [ultimo, propuesto] : casos)
        EXPECT_EQ(CodigoPropuesto(QString::fromLatin1(ultimo)), propuesto) << ultimo;
}

TEST(EquiposLogica, TopGetsFiveHundredOnlyWhenItReadsAsZero) {
    const std::pair<const char*, const char*> casos[] = {{"", "500"},     {"   ", "500"}, {"0", "500"},
                                                         {"0,00", "500"}, {"abc", "500"}, {"25", "25"},
                                                         {" 7", " 7"}};
    for (const auto& [top, queda] : casos) EXPECT_EQ(TopInicial(QString::fromLatin1(top)), queda) << top;
}

TEST(EquiposLogica, RelatedFilesSplitAtEachSemicolon) {
    const std::pair<const char*, QStringList> casos[] = {
        {"C:\\a.pdf; C:\\b.pdf", {"C:\\a.pdf", "C:\\b.pdf"}},
        {"C:\\a.pdf", {"C:\\a.pdf"}},
        {"a;b;   c", {"a", "b", "c"}},
        {"a; b\n", {"a", "b\n"}},  // the last part runs to the end of the stored text
    };
    for (const auto& [texto, partes] : casos)
        EXPECT_EQ(PartesArchivos(QString::fromLatin1(texto)), partes) << texto;
}

TEST(EquiposLogica, RecordSetAndDataSheetStatements) {
    EXPECT_EQ(SentenciaAbrirRecordset(kTablaEquipos), "SELECT TOP 1 * FROM V_MA_Mantenimientos (nolock)");
    EXPECT_EQ(ConsultaPlanilla(" "), "SELECT * FROM VT_MANTENIMIENTOS");
    EXPECT_EQ(ConsultaPlanilla("SELECT Codigo FROM VT_MANTENIMIENTOS"),
              "SELECT Codigo FROM VT_MANTENIMIENTOS");
    EXPECT_EQ(ClaveConsultaPlanilla("demo"), "MANTENIMIENTOS_SQLSTR_demo");
}

}  // namespace
}  // namespace qz::test
