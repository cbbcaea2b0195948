// The configuration store on real SQLite files: readers, writers and their statements.
#include <gtest/gtest.h>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/BaseEmbebida.h"
#include "startup/Configuracion.h"

namespace qz {
namespace {

using test::ScopedDialogs;

// Each test runs on TA_CONFIGURACION in the program database, with TEMP pointed at a temporary
// folder and the table-name global put back afterwards.
class ConfiguracionTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TEMP", carpeta.Path().toLocal8Bit());  // QZERR.LOG of the error cases
        // The global load sets this name to lower case, so the name is saved here and every test
        // starts from TA_CONFIGURACION whatever an earlier test left.
        tablaPrevia_ = gTablaConfiguracion;
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    }
    // The table's name as the test found it: a test that names a missing table
    // leaves no failing reads to the tests after it.
    void TearDown() override { gTablaConfiguracion = tablaPrevia_; }

    // A row written straight into the table (NULL for an invalid value).
    static void Fila(const QString& clave, const QVariant& valor, const QVariant& aux = {}) {
        // Here the test is isNull, so the default aux {} reaches the table as NULL.
        const auto literal = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("NULL") : TextoSQL(v.toString());
        };
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES (%1, %2, %3)")
                .arg(literal(clave), literal(valor), literal(aux)));
    }
    // Reads every row; a where clause, if given, is appended after the table name unchanged.
    static ado::RecordsetPtr Filas(const QString& where = QString()) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM TA_CONFIGURACION ") + where, rs);
        return rs;
    }

    // Declared before carpeta, so it is constructed first and destroyed after the folder.
    test::EntornoPrevio temp_{"TEMP"};
    test::TempFolder carpeta;
    test::ProgramDb db;
    QString tablaPrevia_;
};

// Each statement, run on the table, reads the row of its key: trimmed, quoted
// through the literal helper, date-range keys and written keys in capitals.
TEST_F(ConfiguracionTest, StatementsReadTheRowOfTheirKey) {
    // Three rows: a mixed-case key with an auxiliary, a bracketed date-range key, and a key with
    // an apostrophe.
    Fila(QStringLiteral("Theme"), QStringLiteral("t"), QStringLiteral("ta"));
    Fila(QStringLiteral("[FECHA DESDE]"), QStringLiteral("d"));
    Fila(QStringLiteral("O'Brien"), QStringLiteral("o"));
    // Runs a built statement and lists each row as VALOR|VALORAUX; a NULL column reads as empty
    // text, hence "d|".
    const auto lee = [](const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext())
            filas << rs->Fields(QStringLiteral("VALOR")).Text() + "|" +
                         rs->Fields(QStringLiteral("VALORAUX")).Text();
        return filas;
    };
    // The blanks around the key are dropped before the compare.
    EXPECT_EQ(lee(SentenciaLecturaCfg(gConexion(), QStringLiteral(" Theme "))), QStringList{"t|ta"});
    EXPECT_EQ(lee(SentenciaLecturaCfg(gConexion(), QStringLiteral("[fecha desde]"))), QStringList{"d|"});
    // The apostrophe is quoted, so the key matches instead of breaking the statement.
    EXPECT_EQ(lee(SentenciaLecturaCfg(gConexion(), QStringLiteral("O'Brien"))), QStringList{"o|"});
    // The test file compares keys without case: a table of its own that tells
    // capitals apart stands for a case-sensitive database, and shows the
    // statements read the table named at the time.
    gConexion().Conexion()->backend().Run(
        "CREATE TABLE CFG_SENSIBLE (CLAVE TEXT COLLATE BINARY, VALOR TEXT, VALORAUX TEXT);"
        "INSERT INTO CFG_SENSIBLE VALUES ('Theme', 't', NULL), ('THEME', 'T', NULL), "
        "('[FECHA HASTA]', 'h', NULL), ('[Fecha Hasta]', 'x', NULL), ('CLAVE''1', 'c', NULL), "
        "('clave''1', 'x', NULL)");
    // Statements built from now on name CFG_SENSIBLE, whose keys come in pairs that differ only in
    // case.
    gTablaConfiguracion = QStringLiteral("CFG_SENSIBLE");
    // The read statement trims an ordinary key but keeps its case: " Theme " finds "Theme", not
    // "THEME".
    EXPECT_EQ(lee(SentenciaLecturaCfg(gConexion(), QStringLiteral(" Theme "))), QStringList{"t|"});
    // A date-range key is put in capitals, so "[Fecha Hasta] " finds "[FECHA HASTA]" and not the
    // mixed-case row.
    EXPECT_EQ(lee(SentenciaLecturaCfg(gConexion(), QStringLiteral("[Fecha Hasta] "))), QStringList{"h|"});
    // The write statement trims, capitalises and quotes the key: " clave'1 " finds "CLAVE'1".
    EXPECT_EQ(lee(SentenciaEscrituraCfg(gConexion(), QStringLiteral(" clave'1 "))), QStringList{"c|"});
    // A lower-case key reaches the capitalised row through the write statement.
    EXPECT_EQ(lee(SentenciaEscrituraCfg(gConexion(), QStringLiteral("theme"))), QStringList{"T|"});
}

