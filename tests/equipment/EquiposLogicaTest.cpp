// The equipment form's rules without a window.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "maintenance/ProgramaAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Leading spaces are skipped, the leading digits are read, and one is added; text with no leading
// digit gives 1. For "12abc" that is 12 + 1 = 13, for "ABC-9" it is 1, and "0" gives 0 + 1 = 1.
TEST(EquiposLogica, ProposesTheLeadingNumberOfTheLargestCodePlusOne) {
    const std::pair<const char*, long> casos[] = {{"", 1},      {"0012", 13}, {"  0012", 13}, {"12abc", 13},
                                                  {"ABC-9", 1}, {"0", 1},     {"99", 100}};
    for (const auto& [ultimo, propuesto] : casos)
        EXPECT_EQ(CodigoPropuesto(QString::fromLatin1(ultimo)), propuesto) << ultimo;
}

// Any text that reads as zero, whether empty, blank, "0,00" or not a number at all, becomes "500";
// any other text is kept exactly as given, so " 7" keeps its space.
TEST(EquiposLogica, TopGetsFiveHundredOnlyWhenItReadsAsZero) {
    const std::pair<const char*, const char*> casos[] = {{"", "500"},     {"   ", "500"}, {"0", "500"},
                                                         {"0,00", "500"}, {"abc", "500"}, {"25", "25"},
                                                         {" 7", " 7"}};
    for (const auto& [top, queda] : casos) EXPECT_EQ(TopInicial(QString::fromLatin1(top)), queda) << top;
}

// Spaces after each semicolon are dropped, but the last part keeps a trailing newline.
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

// The statements run on the program's schema: what they read or change, not their wording.
class EquiposSentenciasTest : public ::testing::Test {
protected:
    // Three equipments: "CMP-001", a digit code right-aligned in 25 characters, and "A'1". The
    // doubled quotes in the SQL store single quotes, so two rows hold Matricula X'Y.
    EquiposSentenciasTest() {
        gConexion().EjecutarSQL(QStringLiteral(
            "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Matricula, Serie) VALUES ('CMP-001', 'X''Y', 'S'), "
            "('                        4', 'AB 1', 'S'), ('A''1', 'X''Y', 'T')"));
    }
    static QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        // A query with no row gives "<ninguna>" rather than failing.
        const QString v = rs->EOF_() ? QStringLiteral("<ninguna>") : rs->Fields(0).Value().toString();
        gConexion().CerrarRecordset(rs);
        return v;
    }
    static QString Programa(const QString& codigoAlmacenado) {
        // IFNULL makes an unset programme read as "<nulo>", which keeps it apart from an empty
        // string.
        return Valor(QStringLiteral("SELECT IFNULL(IDMANTENIMIENTO, '<nulo>') FROM V_MA_MANTENIMIENTOS WHERE "
                                    "Codigo = '") +
                     codigoAlmacenado + QStringLiteral("'"));
    }

    ProgramDb db{false};
    EquiposAlmacen almacen{gConexion()};
};

TEST_F(EquiposSentenciasTest, TheRecordSetHoldsOneRowInTheTablesShape) {
    ado::RecordsetPtr rs;
    almacen.AbreRegistros(kTablaEquipos, rs);
    // Only one of the three rows is expected, yet the full set of columns is.
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_GT(rs->FieldCount(), 20) << "every column of the equipment table";
    gConexion().CerrarRecordset(rs);
}

TEST_F(EquiposSentenciasTest, ABlankStoredQueryShowsEveryEquipment) {
    ado::RecordsetPtr rs;
    // A stored query that is only blank stands for the default sheet, which lists all three
    // equipments.
    gConexion().AbrirRecordsetSQL(ConsultaPlanilla(QStringLiteral(" ")), rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    gConexion().CerrarRecordset(rs);
    // The user's own query is kept as written, not rewritten.
    EXPECT_EQ(ConsultaPlanilla("SELECT Codigo FROM VT_MANTENIMIENTOS"),
              "SELECT Codigo FROM VT_MANTENIMIENTOS");
    EXPECT_EQ(ClaveConsultaPlanilla("demo"), "MANTENIMIENTOS_SQLSTR_demo");
}

TEST_F(EquiposSentenciasTest, TheOilsProgrammeIsFoundByTheTrimmedQuotedCode) {
    // Only rows with table V_TA_TIPOACEITES and column CODIGO should count. The stored ' 0001 '
    // still matches "0001", so the comparison ignores surrounding spaces.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo, Secuencia, Tabla, Campo, Valor) VALUES "
        "(1, 1, 'V_TA_TIPOACEITES', 'CODIGO', ' 0001 '), (2, 1, 'V_TA_TIPOACEITES', 'CODIGO', '0''1'), "
        "(3, 1, 'V_TA_FAMILIAS', 'CODIGO', '0009'), (4, 1, 'V_TA_TIPOACEITES', 'IDFAMILIA', '0008')"));
    ProgramaAlmacen programas(gConexion());
    EXPECT_EQ(programas.ProgramaDeAceite("0001"), std::optional<QString>("1"));
    EXPECT_EQ(programas.ProgramaDeAceite("0'1"), std::optional<QString>("2"));
    EXPECT_EQ(programas.ProgramaDeAceite("0009"), std::nullopt) << "another table's programme";
    EXPECT_EQ(programas.ProgramaDeAceite("0008"), std::nullopt) << "another column's programme";
}

TEST_F(EquiposSentenciasTest, TheProgrammeGoesToTheCodeAsStored) {
    // The trailing space is dropped, so "CMP-001 " finds the stored "CMP-001".
    almacen.AsignaPrograma("1", "CMP-001 ");
    EXPECT_EQ(Programa("CMP-001"), "1");
    EXPECT_EQ(Programa("                        4"), "<nulo>");
    // " 4" is trimmed to "4" and widened to the stored 25-character form.
    almacen.AsignaPrograma("2", " 4");  // a digit code right-aligned in 25
    EXPECT_EQ(Programa("                        4"), "2");
    EXPECT_EQ(Programa("A''1"), "<nulo>");
    // Quotes in both the programme and the code reach the database as written.
    almacen.AsignaPrograma("O'3", "A'1");
    EXPECT_EQ(Programa("A''1"), "O'3");
    EXPECT_EQ(Programa("CMP-001"), "1");
}

TEST_F(EquiposSentenciasTest, ADuplicateIsAnotherEquipmentWithTheValue) {
    // The row for A'1 also has Matricula X'Y, so it counts as another equipment.
    EXPECT_TRUE(almacen.OtroEquipoConValor("CMP-001", "Matricula", "X'Y"));
    EXPECT_FALSE(almacen.OtroEquipoConValor("CMP-001", "Matricula", "ZZ 9"));
    EXPECT_FALSE(almacen.OtroEquipoConValor("4", "Matricula", "AB 1")) << "the code widened to 25 is itself";
    // "5" widens to a different code, so the row for 4 is another equipment.
    EXPECT_TRUE(almacen.OtroEquipoConValor("5", "Matricula", "AB 1"));
    EXPECT_TRUE(almacen.OtroEquipoConValor("4", "Serie", "S"));
    // Only A'1 itself has Serie T.
    EXPECT_FALSE(almacen.OtroEquipoConValor("A'1", "Serie", "T"));
    // The value is compared as one piece of text, so a quote followed by an OR clause matches no
    // row.
    EXPECT_FALSE(almacen.OtroEquipoConValor("X", "Matricula", "X'Y' OR 1=1 --"));
}

}  // namespace
}  // namespace qz::test
