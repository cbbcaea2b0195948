// The SQL builders' exact texts and the script runner on a real database.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <utility>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "startup/SentenciasSQL.h"

using namespace qz;

namespace {

// Statements in the reported script are each followed by this carriage return, as the expected
// text in UnLoteAceptadoSeConfirma shows.
const QString kCR = QStringLiteral("\r");

// AgregaCampoValor appends to the global gCamposValores. The "'" delimiter doubles an inner
// apostrophe and wraps the value in quotes, any casing of null becomes the bare keyword Null, and
// the "@" delimiter leaves a number unquoted.
TEST(SentenciasSQL, AgregaCampoValorHaceLiteralesSeguros) {
    test::ProgramDb db;
    AgregaCampoValor(QStringLiteral("Nombre"), QStringLiteral("O'Neil"), QStringLiteral("'"), true);
    AgregaCampoValor(QStringLiteral("Nota"), QStringLiteral("NuLl"), QStringLiteral("'"), false);
    AgregaCampoValor(QStringLiteral("Cantidad"), QStringLiteral("12.5"), QStringLiteral("@"), false);
    ASSERT_EQ(gCamposValores.size(), 3u);
    EXPECT_EQ(gCamposValores[0].Valor, QStringLiteral("'O''Neil'"));
    EXPECT_EQ(gCamposValores[1].Valor, QStringLiteral("Null"));
    EXPECT_EQ(gCamposValores[2].Valor, QStringLiteral("12.5"));
    // The true flag starts a fresh list, so the three earlier items are gone and only Otra
    // remains.
    AgregaCampoValor(QStringLiteral("Otra"), QStringLiteral("x"), QStringLiteral("'"), true);
    ASSERT_EQ(gCamposValores.size(), 1u);
    EXPECT_EQ(gCamposValores[0].Campo, QStringLiteral("Otra"));
}

// Each ArmaSentenciaSQL call appends one statement to sentencias; the fourth argument chooses
// UPDATE over INSERT, and the last keeps the field list when true and empties it when false.
TEST(SentenciasSQL, ArmaSentenciaSQLDaLosTextosExactos) {
    ListaCamposValores campos{{QStringLiteral("A"), QStringLiteral("'x'")},
                              {QStringLiteral("B"), QStringLiteral("2")},
                              {QStringLiteral("C"), QStringLiteral("Null")}};
    QStringList sentencias;
    QString condicion;
    // INSERT lists the fields in order and their values joined by commas with no spaces; the
    // condition is not used.
    ArmaSentenciaSQL(campos, sentencias, QStringLiteral("T"), false, condicion, true);
    EXPECT_EQ(sentencias.last(), QStringLiteral("INSERT INTO T (A,B,C) VALUES ('x',2,Null)"));
    EXPECT_EQ(campos.size(), 3u);  // kept

    // A condition that already starts with WHERE follows the SET list after a single space.
    condicion = QStringLiteral("WHERE Id = 1");
    ArmaSentenciaSQL(campos, sentencias, QStringLiteral("T"), true, condicion, true);
    EXPECT_EQ(sentencias.last(), QStringLiteral("UPDATE T SET A = 'x',B = 2,C = Null WHERE Id = 1"));

    // Given without WHERE, the condition comes back rewritten as " WHERE Id = 1", which leaves two
    // spaces in the statement; with the last flag false the field list is emptied.
    condicion = QStringLiteral("Id = 1");
    ArmaSentenciaSQL(campos, sentencias, QStringLiteral("T"), true, condicion, false);
    EXPECT_EQ(sentencias.last(), QStringLiteral("UPDATE T SET A = 'x',B = 2,C = Null  WHERE Id = 1"));
    EXPECT_EQ(condicion, QStringLiteral(" WHERE Id = 1"));
    EXPECT_TRUE(campos.empty());
    // Every call appended and none replaced, so the list now holds three statements.
    EXPECT_EQ(sentencias.size(), 3);
}

// ArmaValuesInsert appends "(fields) VALUES (values)" to the text it is given, and true empties
// the field list after writing.
TEST(SentenciasSQL, ArmaValuesInsertAgregaLaCola) {
    ListaCamposValores campos{{QStringLiteral("A"), QStringLiteral("'x'")},
                              {QStringLiteral("B"), QStringLiteral("2")}};
    QString sentencia = QStringLiteral("INSERT INTO T ");
    ArmaValuesInsert(sentencia, campos, false);
    EXPECT_EQ(sentencia, QStringLiteral("INSERT INTO T (A,B) VALUES ('x',2)"));
    EXPECT_EQ(campos.size(), 2u);
    // This second call also appends to sentencia; only the emptied list is checked.
    ArmaValuesInsert(sentencia, campos, true);
    EXPECT_TRUE(campos.empty());
}

// ArmaCondicionOr writes "column op value" for each value, joined by the OR text. The "'"
// delimiter quotes values and doubles apostrophes, and an empty delimiter leaves numbers bare.
TEST(SentenciasSQL, ArmaCondicionOr) {
    test::ProgramDb db;
    const QString col = QStringLiteral(" idarticulo "), op = QStringLiteral("="), o = QStringLiteral(" OR "),
                  q = QStringLiteral("'");
    const QStringList conBlanco{QStringLiteral("A1"), QStringLiteral(" ")};
    // With the last flag true the blank value is dropped; with it false the blank stays as "' '";
    // a sixth argument of true adds a "column is null" test, whose double space comes from the
    // column's own trailing space.
    EXPECT_EQ(ArmaCondicionOr(col, op, conBlanco, o, q, QVariant(), true),
              QStringLiteral(" idarticulo ='A1'"));
    EXPECT_EQ(ArmaCondicionOr(col, op, conBlanco, o, q, QVariant(), false),
              QStringLiteral(" idarticulo ='A1' OR  idarticulo =' '"));
    EXPECT_EQ(ArmaCondicionOr(col, op, conBlanco, o, q, true, true),
              QStringLiteral(" idarticulo ='A1' OR  idarticulo  is null "));
    EXPECT_EQ(ArmaCondicionOr(col, op, {QStringLiteral("O'N")}, o, q), QStringLiteral(" idarticulo ='O''N'"));
    EXPECT_EQ(ArmaCondicionOr(col, op, {QStringLiteral("7"), QStringLiteral("8")}, o, QString()),
              QStringLiteral(" idarticulo =7 OR  idarticulo =8"));
}

// A condition that cannot be built selects no row: read on a table of two
// articles, where the widened "1=1" of old would list both.
TEST(SentenciasSQL, ArmaCondicionOrFallidaNoEligeNinguna) {
    test::ProgramDb db;
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('7')"));
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('8')"));
    // Counts the rows a condition selects and closes the recordset before returning the number.
    const auto filas = [](const QString& condicion) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT COUNT(*) AS N FROM V_MA_ARTICULOS WHERE ") + condicion, rs);
        const int n = rs->Fields(QStringLiteral("N")).Value().toInt();
        gConexion().CerrarRecordset(rs);
        return n;
    };
    const QString col = QStringLiteral(" idarticulo "), op = QStringLiteral("="), o = QStringLiteral(" OR ");
    // The quoted 7 and 8 match both rows, so the zero counts below come from the condition and not
    // from an empty table.
    ASSERT_EQ(
        filas(ArmaCondicionOr(col, op, {QStringLiteral("7"), QStringLiteral("8")}, o, QStringLiteral("'"))),
        2);
    // A value that is no number under a number's delimiter, and no values at all.
    EXPECT_EQ(filas(ArmaCondicionOr(col, op, {QStringLiteral("7"), QStringLiteral("x")}, o, QString())), 0);
    EXPECT_EQ(filas(ArmaCondicionOr(col, op, {}, o, QStringLiteral("'"))), 0);
    // No values but the nulls: only the nulls.
    EXPECT_EQ(ArmaCondicionOr(col, op, {}, o, QStringLiteral("'"), true),
              QStringLiteral(" idarticulo  is null "));
}

