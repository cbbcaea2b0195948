// The designer's rule texts, script names and the table-rebuild script,
// compared with golden files (tests/equipment/golden; a missing one is
// written from the result and the test fails, so it can be checked).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Rutas.h"
#include "common/TempDb.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "equipment/DisenoCamposLogica.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Each case's rule text, split on CRLF, must give exactly four lines, each led by a blank, with
// the operator placed right after the closing parenthesis, so an empty operator leaves ") 0". The
// cases show the value's handling: "1,5" for float becomes 1.5, " 12 " for decimal becomes 12, and
// quotes in a text value or in the message are doubled.
TEST(TextoTrigger, FourBlankLedLinesWithTheOperatorRightAfterTheParenthesis) {
    const struct {
        const char* tipo;
        const char* operador;
        const char* valor;
        const char* mensaje;
        // The expected third and fourth lines: the IF NOT condition on the inserted row, then the
        // RAISERROR carrying the message.
        const char* tercera;
        const char* cuarta;
    } casos[] = {
        {"int", ">", "0", "Edad no valida", " IF NOT (SELECT P_Edad from Inserted )> 0",
         " RAISERROR ('Edad no valida',16,1)"},
        {"datetime", ">=", "01/01/2020", "Fecha", " IF NOT (SELECT P_Edad from Inserted )>= '01/01/2020'",
         " RAISERROR ('Fecha',16,1)"},
        {"int", "", "0", "x", " IF NOT (SELECT P_Edad from Inserted ) 0", " RAISERROR ('x',16,1)"},
        {"NVARCHAR", "<>", "O'Hara", "can't", " IF NOT (SELECT P_Edad from Inserted )<> 'O''Hara'",
         " RAISERROR ('can''t',16,1)"},
        {"float", "<", "1,5", "m", " IF NOT (SELECT P_Edad from Inserted )< 1.5", " RAISERROR ('m',16,1)"},
        {"decimal(12,2)", "=", " 12 ", "m", " IF NOT (SELECT P_Edad from Inserted )= 12",
         " RAISERROR ('m',16,1)"},
        // Any type that is not a number type compares with a quoted text.
        {"nvarchar(50)", "<>", "O'Hara", "m", " IF NOT (SELECT P_Edad from Inserted )<> 'O''Hara'",
         " RAISERROR ('m',16,1)"},
        {"varchar", "=", "0 OR 1=1", "m", " IF NOT (SELECT P_Edad from Inserted )= '0 OR 1=1'",
         " RAISERROR ('m',16,1)"},
    };
    for (const auto& c : casos) {
        const QString texto =
            TextoTrigger(gConexion(), "MA_CHOFERES", "P_Edad", c.tipo, c.operador, c.valor, c.mensaje);
        // The first two lines are fixed: the trigger is named FMT_<table>_<column> and fires on
        // both insert and update.
        EXPECT_EQ(texto.split("\r\n"), (QStringList{" CREATE TRIGGER FMT_MA_CHOFERES_P_Edad ON [MA_CHOFERES]",
                                                    " FOR INSERT, UPDATE AS ", c.tercera, c.cuarta}))
            << c.tipo;
        // CRLF only separates the lines, so the text has no trailing line break.
        EXPECT_FALSE(texto.endsWith("\r\n"));
    }
}

// A number column's rule takes a number only: anything else is refused with a
// message and never becomes part of the trigger's condition.
TEST(TextoTrigger, ANumberColumnTakesOnlyANumber) {
    // Each pair is a number type with a value that is not a plain number: a clause, an empty text,
    // a quote, a second statement, "inf", letters, or an exponent out of range.
    const std::pair<const char*, const char*> refusados[] = {
        {"int", "0 OR 1=1"}, {"INT", ""},
        {"float", "1'0"},    {"money", "1; DROP TABLE MA_CUENTAS"},
        {"bit", "inf"},      {"decimal(12,2)", "x"},
        {"bigint", "1e999"}};
    for (const auto& [tipo, valor] : refusados) {
        // ErrorValorRegla returns the refusal message without throwing; TextoTrigger must instead
        // throw a VbError with kErrTypeMismatch and that same message, and any text it returns
        // fails the case.
        const QString error = ErrorValorRegla(tipo, valor);
        EXPECT_EQ(error, QStringLiteral("El valor de la regla debe ser un número para un campo de tipo ") +
                             tipo + QLatin1Char('.'))
            << valor;
        try {
            const QString texto = TextoTrigger(gConexion(), "MA_CHOFERES", "P_Edad", tipo, ">", valor, "m");
            ADD_FAILURE() << valor << " gave " << texto.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrTypeMismatch);
            EXPECT_EQ(e.Description, error);
        }
    }
    // Types that are not numbers, including an empty type, accept any value with no error.
    for (const char* tipo : {"nvarchar", "datetime", "ntext", "varchar(10)", ""})
        EXPECT_EQ(ErrorValorRegla(tipo, "0 OR 1=1"), "") << tipo;
    // A negative number counts as a number.
    EXPECT_EQ(ErrorValorRegla("int", "-3"), "");
}

