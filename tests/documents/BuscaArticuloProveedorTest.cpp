// Looking an article up by its supplier's code, the business-unit check of the
// sales programs and the answers to the error dialog.
#include "ArticulosFixture.h"

#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"

namespace qz::test::busca_articulo_proveedor {
namespace {

// The exact text expected when an article's business unit is not the selected one; it is both the
// match given to the scripted box and the text compared with what was shown.
const QString kOtraUnidad =
    QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada");

// Adds the article ART-P, with supplier code PX-1 under account 000101, and price-list rows
// pointing at it, at a missing article, from a sales list and at no article.
class ProveedorTest : public BuscaArticuloTest {
protected:
    ProveedorTest() {
        Ejecuta(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDUNIDAD,CODIGOARTPROVEEDOR,CUENTAPROVEEDOR) "
            "VALUES ('ART-P','Del proveedor','UN','PX-1','000101')"));
        // The list is stored as "   1", yet the cases reach it with " 1" and "1"; PL-2 points at
        // FALTA, which the master lacks.
        Precio("   1", "C", "'ART-P'", "PL-1", "CJ");
        Precio("   1", "C", "'FALTA'", "PL-2", "BOL");
        Precio("   1", "V", "'ART-P'", "PV-1", "KG");
        Precio("   1", "C", "NULL", "PL-N", "PAR");
        // Reading the sent-query log empties it, so each case counts only its own queries and the
        // counts do not add up across the loop.
        Enviadas();
    }
    static void Precio(const char* lista, const char* tipo, const char* articulo, const char* delProveedor,
                       const char* unidad) {
        Ejecuta(QStringLiteral(
                    "INSERT INTO V_MA_PRECIOS (IDLISTA,TIPOLISTA,IDARTICULO,IDARTICULOPROVEEDOR,IDUNIDAD) "
                    "VALUES ('%1','%2',%3,'%4','%5')")
                    .arg(QLatin1String(lista), QLatin1String(tipo), QLatin1String(articulo),
                         QLatin1String(delProveedor), QLatin1String(unidad)));
    }
};

// No account skips the supplier step: eight queries. An account, trimmed as " 000101 " shows, adds
// the master search by supplier code: nine. A list adds a price-list query first; a hit there sets
// code and unit even if the master then lacks the article (PL-2 gives FALTA, BOL), while a
// sales-list code falls through to the master: ten either way.
TEST_F(ProveedorTest, TheSupplierCodeIsTriedAfterTheEightQueries) {
    const struct {
        const char* codigo;
        const char* cuenta;
        const char* lista;
        bool encontrado;
        const char* codigoFinal;
        const char* unidad;
        int consultas;
    } casos[] = {
        {"PX-1", " 000101 ", "", true, "ART-P", "UN", 9},   {"PX-1", "", "", false, "PX-1", "", 8},
        {"PX-1", "000102", "", false, "PX-1", "", 9},       {"PL-1", "000101", " 1", true, "ART-P", "UN", 10},
        {"PL-2", "000101", "1", false, "FALTA", "BOL", 10},  // listed, but not in the master
        {"PV-1", "000101", "1", false, "PV-1", "", 10},      // a sales list is no purchase list
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.codigo);
        b.cuenta = QString::fromLatin1(c.cuenta);
        b.lista = QString::fromLatin1(c.lista);
        EXPECT_EQ(b.Corre(), c.encontrado);
        EXPECT_EQ(b.codigo, QString::fromLatin1(c.codigoFinal));
        EXPECT_EQ(b.unidad, QString::fromLatin1(c.unidad));
        EXPECT_EQ(Enviadas().size(), c.consultas);
    }
}

// The price list's own query is refused: skipping it goes on with the
// supplier's code in the master.
TEST_F(ProveedorTest, ARefusedQuerySkippedAtTheDialogGoesOnWithTheNextStep) {
    // The dropped table makes the price-list query fail; Ignore at the box goes on to PX-1 in the
    // master, which finds ART-P.
    Ejecuta(QStringLiteral("DROP TABLE V_MA_PRECIOS"));
    cajas_->ExpectMsgBox(vbIgnore, QStringLiteral("V_MA_PRECIOS"));
    Busqueda b;
    b.codigo = QStringLiteral("PX-1");
    b.cuenta = QStringLiteral("000101");
    b.lista = QStringLiteral("1");
    EXPECT_TRUE(b.Corre());
    EXPECT_EQ(b.codigo, QStringLiteral("ART-P"));
}

