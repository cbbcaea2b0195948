// Lookup conventions of the code tables and the two record tests, on a real
// database file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/services/ClsConexion.h"
#include "startup/TablasCodigo.h"

using namespace qz;
using namespace qz::test;

namespace {

// One naming-rule case: the table name and the expected description, key and extra columns.
struct Regla {
    const char* tabla;
    const char* descripcion;
    const char* clave;
    const char* extra;
};

// Lets gtest name a failing parameter by its table instead of dumping the struct's bytes.
void PrintTo(const Regla& r, std::ostream* os) {
    *os << r.tabla;
}

class ReglasTest : public ::testing::TestWithParam<Regla> {};

// The outputs start as d, k and x; a table with a rule overwrites all three, even setting extra to
// empty, while a table without one leaves them as they were.
TEST_P(ReglasTest, NamingRuleGivesTheColumns) {
    const Regla r = GetParam();
    QString descripcion = QStringLiteral("d"), clave = QStringLiteral("k"), extra = QStringLiteral("x");
    ObtieneCamposConsulta(QString::fromLatin1(r.tabla), descripcion, clave, extra);
    EXPECT_EQ(descripcion, QString::fromLatin1(r.descripcion));
    EXPECT_EQ(clave, QString::fromLatin1(r.clave));
    EXPECT_EQ(extra, QString::fromLatin1(r.extra));
}

// Some keys follow the case of the name given: "V_TA_Bancos" gives IDBanco but "v_ta_bancos" gives
// IDbanco, and "V_TA_Cpte" uses the table name itself as key; the bracketed "[MA_CAMPOS]" matches
// a rule while "[MA_OTRA]" does not.
INSTANTIATE_TEST_SUITE_P(
    Tablas, ReglasTest,
    ::testing::Values(
        Regla{"V_TA_RETENCIONES", "Descripcion", "IdRetencion", ""},
        Regla{"V_TA_Cpte", "Descripcion", "V_TA_Cpte", ""},
        Regla{"v_ta_cpte", "Descripcion", "v_ta_cpte", ""},
        Regla{"V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        Regla{"v_ta_bancos", "DESCRIPCION", "IDbanco", ""}, Regla{"V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        Regla{"V_TA_Unidad", "DESCRIPCION", "IDUnidad", ""},
        Regla{"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        Regla{"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        Regla{"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", ""},
        Regla{"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", ""},
        Regla{"P_TA_Areas", "Descripcion", "IDAreas", ""},
        Regla{"P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        Regla{"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        Regla{"P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        Regla{"P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        Regla{"TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        Regla{"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        Regla{"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        Regla{"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        Regla{"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        Regla{"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        Regla{"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
        Regla{"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        Regla{"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
        Regla{"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        Regla{"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        Regla{"V_MV_REPARTO", "IDCOMPLEMENTO", "IDREPARTO", "FECHA"},
        Regla{"TA_USUARIOS", "NOMBRE", "NOMBRE", ""}, Regla{"V_MA_PRECIOSCAB", "NOMBRE", "IDLISTA", ""},
        Regla{"TA_STATUS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        Regla{"MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        Regla{"MA_PROGRAMACION_MANTENIMIENTO", "Descripcion", "Codigo", "Descripcion"},
        Regla{"ma_agentes", "Razon_Social", "Codigo", "Razon_Social"},
        Regla{"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        Regla{"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        Regla{"[MA_CAMPOS]", "nombre", "Codigo", "nombre"}, Regla{"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        // No rule: the caller's columns stay.
        Regla{"V_TA_TIPOACEITES", "d", "k", "x"}, Regla{"[MA_OTRA]", "d", "k", "x"},
        Regla{"MV_STOCK", "d", "k", "x"}, Regla{"P_TA_OTRA", "d", "k", "x"}));

class TablasCodigoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two accounts set up ObtieneCuenta: account 000001 has the optional code TRANSNORTE,
        // and 000002 has an optional code that is not another account's code.
        gConexion().EjecutarSQL(
            // The program's schema has its own oil types: this test uses a table of its own shape.
            QStringLiteral("DROP TABLE V_TA_TIPOACEITES;"
                           "CREATE TABLE V_TA_TIPOACEITES (CODIGO NCHAR(6) PRIMARY KEY, DESCRIPCION "
                           "NVARCHAR(50), VISCOSIDAD INT);"
                           "INSERT INTO V_TA_TIPOACEITES VALUES ('MIN', 'Mineral', 40);"
                           "INSERT INTO V_TA_TIPOACEITES VALUES ('O''B', 'Aceite de O''Brien', 30);"
                           "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES "
                           "('000001', 'TRANSNORTE', 'Transportes', 'CL');"
                           "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES "
                           "('000002', '000001X', 'Otra', 'CL')"));
    }
    ProgramDb db;
    ScopedDialogs dialogs;
};

// V_TA_TIPOACEITES has no naming rule, so the caller's DESCRIPCION and CODIGO are used; the filter
// leaves one row, and choosing it returns its code, padded by the NCHAR(6) column and therefore
// trimmed before comparing.
TEST_F(TablasCodigoTest, SearchWithoutRuleUsesTheCallersColumnsAndGivesTheChosenKey) {
    QString descripcion = QStringLiteral("DESCRIPCION"), clave = QStringLiteral("CODIGO"), extra;
    (*dialogs).ExpectModal([](QDialog& d) {
        // A reference dynamic_cast throws std::bad_cast if the modal is some other dialog, which
        // fails the test.
        auto& busqueda = dynamic_cast<FrmBusqueda&>(d);
        EXPECT_EQ(busqueda.FilasVisibles(), 1);  // the filter argument narrowed the statement
        busqueda.EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
    ObtieneCamposConsulta(QStringLiteral("V_TA_TIPOACEITES"), descripcion, clave, extra, true,
                          QStringLiteral("where VISCOSIDAD = 30"));
    EXPECT_EQ(clave.trimmed(), QStringLiteral("O'B"));
    EXPECT_EQ(descripcion, QStringLiteral("DESCRIPCION"));
}

// Cancelling the search sets the key to an empty string.
TEST_F(TablasCodigoTest, CancelledSearchGivesAnEmptyKey) {
    QString descripcion = QStringLiteral("DESCRIPCION"), clave = QStringLiteral("CODIGO"), extra;
    (*dialogs).ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    ObtieneCamposConsulta(QStringLiteral("V_TA_TIPOACEITES"), descripcion, clave, extra, true);
    EXPECT_EQ(clave, QString());
}

// Type code 8 compares text, and 3 and 2 are numeric; the default is the text comparison, as the
// calls without a type show.
TEST_F(TablasCodigoTest, ExisteRegistroByTypedValueAndByCondition) {
    const QString t = QStringLiteral("V_TA_TIPOACEITES");
    const QString c = QStringLiteral("CODIGO");
    EXPECT_TRUE(ExisteRegistro(t, QStringLiteral("MIN"), c));  // stored padded, trimmed on the server
    EXPECT_TRUE(ExisteRegistro(t, QStringLiteral("O'B"), c));  // an apostrophe is only a literal
    // The whole text becomes one quoted literal, so no row matches.
    EXPECT_FALSE(ExisteRegistro(t, QStringLiteral("X' OR '1'='1"), c));
    EXPECT_TRUE(ExisteRegistro(t, QStringLiteral("40abc"), QStringLiteral("VISCOSIDAD"), nullptr, 3));
    EXPECT_FALSE(ExisteRegistro(t, QStringLiteral("41"), QStringLiteral("VISCOSIDAD"), nullptr, 3));
    EXPECT_TRUE(ExisteRegistro(t, QStringLiteral("30"), QStringLiteral("VISCOSIDAD"), nullptr, 2));
    EXPECT_FALSE(ExisteRegistro(t, QStringLiteral("30 OR 1=1"), QStringLiteral("VISCOSIDAD"), nullptr, 2));
    // Any other type code: a number reads as the number literals read it, decimal comma included.
    EXPECT_TRUE(ExisteRegistro(t, QStringLiteral(" 30,0 "), QStringLiteral("VISCOSIDAD"), nullptr, 2));
    // With an empty value, only the condition is used, and it works with or without its own WHERE.
    EXPECT_TRUE(ExisteRegistro(t, QString(), c, nullptr, 8, QStringLiteral("VISCOSIDAD = 30")));
    EXPECT_TRUE(ExisteRegistro(t, QString(), c, nullptr, 8, QStringLiteral("where VISCOSIDAD = 30")));
    EXPECT_FALSE(ExisteRegistro(t, QString(), c, nullptr, 8, QStringLiteral("WHERE VISCOSIDAD = 31")));
}

// Given &rs and a final false, the recordset is left open and updatable; the later call reuses the
// same rs to find the edited row.
TEST_F(TablasCodigoTest, ExisteRegistroLeavesTheRecordsetOpenForTheCaller) {
    ado::RecordsetPtr rs;
    ASSERT_TRUE(ExisteRegistro(QStringLiteral("V_TA_TIPOACEITES"), QStringLiteral("MIN"),
                               QStringLiteral("CODIGO"), &rs, 8, QString(), false));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(rs->Fields(QStringLiteral("DESCRIPCION")).Text(), QStringLiteral("Mineral"));
    rs->Fields(QStringLiteral("DESCRIPCION")) = QStringLiteral("Mineral 15W40");  // not read-only: editable
    rs->Update();
    EXPECT_TRUE(ExisteRegistro(QStringLiteral("V_TA_TIPOACEITES"), QStringLiteral("Mineral 15W40"),
                               QStringLiteral("DESCRIPCION"), &rs));
}

TEST_F(TablasCodigoTest, ExisteRegistroFailureShowsItsOwnDialogWithRetryAndIgnore) {
    // Retry runs the query again; ignore goes on to the test of the rows, which
    // has no recordset to read and asks once more.
    (*dialogs).ExpectMsgBox(vbRetry).ExpectMsgBox(vbIgnore).ExpectMsgBox(vbIgnore);
    EXPECT_FALSE(ExisteRegistro(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("CODIGO")));
    const auto& shown = (*dialogs).Shown();
    ASSERT_EQ(shown.size(), 3u);
    // The retry runs the same query and shows the same text again.
    EXPECT_EQ(shown[0].text, shown[1].text);
    for (const auto& box : shown) {
        // 18 is abort/retry/ignore (2) plus the critical icon (16), under this module's own title.
        EXPECT_EQ(box.style, 18);
        EXPECT_EQ(box.title, QStringLiteral("Aviso al Operador"));
    }
}

// Abort returns false after the first box, with no retry or second test.
TEST_F(TablasCodigoTest, ExisteRegistroAbortReturnsWhatWasReached) {
    (*dialogs).ExpectMsgBox(vbAbort);
    EXPECT_FALSE(ExisteRegistro(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("CODIGO")));
    EXPECT_EQ((*dialogs).Shown().size(), 1u);
}

// ObtieneCuenta looks up by code and by optional code. A match found only through the optional
// code replaces codigo with the account's code and sets porOpcional; a miss leaves both as given.
TEST_F(TablasCodigoTest, ObtieneCuentaByCodeThenByOptionalCode) {
    struct Caso {
        const char* codigo;
        bool porOpcional;
        bool hallada;
        const char* codigoFinal;
        bool porOpcionalFinal;
    };
    const Caso casos[] = {
        {"000001", false, true, "000001", false},     // by its code
        {"TRANSNORTE", false, true, "000001", true},  // only an optional code: code replaced, flag set
        {"TRANSNORTE", true, true, "000001", true},   // asked by optional code
        {"000002", true, true, "000002", true},       // by optional code first, then by code: unchanged
        {"NADA", false, false, "NADA", false},       {"X' OR '1'='1", false, false, "X' OR '1'='1", false},
    };
    // Each case uses a fresh recordset, which must be open afterwards even when no account was
    // found.
    for (const Caso& c : casos) {
        QString codigo = QString::fromLatin1(c.codigo);
        bool porOpcional = c.porOpcional;
        ado::RecordsetPtr rs;
        EXPECT_EQ(ObtieneCuenta(codigo, &rs, true, porOpcional), c.hallada) << c.codigo;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigoFinal)) << c.codigo;
        EXPECT_EQ(porOpcional, c.porOpcionalFinal) << c.codigo;
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->State(), ado::adStateOpen);
    }
}

}  // namespace