TEST_F(ConfiguracionTest, CfgReadsTheValueUntrimmedWithItsAuxiliary) {
    Fila(QStringLiteral("SEPARADORHORA"), QStringLiteral(" : "), QStringLiteral("aux"));
    Fila(QStringLiteral("NULO"), QVariant());
    QString aux = QStringLiteral("previo");
    // The key in another case finds the row, and the value comes back with its blanks.
    EXPECT_EQ(Cfg(QStringLiteral("SeparadorHora"), &aux), QStringLiteral(" : "));
    EXPECT_EQ(aux, QStringLiteral("aux"));
    // A missing key reads as a single space and empties the auxiliary. The NULL row below reads as
    // an empty string instead, so the two cases can be told apart.
    EXPECT_EQ(Cfg(QStringLiteral("NoHay"), &aux), QStringLiteral(" "));
    EXPECT_EQ(aux, QString());
    EXPECT_EQ(Cfg(QStringLiteral("Nulo")), QString());
}

TEST_F(ConfiguracionTest, CfgWithTheMainConnectionClosedReadsEmptyAndKeepsTheAuxiliary) {
    gConexion().Desconectar();
    QString aux = QStringLiteral("previo");
    // With the main connection closed, Cfg returns empty rather than the missing-key space.
    EXPECT_EQ(Cfg(QStringLiteral("THEME"), &aux), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
}

TEST_F(ConfiguracionTest, ThemeReadsOneWhenBlankUnlessTheKeyCarriesBlanks) {
    // THEME has a default: a missing value reads "1" whatever the case of the key.
    EXPECT_EQ(Cfg(QStringLiteral("THEME")), QStringLiteral("1"));
    EXPECT_EQ(Cfg(QStringLiteral("theme")), QStringLiteral("1"));
    // With blanks around it the key is not recognised as THEME and reads as a missing key.
    EXPECT_EQ(Cfg(QStringLiteral(" THEME ")), QStringLiteral(" "));
    // A blank stored value also reads "1"; only a non-blank value such as "3" is returned as
    // stored.
    Fila(QStringLiteral("THEME"), QStringLiteral("  "));
    EXPECT_EQ(Cfg(QStringLiteral("Theme")), QStringLiteral("1"));
    gConexion().EjecutarSQL(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'THEME'"));
    EXPECT_EQ(Cfg(QStringLiteral("THEME")), QStringLiteral("3"));
}

TEST_F(ConfiguracionTest, DateRangeKeysAreFoundWhateverTheirCase) {
    Fila(QStringLiteral("[FECHA DESDE]"), QStringLiteral("01/01/24"));
    EXPECT_EQ(Cfg(QStringLiteral("[fecha desde]")), QStringLiteral("01/01/24"));
}

TEST_F(ConfiguracionTest, ABlankTableNameBecomesTheDefaultAtTheFirstRead) {
    Fila(QStringLiteral("K"), QStringLiteral("v"));
    // A blank table name is replaced by TA_CONFIGURACION on the read, and the global keeps the
    // replacement.
    gTablaConfiguracion = QStringLiteral("  ");
    EXPECT_EQ(Cfg(QStringLiteral("K")), QStringLiteral("v"));
    EXPECT_EQ(gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
}

TEST_F(ConfiguracionTest, AFailingReadActsOnlyOnIgnoreAndOtherwiseReturnsEmpty) {
    gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    // For each of the three buttons, the read of a missing table gives the same observed result:
    // one box, an empty string and the auxiliary untouched.
    for (const int boton : {vbAbort, vbRetry, vbIgnore}) {
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(boton);
        QString aux = QStringLiteral("previo");
        EXPECT_EQ(Cfg(QStringLiteral("K"), &aux), QString()) << boton;
        EXPECT_EQ(aux, QStringLiteral("previo"));
        ASSERT_EQ(dialogs->Shown().size(), 1u);  // retry does not repeat here
        EXPECT_TRUE(dialogs->Shown()[0].title.endsWith(QStringLiteral(" - Cfg Aviso al operador!!! ")));
    }
}

TEST_F(ConfiguracionTest, GrabaDfgInsertsThenUpdatesTheSameRow) {
    // The first write inserts. The key is trimmed and capitalised, and value and auxiliary are
    // trimmed, so "  SELECT 1  " is stored as "SELECT 1". The group and the business flag are
    // stored too.
    EXPECT_TRUE(GrabaDfg(QStringLiteral(" Mantenimientos_SqlStr_ana "), QStringLiteral("  SELECT 1  "),
                         QStringLiteral(" aux "), true, QStringLiteral("DATOS"), true));
    auto rs = Filas();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("CLAVE")).Text(), QStringLiteral("MANTENIMIENTOS_SQLSTR_ANA"));
    EXPECT_EQ(rs->Fields(QStringLiteral("VALOR")).Text(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(rs->Fields(QStringLiteral("VALORAUX")).Text(), QStringLiteral("aux"));
    EXPECT_EQ(rs->Fields(QStringLiteral("GRUPO")).Text(), QStringLiteral("DATOS"));
    EXPECT_TRUE(rs->Fields(QStringLiteral("POLITICANEGOCIO")).Value().toBool());

    // The same key as typed the first time: the row is updated, not doubled.
    EXPECT_TRUE(GrabaDfg(QStringLiteral(" Mantenimientos_SqlStr_ana "), QStringLiteral("  SELECT 2 "),
                         QString(), false, QStringLiteral("OTRO"), false));
    rs = Filas();
    ASSERT_EQ(rs->RecordCount(), 1);
    // The update stores the value as given, blanks included, unlike the insert.
    EXPECT_EQ(rs->Fields(QStringLiteral("VALOR")).Text(), QStringLiteral("  SELECT 2 "));
    EXPECT_EQ(rs->Fields(QStringLiteral("VALORAUX")).Text(), QStringLiteral("aux"));  // empty keeps it
    // Group and flag are replaced by the update's arguments.
    EXPECT_EQ(rs->Fields(QStringLiteral("GRUPO")).Text(), QStringLiteral("OTRO"));
    EXPECT_FALSE(rs->Fields(QStringLiteral("POLITICANEGOCIO")).Value().toBool());
    // Cfg reads the updated value back with its blanks.
    EXPECT_EQ(Cfg(QStringLiteral("MANTENIMIENTOS_SQLSTR_ANA")), QStringLiteral("  SELECT 2 "));
}

TEST_F(ConfiguracionTest, AKeyWithAnApostropheRoundTrips) {
    // Keys that differ only in case address one row, because the key is capitalised; the
    // apostrophes in key and value are quoted.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("O'Brien"), QStringLiteral("it's")));
    EXPECT_TRUE(GrabaDfg(QStringLiteral("o'brien"), QStringLiteral("it's 2")));
    EXPECT_EQ(Filas()->RecordCount(), 1);
    EXPECT_EQ(Cfg(QStringLiteral("O'Brien")), QStringLiteral("it's 2"));
}

TEST_F(ConfiguracionTest, NumbersAreStoredAsTheirText) {
    // The integer overload writes 0 as the text "0".
    EXPECT_TRUE(GrabaDfg(QStringLiteral("TimeOut"), 0));
    EXPECT_EQ(Cfg(QStringLiteral("TIMEOUT")), QStringLiteral("0"));
}

TEST_F(ConfiguracionTest, AWriteThatCannotBeStoredSaysSoQuietly) {
    ScopedDialogs dialogs;  // fails on any box
    // An empty table name here, and a closed connection below, each make GrabaDfg return false
    // without a message box.
    gTablaConfiguracion = QString();
    EXPECT_FALSE(GrabaDfg(QStringLiteral("K"), QStringLiteral("v")));
    gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    gConexion().Desconectar();
    EXPECT_FALSE(GrabaDfg(QStringLiteral("K"), QStringLiteral("v")));
}

TEST_F(ConfiguracionTest, CfgAndGrabaDfgUseTheConnectionGiven) {
    // A second database, reached only through its own ClsConexion.
    test::TempDb otra(QStringLiteral("OTRA"));
    PreparaBaseEstadisticas(*otra.conn);  // a configuration table of its own
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    EXPECT_TRUE(GrabaDfg(conexion, QStringLiteral("Dada"), QStringLiteral("otra")));
    // The read and the write both go through the connection given. The main table lacks the key,
    // so it reads the missing-key space.
    EXPECT_EQ(Cfg(conexion, QStringLiteral("DADA")), QStringLiteral("otra"));
    EXPECT_EQ(Cfg(QStringLiteral("DADA")), QStringLiteral(" "));
}

// The statistics connection on its own database.
class ConfiguracionQzTest : public ConfiguracionTest {
protected:
    void SetUp() override {
        ConfiguracionTest::SetUp();
        PreparaBaseEstadisticas(*estadisticas.conn);
        // The statistics connection is attached to a separate temporary database that holds its
        // own configuration table.
        gConexionEstadisticas().Adjuntar(estadisticas.conn, QStringLiteral("SQLITE"), kBaseEstadisticas);
    }
    void TearDown() override {
        // The connection is disconnected before the base fixture puts the table name back.
        gConexionEstadisticas().Desconectar();
        ConfiguracionTest::TearDown();
    }
    test::TempDb estadisticas{QStringLiteral("QZ_ESTADISTICAS")};
};

TEST_F(ConfiguracionQzTest, TheStatisticsStoreIsSeparateFromTheMainOne) {
    // CfgQz and GrabaCfgQz use the statistics connection. A key written there reads back as "90"
    // and stays absent from the main table.
    EXPECT_EQ(CfgQz(QStringLiteral("TimeOut")), QStringLiteral(" "));
    EXPECT_TRUE(
        GrabaCfgQz(QStringLiteral("TimeOut"), 90, QString(), false, QStringLiteral("BaseDeDatos"), true));
    EXPECT_EQ(CfgQz(QStringLiteral("TimeOut")), QStringLiteral("90"));
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut")), QStringLiteral(" "));
}

TEST_F(ConfiguracionQzTest, CfgQzRunsItsQueryEvenWhenClosedAndReportsAsCfgQZ) {
    // Even when closed, CfgQz runs its query. The failure shows one box whose title names CfgQZ,
    // and Cancel gives an empty string.
    gConexionEstadisticas().Desconectar();
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbCancel);
    EXPECT_EQ(CfgQz(QStringLiteral("TimeOut")), QString());
    EXPECT_TRUE(dialogs->Shown()[0].title.endsWith(QStringLiteral(" - CfgQZ Aviso al operador!!! ")));
}

}  // namespace
}  // namespace qz
