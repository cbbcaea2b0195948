// The equipment form's rules without a window.
#include <gtest/gtest.h>

#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "maintenance/ProgramaAlmacen.h"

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

TEST(EquiposLogica, ProgrammeAndDuplicateStatementsQuoteTheirValues) {
    EXPECT_EQ(SentenciaProgramaAceite("0001"),
              "SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE TABLA='V_TA_TIPOACEITES' AND "
              "CAMPO='CODIGO' AND LTRIM(RTRIM(VALOR))='0001'");
    EXPECT_EQ(SentenciaProgramaAceite("0'1").right(6), "'0''1'");
    // The code as it is stored: trimmed, a digit code right-aligned in 25.
    EXPECT_EQ(SentenciaAsignaPrograma("1", "CMP-001 "),
              "UPDATE V_MA_MANTENIMIENTOS SET IDMANTENIMIENTO = '1' WHERE CODIGO='CMP-001'");
    EXPECT_EQ(SentenciaAsignaPrograma("1", " 4").right(27), "'                        4'");
    EXPECT_EQ(CondicionDuplicado("A'1", "Matricula", "X'Y"), " Codigo <> 'A''1' AND Matricula='X''Y'");
    EXPECT_EQ(CondicionDuplicado("7", "Serie", "S").mid(11, 27), "'                        7'");
}

}  // namespace
}  // namespace qz::test
