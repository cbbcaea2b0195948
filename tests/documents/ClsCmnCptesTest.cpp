// The document engine's creation, the document key and the side of a type.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/ClaveComprobante.h"
#include "documents/ClsCmnCptes.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {
namespace {

// Clave stores one configuration key and value, both quoted by TextoSQL. The engine must be
// created after the keys are stored, because it reads them when it is built.
class ClsCmnCptesTest : public ::testing::Test {
protected:
    static void Clave(const QString& clave, const QString& valor) {
        gConexion().EjecutarSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                                    .arg(TextoSQL(clave), TextoSQL(valor)));
    }
    ProgramDb db;
};

// With an empty configuration, the engine starts with 0 VAT, no stock entries, a description
// length of 100, and empty fields for the supplier debit and the caller.
TEST_F(ClsCmnCptesTest, WithoutKeysPercentagesAreZeroNoStockEntriesAndLength100) {
    const ClsCmnCptes c;
    EXPECT_EQ(c.PorcentajeIVA(), 0.0);
    EXPECT_FALSE(c.AsientosXStock());
    EXPECT_EQ(c.gLenDesc, 100);
    EXPECT_FALSE(c.DebitoProveedor);
    EXPECT_TRUE(c.NPP_Cliente.isEmpty());
    EXPECT_TRUE(c.NPP_IDCpte.isEmpty());
}

TEST_F(ClsCmnCptesTest, ReadsTheKeysAtCreation) {
    Clave(QStringLiteral("PIVA"), QStringLiteral("21"));
    // The text "si" is enough to turn stock entries on.
    Clave(QStringLiteral("AsientosXStock"), QStringLiteral("si"));
    Clave(QStringLiteral("LenDescripcion"), QStringLiteral("60"));
    const ClsCmnCptes c;
    EXPECT_EQ(c.PorcentajeIVA(), 21.0);
    EXPECT_TRUE(c.AsientosXStock());
    EXPECT_EQ(c.gLenDesc, 60);
}

TEST_F(ClsCmnCptesTest, ReadsItsFourKeysInOrderAndNothingElse) {
    QStringList enviadas;
    // Records only the statements sent while the engine is being constructed.
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    const ClsCmnCptes c;
    gConexion().Conexion()->SetStatementTrace({});
    QStringList claves;
    // The text between the first and second single quote is each statement's first literal, which
    // is the key it reads.
    for (const QString& sql : enviadas) claves << sql.section(QLatin1Char('\''), 1, 1);
    // Exactly four keys, in this order. Any extra statement would add an entry and fail the
    // comparison.
    EXPECT_EQ(claves, (QStringList{"PIVA", "PIVARec", "AsientosXStock", "LenDescripcion"}))
        << enviadas.join('\n').toStdString();
}

// A leading number is taken ("80kg" gives 80), and halves round to even (60.5 gives 60, 61.5 gives
// 62). Zero, text, a blank, 40000, -40000 and 1e9 all give 100. -5 comes back unchanged.
TEST(LongitudDescripcion, LeadingNumberHalfToEvenAndZeroOrOutOfRangeGive100) {
    const struct {
        const char* valor;
        int largo;
    } casos[] = {{"60", 60},   {"0", 100}, {"abc", 100},   {" ", 100},      {"60.5", 60}, {"61.5", 62},
                 {"80kg", 80}, {"-5", -5}, {"40000", 100}, {"-40000", 100}, {"1e9", 100}};
    for (const auto& c : casos)
        EXPECT_EQ(LongitudDescripcion(QString::fromLatin1(c.valor)), c.largo) << c.valor;
}

TEST(ClaveComprobante, JoinsAndSplitsBranchNumberAndLetter) {
    // A key is a 4-character branch, an 8-character number and a 1-letter suffix, 13 characters in
    // all. The split functions take those same pieces back out.
    const QString id =
        UneComprobante(QStringLiteral("0001"), QStringLiteral("00000123"), QStringLiteral("A"));
    EXPECT_EQ(id, QStringLiteral("000100000123A"));
    EXPECT_EQ(SucursalComprobante(id), QStringLiteral("0001"));
    EXPECT_EQ(NumeroComprobante(id), QStringLiteral("00000123"));
    EXPECT_EQ(LetraComprobante(id), QStringLiteral("A"));
}

// "Compras" in mixed case and " OC " with spaces both lead to the C_ tables. Sales, stock and
// unknown types all lead to V_ tables.
TEST_F(ClsCmnCptesTest, PurchaseTypesNameTheCTablesAndOthersTheVTables) {
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('OC', 1, 'Compras'), "
                       "('FC', 1, 'VENTAS'), "
                       "('AJP', 1, 'STOCK')"));
    EXPECT_EQ(TablaCabecera(QStringLiteral("OC")), QStringLiteral("C_MV_CPTE"));
    EXPECT_EQ(TablaTareas(QStringLiteral(" OC ")), QStringLiteral("C_MV_CPTETAREAS"));
    EXPECT_EQ(TablaInsumos(QStringLiteral("OC")), QStringLiteral("C_MV_CPTEINSUMOS"));
    EXPECT_EQ(TablaCabecera(QStringLiteral("FC")), QStringLiteral("V_MV_CPTE"));
    EXPECT_EQ(TablaCabecera(QStringLiteral("AJP")), QStringLiteral("V_MV_CPTE"));
    EXPECT_EQ(TablaCabecera(QStringLiteral("ZZ")), QStringLiteral("V_MV_CPTE"));
    // The tables named exist on both sides.
    for (const char* t : {"C_MV_CPTE", "C_MV_CPTETAREAS", "C_MV_CPTEINSUMOS", "V_MV_CPTEINSUMOS"})
        EXPECT_TRUE(gConexion().ExisteTabla(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(gConexion().ExisteCampo(QStringLiteral("C_MV_CPTE"), QStringLiteral("FECHARECEPCION")));
    EXPECT_TRUE(
        gConexion().ExisteCampo(QStringLiteral("V_MV_STOCK"), QStringLiteral("IDCOMPROBANTE_ORIGEN")));
}

// Uses the demo database, where RMC is a purchase type with sign 1 and ES "E". OT still resolves
// to the V_ header table.
TEST(ClsCmnCptesDemo, DemoTypesCarrySideAndSign) {
    ProgramDb demo(true);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT SISTEMA, Signo, ES FROM V_TA_CPTE WHERE CODIGO = 'RMC'"), rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("COMPRAS"));
    EXPECT_EQ(rs->Fields(1).Text(), QStringLiteral("1"));
    EXPECT_EQ(rs->Fields(2).Text(), QStringLiteral("E"));
    EXPECT_EQ(TablaCabecera(QStringLiteral("OT")), QStringLiteral("V_MV_CPTE"));
}

}  // namespace
}  // namespace qz::test