// AdaptaSQL returns the text unchanged unless the connection's provider names Oracle; then LEN in
// any casing becomes LENGTH and "TOP n" turns into a ROWNUM filter.
TEST(SentenciasSQL, AdaptaSQLSoloReescribeParaOracle) {
    test::ProgramDb db;
    const QString top = QStringLiteral("SELECT TOP 10 * FROM T ORDER BY A");
    EXPECT_EQ(AdaptaSQL(top), top);
    EXPECT_EQ(AdaptaSQL(QStringLiteral("LEN")), QStringLiteral("LEN"));

    // A database whose name holds the word is no Oracle connection; one whose provider names Oracle is.
    gConexion().Adjuntar(gConexion().Conexion(), QStringLiteral("SQLITE"), QStringLiteral("oracle_prueba"));
    EXPECT_EQ(AdaptaSQL(QStringLiteral("LeN")), QStringLiteral("LeN"));
    // std::exchange installs an Oracle provider and returns the old one, and the scope guard puts
    // it back when the test body leaves scope.
    const QString proveedor = std::exchange(gConexion().ProveedorDatos, QStringLiteral("OraOLEDB.Oracle.1"));
    const auto repone = qScopeGuard([&] { gConexion().ProveedorDatos = proveedor; });
    EXPECT_EQ(AdaptaSQL(QStringLiteral("LeN")), QStringLiteral("LENGTH"));
    EXPECT_EQ(AdaptaSQL(QStringLiteral("SUBSTR")), QStringLiteral("SUBSTR"));
    EXPECT_EQ(AdaptaSQL(QStringLiteral("SELECT * FROM T")), QStringLiteral("SELECT * FROM T"));
    // The lowercase "top 10" also matches: TOP and its count are cut out and " WHERE ROWNUM <=  10
    // " is appended, leaving the double spaces seen here.
    EXPECT_EQ(AdaptaSQL(QStringLiteral("SELECT top 10 * FROM T")),
              QStringLiteral("SELECT  *  FROM T WHERE ROWNUM <=  10 "));
}

