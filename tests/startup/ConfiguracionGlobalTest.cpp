// The global configuration load: every setting by its rule, from real rows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/ConfiguracionGlobal.h"
#include "startup/Globales.h"

namespace qz {
namespace {

using FilasConfiguracionGlobal =
    std::vector<std::pair<QString, QVariant>>;  // key, stored text (invalid: NULL)

// One TA_USUARIOS row for the current gUsuario. Prepara writes an invalid QVariant as SQL NULL and
// any other value through toString, so a bool verProforma reaches the table as the text "true" or
// "false".
struct Usuario {
    QVariant unegocio, verProforma;  // invalid: NULL
};

// One case of the table test: the TA_CONFIGURACION rows to write, the check to run once the load
// has finished, and an optional user row. Without a user, TA_USUARIOS stays empty for that load.
struct CasoConfiguracionGlobal {
    FilasConfiguracionGlobal filas;
    std::function<void()> verifica;
    std::optional<Usuario> usuario = std::nullopt;
};

// Builds a check that compares a global setting with the expected value converted to the setting's
// own type; Es(gPeriodo, 2024) compares gPeriodo with T(2024). The setting is captured by
// reference, so the check reads the global when it runs after the load, not when the case list is
// built. The expected value is captured by copy.
template <class T, class U>
std::function<void()> Es(const T& ajuste, U esperado) {
    return [&ajuste, esperado] { EXPECT_EQ(ajuste, T(esperado)); };
}

// A valid QVariant, so Prepara quotes it as text even when empty; only a default QVariant() is
// written as NULL.
QVariant Txt(const char* texto) {
    return QString::fromUtf8(texto);
}

// Folder handed to the loader; the gArchivoDocTareas case shows it placed in front of a file name.
const QString kCarpeta = QStringLiteral("/opt/qz/");

class ConfiguracionGlobalTest : public ::testing::Test {
protected:
    // gUsuario is the NOMBRE that Prepara writes and the loader looks up, so tests that need
    // another user change it before Carga.
    void SetUp() override { gUsuario = QStringLiteral("tester"); }

    static void Prepara(const FilasConfiguracionGlobal& filas, const std::optional<Usuario>& usuario) {
        // Both tables are emptied first so each load sees only its own case's rows; otherwise a
        // key written by an earlier case would still be read.
        gConexion().EjecutarSQL(QStringLiteral("DELETE FROM TA_CONFIGURACION; DELETE FROM TA_USUARIOS"));
        // The test is isValid, not isNull, so Txt("") is written as an empty quoted string and
        // only QVariant() becomes NULL. This lets the empty-UNEGOCIO case cover an empty string
        // rather than a second NULL.
        const auto literal = [](const QVariant& v) {
            return v.isValid() ? TextoSQL(v.toString()) : QStringLiteral("NULL");
        };
        for (const auto& [clave, valor] : filas)
            gConexion().EjecutarSQL(
                QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                    .arg(literal(clave), literal(valor)));
        // A user row is written only when the case gives one; the missing-user test relies on a
        // load that finds no row.
        if (usuario)
            gConexion().EjecutarSQL(
                QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO, VERPROFORMA) VALUES (%1, %2, %3)")
                    .arg(literal(gUsuario), literal(usuario->unegocio), literal(usuario->verProforma)));
    }
    // Writes the rows, then runs the real loader; by default there is no user row.
    static void Carga(const FilasConfiguracionGlobal& filas,
                      const std::optional<Usuario>& usuario = std::nullopt) {
        Prepara(filas, usuario);
        CargaConfiguracionGlobal(kCarpeta);
    }