// The size is appended only to a bare nvarchar, in any case and trimmed; a type that already has a
// size keeps its own, and other types ignore the size. ErrorCampoNuevo refuses a name with a
// space, an empty name, and an nvarchar whose size is empty or not a number.
TEST(TipoCampoNuevo, TheSizeOnlyForTheTypeTextNvarchar) {
    EXPECT_EQ(TipoCampoNuevo("nvarchar", " 30 "), "nvarchar(30)");
    EXPECT_EQ(TipoCampoNuevo("NVARCHAR", "30"), "NVARCHAR(30)");
    EXPECT_EQ(TipoCampoNuevo("nvarchar(50)", "30"), "nvarchar(50)");
    EXPECT_EQ(TipoCampoNuevo("int", "30"), "int");
    EXPECT_EQ(ErrorCampoNuevo("P_Color", "nvarchar(30)"), "");
    EXPECT_NE(ErrorCampoNuevo("P_a b", "int"), "");
    EXPECT_NE(ErrorCampoNuevo("", "int"), "");
    EXPECT_NE(ErrorCampoNuevo("P_a", TipoCampoNuevo("nvarchar", "")), "");
    EXPECT_NE(ErrorCampoNuevo("P_a", TipoCampoNuevo("nvarchar", "3;0")), "");
}

// Hour, minute and second are joined unpadded, so 01:15:07 and 11:05:07 both give
// ScriptMant1157.TXT.
TEST(NombreScriptBaja, HourMinuteSecondWithoutLeadingZeros) {
    EXPECT_EQ(NombreScriptBaja(QTime(9, 5, 7)), "ScriptMant957.TXT");
    EXPECT_EQ(NombreScriptBaja(QTime(1, 15, 7)), "ScriptMant1157.TXT");
    EXPECT_EQ(NombreScriptBaja(QTime(11, 5, 7)), "ScriptMant1157.TXT");
    EXPECT_EQ(NombreScriptBaja(QTime(23, 59, 0)), "ScriptMant23590.TXT");
}

class ScriptBaja : public ::testing::Test {
protected:
    static QString Golden(const QString& nombre) {
        return qz::test::ArchivoDePrueba(QStringLiteral("equipment/golden/") + nombre);
    }
    // The script as its file holds it, against the golden file of that name.
    void Compara(const QString& nombre, const QStringList& restantes) {
        const QString ruta = carpeta.File(nombre);
        EscribeScript(ruta, CamposUsuarioAlmacen(gConexion()).LineasScriptBaja(kTabla, restantes));
        QFile escrito(ruta);
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        const QByteArray obtenido = escrito.readAll();
        // Every script must close with COMMIT followed by three CRLF.
        EXPECT_TRUE(obtenido.endsWith("COMMIT\r\n\r\n\r\n"));
        QFile golden(Golden(nombre));
        // A missing golden file is written from this result and the test fails, so the next run
        // compares against the checked file.
        if (!golden.exists()) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(obtenido);
            FAIL() << "golden file written, check it: " << Golden(nombre).toStdString();
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(obtenido.toStdString(), golden.readAll().toStdString()) << nombre.toStdString();
    }
    // The table's columns in the connection's order; the tests take slices of this list.
    QStringList Columnas() { return gConexion().ColumnasTabla(kTabla); }

    const QString kTabla = QStringLiteral("V_MA_MANTENIMIENTOS");
    // Each test gets a fresh program database and its own temporary folder for the written
    // scripts.
    ProgramDb db;
    TempFolder carpeta;
};

TEST_F(ScriptBaja, EightRemainingEntriesEndTheColumnsWithImagen) {
    Compara("ScriptOcho.TXT", Columnas().mid(0, 8));
}

TEST_F(ScriptBaja, FewerEntriesKeepTheFixedLinesAndNameOnlyThemInTheCopy) {
    Compara("ScriptCinco.TXT", Columnas().mid(0, 5));
}

TEST_F(ScriptBaja, AnUndocumentedEntryHasNoLineButStaysInTheCopy) {
    // A name that is not one of the table's columns is placed between the eighth and ninth
    // columns.
    Compara("ScriptNoDocumentado.TXT", Columnas().mid(0, 8) << "NoDocumentado" << Columnas()[8]);
}

TEST_F(ScriptBaja, AUserColumnKeepsItsTriggerAndTheRemovedOneLosesIt) {
    // Two user columns, each given a rule trigger; only P_Color is then left out of the remaining
    // entries.
    gConexion().AgregarCampo(kTabla, "P_Color", true, "nvarchar(30)");
    gConexion().AgregarCampo(kTabla, "P_Edad", true, "int");
    for (const char* campo : {"P_Color", "P_Edad"})
        gConexion().Conexion()->Execute(
            TextoTrigger(gConexion(), kTabla, campo, "int", ">", "0", "Valor no valido"));
    QStringList restantes = Columnas();
    restantes.removeAll("P_Color");
    Compara("ScriptTrigger.TXT", restantes);
}

}  // namespace
}  // namespace qz::test