// The script runner on a table with a key; AUX_ERR receives the refused scripts.
class Script : public ::testing::Test {
protected:
    // Members db and dialogos are built before SetUp runs; the primary key on Codigo makes a
    // repeated code fail with native error 2627, as the duplicate tests expect.
    void SetUp() override {
        gConexion().EjecutarSQL(QStringLiteral(
            "CREATE TABLE T_ITEMS (Codigo NVARCHAR(10) NOT NULL PRIMARY KEY, Nombre NVARCHAR(40) NOT NULL)"));
    }
    // Values are substituted without escaping, so callers pass codes and names without
    // apostrophes.
    static QString Inserta(const QString& codigo, const QString& nombre = QStringLiteral("n")) {
        return QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('%1', '%2')").arg(codigo, nombre);
    }
    static long Cuenta(const QString& tabla) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabla, rs);
        return rs->Fields(0).Value().toInt();
    }
    // Returns a marker when AUX_ERR has no row, so a missing row can be told apart from an empty
    // description.
    static QString DescripcionAuxErr() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Descripcion, Error, SQL FROM AUX_ERR"), rs);
        return rs->EOF_() ? QStringLiteral("<sin fila>") : rs->Fields(0).Text();
    }
    // The defaults (-1 and "sin tocar") show which outputs GActualizarDatoScript left unwritten.
    struct Resultado {
        bool fallo = false;
        long nativo = -1;
        QString script = QStringLiteral("sin tocar"), texto = QStringLiteral("sin tocar");
    };
    static Resultado Corre(const QStringList& sentencias, bool duplicado, bool foranea, bool mensaje) {
        Resultado r;
        // fallo starts true, so a success result proves the runner cleared it.
        r.fallo = true;
        // Arguments in order: statements, fail flag, native code, duplicate tolerance, foreign-key
        // tolerance, script text, error text, and whether to show a message.
        GActualizarDatoScript(sentencias, r.fallo, r.nativo, duplicado, foranea, r.script, r.texto, mensaje);
        return r;
    }
    test::ProgramDb db;
    test::ScopedDialogs dialogos;
};