    test::ProgramDb db;
    test::ScopedDialogs dialogs;  // no setting may raise a box
};

TEST_F(ConfiguracionGlobalTest, EverySettingFollowsItsRule) {
    // Cases are grouped by conversion rule, and a key a case leaves out shows its default. For
    // yes-text, " SI" is false under the untrimmed rule but " si " is true under the trimmed one.
    // For MADERERA, "  " is blank after trimming and gives false, while " NO" is not "NO" before
    // trimming and gives true. PERIODO "12.5" rounds to 12 and "13.5" to 14. CONDIVAEMPRESA "0"
    // falls back to CONDIVA, and both zero give 1. "3,25" reads as 3.25. CFondo "0" becomes
    // 0xFFFF00, while CLetra "0" stays 0.
    const std::vector<CasoConfiguracionGlobal> casos = {
        // yes-text: "SI" without regard to case, untrimmed.
        {{{"MostrarStockenConsultas", Txt("si")}}, Es(gMostrarStockenConsultas, true)},
        {{{"MostrarStockenConsultas", Txt(" SI")}}, Es(gMostrarStockenConsultas, false)},
        {{{"EXIGECLAVECONSULTALIKEARTICULOS", Txt("SI")}}, Es(gExigeClaveConsultaLikeArticulos, true)},
        {{{"UsaConsultaLike", Txt("Si")}}, Es(gUsaConsultaLike, true)},
        {{{"UsaConsultaLike", Txt(" SI")}}, Es(gUsaConsultaLike, false)},
        {{{"SS_CONFIDENCIALIDAD", Txt("SI")}}, Es(gConfidencialidad, true)},
        {{{"UsaMultilesMonedas", Txt("sI")}}, Es(gUsaMultilesMonedas, true)},
        {{{"USACCOSTO", Txt("SI")}}, Es(gUsaCCosto, true)},
        {{{"USA_STK_STOCK_UDKG", Txt("SI")}}, Es(gUsaStockUdKg, true)},
        {{{"SS_BloqueoActivo", Txt("SI")}}, Es(gBloqueoActivo, true)},
        {{{"UTILIZARFECHADIA", Txt("si")}}, Es(gUtilizarFechaDia, true)},
        {{{"AsignacionAutomaticaDeLoteING", Txt("SI")}}, Es(gAsignacionAutomaticaDeLoteING, true)},
        {{{"AsignacionAutomaticaDeLoteING", Txt("SI ")}}, Es(gAsignacionAutomaticaDeLoteING, false)},
        // yes-text, trimmed.
        {{{"RazonSocialPorUneg", Txt(" SI")}}, Es(gRazonSocialPorUneg, true)},
        {{{"VALIDACODIGOBARRA", Txt(" si ")}}, Es(gValidaCodigoBarra, true)},
        {{{"VALIDACODIGOBARRA", Txt("NO")}}, Es(gValidaCodigoBarra, false)},
        // not-no.
        {{{"ModuloOrdenDeTrabajo", Txt("no")}}, Es(gModuloOrdenDeTrabajo, false)},
        {{{"ModuloOrdenDeTrabajo", Txt("NO ")}}, Es(gModuloOrdenDeTrabajo, false)},
        {{}, Es(gModuloOrdenDeTrabajo, true)},
        {{{"ModuloOrdenDeTrabajo", Txt("x")}}, Es(gModuloOrdenDeTrabajo, true)},
        // neither-blank-nor-no: the "NO" test is on the untrimmed value.
        {{{"MADERERA", Txt("no")}}, Es(gMaderera, false)},
        {{{"MADERERA", Txt(" NO")}}, Es(gMaderera, true)},
        {{{"MADERERA", Txt("  ")}}, Es(gMaderera, false)},
        {{}, Es(gMaderera, false)},
        {{{"V_ModificaCPrecio", Txt("SI")}}, Es(gVModificaCPrecio, true)},
        {{{"C_ModificaCPrecio", Txt("x")}}, Es(gCModificaCPrecio, true)},
        {{{"C_ModificaCPrecio", Txt("No")}}, Es(gCModificaCPrecio, false)},
        {{{"PideClave_StockNeg", Txt("S")}}, Es(gPideClaveStockNeg, true)},
        {{{"PideClave_MarkUpBase", Txt("SI")}}, Es(gPideClaveMarkUpBase, true)},
        {{{"PideClave_LimiteCredito", Txt("SI")}}, Es(gPideClaveLimiteCredito, true)},
        // text, trimmed.
        {{{"TituloClientes", Txt("  Socios ")}}, Es(gTituloClientes, "Socios")},
        {{{"TituloProveedores", Txt("Acreedores ")}}, Es(gTituloProveedores, "Acreedores")},
        {{{"UNIDADDEMEDIDA_M3", Txt(" M3")}}, Es(gUnidadMedidaM3, "M3")},
        {{{"UNIDADDEMEDIDA_BL", Txt("BL ")}}, Es(gUnidadMedidaBL, "BL")},
        {{{"UNIDADDEMEDIDA_KG", Txt("KG")}}, Es(gUnidadMedidaKG, "KG")},
        {{}, Es(gUnidadMedidaKG, "")},
        {{{"MAD_TIRAS", Txt(" T ")}}, Es(gMadTiras, "T")},
        {{{"MAD_P2", Txt(" P2")}}, Es(gMadP2, "P2")},
        {{{"MAD_ML", Txt("ML ")}}, Es(gMadML, "ML")},
        {{{"MAD_M2", Txt("M2")}}, Es(gMadM2, "M2")},
        {{{"MAD_HOJAS", Txt(" H")}}, Es(gMadHojas, "H")},
        {{{"MAD_ML_P2", Txt("a")}}, Es(gMadMLP2, "a")},
        {{{"MAD_M2_P2", Txt("b ")}}, Es(gMadM2P2, "b")},
        {{{"MAD_ML_M2", Txt(" c")}}, Es(gMadMLM2, "c")},
        {{{"CuentaCtroDist", Txt(" 4.1.01 ")}}, Es(gCuentaCtroDist, "4.1.01")},
        // raw text.
        {{{"CantidadDecimales", Txt(" 3 ")}}, Es(gCantidadDecimales, " 3 ")},
        {{}, Es(gCantidadDecimales, " ")},
        {{{"CantidadDecimales", Txt("2")}, {"CantidadDecimalesVentas", Txt("4")}},
         Es(gCantidadDecimales, "2")},
        {{{"Top_Default", Txt("250")}}, Es(gTopDefault, "250")},
        {{{"Top_Default", Txt("  ")}}, Es(gTopDefault, "1000")},
        {{}, Es(gTopDefault, "1000")},
        // number: leading number, nearest 16-bit integer (ties to even).
        {{{"PERIODO", Txt("2024abc")}}, Es(gPeriodo, 2024)},
        {{{"PERIODO", Txt("12.5")}}, Es(gPeriodo, 12)},
        {{{"PERIODO", Txt("13.5")}}, Es(gPeriodo, 14)},
        {{{"PERIODO", Txt("abc")}}, Es(gPeriodo, 0)},
        {{{"CONDIVAEMPRESA", Txt("3")}}, Es(gCondIvaEmpresa, 3)},
        {{{"CONDIVAEMPRESA", Txt("0")}, {"CONDIVA", Txt("2")}}, Es(gCondIvaEmpresa, 2)},
        {{{"CONDIVAEMPRESA", Txt("0")}, {"CONDIVA", Txt("0")}}, Es(gCondIvaEmpresa, 1)},
        {{}, Es(gCondIvaEmpresa, 1)},
        // money.
        {{{"MaxDto", Txt(" 12.5 ")}}, Es(gMaxDto, 12.5)},
        {{{"MaxDtoProforma", Txt("3,25")}}, Es(gMaxDtoProforma, 3.25)},
        {{}, Es(gMaxDto, 0.0)},
        // colour.
        {{{"CFondo", Txt("255")}}, Es(gColorFondo, 255)},
        {{{"CFondo", Txt("0")}}, Es(gColorFondo, 0xFFFF00)},
        {{}, Es(gColorFondo, 0xFFFF00)},
        {{{"CLetra", Txt("65280")}}, Es(gColorLetra, 65280)},
        {{{"CLetra", Txt("0")}}, Es(gColorLetra, 0)},
        // the user's row.
        {{}, Es(gUNegocio, "  7"), Usuario{Txt("  7"), QVariant()}},
        {{}, Es(gUNegocio, "   1"), Usuario{QVariant(), QVariant()}},
        {{}, Es(gUNegocio, "   1"), Usuario{Txt(""), QVariant()}},
        {{{"UsaFacturaProforma", Txt("SI")}}, Es(gUsaFacturaProforma, false), Usuario{Txt("1"), false}},
        {{{"UsaFacturaProforma", Txt("SI")}}, Es(gUsaFacturaProforma, true), Usuario{Txt("1"), true}},
        {{{"UsaFacturaProforma", Txt("NO")}}, Es(gUsaFacturaProforma, false), Usuario{Txt("1"), true}},
        {{{"UsaFacturaProforma", Txt("SI")}}, Es(gUsaFacturaProforma, true), Usuario{Txt("1"), QVariant()}},
        // no key.
        {{}, Es(gArchivoDocTareas, "/opt/qz/RUROZOzodev.vkd")},
        {{}, Es(gTablaConfiguracion, "ta_configuracion")},
    };
    // The cases share the same globals. Each empty-row case follows one that set the same setting,
    // which shows that a key missing from the table puts its setting back to the default. For the
    // user row, UNEGOCIO is kept as stored ("  7"), while NULL or empty gives "   1".
    // UsaFacturaProforma ends up true only when the key is "SI" and VERPROFORMA is not false; a
    // NULL VERPROFORMA does not block it.
    for (size_t i = 0; i < casos.size(); ++i) {
        // Es checks carry no label, so the trace names the failing case by its index.
        SCOPED_TRACE(testing::Message() << "case " << i);
        // The load has to run before verifica, because the check reads the global only when it is
        // called.
        Carga(casos[i].filas, casos[i].usuario);
        casos[i].verifica();
    }
}

TEST_F(ConfiguracionGlobalTest, ATableWithoutKeysGivesTheDefaults) {
    Carga({});
    // These flags, MADERERA among them, all read false when the table has no rows.
    for (const bool* ajuste :
         {&gMostrarStockenConsultas, &gExigeClaveConsultaLikeArticulos, &gUsaStockUdKg, &gRazonSocialPorUneg,
          &gMaderera, &gUtilizarFechaDia, &gAsignacionAutomaticaDeLoteING, &gUsaConsultaLike,
          &gConfidencialidad, &gUsaMultilesMonedas, &gUsaFacturaProforma, &gUsaCCosto, &gBloqueoActivo,
          &gValidaCodigoBarra, &gVModificaCPrecio, &gCModificaCPrecio, &gPideClaveStockNeg,
          &gPideClaveMarkUpBase, &gPideClaveLimiteCredito})
        EXPECT_FALSE(*ajuste);
    // Each text setting compares equal to an empty string, not to a blank.
    for (const QString* ajuste : {&gTituloClientes, &gTituloProveedores, &gUnidadMedidaM3, &gUnidadMedidaBL,
                                  &gUnidadMedidaKG, &gMadTiras, &gMadP2, &gMadML, &gMadM2, &gMadHojas,
                                  &gMadMLP2, &gMadM2P2, &gMadMLM2, &gCuentaCtroDist})
        EXPECT_EQ(*ajuste, QString());
    // These are the settings whose default is not the empty value of their type. The not-no flag
    // is true, CantidadDecimales is a single space, CFondo is 0xFFFF00, CONDIVAEMPRESA is 1 and
    // Top_Default is "1000".
    EXPECT_TRUE(gModuloOrdenDeTrabajo);
    EXPECT_EQ(gCantidadDecimales, QStringLiteral(" "));
    EXPECT_EQ(gColorFondo, 0xFFFF00);
    EXPECT_EQ(gColorLetra, 0);
    EXPECT_EQ(gPeriodo, 0);
    EXPECT_EQ(gCondIvaEmpresa, 1);
    EXPECT_EQ(gTopDefault, QStringLiteral("1000"));
}

TEST_F(ConfiguracionGlobalTest, AFailedReadOrAMissingUserKeepsThePreviousLoad) {
    Carga({{QStringLiteral("PERIODO"), Txt("12")},
           {QStringLiteral("CONDIVAEMPRESA"), Txt("5")},
           {QStringLiteral("CFondo"), Txt("255")}},
          Usuario{Txt("  5"), QVariant()});
    // Checking the first unit here lets the later check tell a kept unit apart from one that was
    // never loaded.
    EXPECT_EQ(gUNegocio, QStringLiteral("  5"));
    // The second load has no user row and values out of range. 99999 and 40000 exceed the 32767
    // maximum of a 16-bit integer, and 1e20 is far too large for the colour. The checks below show
    // that every earlier value, the unit included, survives this failed load.
    Carga({{QStringLiteral("PERIODO"), Txt("99999")},
           {QStringLiteral("CONDIVAEMPRESA"), Txt("40000")},
           {QStringLiteral("CFondo"), Txt("1e20")}});
    EXPECT_EQ(gPeriodo, 12);
    EXPECT_EQ(gCondIvaEmpresa, 5);
    EXPECT_EQ(gColorFondo, 255);
    EXPECT_EQ(gUNegocio, QStringLiteral("  5"));
}

TEST_F(ConfiguracionGlobalTest, TheUserNameReachesSqlAsALiteral) {
    // An apostrophe in the user name. The row is found only if the loader passes the name as a
    // quoted literal, as Prepara does when it inserts it.
    gUsuario = QStringLiteral("O'Hara");
    Carga({}, Usuario{Txt("  9"), QVariant()});
    EXPECT_EQ(gUNegocio, QStringLiteral("  9"));
}

TEST(ConfiguracionGlobalDemoTest, TheDemoUserGetsItsUnitAndTheDemoSettings) {
    // Here no Prepara runs. The expectations show that ProgramDb(true) already holds configuration
    // rows and user rows for "demo" and "tecnico".
    test::ProgramDb demo(true);
    test::ScopedDialogs dialogs;
    gUsuario = QStringLiteral("demo");
    CargaConfiguracionGlobal(kCarpeta);
    EXPECT_EQ(gUNegocio, QStringLiteral("   1"));
    EXPECT_EQ(gTituloClientes, QStringLiteral("Clientes"));
    EXPECT_EQ(gCantidadDecimales, QStringLiteral("2"));
    EXPECT_EQ(gTopDefault, QStringLiteral("500"));
    EXPECT_TRUE(gModuloOrdenDeTrabajo);
    // A second load under another name, on the same rows, picks up that user's unit. So the unit
    // follows gUsuario at the moment of the load.
    gUsuario = QStringLiteral("tecnico");
    CargaConfiguracionGlobal(kCarpeta);
    EXPECT_EQ(gUNegocio, QStringLiteral("   2"));
}

}  // namespace
}  // namespace qz
