// Database provisioning. The SQL Server and Oracle statements are checked as
// text against a stand-in server that records what it receives and refuses
// what the test tells it to, with the server's own error numbers; the
// statistics database it re-opens is an embedded file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "startup/Aprovisionamiento.h"
#include "startup/BaseEmbebida.h"
#include "startup/ErrorLog.h"
#include "startup/IniciaSesion.h"

using namespace qz;
using namespace qz::test;

namespace {

// Backend that appends every SQL text it is given to the caller's list, then throws a DbFailure
// carrying the mapped native error number when the text contains one of the refusal keys;
// otherwise it returns a single empty result.
class ServidorGrabador : public ado::Backend {
public:
    // enviadas is not owned: the fixture's list must outlive the connection, which TearDown
    // disconnects before the fixture's members are destroyed.
    ServidorGrabador(QString motor, std::map<QString, long> rechazos, QStringList* enviadas)
        : motor_(std::move(motor)), rechazos_(std::move(rechazos)), enviadas_(enviadas) {}
    QString Engine() const override { return motor_; }
    bool IsOpen() const override { return abierto_; }
    void Close() override { abierto_ = false; }
    // The text is recorded before the refusal check, so refused statements are counted too: with
    // sp_addlogin refused, the list still holds that one statement.
    std::vector<ado::ResultSet> Run(const QString& sql, const std::vector<QVariant>&) override {
        *enviadas_ << sql;
        // The std::map is walked in key order and the first key found in the text decides the
        // error number, so the order of overlapping keys matters.
        for (const auto& [parte, nativo] : rechazos_)
            if (sql.contains(parte))
                throw ado::DbFailure{
                    {{kErrStatementRefused, nativo, QStringLiteral("Rechazado: ") + parte,
                      QStringLiteral("Microsoft OLE DB Provider for SQL Server"), QStringLiteral("42000")}}};
        // One result set with RowsAffected 0 and no rows, enough for statements that return
        // nothing.
        ado::ResultSet r;
        r.RowsAffected = 0;
        return {r};
    }
    long long LastIdentity() override { return 0; }
    void SetTimeout(int) override {}
    std::vector<ado::ColumnInfo> TableColumns(const QString&) override { return {}; }
    QString DatabaseName() const override { return QStringLiteral("EMPRESA"); }

private:
    QString motor_;
    std::map<QString, long> rechazos_;
    QStringList* enviadas_;
    // Starts open; only Close clears it, which the error-dialog test relies on.
    bool abierto_ = true;
};

const QString kLogin = QStringLiteral("QZ_ESTADISTICAS");

// Builds the expected server-role batch: each role becomes " EXEC sp_addsrvrolemember N'login',
// role". The space inside " setupadmin" yields two spaces before it, which the first test checks
// directly.
QString GrantsServidor(const QString& login) {
    QString s;
    for (const char* rol : {"sysadmin", "securityadmin", "serveradmin", " setupadmin", "processadmin",
                            "diskadmin", "dbcreator"})
        s += QStringLiteral(" EXEC sp_addsrvrolemember N'%1', %2").arg(login, QString::fromLatin1(rol));
    return s;
}
// Same pattern for the database roles, with the role first and the login second, both as N''
// strings.
QString GrantsBase(const QString& login) {
    QString s;
    for (const char* rol : {"db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter",
                            "db_ddladmin", "db_owner", "db_securityadmin"})
        s += QStringLiteral(" EXEC sp_addrolemember N'%1', N'%2'").arg(QString::fromLatin1(rol), login);
    return s;
}
// The leading space matches the batch text exactly; TextoEsperadoScript drops it with mid(1).
QString GrantAcceso(const QString& login) {
    return QStringLiteral(" EXEC sp_grantdbaccess @loginame = '%1' , @name_in_db ='%1'").arg(login);
}

// Runs each test in a temporary folder, with its own TEMP, data folder and current folder, and
// points the main connection at the recording backend.
class AprovisionamientoTest : public ::testing::Test {
protected:
    // The current folder is saved before any change, so TearDown can restore it.
    void SetUp() override {
        carpetaInicial = QDir::currentPath();
        qputenv("TEMP", carpeta.Path().toLocal8Bit());
        qputenv("QZ_DATA_DIR", carpeta.Path().toLocal8Bit());  // no station INI: built-in statistics password
        QDir().mkpath(carpeta.File(QStringLiteral("inicio")));
        // EsquemaPresente writes completoqze.sql into this current folder.
        QDir::setCurrent(carpeta.File(QStringLiteral("inicio")));
        // The statistics file QZ_ESTADISTICAS.db is therefore created in the temporary folder,
        // where the tests look for it.
        gConexionEstadisticas().CarpetaDatos = carpeta.Path();
    }
    void TearDown() override {
        // The main connection is dropped first; it holds the recording backend, which points into
        // this fixture's list.
        gConexion().Desconectar();
        // Cleared because the Oracle test sets a provider that would otherwise carry over to the
        // next test.
        gConexion().ProveedorDatos.clear();
        gConexionEstadisticas().Desconectar();
        QDir::setCurrent(carpetaInicial);
    }
    // The main connection on a recording server ("SQLITE" names the server, so
    // the statistics database re-opened on it is an embedded file).
    void Servidor(std::map<QString, long> rechazos, const QString& motor = QStringLiteral("SQL Server")) {
        auto conn = std::make_shared<ado::Connection>(
            std::make_unique<ServidorGrabador>(motor, std::move(rechazos), &enviadas));
        // Any earlier connection is released before the new one is attached.
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("EMPRESA"));
    }
    // An empty file is enough: only its presence is tested. The ASSERT returns from this helper
    // only, not from the test.
    void EsquemaPresente() {
        QFile f(carpeta.File(QStringLiteral("inicio/completoqze.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Because TEMP points at the temporary folder, CDB7.SQL is written there.
    QString Script() const { return carpeta.File(QStringLiteral("CDB7.SQL")); }
    // Rebuilds the expected script from the same grant helpers. mid(1) drops each leading space,
    // and replacing " EXEC" with "\r\nEXEC" puts each call on its own line. The password is the
    // built-in statistics one, since no station INI exists.
    QString TextoEsperadoScript() const {
        const QString pw = PasswordEstadisticas();
        QString t = QStringLiteral(
            "Create Database QZ_ESTADISTICAS COLLATE Latin1_General_CI_AI \r\r\nGO\r\r\n"
            "USE QZ_ESTADISTICAS\r\r\n");
        t += QStringLiteral("EXEC  sp_addlogin N'QZ_ESTADISTICAS', '%1', 'QZ_ESTADISTICAS'\r\n").arg(pw);
        t += GrantsServidor(kLogin).mid(1).replace(QStringLiteral(" EXEC"), QStringLiteral("\r\nEXEC")) +
             QStringLiteral("\r\n");
        t += GrantAcceso(kLogin).mid(1) + QStringLiteral("\r\n");
        t += GrantsBase(kLogin).mid(1).replace(QStringLiteral(" EXEC"), QStringLiteral("\r\nEXEC")) +
             QStringLiteral("\r\n");
        return t;
    }

    // These are constructed with the names of the environment variables the tests change.
    EntornoPrevio temp{"TEMP"}, runtime{"XDG_RUNTIME_DIR"}, datos{"QZ_DATA_DIR"};
    TempFolder carpeta;
    QString carpetaInicial;
    QStringList enviadas;
    ScopedDialogs dialogs;
};

// No refusal: one sp_addlogin and then three grant batches, each sent as one text.
TEST_F(AprovisionamientoTest, NewSqlServerLoginGetsItsRightsInThreeBatches) {
    Servidor({});
    CreaUsuarioLogin(QStringLiteral("QZ_BASE"), QStringLiteral("QZ_LOGIN"), QStringLiteral("PWD_PRUEBA"),
                     nullptr);
    EXPECT_EQ(enviadas,
              (QStringList{
                  QStringLiteral("EXEC  sp_addlogin N'QZ_LOGIN', 'PWD_PRUEBA', 'QZ_BASE','Spanish'"),
                  GrantsServidor(QStringLiteral("QZ_LOGIN")),
                  GrantAcceso(QStringLiteral("QZ_LOGIN")),
                  GrantsBase(QStringLiteral("QZ_LOGIN")),
              }));
    EXPECT_TRUE(enviadas[1].contains(QStringLiteral("N'QZ_LOGIN',  setupadmin EXEC")));
}

// Refusal 15025 on sp_addlogin leaves a single statement sent and shows no box.
TEST_F(AprovisionamientoTest, ExistingLoginGetsNoGrantAgain) {
    Servidor({{QStringLiteral("sp_addlogin"), 15025}});
    CreaUsuarioLogin(kLogin, kLogin, QStringLiteral("PWD_PRUEBA"), nullptr);
    EXPECT_EQ(enviadas.size(), 1);
    EXPECT_TRUE((*dialogs).Shown().empty());
}

// Refusal 15116 shows one OK box made of the server's message plus the policy advice, and the
// three grant batches still follow, four texts in all.
TEST_F(AprovisionamientoTest, PasswordPolicyShowsTheAdviceAndStillGrants) {
    Servidor({{QStringLiteral("sp_addlogin"), 15116}});
    (*dialogs).ExpectMsgBox(vbOK);
    CreaUsuarioLogin(kLogin, kLogin, QStringLiteral("corta"), nullptr);
    ASSERT_EQ((*dialogs).Shown().size(), 1u);
    EXPECT_EQ((*dialogs).Shown()[0].text,
              QStringLiteral(
                  "Rechazado: sp_addlogin\r\nDebe cambiar la contraseña del Usuario QZ_ESTADISTICAS para que "
                  "cumpla con las directivas de Windows."));
    EXPECT_EQ((*dialogs).Shown()[0].style, vbOKOnly);
    EXPECT_EQ(enviadas.size(), 4);
}

// Worked match: "EXEC  sp_addlogin" has two spaces, so the "EXEC sp_add" key misses it and
// sp_addlogin gives 15010. Both role batches hit "EXEC sp_add" (15007), and the access grant hits
// sp_grantdbaccess. All four texts are sent and none is shown.
TEST_F(AprovisionamientoTest, MissingDefaultDatabaseWritesTheScriptAndReopensStatistics) {
    EsquemaPresente();
    // The grants fail silently: the login was not created.
    Servidor({{QStringLiteral("sp_addlogin"), 15010},
              {QStringLiteral("EXEC sp_add"), 15007},
              {QStringLiteral("sp_grantdbaccess"), 15007}});
    CreaUsuarioLogin(QStringLiteral("OTRA_BASE"), kLogin, QStringLiteral("PWD_PRUEBA"), nullptr);
    EXPECT_TRUE((*dialogs).Shown().empty());
    EXPECT_EQ(enviadas.size(), 4);

    QFile script(Script());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(script.readAll()), TextoEsperadoScript());
    // Qt's user flags mirror the owner's, so they are masked off before comparing: the result is
    // owner read/write only.
    EXPECT_EQ(script.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const ClsConexion& est = gConexionEstadisticas();
    EXPECT_TRUE(est.Conectado());
    EXPECT_EQ(est.Usuario, kLogin);
    EXPECT_EQ(est.BaseDeDatos, kLogin);
    EXPECT_EQ(est.Password, PasswordEstadisticas());
    EXPECT_EQ(est.Conexion()->DefaultDatabase(), kLogin);
    EXPECT_TRUE(QFile::exists(carpeta.File(QStringLiteral("QZ_ESTADISTICAS.db"))));
}

// A script left over and readable by group and others is rewritten with the new text and without
// those rights.
TEST_F(AprovisionamientoTest, ScriptReplacesAReadableOneAndIsOwnerOnly) {
    EsquemaPresente();
    Servidor({});
    {
        QFile viejo(Script());
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
        viejo.setPermissions(viejo.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    }
    QString base = QStringLiteral("  QZ_ESTADISTICAS ");
    // The database name is passed by reference, and the call trims it in place.
    EXPECT_TRUE(CreaBaseDeDatos(QStringLiteral("SQLITE"), QString(), QString(), base));
    EXPECT_EQ(base, kLogin);  // trimmed in place
    const auto permisos = QFile(Script()).permissions();
    EXPECT_FALSE(permisos & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther));
    QFile script(Script());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(script.readAll()), TextoEsperadoScript());
}

// Without completoqze.sql, CreaBaseDeDatos returns false, writes no script, shows one OK box
// giving the expected path under the program folder, and leaves statistics unconnected.
TEST_F(AprovisionamientoTest, MissingSchemaScriptWritesNothingAndSaysWhere) {
    Servidor({});
    (*dialogs).ExpectMsgBox(vbOK, QStringLiteral("completoqze.sql"));
    QString base = kLogin;
    EXPECT_FALSE(CreaBaseDeDatos(QStringLiteral("SQLITE"), base, base, base));
    EXPECT_FALSE(QFile::exists(Script()));
    EXPECT_EQ((*dialogs).Shown()[0].text,
              QStringLiteral("No se encuentra el archivo ") +
                  QDir(CarpetaPrograma()).filePath(QStringLiteral("completoqze.sql")) +
                  QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! "));
    EXPECT_EQ((*dialogs).Shown()[0].style, vbOKOnly);
    EXPECT_FALSE(gConexionEstadisticas().Conectado());
}

// A TEMP made only of spaces counts as blank, so the script lands in the XDG_RUNTIME_DIR folder
// instead.
TEST_F(AprovisionamientoTest, BlankTempSendsTheScriptToTheStationFolder) {
    EsquemaPresente();
    Servidor({});
    QDir().mkpath(carpeta.File(QStringLiteral("sistema")));
    qputenv("TEMP", "   ");
    qputenv("XDG_RUNTIME_DIR", carpeta.File(QStringLiteral("sistema")).toLocal8Bit());
    QString base = kLogin;
    CreaBaseDeDatos(QStringLiteral("SQLITE"), base, base, base);
    EXPECT_TRUE(QFile::exists(carpeta.File(QStringLiteral("sistema/CDB7.SQL"))));
}

// The data folder lies under a regular file, so it cannot be created and the statistics database
// does not open. The script is still written first, yet the call returns false.
TEST_F(AprovisionamientoTest, StatisticsConnectionThatDoesNotOpenGivesFalse) {
    EsquemaPresente();
    Servidor({});
    QFile bloqueo(carpeta.File(QStringLiteral("no_es_carpeta")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    gConexionEstadisticas().CarpetaDatos = carpeta.File(QStringLiteral("no_es_carpeta/datos"));
    QString base = kLogin;
    EXPECT_FALSE(CreaBaseDeDatos(QStringLiteral("SQLITE"), base, base, base));
    EXPECT_TRUE(QFile::exists(Script()));
}

// Oracle gets one text of 75 CRLF lines. Its CREATE USER refusal (1920) is passed over silently,
// and no sp_ procedure appears.
TEST_F(AprovisionamientoTest, OracleGetsOneTextOf75LinesAndNoSqlServerStatement) {
    gConexion().ProveedorDatos = QStringLiteral("OraOLEDB.Oracle.1");
    Servidor({{QStringLiteral("CREATE USER"), 1920}}, QStringLiteral("Oracle"));
    CreaUsuarioLogin(kLogin, kLogin, QStringLiteral("PWD_PRUEBA"), nullptr);
    ASSERT_EQ(enviadas.size(), 1);
    const QString& texto = enviadas[0];
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    const QStringList lineas = texto.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 75);
    EXPECT_EQ(lineas[0], QStringLiteral("CREATE USER QZ_ESTADISTICAS IDENTIFIED BY \"PWD_PRUEBA\""));
    EXPECT_EQ(lineas[4], QStringLiteral(" ACCOUNT UNLOCK"));
    EXPECT_EQ(lineas[5], QStringLiteral(" GRANT DBA TO QZ_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[8], QStringLiteral(" GRANT \"CONNECT\" TO QZ_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[37],
              QStringLiteral(" GRANT GATHER_SYSTEM_STATISTICS TO QZ_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[38], QStringLiteral(" ALTER USER QZ_ESTADISTICAS DEFAULT ROLE DBA,\"CONNECT\""));
    EXPECT_EQ(lineas[39], QStringLiteral(" GRANT UNLIMITED TABLESPACE TO QZ_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(
        lineas[74],
        QStringLiteral(" GRANT EXECUTE ON XDB.XDB_DATASTORE_PROC TO QZ_ESTADISTICAS WITH GRANT OPTION"));
    EXPECT_FALSE(texto.contains(QStringLiteral("sp_")));
    EXPECT_TRUE((*dialogs).Shown().empty());  // refused, passed over, the error list not read
}

// The connection is closed before the call, so nothing reaches Run. The error box shows 3704 and
// is answered Retry and then Abort, hence two boxes.
TEST_F(AprovisionamientoTest, FailureOtherThanARefusalGoesToTheErrorDialog) {
    Servidor({});
    gConexion().Conexion()->Close();
    (*dialogs).ExpectMsgBox(vbRetry).ExpectMsgBox(vbAbort);
    CreaUsuarioLogin(kLogin, kLogin, QStringLiteral("PWD_PRUEBA"), nullptr);
    const auto& shown = (*dialogs).Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("3704")));
    EXPECT_FALSE(shown[0].title.contains(QStringLiteral(" - ")));  // no routine name
    EXPECT_TRUE(enviadas.isEmpty());
}

// The statistics file is created in the main connection's data folder together with its schema,
// and no login dialog appears.
TEST_F(AprovisionamientoTest, EmbeddedStartCreatesTheMissingStatisticsDatabase) {
    ProgramDb db;
    const QString archivo = QDir(gConexion().CarpetaDatos).filePath(QStringLiteral("QZ_ESTADISTICAS.db"));
    ASSERT_FALSE(QFile::exists(archivo));
    ConectaEstadisticas();
    ASSERT_TRUE(QFile::exists(archivo));
    auto conn = ado::Connection::OpenSqlite(archivo);
    EXPECT_TRUE(TieneEsquema(*conn));
    EXPECT_TRUE((*dialogs).Shown().empty());  // no login is asked of the embedded engine
}

}  // namespace
