/*
 * Exercises ClsConexion: how values become SQL literals, how column types are classified, how
 * statements are rewritten for @Admin_ prefixes and for Oracle, and how connecting works against
 * embedded SQLite files, the login dialog and the ODBC drivers. The embedded tests point
 * CarpetaDatos at a test::TempFolder and list the names that may be created in
 * BasesQueSePuedenCrear before calling Conectar. test::ScopedDialogs scripts any modal dialog the
 * connection opens. The two driver tests make their connections only when test::EsHijoEco() is
 * true; otherwise they compare, in call order, the connection texts test::TextosRecibidos()
 * returns.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <limits>

#include "common/ControladorEco.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/ValoresDificiles.h"
#include "platform/controls/LoginDialog.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"

using namespace qz;

// The second argument picks the kind of literal. A single quote makes text with inner quotes
// doubled, so the injected text stays one string. "@" makes a bare number: it trims spaces and
// turns a comma decimal into a point, an empty text into 0 and true into 1. An empty delimiter
// passes the text unchanged. A date at midnight is written day first with no time; any other time
// adds hh:mm:ss.
TEST(FormatoSQL, MakesLiteralsOfEachKind) {
    ClsConexion c;
    const struct {
        QVariant value;
        const char* delim;
        const char* expected;
    } cases[] = {
        {QStringLiteral("O'Neil"), "'", "'O''Neil'"},
        {QStringLiteral("''; DROP TABLE X --"), "'", "'''''; DROP TABLE X --'"},
        {QString(), "'", "''"},
        {QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "'", "'01/02/2024'"},
        {QDateTime(QDate(2024, 2, 1), QTime(9, 5, 7)), "'", "'01/02/2024 09:05:07'"},
        {QStringLiteral("12,5"), "@", "12.5"},
        {QStringLiteral(" 42 "), "@", "42"},
        {1.25, "@", "1.25"},
        {QStringLiteral(""), "@", "0"},
        {true, "@", "1"},
        {QStringLiteral("0"), "", "0"},
        {QStringLiteral("C_MV_CPTE"), "", "C_MV_CPTE"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.FormatoSQL(k.value, QString::fromLatin1(k.delim)), QString::fromLatin1(k.expected))
            << k.expected;
    // A number followed by anything else is refused with VbError instead of being written bare.
    EXPECT_THROW(c.FormatoSQL(QStringLiteral("1; DELETE"), QStringLiteral("@")), VbError);
    EXPECT_THROW(c.FormatoSQL(QStringLiteral("1x"), QStringLiteral("@")), VbError);
}

TEST(FormatoSQL, RefusesAnythingButAFiniteNumberBare) {
    ClsConexion c;
    const QVariant noNumeros[] = {QStringLiteral("inf"),
                                  QStringLiteral("-inf"),
                                  QStringLiteral("nan"),
                                  QStringLiteral("1e999"),
                                  QStringLiteral("x' OR '1'='1"),
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity()};
    // Each value must throw VbError with kErrTypeMismatch; reaching ADD_FAILURE means a literal
    // was produced, and the message shows it. Infinity and NaN are refused both as text and as
    // double or float, and so is 1e999, which is beyond a double's range.
    for (const QVariant& v : noNumeros) {
        try {
            const QString hecho = c.FormatoSQL(v, QStringLiteral("@"));
            ADD_FAILURE() << v.toString().toStdString() << " gave " << hecho.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrTypeMismatch) << v.toString().toStdString();
        }
    }
}

// adCurrency counts as both numeric and money, while adInteger is not text.
TEST(ClsConexion, TypeTests) {
    EXPECT_TRUE(ClsConexion::EsFecha(ado::adDBTimeStamp));
    EXPECT_TRUE(ClsConexion::EsTexto(ado::adVarWChar));
    EXPECT_TRUE(ClsConexion::EsNumerico(ado::adCurrency));
    EXPECT_TRUE(ClsConexion::EsMoneda(ado::adCurrency));
    EXPECT_TRUE(ClsConexion::EsBooleano(ado::adBoolean));
    EXPECT_FALSE(ClsConexion::EsTexto(ado::adInteger));
}

TEST(ClsConexion, ConnectsToTheEmbeddedDatabaseAndReadsThroughIt) {
    test::TempFolder folder;
    test::ScopedDialogs dialogs;
    ClsConexion c;
    // The server name sqlite selects an embedded file named after BaseDeDatos in CarpetaDatos.
    // Listing "prueba" in lower case still lets PRUEBA be created, so that list is matched without
    // regard to case.
    c.Servidor = QStringLiteral("sqlite");
    c.BaseDeDatos = QStringLiteral("PRUEBA");
    c.CarpetaDatos = folder.Path();
    c.BasesQueSePuedenCrear = QStringList{QStringLiteral("prueba")};
    c.Conectar(false, 3, QString(), true, true);
    ASSERT_TRUE(c.Conectado()) << c.UltimoError().toStdString();
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("PRUEBA.db"))));
    c.EjecutarSQL(QStringLiteral(
        "CREATE TABLE V_TA_Cajas (IdCaja NVARCHAR(10) PRIMARY KEY, Descripcion NVARCHAR(40))"));
    // The @Admin_ prefix is dropped before the statement runs, so the insert reaches the
    // V_TA_Cajas just created.
    c.EjecutarSQL(
        QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IdCaja, Descripcion) VALUES ('1', 'Caja uno')"));
    EXPECT_EQ(c.ObtieneDescripcion(QStringLiteral("V_TA_Cajas"), QStringLiteral("1"),
                                   QStringLiteral("Descripcion"), QStringLiteral("IdCaja")),
              QStringLiteral("Caja uno"));
    // A key shaped like a condition finds nothing, so the key is compared as a literal value and
    // not run as SQL.
    EXPECT_EQ(c.ObtieneDescripcion(QStringLiteral("V_TA_Cajas"), QStringLiteral("x' OR '1'='1"),
                                   QStringLiteral("Descripcion"), QStringLiteral("IdCaja")),
              QString());
    EXPECT_TRUE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QStringLiteral("1"), QStringLiteral("IdCaja"),
                                 nullptr, 8));
    // An extra condition that the row does not meet makes the search fail even though the key
    // matches.
    EXPECT_FALSE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QStringLiteral("1"), QStringLiteral("IdCaja"),
                                  nullptr, 8, QStringLiteral("Descripcion = 'otra'")));
    // A condition selects by itself: a key value that is only part of the row's key
    // (a document's letter) does not hide the row the condition names.
    EXPECT_TRUE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QStringLiteral("x"), QStringLiteral("IdCaja"),
                                 nullptr, 8, QStringLiteral(" IdCaja = '1' AND Descripcion = 'Caja uno'")));
    EXPECT_FALSE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QStringLiteral("x"), QStringLiteral("IdCaja"),
                                  nullptr, 8));
    ado::RecordsetPtr hallado;
    // A condition may begin with WHERE and carry an ORDER BY, and the row found is handed back
    // through the recordset pointer.
    EXPECT_TRUE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QString(), QString(), &hallado, 8,
                                 QStringLiteral(" WHERE Descripcion LIKE 'Caja%' ORDER BY IdCaja")));
    EXPECT_EQ(hallado->Fields(QStringLiteral("Descripcion")).Text(), QStringLiteral("Caja uno"));
    EXPECT_FALSE(c.BuscarRegistro(QStringLiteral("V_TA_Cajas"), QString(), QString(), nullptr, 8,
                                  QStringLiteral("IdCaja = '9'")));
    ado::RecordsetPtr rs;
    // Opened dynamic with optimistic locking, the recordset accepts AddNew and Update.
    // CerrarRecordset both closes it and sets the pointer to null, and reopening then counts the
    // two rows.
    c.AbrirRecordsetSQL(QStringLiteral("SELECT * FROM V_TA_Cajas"), rs, nullptr, ado::adOpenDynamic,
                        ado::adLockOptimistic);
    rs->AddNew();
    rs->Fields(QStringLiteral("IdCaja")) = QStringLiteral("2");
    rs->Update();
    c.CerrarRecordset(rs);
    EXPECT_EQ(rs, nullptr);
    c.AbrirRecordsetSQL(QStringLiteral("SELECT * FROM V_TA_Cajas"), rs);
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST(ClsConexion, SharedTableNamesAreResolvedButTextsKeepTheirPrefix) {
    ClsConexion c;
    // The @admin_ prefix is removed whatever its case, also in the middle of a name and inside
    // brackets, but text inside quotes and after -- stays as written.
    EXPECT_EQ(
        c.ResuelveNombres(QStringLiteral("INSERT INTO @admin_V_TA_Cajas (IdCaja, Descripcion) VALUES "
                                         "('1', 'planta@Admin_norte') -- @Admin_X")),
        QStringLiteral("INSERT INTO V_TA_Cajas (IdCaja, Descripcion) VALUES ('1', 'planta@Admin_norte') "
                       "-- @Admin_X"));
    EXPECT_EQ(
        c.ResuelveNombres(QStringLiteral("CREATE VIEW SS_@admin_Ma_cuentas AS SELECT * FROM [@ADMIN_X]")),
        QStringLiteral("CREATE VIEW SS_Ma_cuentas AS SELECT * FROM [X]"));

    test::TempFolder folder;
    test::ScopedDialogs dialogs;
    c.Servidor = QStringLiteral("sqlite");
    c.BaseDeDatos = QStringLiteral("PRUEBA");
    c.CarpetaDatos = folder.Path();
    c.BasesQueSePuedenCrear = QStringList{QStringLiteral("prueba")};
    c.Conectar(false, 3, QString(), true, true);
    ASSERT_TRUE(c.Conectado()) << c.UltimoError().toStdString();
    c.EjecutarSQL(QStringLiteral(
        "CREATE TABLE V_TA_Cajas (IdCaja NVARCHAR(10) PRIMARY KEY, Descripcion NVARCHAR(40))"));
    // After connecting, the same rule holds for statements that run: the stored text keeps its
    // @admin_, and the WHERE clause, also left alone, matches it.
    c.EjecutarSQL(QStringLiteral(
        "INSERT INTO @Admin_V_TA_Cajas (IdCaja, Descripcion) VALUES ('1', 'soporte@admin_planta')"));
    ado::RecordsetPtr rs;
    c.AbrirRecordsetSQL(QStringLiteral("SELECT Descripcion FROM @Admin_V_TA_Cajas WHERE Descripcion = "
                                       "'soporte@admin_planta'"),
                        rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("soporte@admin_planta"));
}

TEST(ClsConexion, OracleLosesNolockAndDboOnlyOutsideTexts) {
    ClsConexion c;
    const QString sql = QStringLiteral(
        "SELECT dbo.Ma_Equipos.Codigo FROM dbo.Ma_Equipos WITH (NOLOCK) WHERE Codigo = 'DBO.1' "
        "AND Obs = 'ver with(nolock)' -- dbo.X");
    // ConvierteSQL changes nothing until ProveedorDatos names the Oracle provider. Then every dbo.
    // and WITH (NOLOCK) outside quoted text and comments is removed.
    EXPECT_EQ(c.ConvierteSQL(sql), sql) << "only Oracle is rewritten";
    c.ProveedorDatos = QStringLiteral("OraOLEDB.Oracle");
    EXPECT_EQ(c.ConvierteSQL(sql),
              QStringLiteral("SELECT Ma_Equipos.Codigo FROM Ma_Equipos WHERE Codigo = 'DBO.1' "
                             "AND Obs = 'ver with(nolock)' -- dbo.X"));
    // NOLOCK in parentheses without WITH goes too, leaving the space that came before it.
    EXPECT_EQ(c.ConvierteSQL(QStringLiteral("SELECT * FROM T (NOLOCK)")), QStringLiteral("SELECT * FROM T "));
    // Two values the removal brings together stay two values.
    EXPECT_EQ(c.ConvierteSQL(QStringLiteral("SELECT 'a'dbo.'b'")), QStringLiteral("SELECT 'a' 'b'"));
}

TEST(ClsConexion, BlankServerShowsTheLoginDialogAndCancelLeavesItClosed) {
    test::ScopedDialogs dialogs;
    // With no server set, Conectar opens LoginDialog; the script checks that type and rejects the
    // dialog, so the connection stays closed.
    dialogs->ExpectModal([](QDialog& d) {
        EXPECT_NE(qobject_cast<LoginDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    ClsConexion c;
    c.Conectar(false, 3, QString(), true, true);
    EXPECT_FALSE(c.Conectado());
}

TEST(ClsConexion, LoginDialogDataAreUsed) {
    test::TempFolder folder;
    test::ScopedDialogs dialogs;
    // The script types the server and database into the dialog and the connection takes them.
    // SQLITE in capitals also selects an embedded file, and OTRA becomes both BaseDeDatos and the
    // connection's default database.
    dialogs->ExpectModal([](QDialog& d) {
        auto& login = static_cast<LoginDialog&>(d);
        login.txtServidor->setText(QStringLiteral("SQLITE"));
        login.txtBaseDeDatos->setText(QStringLiteral("OTRA"));
        return int(QDialog::Accepted);
    });
    ClsConexion c;
    c.CarpetaDatos = folder.Path();
    c.BasesQueSePuedenCrear = QStringList{QStringLiteral("OTRA")};
    c.Conectar(true, 3, QString(), true, true);
    EXPECT_TRUE(c.Conectado());
    EXPECT_EQ(c.BaseDeDatos, QStringLiteral("OTRA"));
    EXPECT_EQ(c.Conexion()->DefaultDatabase(), QStringLiteral("OTRA"));
}

TEST(ClsConexion, AnEmbeddedNameIsAPlainFileName) {
    // An embedded name is accepted with spaces, inner dots or a leading dot. It is refused when
    // empty or blank, or when it holds a path separator, a drive colon, two dots in a row or a
    // tab.
    for (const char* bueno : {"DEMO", "Empresa 2", "datos.2024", ".oculta"})
        EXPECT_TRUE(ClsConexion::EsNombreBaseEmbebida(QString::fromUtf8(bueno))) << bueno;
    for (const char* malo : {"", "   ", "..", "../fuera", "a/b", "a\\b", "/abs/x", "C:x", "x..y", "a\tb"})
        EXPECT_FALSE(ClsConexion::EsNombreBaseEmbebida(QString::fromUtf8(malo))) << malo;
}

// Only the databases named for it are created; any other missing file is
// refused with its path, and nothing is made in the data folder.
TEST(ClsConexion, AMissingEmbeddedFileIsCreatedOnlyWhenNamedForIt) {
    test::TempFolder folder;
    test::ScopedDialogs dialogs;
    ClsConexion c;
    c.Servidor = QStringLiteral("SQLITE");
    c.BaseDeDatos = QStringLiteral("EMPRESA");
    // The data folder is a subfolder not yet made. The refused connect must leave it absent, and
    // its error names the full file path as MensajeBaseInexistente words it.
    c.CarpetaDatos = folder.File(QStringLiteral("datos"));
    c.BasesQueSePuedenCrear = QStringList{QStringLiteral("DEMO")};
    c.Conectar(false, 3, QString(), true, true);
    EXPECT_FALSE(c.Conectado());
    const QString archivo = folder.File(QStringLiteral("datos/EMPRESA.db"));
    EXPECT_EQ(c.UltimoError(), ClsConexion::MensajeBaseInexistente(archivo));
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("datos"))));
    // Lower-case demo matches DEMO in the list. The file is made with the name as given, demo.db,
    // and the folder is created with it.
    c.BaseDeDatos = QStringLiteral("demo");
    c.Conectar(false, 3, QString(), true, true);
    EXPECT_TRUE(c.Conectado()) << c.UltimoError().toStdString();
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("datos/demo.db"))));
}

// What the drivers of both routes are handed: the login as it stands when the
// connection is made (on Oracle, the one typed in the dialog, not the empty
// one of the connection text made before it), every value whole.
TEST(ClsConexion, TheDriversGetTheLoginAsTyped) {
    // This Oracle connection text has an empty User Id and Password, which the login typed in the
    // dialog must replace.
    const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=;Password=;");
    if (test::EsHijoEco()) {
        test::ScopedDialogs dialogs;
        // Each hard value is typed as both user and password for Oracle, then used in the server,
        // database, user and password of the FreeTDS route. Neither connection succeeds; the other
        // branch checks only what the drivers received.
        for (const char* valor : test::kValoresDificiles) {
            const QString v = QString::fromUtf8(valor);
            ClsConexion c;
            c.Servidor = QStringLiteral("ORA");
            c.BaseDeDatos = QStringLiteral("ORCL");
            dialogs->ExpectModal([v](QDialog& d) {
                auto& login = static_cast<LoginDialog&>(d);
                login.txtUsuario->setText(v);
                login.txtPassword->setText(v);
                return int(QDialog::Accepted);
            });
            c.Conectar(false, 3, oracle, true, true);
            EXPECT_FALSE(c.Conectado());
            ClsConexion s;
            s.Servidor = QStringLiteral("srv") + v;
            s.BaseDeDatos = v;
            s.Usuario = QStringLiteral("u") + v;
            s.Password = v;
            s.Conectar(false, 3, QString(), true, true);
            EXPECT_FALSE(s.Conectado());
            EXPECT_FALSE(s.UltimoError().isEmpty());
        }
        return;
    }
    const QStringList recibidos = test::TextosRecibidos();
    // Two texts per value, Oracle first and FreeTDS second, in the order of
    // test::kValoresDificiles.
    ASSERT_EQ(recibidos.size(), 2 * std::size(test::kValoresDificiles));
    for (size_t i = 0; i < std::size(test::kValoresDificiles); ++i) {
        const QString v = QString::fromUtf8(test::kValoresDificiles[i]);
        // The dialog trims the names it asks for; the password goes as typed.
        EXPECT_EQ(test::LeeTextoOdbc(recibidos[2 * i]),
                  (test::ItemsOdbc{{"DRIVER", "Oracle"}, {"DBQ", "ORCL"}, {"UID", v.trimmed()}, {"PWD", v}}))
            << recibidos[2 * i].toStdString();
        // The FreeTDS text is parsed back item by item, so each value must arrive whole whatever
        // quoting the text needs. This route adds TDS_Version 7.4 and UTF-8 as the client charset.
        EXPECT_EQ(test::LeeTextoOdbc(recibidos[2 * i + 1]), (test::ItemsOdbc{{"DRIVER", "FreeTDS"},
                                                                             {"SERVER", "srv" + v},
                                                                             {"DATABASE", v},
                                                                             {"UID", "u" + v},
                                                                             {"PWD", v},
                                                                             {"TDS_Version", "7.4"},
                                                                             {"ClientCharset", "UTF-8"}}))
            << recibidos[2 * i + 1].toStdString();
    }
}

// Oracle is told by the provider or driver a connection text names, never by
// a login value holding the word: each case's driver gets the text shown, and
// only an Oracle connection loses "with(nolock)" and "dbo.".
TEST(ClsConexion, OnlyTheProviderOrDriverNamesOracle) {
    // Only the last two cases are Oracle: one through the OLE DB Oracle provider, sent as an ODBC
    // text for the Oracle driver, and one through DRIVER={Oracle}. The word in a server, database,
    // user or password, or inside a braced value, does not count. A password holding a semicolon
    // is sent inside braces.
    const struct {
        const char *servidor, *base, *usuario, *password, *texto;
        bool oracle;
        const char* recibido;
    } casos[] = {
        {"srv", "EMPRESA", "sa", "MiOracle9", "", false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD=MiOracle9;TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"oracle-db01", "EMPRESA", "sa", "x1", "", false,
         "DRIVER={FreeTDS};SERVER=oracle-db01;DATABASE=EMPRESA;UID=sa;PWD=x1;TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"srv", "ORACLEDATA", "oracle", "x1", "", false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=ORACLEDATA;UID=oracle;PWD=x1;TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"srv", "EMPRESA", "sa", "x;Provider=OraOLEDB.Oracle", "", false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD={x;Provider=OraOLEDB.Oracle};TDS_Version=7."
         "4;"
         "ClientCharset=UTF-8"},
        {"srv", "EMPRESA", "sa", "x1", "DRIVER={FreeTDS};SERVER=srv;UID=sa;PWD=Oracle1", false,
         "DRIVER={FreeTDS};SERVER=srv;UID=sa;PWD=Oracle1"},
        {"srv", "EMPRESA", "sa", "x1", "DRIVER={FreeTDS};SERVER=srv;PWD={a;Driver=Oracle;Provider=Oracle}",
         false, "DRIVER={FreeTDS};SERVER=srv;PWD={a;Driver=Oracle;Provider=Oracle}"},
        {"ORA", "ORCL", "scott", "tigre",
         "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=tigre;", true,
         "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tigre"},
        {"ORA", "ORCL", "scott", "tigre", "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tigre", true,
         "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tigre"},
    };
    const QString sql = QStringLiteral("SELECT * FROM dbo.T with(nolock)");
    if (test::EsHijoEco()) {
        test::ScopedDialogs dialogs;
        for (const auto& k : casos) {
            ClsConexion c;
            c.Servidor = QString::fromUtf8(k.servidor);
            c.BaseDeDatos = QString::fromUtf8(k.base);
            c.Usuario = QString::fromUtf8(k.usuario);
            c.Password = QString::fromUtf8(k.password);
            c.Conectar(false, 3, QString::fromUtf8(k.texto), true, true);
            EXPECT_FALSE(c.Conectado());
            EXPECT_EQ(c.EsOracle(), k.oracle) << k.password << " " << k.texto;
            // The rewrite follows EsOracle, so only the Oracle cases lose dbo. and with(nolock).
            EXPECT_EQ(c.ConvierteSQL(sql), k.oracle ? QStringLiteral("SELECT * FROM T") : sql) << k.texto;
        }
        return;
    }
    const QStringList recibidos = test::TextosRecibidos();
    // One text per case, in the order of casos. A text given to Conectar reaches the driver as
    // written unless it names the OLE DB provider.
    ASSERT_EQ(recibidos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(recibidos[i], QString::fromUtf8(casos[i].recibido)) << casos[i].texto;
}

TEST(ClsConexion, UnreachableServerLeavesItClosedWithAReason) {
    test::ScopedDialogs dialogs;
    ClsConexion c;
    c.Servidor = QStringLiteral("no-such-host");
    c.BaseDeDatos = QStringLiteral("X");
    c.Usuario = QStringLiteral("u");
    c.Password = QStringLiteral("secreto");
    // The host cannot be reached, so Conectar must fail with a reason in UltimoError, and that
    // reason must not repeat the password.
    c.Conectar(false, 3, QString(), true, true);
    EXPECT_FALSE(c.Conectado());
    EXPECT_FALSE(c.UltimoError().isEmpty());
    EXPECT_FALSE(c.UltimoError().contains(QStringLiteral("secreto")));
}

TEST(ClsConexion, ObtieneMaximoGivesTheLargestValueOrZero) {
    test::TempDb db;
    db.Exec(QStringLiteral("CREATE TABLE T (ID INT, N INT)"));
    ClsConexion c;
    c.Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    // ObtieneMaximo gives 0 for an empty table and for a column holding only NULL; otherwise it
    // gives the largest value, 7 of 7 and 4.
    EXPECT_EQ(c.ObtieneMaximo(QStringLiteral("T"), QStringLiteral("N"), 3).toInt(), 0);
    db.Exec(QStringLiteral("INSERT INTO T (ID, N) VALUES (1, NULL)"));
    EXPECT_EQ(c.ObtieneMaximo(QStringLiteral("T"), QStringLiteral("N"), 3).toInt(), 0);
    db.Exec(QStringLiteral("INSERT INTO T (ID, N) VALUES (2, 7); INSERT INTO T (ID, N) VALUES (3, 4)"));
    EXPECT_EQ(c.ObtieneMaximo(QStringLiteral("T"), QStringLiteral("N"), 3).toInt(), 7);
}

TEST(ClsConexion, EjecutaLeyendoErrorGivesTheRefusalAsTheFirstErrorsText) {
    test::TempDb db;
    db.Exec(QStringLiteral("CREATE TABLE T (ID INT PRIMARY KEY)"));
    ClsConexion c;
    c.Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    const QString inserta = QStringLiteral("INSERT INTO T (ID) VALUES (1)");
    // The first insert succeeds, giving no text and no first error. The same key again breaks the
    // primary key, and the text returned is the description of the connection's first error.
    EXPECT_FALSE(EjecutaLeyendoError(c, inserta));
    EXPECT_FALSE(PrimerError(c));
    const std::optional<QString> falla = EjecutaLeyendoError(c, inserta);
    ASSERT_TRUE(falla);
    ASSERT_TRUE(PrimerError(c));
    EXPECT_EQ(*falla, PrimerError(c)->Description);
    EXPECT_FALSE(falla->isEmpty());
    // The next statement starts on an empty list.
    EXPECT_FALSE(EjecutaLeyendoError(c, QStringLiteral("INSERT INTO T (ID) VALUES (2)")));
    ClsConexion sinConexion;
    // With nothing connected, the call throws VbError rather than returning a text.
    EXPECT_THROW(EjecutaLeyendoError(sinConexion, inserta), VbError);
}