TEST_F(ProveedorTest, ANullArticleCodeGoesToTheErrorDialog) {
    // PL-N's NULL article raises error 94, answered Abort: the unit PAR is already set, the code
    // stays as typed, and no master query follows the price list, so nine in all.
    cajas_->ExpectMsgBox(vbAbort, QStringLiteral("(94)"));
    Busqueda b;
    b.codigo = QStringLiteral("PL-N");
    b.cuenta = QStringLiteral("000101");
    b.lista = QStringLiteral("1");
    EXPECT_FALSE(b.Corre());
    EXPECT_EQ(b.codigo, QStringLiteral("PL-N"));
    EXPECT_EQ(b.unidad, QStringLiteral("PAR"));
    EXPECT_EQ(Enviadas().size(), 9);
    EXPECT_EQ(cajas_->Shown().back().title, ErrorDialogTitle(InvalidUseOfNullError(AppTitle()), QString()));
}

// Ignore finds the article, Abort and Cancel end unfound, and Retry raises the same error again
// for a second box; the description is never filled while the unit is.
TEST_F(BuscaArticuloTest, ANullDescriptionIsRetriedSkippedOrLeftAsAnswered) {
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,IDUNIDAD) VALUES ('SIN-DESC','UN')"));
    const struct {
        std::vector<int> respuestas;
        bool encontrado;
    } casos[] = {{{vbIgnore}, true}, {{vbAbort}, false}, {{vbRetry, vbIgnore}, true}, {{vbCancel}, false}};
    for (const auto& c : casos) {
        for (int r : c.respuestas) cajas_->ExpectMsgBox(r, QStringLiteral("Null"));
        Busqueda b;
        b.codigo = QStringLiteral("SIN-DESC");
        EXPECT_EQ(b.Corre(), c.encontrado);
        EXPECT_EQ(b.descripcion, QStringLiteral("sin tocar"));
        EXPECT_EQ(b.unidad, QStringLiteral("UN"));
        EXPECT_TRUE(cajas_->AllAnswered());
    }
}

struct Unidad {
    const char* articulo;
    const char* tc;
    std::int16_t modo;
    bool encontrado;
    std::int16_t modoFinal;
    bool ventas = true;
    bool porUnidad = true;
};

// Against "  U1", "  u1" matches as case is ignored, but "U1" without the blanks is a mismatch
// like "  U2": SIN-BLANCOS in mode 1 also turns to 2.
TEST_F(BuscaArticuloTest, SalesProgramsCheckTheArticlesBusinessUnit) {
    gUNegocio = QStringLiteral("  U1");
    Ejecuta(
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDTIPO) VALUES "
                       "('OTRA','x','  U2'), ('MISMA','x','  u1'), ('SIN-BLANCOS','x','U1')"));
    // On a mismatch, FC in mode 0 fails with the box, mode 1 is found with mode set to 2, and mode
    // 3 is found unchanged; NP, "np", FP and NCFP pass with their mode as given.
    const Unidad casos[] = {
        {"OTRA", "FC", 0, false, 0},
        {"OTRA", "FC", 1, true, 2},
        {"OTRA", "FC", 3, true, 3},
        {"OTRA", "NP", 0, true, 0},
        {"OTRA", "np", 0, true, 0},
        {"OTRA", "FP", 0, true, 0},
        {"OTRA", "NCFP", 1, true, 1},
        {"MISMA", "FC", 0, true, 0},  // the same unit in another case
        {"SIN-BLANCOS", "FC", 1, true, 2},
        {"OTRA", "FC", 0, true, 0, false},        // not a sales program
        {"OTRA", "FC", 0, true, 0, true, false},  // the unit check is off
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.tc + " " + std::to_string(c.modo));
        // An empty Ventas list, or gRazonSocialPorUneg off, skips the unit check.
        gProgramasSuite().Ventas = c.ventas ? QStringList{NombreEjecutable().toUpper()} : QStringList{};
        gRazonSocialPorUneg = c.porUnidad;
        const bool mensaje = c.modo == 0 && !c.encontrado;
        if (mensaje) cajas_->ExpectMsgBox(vbOK, kOtraUnidad);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.articulo);
        b.tc = QString::fromLatin1(c.tc);
        b.modo = c.modo;
        EXPECT_EQ(b.Corre(), c.encontrado);
        EXPECT_EQ(b.modo, c.modoFinal);
        EXPECT_TRUE(cajas_->AllAnswered());
        if (mensaje) {
            EXPECT_EQ(cajas_->Shown().back().text, kOtraUnidad);
            EXPECT_EQ(cajas_->Shown().back().style, vbOKOnly);
            EXPECT_EQ(cajas_->Shown().back().title, AppTitle());
        }
    }
}

}  // namespace
}  // namespace qz::test::busca_articulo_proveedor
