// What the document loader and the stock posting rely on of the engine's own
// routines: their signatures (checked when this file compiles) and one table
// of the facts each one must keep, over one database.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/BuscaArticulo.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ProgramasSuite.h"
#include "documents/Stock.h"
#include "documents/ast.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"

namespace qz::test::servicios_motor {
namespace {

// ---- Signatures -------------------------------------------------------------
template <class Esperada, class Real>
constexpr bool Firma(Real) {
    // Real is deduced from the pointer passed in and compared with Esperada at compile time. A
    // change of parameter type, reference, constness or return type then breaks the build instead
    // of a test.
    return std::is_same_v<Esperada, Real>;
}
using M = ClsCmnCptes;
// Each assertion pins one routine the document loader or the stock posting calls. A member
// function's const qualifier is part of its type, so ExisteEnGrid and Cuenta_Series_Lotes must
// stay const.
static_assert(Firma<bool (M::*)(FlexGrid*, const QString&) const>(&M::ExisteEnGrid));
static_assert(
    Firma<double (M::*)(const QString&, const QString&, const QString&, double*)>(&M::CantRepartoPend));
static_assert(Firma<bool (M::*)(const QString&, const QString&)>(&M::TieneSPNL));
static_assert(Firma<std::int16_t (M::*)(const QString&, bool)>(&M::ObtieneSignoComprobante));
static_assert(Firma<QString (M::*)()>(&M::ObtieneLoteAutomatico));
static_assert(
    Firma<std::int32_t (M::*)(const QString&, const QString&, bool) const>(&M::Cuenta_Series_Lotes));
static_assert(Firma<QString (M::*)(const QString&, int) const>(&M::ExtraeSerieLote));
// gLenDesc is checked as a data member of type int16_t, not as a function.
static_assert(Firma<std::int16_t M::*>(&M::gLenDesc));
// The non-const references are out parameters, and they come in the order the BuscaArticulo fact
// below passes them.
static_assert(Firma<bool (*)(QString&, ado::RecordsetPtr&, const bool&, bool&, QString&, const QString&,
                             QString&, const QString&, double&, double&, QString&, const QString&,
                             std::int16_t&)>(&BuscaArticulo));
static_assert(Firma<QString (*)(QString&, QString&)>(&ast::LetraComprobante));
static_assert(Firma<void (*)(QString&, QString&, QString&, QString&, bool&, bool&, QString&, QString&)>(
    &ast::Obtener_Nro_Comprobante));
static_assert(Firma<bool (*)(QString&, QString&, QString&, QString&, QString&, QString&, bool)>(
    &ast::ObtieneAsientoComprobante));
static_assert(Firma<QString (*)(QString&)>(&ast::ObtieneTipoRegCont));
static_assert(Firma<std::int32_t (*)(QVariant&, QVariant&, QVariant&)>(&ast::ValidaTCRegistraciones));
static_assert(Firma<void (*)(QString&, QString&, QString&, QString&, QString&, bool&, QString&, bool&,
                             bool&)>(&ast::ActualizaNumeracionComprobante));
static_assert(Firma<void (*)(FlexGrid&)>(&stock::RecalculaUnidadesFila));
static_assert(
    Firma<bool (*)(QString, std::vector<stock::RegistroInsumo>&, bool)>(&stock::IdArticuloTieneInsumos));
static_assert(Firma<bool (*)(QString, const QString&, std::vector<stock::RegistroInsumo>&, double)>(
    &stock::ArticuloTieneLotes));
static_assert(
    Firma<QString (*)(const QString&, const QString&, const QString&)>(&stock::AsignarNumeroComprobante));

// ---- Facts ------------------------------------------------------------------
void ExecServiciosMotor(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}
// Deletes the key before inserting it, so the insert never meets an existing row for that key.
// Both the key and the value are quoted with TextoSQL.
void Clave(const QString& clave, const QString& valor) {
    ExecServiciosMotor(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + TextoSQL(clave));
    ExecServiciosMotor(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                           .arg(TextoSQL(clave), TextoSQL(valor)));
}

// One fact: what the routine gave, and what it must give.
struct Hecho {
    const char* nombre;
    std::function<QString()> obtenido;
    const char* esperado;
};

// Turns a bool into text, so every fact, whatever its routine returns, compares as a string.
QString SiNo(bool b) {
    return b ? QStringLiteral("si") : QStringLiteral("no");
}

// The list starts with three elements, so the size that comes back shows whether the routine
// resized it. For FIL-AIR-01 both facts expect no inputs and a list of one element.
QString Insumos(bool soloVerifica) {
    std::vector<stock::RegistroInsumo> lista(3);
    const bool tiene = stock::IdArticuloTieneInsumos(QStringLiteral("FIL-AIR-01"), lista, soloVerifica);
    return SiNo(tiene) + QString::number(lista.size());
}

// Each fact runs in its own test instance with a new database. AsientosXStockFalta depends on
// this: the key set by the fact before it must not be there.
const Hecho kHechos[] = {
    {"PIVA",
     [] {
         // The value is stored with a decimal comma, and PorcentajeIVA must read it as 10.5.
         Clave("PIVA", "10,5");
         return QString::number(ClsCmnCptes().PorcentajeIVA());
     },
     "10.5"},
    {"AsientosXStockSi",
     [] {
         Clave("AsientosXStock", "si");
         return SiNo(ClsCmnCptes().AsientosXStock());
     },
     "si"},
    {"AsientosXStockFalta", [] { return SiNo(ClsCmnCptes().AsientosXStock()); }, "no"},
    {"LenDescripcionCero",
     [] {
         // A length of 0 must fall back to 100, while the fact after it shows that 60 is kept.
         Clave("LenDescripcion", "0");
         return QString::number(ClsCmnCptes().gLenDesc);
     },
     "100"},
    {"LenDescripcion",
     [] {
         Clave("LenDescripcion", "60");
         return QString::number(ClsCmnCptes().gLenDesc);
     },
     "60"},
    {"ExisteEnGridCabecera",
     [] {
         // Row 0 is the header. " Art " must match "art  ", so case and surrounding blanks make no
         // difference.
         FlexGrid g(nullptr, QStringLiteral("g"));
         g.SetRows(2);
         g.SetCols(2);
         g.SetTextMatrix(0, 0, QStringLiteral(" Art "));
         return SiNo(ClsCmnCptes().ExisteEnGrid(&g, QStringLiteral("art  ")));
     },
     "si"},
    {"CantRepartoPendEntregadoDeMas",
     [] {
         // A delivery of -40 against order 000900000001A must give 0 pending and 40 applied. The
         // order key is passed with surrounding blanks and must still match.
         ExecServiciosMotor(
             "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,TC_ORIGEN,IDCOMPROBANTE_ORIGEN,IDARTICULO,CANTIDAD) "
             "VALUES "
             "('RM','000900000009A','NP','000900000001A','FIL-AIR-01',-40)");
         double aplicado = 0;
         const double pendiente =
             ClsCmnCptes().CantRepartoPend(QStringLiteral("NP"), QStringLiteral(" 000900000001A "),
                                           QStringLiteral("FIL-AIR-01"), &aplicado);
         return QStringLiteral("%1/%2").arg(pendiente).arg(aplicado);
     },
     "0/40"},
    {"TieneSPNL",
     [] {
         // A SPNL movement whose origin is OP 000900000003A is what makes TieneSPNL answer yes for
         // that order.
         ExecServiciosMotor(
             "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,TC_ORIGEN,IDCOMPROBANTE_ORIGEN) VALUES "
             "('SPNL','000900000009A','OP','000900000003A')");
         return SiNo(ClsCmnCptes().TieneSPNL(QStringLiteral("OP"), QStringLiteral("000900000003A")));
     },
     "si"},
    {"SignoRemitoSinES",
     [] { return QString::number(ClsCmnCptes().ObtieneSignoComprobante(QStringLiteral("rm"))); }, "-1"},
    {"LoteAutomatico",
     [] {
         // The highest stored lot is "       7", padded to eight characters. The next automatic
         // lot must come back as "8", without padding.
         ExecServiciosMotor(
             "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,NROLOTE) VALUES ('IR','000900000009A','       7')");
         return ClsCmnCptes().ObtieneLoteAutomatico();
     },
     "8"},
    {"SeriesSinConsolidar",
     [] {
         // "|a|b|a|" counts 3 when the third argument is true and 2 when it is left at its
         // default, so the default counts "a" only once. An empty list counts 0.
         return QString::number(
             ClsCmnCptes().Cuenta_Series_Lotes(QStringLiteral("|a|b|a|"), QString(), true));
     },
     "3"},
    {"SeriesConsolidadas",
     [] { return QString::number(ClsCmnCptes().Cuenta_Series_Lotes(QStringLiteral("|a|b|a|"), QString())); },
     "2"},
    {"SeriesVacias", [] { return QString::number(ClsCmnCptes().Cuenta_Series_Lotes(QString(), QString())); },
     "0"},
    {"ItemSinBarraDetras", [] { return ClsCmnCptes().ExtraeSerieLote(QStringLiteral("a|b"), 2); }, ""},
    {"ItemUnico", [] { return ClsCmnCptes().ExtraeSerieLote(QStringLiteral(" a "), 1); }, "a"},
    {"BuscaArticuloOtraUnidad",
     [] {
         // Sets the sales programs to this executable, switches on the per-unit setting and picks
         // unit "   1". The fixture's destructor restores all three. The fact expects the article
         // to be found with estado 2.
         gProgramasSuite().Ventas = {NombreEjecutable()};
         gRazonSocialPorUneg = true;
         gUNegocio = QStringLiteral("   1");
         QString codigo = QStringLiteral("SEP-ACE-01"), d, u, l, vacio;
         ado::RecordsetPtr rs;
         bool barra = false;
         double c = 0, p = 0;
         std::int16_t estado = 1;
         const bool hallado =
             BuscaArticulo(codigo, rs, true, barra, d, vacio, u, vacio, c, p, l, vacio, estado);
         return SiNo(hallado) + QString::number(estado);
     },
     "si2"},
    {"LetraResponsableInscripto",
     [] {
         // Issuer "1" with client "1" gives letter A, client "5" gives B, and issuer "4" gives C.
         QString e = "1", c = "1";
         return ast::LetraComprobante(e, c);
     },
     "A"},
    {"LetraConsumidorFinal",
     [] {
         QString e = "1", c = "5";
         return ast::LetraComprobante(e, c);
     },
     "B"},
    {"LetraEmisorNoInscripto",
     [] {
         QString e = "4", c = "1";
         return ast::LetraComprobante(e, c);
     },
     "C"},
    {"AsientoDeOrdenDeCompra",
     [] {
         // An OC document must have no accounting entry.
         QString tc = "OC", s = "0001", n = "00000001", l = "A", a, cta;
         return SiNo(ast::ObtieneAsientoComprobante(tc, s, n, l, a, cta));
     },
     "no"},
    {"TipoRegistroDesconocido",
     [] {
         // An unknown type must return four blanks, not an empty string.
         QString tc = "ZZ";
         return ast::ObtieneTipoRegCont(tc);
     },
     "    "},
    {"PrimerAsientoDelMes",
     [] {
         // Month 1 of 1990 with an empty type must give 1.
         QVariant mes{1}, periodo{1990}, tipo{QString()};
         return QString::number(ast::ValidaTCRegistraciones(mes, periodo, tipo));
     },
     "1"},
    {"InsumosSoloVerifica", [] { return Insumos(true); }, "no1"},
    {"InsumosLista", [] { return Insumos(false); }, "no1"},
    {"UnidadesDeLaFila",
     [] {
         // Sets the three reference units that RecalculaUnidadesFila compares against. The fixture
         // destructor puts them back.
         gUnidadMedidaBL = QStringLiteral("BL");
         gUnidadMedidaM3 = QStringLiteral("M3");
         gUnidadMedidaKG = QStringLiteral("KG");
         FlexGrid g(nullptr, QStringLiteral("g"));
         g.SetRows(2);
         // Cells 0, 5, 7, 9 and 10 of the row are article, unit, quantity, equivalent unit and
         // equivalent quantity, as in StockRutinasTest. The equivalent unit "bl" matches
         // gUnidadMedidaBL whatever its case. Its 7 goes to cell 63, and cells 62 and 64 get 0.
         g.SetCols(97);
         const std::pair<int, const char*> fila[] = {
             {0, "FIL-AIR-01"}, {5, "UN"}, {7, "3"}, {9, "bl"}, {10, "7"}};
         for (const auto& [col, texto] : fila) g.SetTextMatrix(1, col, QString::fromLatin1(texto));
         // The routine works only on the current row, so row 1 must be selected first.
         g.SetRow(1);
         stock::RecalculaUnidadesFila(g);
         return g.TextMatrix(1, 63) + QLatin1Char('/') + g.TextMatrix(1, 62) + QLatin1Char('/') +
                g.TextMatrix(1, 64);
     },
     "7/0/0"},
    {"LotesEnDepositoDeLaGrilla",
     [] {
         // The warehouse "eldelgrid" makes the routine answer false and leave the list at its two
         // elements.
         std::vector<stock::RegistroInsumo> lista(2);
         const bool tiene =
             stock::ArticuloTieneLotes(QStringLiteral("FIL-AIR-01"), QStringLiteral("eldelgrid"), lista, 5);
         return SiNo(tiene) + QString::number(lista.size());
     },
     "no2"},
};

// Members are built in declaration order. The database and the dialog recorder come first, and
// then the globals are saved, before any fact runs. The destructor puts the saved globals back, so
// a fact that changes them leaves nothing behind for the next one. ProgramDb with true opens the
// demo database.
class ServiciosMotorTest : public ::testing::TestWithParam<Hecho> {
protected:
    ~ServiciosMotorTest() override {
        gProgramasSuite() = programas_;
        gRazonSocialPorUneg = razonSocial_;
        gUNegocio = unidad_;
        gUnidadMedidaBL = unidades_[0];
        gUnidadMedidaM3 = unidades_[1];
        gUnidadMedidaKG = unidades_[2];
    }
    ProgramDb db{true};
    ScopedDialogs dialogos;

private:
    ProgramasSuite programas_ = gProgramasSuite();
    bool razonSocial_ = gRazonSocialPorUneg;
    QString unidad_ = gUNegocio;
    QString unidades_[3] = {gUnidadMedidaBL, gUnidadMedidaM3, gUnidadMedidaKG};
};

TEST_P(ServiciosMotorTest, KeepsWhatTheLoaderAndThePostingRelyOn) {
    // The routine's QString is converted to std::string so that it compares with the const char*
    // it should equal.
    EXPECT_EQ(GetParam().obtenido().toStdString(), GetParam().esperado);
    // No fact may raise a dialog: ScopedDialogs records every box shown, and the list must stay
    // empty.
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Each instance is named after its fact, so fact names must be unique and valid test names.
INSTANTIATE_TEST_SUITE_P(Hechos, ServiciosMotorTest, ::testing::ValuesIn(kHechos),
                         [](const ::testing::TestParamInfo<Hecho>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace qz::test::servicios_motor
