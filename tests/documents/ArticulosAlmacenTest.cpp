// The articles as the engine reads them, through their store on the
// connection it is given (a second database here, not the program's).
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/ArticulosAlmacen.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Builds the articles and inputs tables in a second SQLite database and attaches it to a
// connection of its own. The store under test reads through that connection.
class ArticulosAlmacenTest : public ::testing::Test {
protected:
    ArticulosAlmacenTest() {
        otra.Exec(QStringLiteral(
            "CREATE TABLE V_MA_ARTICULOS (IDARTICULO NVARCHAR(25), DESCRIPCION NVARCHAR(50), IDUNIDAD "
            "NVARCHAR(4), CODIGOBARRA NVARCHAR(25), CODIGOBARRA2 NVARCHAR(25), UMCB2 NVARCHAR(4), USASERIE "
            "BIT, "
            "USALOTE BIT)"));
        otra.Exec(QStringLiteral(
            "CREATE TABLE V_MA_INSUMOS (IDARTICULO NVARCHAR(25), IDARTICULOINSUMO NVARCHAR(25), "
            "IDUNIDADINSUMO NVARCHAR(4), CANTIDAD FLOAT)"));
        // O'NEIL has a base unit with trailing blanks, barcode 779, second barcode CAJA, no serial
        // and a lot. SINBANDERA leaves its serial flag NULL.
        otra.Exec(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS VALUES ('O''NEIL', 'Con apostrofo', 'UN  ', '779', "
                           "'CAJA', 'CJ', 0, 1), "
                           "('SINBANDERA', 'Nula', 'KG', NULL, NULL, NULL, NULL, 1)"));
        // The second input has no unit.
        otra.Exec(QStringLiteral(
            "INSERT INTO V_MA_INSUMOS VALUES ('O''NEIL', 'TORNILLO', 'UN', 4), ('O''NEIL', '*Cola', NULL, "
            "0.5)"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa;
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    // Declared after conexion, so it is built on a connection that already exists.
    ArticulosAlmacen almacen{conexion};
};

// The key's value goes in as a literal: an apostrophe finds its article.
TEST_F(ArticulosAlmacenTest, OpensTheArticleOfACodeOrBarCodeWithItsUnits) {
    ado::RecordsetPtr rs;
    almacen.AbrePorClave(ClaveArticulo::Codigo, QStringLiteral("O'NEIL"), rs, true);
    ASSERT_FALSE(rs->EOF_());
    // The stored unit comes back with its trailing blanks.
    EXPECT_EQ(rs->Fields(QStringLiteral("UdBase")).Text(), "UN  ");
    almacen.AbrePorClave(ClaveArticulo::Barra2, QStringLiteral("CAJA"), rs, true);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(QStringLiteral("Descripcion")).Text(), "Con apostrofo");
    // CAJA is only a second barcode, so a first-barcode lookup finds nothing.
    almacen.AbrePorClave(ClaveArticulo::Barra, QStringLiteral("CAJA"), rs, true);
    EXPECT_TRUE(rs->EOF_());
    conexion.CerrarRecordset(rs);
}

TEST_F(ArticulosAlmacenTest, BaseUnitTrimmedAndAnArticleNotStoredFails) {
    // Here the same unit is trimmed.
    EXPECT_EQ(almacen.UnidadBase(QStringLiteral("O'NEIL")), "UN");
    // A code with no stored article throws instead of giving an empty unit.
    EXPECT_THROW(almacen.UnidadBase(QStringLiteral("NOHAY")), VbError);
}

TEST_F(ArticulosAlmacenTest, SerialAndLotFlagsANullFlagFails) {
    const SerieYLote b = almacen.SerieYLoteDe(QStringLiteral("O'NEIL"));
    EXPECT_FALSE(b.serie);
    EXPECT_TRUE(b.lote);
    try {
        almacen.SerieYLoteDe(QStringLiteral("SINBANDERA"));
        FAIL() << "a Null flag must fail";
    } catch (const VbError& e) {
        // The NULL serial flag surfaces as error number 94.
        EXPECT_EQ(e.Number, 94);
    }
}

TEST_F(ArticulosAlmacenTest, InputsAsStoredAndNoneForAnArticleWithout) {
    // Inputs come in stored order, and the NULL unit reads as an empty string.
    const std::vector<InsumoArticulo> insumos = almacen.Insumos(QStringLiteral("O'NEIL"));
    ASSERT_EQ(insumos.size(), 2u);
    EXPECT_EQ(insumos[0].codigo, "TORNILLO");
    EXPECT_EQ(insumos[0].cantidad, 4);
    EXPECT_EQ(insumos[1].codigo, "*Cola");
    EXPECT_EQ(insumos[1].unidad, "");
    EXPECT_EQ(insumos[1].cantidad, 0.5);
    EXPECT_TRUE(almacen.Insumos(QStringLiteral("SINBANDERA")).empty());
}

}  // namespace
}  // namespace qz::test