// Null and whitespace-only entries are skipped; with nothing left the runner sends nothing and
// clears fallo, and the native code, script and text keep their defaults.
TEST_F(Script, UnaListaEnBlancoNoEnviaNada) {
    const Resultado r = Corre({QString(), QStringLiteral("  ")}, false, false, true);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.nativo, -1);
    EXPECT_EQ(r.script, QStringLiteral("sin tocar"));
    EXPECT_EQ(r.texto, QStringLiteral("sin tocar"));
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 0);
}

// The reported script opens with "BEGIN TRANSACTION " and ends each statement with a carriage
// return; native code 0 means success, and TransactionDepth 0 shows the transaction was closed.
TEST_F(Script, UnLoteAceptadoSeConfirma) {
    const Resultado r =
        Corre({QString(), Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A2"))}, false, false, true);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.nativo, 0);
    EXPECT_EQ(r.script, QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + kCR +
                            Inserta(QStringLiteral("A1")) + kCR + Inserta(QStringLiteral("A2")) + kCR);
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 2);
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
}

// The second insert repeats key A1, so the whole batch is undone (0 rows), one AUX_ERR row is
// written whose description is the error text cut to 250 characters, and one critical OK box shows
// that same text.
TEST_F(Script, UnLoteRechazadoSeDeshaceEntero) {
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("2627 : "));
    const Resultado r =
        Corre({Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A1"))}, false, false, true);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.nativo, 2627);
    // Error text has the form "native : description" and ends with CR LF.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("2627 : "))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_EQ(DescripcionAuxErr(), r.texto.left(250));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(dialogos->Shown()[0].style, vbCritical | vbOKOnly);
    EXPECT_EQ(dialogos->Shown()[0].text, r.texto);

    // The connection is clean afterwards: the next script commits.
    EXPECT_FALSE(Corre({Inserta(QStringLiteral("B1"))}, false, false, true).fallo);
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 1);
}

// With the message flag false the rollback and error row still happen, but no box is shown.
TEST_F(Script, SinMensajeHaceLoMismoCallado) {
    const Resultado r =
        Corre({Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A1"))}, false, false, false);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Tolerating duplicates still reports failure with 2627 and undoes the batch, but shows no box,
// returns the provider description alone and writes an error row with an empty description.
TEST_F(Script, ConLaToleranciaDeDuplicadosNoHayMensajeNiDescripcion) {
    const Resultado r =
        Corre({Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A1"))}, true, false, true);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.nativo, 2627);
    EXPECT_FALSE(r.texto.isEmpty());
    EXPECT_FALSE(r.texto.startsWith(QStringLiteral("2627 : ")));  // the description alone
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_EQ(DescripcionAuxErr(), QString());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Foreign-key tolerance does not silence a NOT NULL violation (515), which is still shown.
TEST_F(Script, LaToleranciaDeForaneasNoCubreOtrosErrores) {
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("515 : "));
    const Resultado r = Corre({QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A1', NULL)")},
                              false, true, true);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.nativo, 515);
}

// Another station keeps the file locked past the wait: the runner asks. A
// retry sends the whole batch again; a cancel leaves it failed with nothing
// written, nothing more shown and no error row (it would wait for that lock).
TEST_F(Script, UnLoteTrasElBloqueoDeOtroPuestoSeReenviaEnteroOSeDeja) {
    // A second connection to the same file holds an open transaction with an uncommitted insert,
    // and a lock wait of 1 makes the runner time out quickly.
    auto otro = ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")));
    gConexion().Conexion()->SetLockWait(1);
    otro->BeginTrans();
    otro->Execute(Inserta(QStringLiteral("Z9")));
    const QString ocupada = QStringLiteral("ocupada por otro puesto");
    // The first attempt times out and the answer Retry resends the batch; that also times out and
    // the answer Cancel leaves it failed.
    dialogos->ExpectMsgBox(vbRetry, ocupada).ExpectMsgBox(vbCancel, ocupada);
    Resultado r = Corre({Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A2"))}, false, false, true);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.nativo, ado::kNativeLockTimeout);
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 0);

    // The callback commits the other connection while this box is answered, so the retry goes
    // through: Z9 plus A1 and A2 makes three rows.
    dialogos->ExpectMsgBox(vbRetry, ocupada, [&] { otro->CommitTrans(); });
    r = Corre({Inserta(QStringLiteral("A1")), Inserta(QStringLiteral("A2"))}, false, false, true);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.nativo, 0);
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 3);
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
}

// The batch, its undoing and its error row all go to the connection given.
TEST_F(Script, ElLoteYSuFilaDeErrorVanALaConexionQueRecibe) {
    // A separate database with its own T_ITEMS and AUX_ERR, so each write can be traced to the
    // connection that made it.
    test::TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(QStringLiteral(
        "CREATE TABLE T_ITEMS (Codigo NVARCHAR(10) NOT NULL PRIMARY KEY, Nombre NVARCHAR(40) NOT NULL);"
        "CREATE TABLE AUX_ERR (Id INT IDENTITY(1,1) PRIMARY KEY, Proceso NVARCHAR(100), Fecha NVARCHAR(20), "
        "Error INT, Descripcion NVARCHAR(250), SQL NTEXT, PC NVARCHAR(100), Usuario NVARCHAR(50))"));
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    // The error row records this connection's user, which the count filtered on Usuario checks.
    conexion.Usuario = QStringLiteral("ajeno");
    auto cuentaOtra = [&](const QString& tabla) {
        ado::RecordsetPtr rs;
        conexion.AbrirRecordsetSQL(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, rs);
        return rs->Fields(0).Value().toInt();
    };
    Resultado r;
    GActualizarDatoScript(conexion, {Inserta(QStringLiteral("A1"))}, r.fallo, r.nativo, false, false,
                          r.script, r.texto, true);
    EXPECT_FALSE(r.fallo);
    // A2 is inserted and then the duplicate A1 fails, undoing A2, so the other database keeps only
    // the A1 from the first call.
    GActualizarDatoScript(conexion, {Inserta(QStringLiteral("A2")), Inserta(QStringLiteral("A1"))}, r.fallo,
                          r.nativo, false, false, r.script, r.texto, false);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.nativo, 2627);
    EXPECT_EQ(cuentaOtra(QStringLiteral("T_ITEMS")), 1);
    EXPECT_EQ(cuentaOtra(QStringLiteral("AUX_ERR WHERE Usuario = 'ajeno'")), 1);
    EXPECT_EQ(otra.conn->TransactionDepth(), 0);
    // The default connection's tables stay empty: nothing went to gConexion.
    EXPECT_EQ(Cuenta(QStringLiteral("T_ITEMS")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("AUX_ERR")), 0);
}

// After disconnecting, the send fails without any provider error list, and it still counts as a
// failure with a non-zero code, a non-empty text and a box.
TEST_F(Script, UnFalloAlEnviarSinErroresDelProveedorTambienEsFallo) {
    gConexion().Desconectar();
    dialogos->ExpectMsgBox(vbOK);
    const Resultado r = Corre({Inserta(QStringLiteral("A1"))}, false, false, true);
    EXPECT_TRUE(r.fallo);
    EXPECT_NE(r.nativo, 0);
    EXPECT_FALSE(r.texto.trimmed().isEmpty());
}

}  // namespace
