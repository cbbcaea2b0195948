// The start-up sequence on real embedded database files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>

#include "common/ArchivoAnterior.h"
#include "common/ControladorEco.h"
#include "common/EntornoPrevio.h"
#include "common/GrabacionCortada.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/LoginDialog.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsIni.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/ActualizaEsquema.h"
#include "startup/BaseEmbebida.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// The settings table of the statistics database, which the tests create with Estadisticas because
// the start only reads it.
const QString kCreaConfiguracion = QStringLiteral(
    "CREATE TABLE TA_CONFIGURACION (CLAVE NVARCHAR(100) NOT NULL PRIMARY KEY, VALOR NTEXT NULL, "
    "VALORAUX NVARCHAR(255) NULL, GRUPO NVARCHAR(50) NULL, POLITICANEGOCIO BIT NULL)");

// A start while already connected keeps the earlier session, as SegundaLlamada shows. Each test
// therefore begins with both connections dropped and replaced, the session texts emptied, gTimeOut
// at 360 and fresh query and report services.
void LimpiaSesion() {
    gConexion().Desconectar();
    gConexion() = ClsConexion();
    gConexionEstadisticas().Desconectar();
    gConexionEstadisticas() = ClsConexion();
    gParametroAdicional = gMenu = gUsuario = gCaja = gCadenaODBC = gClaveEstacion = QString();
    gTimeOut = 360;
    gConsultas() = ClsConsultas();
    gReporte() = ClsReporte();
}

// Points the data and TEMP folders at fresh temporary folders, and swaps the start's external
// steps for recorders that append to pasos_. The tests then compare what ran, in order, instead of
// doing it.
class IniciaSesionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The .db files are looked for in datos_, and QZERR.LOG is written under TEMP, which QzErr
        // reads from temp_.
        qputenv("QZ_DATA_DIR", datos_.Path().toUtf8());
        qputenv("TEMP", temp_.Path().toUtf8());
        LimpiaSesion();
        // An empty process command line, so a start with no text falls to the login dialog unless
        // a test sets one.
        AsignaLineaComandos(QString());
        PasosExternosSesion& p = PasosSesion();
        // Records the database, the login and whether a connection was passed. It keeps the
        // password so tests can match it against the statistics connection's.
        p.CreaUsuarioLogin = [this](const QString& base, const QString& login, const QString& password,
                                    ClsConexion* conexion) {
            pasos_ << QStringLiteral("CreaUsuarioLogin ") + base + QLatin1Char(' ') + login +
                          (conexion ? QStringLiteral(" con conexion") : QString());
            passwordLogin_ = password;
        };
        p.CreaConsultasDefault = [this](const QString& a) {
            pasos_ << QStringLiteral("CreaConsultasDefault ") + a;
        };
        p.CargaConfiguracionGlobal = [this](const QString& c) {
            pasos_ << QStringLiteral("CargaConfiguracionGlobal ") + c;
        };
        p.RegistraAcceso = [this](const QString& programa) {
            // The program name is appended with no space; the start passes it empty, giving
            // exactly "RegistraAcceso" as PasosFinales expects.
            pasos_ << QStringLiteral("RegistraAcceso") + programa;
        };
        // The exit code is recorded instead of ending the process; 0 means FinDelProceso was never
        // called.
        p.FinDelProceso = [this](int codigo) { fin_ = codigo; };
        // The databases the tests start on are there already: only the demo
        // database is made when its file is missing.
        for (const char* base : {"T1", "T3", "T5", "T6"}) Base(datos_, QString::fromLatin1(base));
    }
    void TearDown() override {
        RestauraPasosSesion();
        LimpiaSesion();
    }

    // An empty file, as a user makes one to begin a database: the start gives it the program's tables.
    static void Base(const test::TempFolder& carpeta, const QString& nombre) {
        // The ASSERT inside this void helper returns only from the helper, and the calling test
        // goes on.
        QFile archivo(carpeta.File(nombre + QStringLiteral(".db")));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    // Starts without taking the login from the INI. A caller that wants the connection text built
    // by the start passes a pointer; otherwise a local receives it.
    ResultadoSesion Inicia(const QString& texto, QString* cadenaConexion = nullptr) {
        QString cadena;
        const ResultadoSesion r = IniciaSesion(false, texto, cadenaConexion ? *cadenaConexion : cadena, 3);
        return r;
    }
    // The statistics database with its settings table, holding TimeOut when given.
    void Estadisticas(const QString& timeOut = QString()) {
        // Creates the statistics file in the data folder. A null timeOut writes no TIMEOUT row at
        // all, and TextoSQL quotes a given value.
        auto conn = ado::Connection::OpenSqlite(datos_.File(QStringLiteral("QZ_ESTADISTICAS.db")));
        conn->Execute(kCreaConfiguracion);
        if (!timeOut.isNull())
            conn->Execute(
                QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES ('TIMEOUT', %1, "
                               "'BaseDeDatos')")
                    .arg(TextoSQL(timeOut)));
        conn->Close();
    }
    // Reads one setting back from the statistics file on its own connection; "<ninguna>" stands
    // for a missing row.
    QString ValorEstadisticas(const QString& clave) {
        auto conn = ado::Connection::OpenSqlite(datos_.File(QStringLiteral("QZ_ESTADISTICAS.db")));
        auto rs =
            conn->Execute(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        const QString valor = rs->EOF_() ? QStringLiteral("<ninguna>") : rs->Fields(0).Text();
        conn->Close();
        return valor;
    }
    // Empty when the start wrote no QZERR.LOG.
    QString QzErr() {
        QFile f(temp_.File(QStringLiteral("QZERR.LOG")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The steps each completed start runs: CreaConsultasDefault only while consultas.vkd is not
    // yet in the program folder, then CargaConfiguracionGlobal and RegistraAcceso.
    QStringList PasosFinales() {
        const QString archivo = CarpetaPrograma() + QStringLiteral("consultas.vkd");
        QStringList pasos;
        if (!QFile::exists(archivo)) pasos << QStringLiteral("CreaConsultasDefault ") + archivo;
        pasos << QStringLiteral("CargaConfiguracionGlobal ") + CarpetaPrograma()
              << QStringLiteral("RegistraAcceso");
        return pasos;
    }
    // A first start also creates the statistics login, named QZ_ESTADISTICAS as both database and
    // login, before the final steps.
    QStringList PasosPrimeraLlamada() {
        return QStringList{QStringLiteral("CreaUsuarioLogin QZ_ESTADISTICAS QZ_ESTADISTICAS")} +
               PasosFinales();
    }

    test::EntornoPrevio dataDir_{"QZ_DATA_DIR"}, tempDir_{"TEMP"};
    test::TempFolder datos_, temp_;
    test::ScopedDialogs dialogos_;
    QStringList pasos_;
    QString passwordLogin_;
    int fin_ = 0;
};

// The part up to the first "/" and a ":port" suffix are removed. "a/b/c:9" keeps "b/c", so only
// the first slash part goes. A backslash instance name and the SQLITE names pass unchanged, and
// the empty text stays empty.
TEST(NombreServidorTest, CasosDelServidor) {
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"tcp/SRV01:1433", "SRV01"},
        {"SRV01:1433", "SRV01"},
        {"SRV01\\SQLEXPRESS", "SRV01\\SQLEXPRESS"},
        {"SRV01", "SRV01"},
        {"SQLITE", "SQLITE"},
        {"sqlite", "sqlite"},
        {"a/b/c:9", "b/c"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombreServidor(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida));
}

// Both names are upper-cased and joined by "|". The long pair is 42 + 1 + 13 = 56 characters and
// is cut to its first 50.
TEST(ClaveEstacionTest, MayusculasUnidasYCortadasA50) {
    EXPECT_EQ(ClaveEstacion(QStringLiteral("pc-01"), QStringLiteral("Juan")), QStringLiteral("PC-01|JUAN"));
    const QString maquina = QStringLiteral("maquina-con-un-nombre-muy-largo-0123456789");  // 42
    const QString usuario = QStringLiteral("usuario.largo");                               // 13
    const QString completa = maquina.toUpper() + QLatin1Char('|') + usuario.toUpper();
    EXPECT_EQ(ClaveEstacion(maquina, usuario), completa.left(50));
    // The login section is built from the full names.
    EXPECT_EQ(SeccionLogin(maquina, usuario), completa + QStringLiteral("BaseDeDatos"));
}

// A first start from a parameter string: "@Name=value;" pairs, where spaces around "=" are
// allowed. The empty file gets the schema, and statistics connects with the password given to
// CreaUsuarioLogin. The session texts, the DSN/UID/PWD text, the time-out, the services' folders
// and files, the reset colours and the station key are all filled.
TEST_F(IniciaSesionTest, PrimeraLlamadaAbreLaBaseEmbebida) {
    Estadisticas();
    // Values the start must overwrite, so the reset to 0xFFFFFF and 0 is visible.
    gColorFondo = 5;
    gColorLetra = 7;
    ASSERT_EQ(Inicia(QStringLiteral(
                  "@Server=sqlite; @DbName=T1; @Usuario=ana; @Password=pw; @ParametroAdicional=X; "
                  "@Menu=M; @Caja=7; @UsuarioLogeado = Luis;")),
              ResultadoSesion::Completa);
    const ClsConexion& c = gConexion();
    ASSERT_TRUE(c.Conectado());
    EXPECT_EQ(c.Servidor, "sqlite");
    EXPECT_TRUE(TieneEsquema(*c.Conexion()));  // the empty file got the program's tables
    ASSERT_TRUE(gConexionEstadisticas().Conectado());
    EXPECT_EQ(gConexionEstadisticas().Conexion()->DefaultDatabase(), "QZ_ESTADISTICAS");
    EXPECT_EQ(gConexionEstadisticas().Password, passwordLogin_);
    EXPECT_EQ(gUsuario, "ana");
    EXPECT_EQ(gCaja, "7");
    EXPECT_EQ(gParametroAdicional, "X");
    EXPECT_EQ(gMenu, "M");
    EXPECT_EQ(gCadenaODBC, "DSN=T1; UID=ana; PWD=pw");
    EXPECT_EQ(c.Conexion()->CommandTimeout(), gTimeOut);
    EXPECT_EQ(c.Conexion()->IsolationLevel(), 256);
    EXPECT_EQ(c.Conexion()->DefaultDatabase(), "T1");
    const QString carpeta = CarpetaPrograma();
    EXPECT_EQ(gReporte().CarpetaPrograma, carpeta);
    EXPECT_EQ(gConsultas().ConexionConsultas, c.CadenaConexion());
    EXPECT_TRUE(gConsultas().UsaConexionConsultas);
    EXPECT_EQ(gConsultas().ArchivoConsultas, carpeta + QStringLiteral("consultas.vkd"));
    EXPECT_EQ(gArchivoAyuda, carpeta + QStringLiteral("htmlhelp/vevizodazev.chm"));
    EXPECT_EQ(gColorFondo, 0xFFFFFF);
    EXPECT_EQ(gColorLetra, 0);
    EXPECT_EQ(gClaveEstacion, ClaveEstacion(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows()));
    // 1.0 when the station's INI says nothing; SegundaLlamada writes 0 to see it change.
    EXPECT_EQ(gFlatToolbars, 1.0);
    EXPECT_EQ(pasos_, PasosPrimeraLlamada());
    EXPECT_EQ(fin_, 0);
}

// While connected, a new parameter string is ignored: the same connection object, database, cash
// desk, menu and user remain. The station INI is still re-read (FlatToolbars 0), the colours are
// reset, and only the final steps run, without CreaUsuarioLogin.
TEST_F(IniciaSesionTest, SegundaLlamadaNoVuelveALeerNiAConectar) {
    Estadisticas();
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana; @Caja=7; @Menu=M;")),
              ResultadoSesion::Completa);
    const auto conexion = gConexion().Conexion();
    // Written under gClaveEstacion, which the first start filled.
    ASSERT_TRUE(
        gIni().GrabarINI(kArchivoIni, gClaveEstacion, QStringLiteral("FlatToolbars"), QStringLiteral("0")));
    gColorFondo = 5;
    pasos_.clear();

    ASSERT_EQ(Inicia(QStringLiteral("@Server=OTRO; @DbName=T2; @Usuario=pepe; @Caja=9; @Menu=N;")),
              ResultadoSesion::Completa);
    EXPECT_EQ(gConexion().Conexion(), conexion);
    EXPECT_EQ(gConexion().BaseDeDatos, "T1");
    EXPECT_EQ(gCaja, "7");
    EXPECT_EQ(gMenu, "M");
    EXPECT_EQ(gUsuario, "ana");
    EXPECT_EQ(gColorFondo, 0xFFFFFF);
    EXPECT_EQ(gFlatToolbars, 0.0);
    EXPECT_EQ(pasos_, PasosFinales());
}

TEST_F(IniciaSesionTest, UsuarioLogeadoSoloEsTambienElUsuarioDeLaConexion) {
    Estadisticas();
    // With no @Usuario, the logged-in user becomes both the connection's user and gUsuario.
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @UsuarioLogeado = Juan;")),
              ResultadoSesion::Completa);
    EXPECT_EQ(gConexion().Usuario, "Juan");
    EXPECT_EQ(gUsuario, "Juan");
}

// With no text and an empty command line, the login dialog asks. Its server field starts empty,
// and the cash desk defaults to "1". T3.db, made empty in SetUp, is the file the start opened in
// the data folder.
TEST_F(IniciaSesionTest, LineaDeComandosVaciaPideElLogin) {
    Estadisticas();
    dialogos_->ExpectModal([](QDialog& d) {
        auto* login = qobject_cast<LoginDialog*>(&d);
        EXPECT_NE(login, nullptr);
        // Returning before touching any field keeps a wrong dialog from being dereferenced through
        // the null cast.
        if (!login) return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(login->txtServidor->text(), "");
        login->txtServidor->setText(QStringLiteral("SQLITE"));
        login->txtBaseDeDatos->setText(QStringLiteral("T3"));
        login->txtUsuario->setText(QStringLiteral("ana"));
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_EQ(Inicia(QString()), ResultadoSesion::Completa);
    EXPECT_EQ(gCaja, "1");
    EXPECT_EQ(gUsuario, "ana");
    EXPECT_TRUE(QFile::exists(datos_.File(QStringLiteral("T3.db"))));
}

TEST_F(IniciaSesionTest, SinTextoTomaLaLineaDeComandosDelProceso) {
    Estadisticas();
    // With no text, the start parses the process command line set here.
    AsignaLineaComandos(QStringLiteral("@Server=SQLITE; @DbName=T5; @Usuario=ana; @Caja=4;"));
    ASSERT_EQ(Inicia(QString()), ResultadoSesion::Completa);
    EXPECT_EQ(gConexion().BaseDeDatos, "T5");
    EXPECT_EQ(gCaja, "4");
}

// Passing true takes the login from the station's INI section. The user and the password are
// stored through Encripta and come back plain. A "|" in the stored user name is removed, so the
// connection's user is the name without it.
TEST_F(IniciaSesionTest, LoginDelArchivoIniCuandoSeLoPide) {
    Estadisticas();
    const QString seccion = SeccionLogin(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows());
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("Servidor"), QStringLiteral("SQLITE")));
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("DbName"), QStringLiteral("T6")));
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("Usuario"),
                                 gUtil().Encripta(QStringLiteral("pe|pe"))));
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("UserPassWord"),
                                 gUtil().Encripta(QStringLiteral("x1"))));
    QString cadena;
    // The cash desk is not in the INI, so it defaults to "1".
    ASSERT_EQ(IniciaSesion(true, QString(), cadena, 3), ResultadoSesion::Completa);
    EXPECT_EQ(gConexion().BaseDeDatos, "T6");
    EXPECT_EQ(gConexion().Usuario, "pepe");
    EXPECT_EQ(gConexion().Password, "x1");
    EXPECT_EQ(gCaja, "1");
}

// The leading "#" chooses the Oracle provider text and is dropped from the server name. The start
// then ends with kSalidaSinConexion, and QZERR names the database but never the password.
TEST_F(IniciaSesionTest, ServidorOracleArmaLaCadenaDeConexion) {
    QString cadena;
    const ResultadoSesion r =
        Inicia(QStringLiteral("@Server=#ORA; @DbName=ORCL; @Usuario=scott; @Password=tigre99;"), &cadena);
    EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=tigre99;");
    EXPECT_EQ(gConexion().Servidor, "ORA");
    // No Oracle client here: the start ends.
    EXPECT_EQ(r, ResultadoSesion::SinConexion);
    EXPECT_EQ(fin_, kSalidaSinConexion);
    EXPECT_TRUE(QzErr().contains(QStringLiteral("ORCL"))) << QzErr().toStdString();
    EXPECT_FALSE(QzErr().contains(QStringLiteral("tigre99")));
}

// On Oracle the connection text is made before the login dialog: the driver
// still gets what was typed there. A password the parameter string of the
// programs started from the menu cannot carry is refused in the dialog, which
// asks again.
TEST_F(IniciaSesionTest, OracleLlevaAlControladorElLoginDelDialogo) {
    // The body runs twice. When EsHijoEco is true, it performs the start with the scripted
    // dialogs; otherwise it checks what the driver received from that run.
    if (test::EsHijoEco()) {
        QString cadena;
        dialogos_
            ->ExpectModal([](QDialog& d) {
                auto& login = static_cast<LoginDialog&>(d);
                EXPECT_EQ(login.txtBaseDeDatos->text(), "ORCL");
                login.txtUsuario->setText(QStringLiteral("scott"));
                login.txtPassword->setText(QStringLiteral("x; @Caja=9"));
                return static_cast<int>(QDialog::Accepted);
            })
            .ExpectMsgBox(vbOK, QStringLiteral("La contraseña no puede contener \";\""))
            .ExpectModal([](QDialog& d) {
                auto& login = static_cast<LoginDialog&>(d);
                EXPECT_EQ(login.txtPassword->text(), "x; @Caja=9") << "what was typed stays to be mended";
                login.txtPassword->setText(QStringLiteral("{ti}gre 99"));
                return static_cast<int>(QDialog::Accepted);
            });
        EXPECT_EQ(Inicia(QStringLiteral("@Server=#ORA; @DbName=ORCL;"), &cadena),
                  ResultadoSesion::SinConexion);
        // The connection text was built before the dialog, so it keeps empty User Id and Password,
        // while the connection itself holds what was typed.
        EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=;Password=;");
        EXPECT_EQ(gConexion().Password, "{ti}gre 99");
        // The "@Caja=9" inside the refused password never became a parameter.
        EXPECT_EQ(gCaja, "1");
        return;
    }
    // Exactly one connection text reached the driver, carrying the user and the braced, spaced
    // password from the dialog.
    const QStringList recibidos = test::TextosRecibidos();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(
        test::LeeTextoOdbc(recibidos[0]),
        (test::ItemsOdbc{{"DRIVER", "Oracle"}, {"DBQ", "ORCL"}, {"UID", "scott"}, {"PWD", "{ti}gre 99"}}));
}

// Only the "#" mark of the server starts on Oracle: a server, database, user
// or password holding the word is a SQL Server login, and keeps its dialect.
TEST_F(IniciaSesionTest, SoloLaMarcaDelServidorEligeOracle) {
    // Only the first case marks its server with "#"; in the others the word appears in the server,
    // database, user or password.
    const struct {
        const char* parametros;
        bool oracle;
        const char* recibido;
    } casos[] = {
        {"@Server=#ORA; @DbName=ORCL; @Usuario=scott; @Password=MiOracle9;", true,
         "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=MiOracle9"},
        {"@Server=srv; @DbName=EMPRESA; @Usuario=sa; @Password=MiOracle9;", false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD=MiOracle9;TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"@Server=oracle-db01; @DbName=ORACLEDATA; @Usuario=oracle; @Password=x1;", false,
         "DRIVER={FreeTDS};SERVER=oracle-db01;DATABASE=ORACLEDATA;UID=oracle;PWD=x1;TDS_Version=7.4;"
         "ClientCharset=UTF-8"},
    };
    if (test::EsHijoEco()) {
        for (const auto& k : casos) {
            // Each case starts clean, since a failed start leaves its server and dialect in the
            // globals.
            LimpiaSesion();
            EXPECT_EQ(Inicia(QString::fromUtf8(k.parametros)), ResultadoSesion::SinConexion);
            EXPECT_EQ(gConexion().EsOracle(), k.oracle) << k.parametros;
            // The dialect follows: LEN becomes LENGTH only on Oracle.
            EXPECT_EQ(AdaptaSQL(QStringLiteral("LEN")), k.oracle ? "LENGTH" : "LEN") << k.parametros;
        }
        return;
    }
    // One received text per case, in case order. The non-"#" logins go through FreeTDS with
    // TDS_Version and a UTF-8 client charset.
    const QStringList recibidos = test::TextosRecibidos();
    ASSERT_EQ(recibidos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(recibidos[i], QString::fromUtf8(casos[i].recibido)) << casos[i].parametros;
}

// A server that cannot be reached ends the start before any external step runs. Its single QZERR
// line names the routine, the database and the server, but not the password.
TEST_F(IniciaSesionTest, SinConexionTerminaYDejaElMotivoEnQzErr) {
    ASSERT_EQ(Inicia(QStringLiteral("@Server=127.0.0.1:1; @DbName=NOHAY; @Usuario=u; @Password=secreto1;")),
              ResultadoSesion::SinConexion);
    EXPECT_EQ(fin_, kSalidaSinConexion);
    EXPECT_TRUE(pasos_.isEmpty());
    const QString log = QzErr();
    EXPECT_TRUE(log.contains(QStringLiteral("IniciaSesion"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("NOHAY"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("secreto1")));
    // Nobody was told: the line says so instead of a blank answer.
    const QStringList lineas = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << log.toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("Respondió : (no se mostró aviso)"))) << log.toStdString();
}

// An empty server brings the login dialog, which is cancelled. The password is the single letter
// p, which also occurs in "por" and "Respondió" in the expected reason, and the reason must still
// appear letter for letter.
TEST_F(IniciaSesionTest, UnaClaveCortaNoDesfiguraElMotivoEnQzErr) {
    dialogos_->ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    ASSERT_EQ(Inicia(QStringLiteral("@Server=; @DbName=NOHAY; @Usuario=u; @Password=p;")),
              ResultadoSesion::SinConexion);
    EXPECT_TRUE(QzErr().contains(
        QStringLiteral("Sin conexión con la base de datos \"NOHAY\" del servidor \"\": Conexión cancelada "
                       "por el usuario Respondió")))
        << QzErr().toStdString();
}

// "90" gives 90 and "45 seg" gives 45, read from its leading number. A missing row, "0" and
// "70000" all give 360. A missing row is then stored as "0", while the other rows stay as written.
TEST_F(IniciaSesionTest, TimeOutDeLaBaseDeEstadisticas) {
    const struct {
        const char* guardado;  // nullptr: no row
        int esperado;
        const char* queda;
    } casos[] = {{"90", 90, "90"},
                 {nullptr, 360, "0"},
                 {"0", 360, "0"},
                 {"45 seg", 45, "45 seg"},
                 {"70000", 360, "70000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado ? c.guardado : "sin fila");
        // A fresh statistics file for each case.
        QFile::remove(datos_.File(QStringLiteral("QZ_ESTADISTICAS.db")));
        Estadisticas(c.guardado ? QString::fromUtf8(c.guardado) : QString());
        // Only the first case starts the session. A start while connected would not reconnect, so
        // the later cases call ConectaEstadisticas directly.
        if (!gConexion().Conectado())
            ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana;")),
                      ResultadoSesion::Completa);
        else
            ConectaEstadisticas();
        EXPECT_EQ(gTimeOut, c.esperado);
        gConexionEstadisticas().Desconectar();
        EXPECT_EQ(ValorEstadisticas(QStringLiteral("TIMEOUT")), QString::fromUtf8(c.queda));
    }
    // The command time-out was set at the one start, from "90", and the later reconnections to
    // statistics do not change it.
    EXPECT_EQ(gConexion().Conexion()->CommandTimeout(), 90);
}

TEST_F(IniciaSesionTest, EstadisticasInalcanzablesDan360) {
    // A folder where the statistics file should be: it cannot be opened.
    ASSERT_TRUE(QDir(datos_.Path()).mkdir(QStringLiteral("QZ_ESTADISTICAS.db")));
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana;")), ResultadoSesion::Completa);
    EXPECT_FALSE(gConexionEstadisticas().Conectado());
    EXPECT_EQ(gTimeOut, 360);
    EXPECT_EQ(gConexion().Conexion()->CommandTimeout(), 360);
}

// CarpetaDatos in the station INI moves both the database and the statistics file to the other
// folder, and nothing is made in the default data folder.
TEST_F(IniciaSesionTest, CarpetaDatosDelIni) {
    test::TempFolder otra;
    Estadisticas();
    const QString seccion = SeccionLogin(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows());
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("CarpetaDatos"), otra.Path()));
    // Made before the start, because only DEMO is created when its file is missing.
    Base(otra, QStringLiteral("T7"));
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T7; @Usuario=ana;")), ResultadoSesion::Completa);
    EXPECT_TRUE(QFile::exists(otra.File(QStringLiteral("T7.db"))));
    EXPECT_TRUE(QFile::exists(otra.File(QStringLiteral("QZ_ESTADISTICAS.db"))));
    EXPECT_FALSE(QFile::exists(datos_.File(QStringLiteral("T7.db"))));
}

// The embedded file's lock is waited for a few seconds, or what the station's
// INI says; the command time-out stays the statistics database's.
TEST_F(IniciaSesionTest, EsperaDeBloqueoDelIni) {
    Estadisticas(QStringLiteral("90"));
    const QString seccion = SeccionLogin(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows());
    // EsperaBloqueo trims the value and accepts 0. A negative or non-numeric value falls back to
    // kDefaultLockWaitSeconds, as does an absent key.
    EXPECT_EQ(EsperaBloqueo(), ado::kDefaultLockWaitSeconds);
    const std::pair<const char*, int> casos[] = {{"2", 2},
                                                 {" 12 ", 12},
                                                 {"0", 0},
                                                 {"-3", ado::kDefaultLockWaitSeconds},
                                                 {"x", ado::kDefaultLockWaitSeconds}};
    for (const auto& [texto, segundos] : casos) {
        ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("EsperaBloqueo"),
                                     QString::fromLatin1(texto)));
        EXPECT_EQ(EsperaBloqueo(), segundos) << texto;
    }
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("EsperaBloqueo"), QStringLiteral("3")));
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana;")), ResultadoSesion::Completa);
    // The INI sets the lock wait while the command time-out still comes from the statistics
    // database's 90.
    EXPECT_EQ(gConexion().Conexion()->LockWait(), 3);
    EXPECT_EQ(gConexion().Conexion()->CommandTimeout(), 90);
}

TEST_F(IniciaSesionTest, PasswordDeEstadisticasDelIni) {
    Estadisticas();
    const QString seccion = SeccionLogin(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows());
    const QString porDefecto = PasswordEstadisticas();
    // The default statistics password is 15 characters. An encrypted value under
    // EstadisticasPassWord replaces it, both for CreaUsuarioLogin and for the statistics
    // connection.
    EXPECT_EQ(porDefecto.size(), 15);
    ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, seccion, QStringLiteral("EstadisticasPassWord"),
                                 gUtil().Encripta(QStringLiteral("OTRA_CLAVE_PARA"))));
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana;")), ResultadoSesion::Completa);
    EXPECT_EQ(passwordLogin_, "OTRA_CLAVE_PARA");
    EXPECT_EQ(gConexionEstadisticas().Password, "OTRA_CLAVE_PARA");
}

// A connection that names no database (a server's login without one; an
// embedded database always has a name, see ArranqueSinBase).
TEST_F(IniciaSesionTest, SinBaseDeDatosSoloRegistraElAcceso) {
    // Gives gConexion an open connection to T1.db with server SQLITE and no database name before
    // the start.
    gConexion().Adjuntar(ado::Connection::OpenSqlite(datos_.File(QStringLiteral("T1.db"))),
                         QStringLiteral("SQLITE"), QString());
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=; @Usuario=ana;")), ResultadoSesion::Completa);
    // With no database name, no DSN text and no query file are set up, and RegistraAcceso is the
    // only step.
    EXPECT_TRUE(gCadenaODBC.isEmpty());
    EXPECT_TRUE(gConsultas().ArchivoConsultas.isEmpty());
    EXPECT_EQ(pasos_, QStringList{QStringLiteral("RegistraAcceso")});
}

// The missing DEMO file is created with its demo rows without asking anything.
TEST_F(IniciaSesionTest, LaBaseDemoSeCreaCuandoFalta) {
    ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=DEMO; @Usuario=ana;")),
              ResultadoSesion::Completa);
    EXPECT_TRUE(dialogos_->Shown().empty());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT COUNT(*) FROM MA_PROGRAMACION_MANTENIMIENTO"), rs);
    EXPECT_GT(rs->Fields(0).Value().toInt(), 0);  // with its demo rows
}

// A start whose embedded database is not to be opened: the user is told why,
// with the file or the name, and the program ends having created nothing.
struct ArranqueSinBase {
    // One refused start: a test name, the DbName passed, a phrase the box must contain, and the
    // name or path it must show.
    const char* nombre;
    const char* dbName;  // "%1" stands for a folder outside the data folder
    const char* dice;
    const char* nombraA;  // the path or name the box must show; "%1" the data folder
};

// Prints only the case name when gtest reports a failing parameter.
void PrintTo(const ArranqueSinBase& a, std::ostream* os) {
    *os << a.nombre;
}

class ArranqueRechazado : public IniciaSesionTest, public ::testing::WithParamInterface<ArranqueSinBase> {};

// Each case must show one critical OK box naming the reason and the file or name. It must write
// one QZERR line with the reason and the answer "Aceptar". It must leave the data folder as
// listed, the outside folder empty and no "../fuera.db", and run no external step.
TEST_P(ArranqueRechazado, DiceElMotivoYNoCreaNada) {
    const ArranqueSinBase& caso = GetParam();
    test::TempFolder fuera;
    // "%1" becomes an absolute path into a folder outside the data folder, so RutaCompleta tries a
    // full path.
    const QString dbName = QString::fromUtf8(caso.dbName).replace(QStringLiteral("%1"), fuera.Path());
    // A folder where the file should be: it exists, but cannot be opened.
    ASSERT_TRUE(QDir(datos_.Path()).mkdir(QStringLiteral("CARPETA.db")));
    // The listing includes the CARPETA.db folder, so a start that creates or removes anything
    // shows up as a difference.
    const QStringList antes = QDir(datos_.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    dialogos_->ExpectMsgBox(vbOK, QString::fromUtf8(caso.dice));
    EXPECT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=%1; @Usuario=ana;").arg(dbName)),
              ResultadoSesion::SinConexion);
    EXPECT_EQ(fin_, kSalidaSinConexion);
    EXPECT_FALSE(gConexion().Conectado());
    ASSERT_EQ(dialogos_->Shown().size(), 1u);
    const test::ShownBox& caja = dialogos_->Shown().front();
    EXPECT_EQ(caja.style, vbCritical | vbOKOnly);
    // For SinNombre the box shows the data folder itself in quotes; for the file cases, the full
    // path ending in ".db".
    const QString nombra = QString::fromUtf8(caso.nombraA).replace(QStringLiteral("%1"), datos_.Path());
    EXPECT_TRUE(caja.text.contains(nombra)) << caja.text.toStdString();
    // One line, the start's own, with the box's answer: never a blank answer.
    const QStringList lineas = QzErr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << QzErr().toStdString();
    EXPECT_TRUE(lineas[0].contains(QStringLiteral("Rutina: - IniciaSesion Mensaje Sin conexión")))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].contains(QString::fromUtf8(caso.dice))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("Respondió : Aceptar"))) << lineas[0].toStdString();
    EXPECT_EQ(QDir(datos_.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    EXPECT_TRUE(QDir(fuera.Path()).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(datos_.Path()).filePath(QStringLiteral("../fuera.db"))));
    EXPECT_TRUE(pasos_.isEmpty());
}

// Each instance is named after nombre, so the gtest names are readable and stay the same from run
// to run.
INSTANTIATE_TEST_SUITE_P(
    Bases, ArranqueRechazado,
    ::testing::Values(ArranqueSinBase{"SubeDeCarpeta", "../fuera", "no es válido", "\"../fuera\""},
                      ArranqueSinBase{"RutaCompleta", "%1/x", "no es válido", "/x\""},
                      ArranqueSinBase{"ConCarpeta", "a/b", "no es válido", "\"a/b\""},
                      ArranqueSinBase{"ConBarraInvertida", "a\\b", "no es válido", "\"a\\b\""},
                      ArranqueSinBase{"SinNombre", "", "no es válido", "\"%1\""},
                      ArranqueSinBase{"ArchivoQueFalta", "EMPRESA", "No se encuentra la base de datos",
                                      "%1/EMPRESA.db"},
                      ArranqueSinBase{"ArchivoQueNoSeAbre", "CARPETA", "No se pudo abrir la base de datos",
                                      "%1/CARPETA.db"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A later program killed before its checkpoint: its upgrade and its saves sit
// only in the -wal. This program refuses the file and ends, leaving the file
// and its -wal as they were, and the -shm there (a reader may rewrite its
// read marks, which hold no data), for the later program to find.
TEST_F(IniciaSesionTest, UnArchivoPosteriorSeRechazaConSuWalIntacto) {
    // A copy of the program's database, then a write that sets user_version one past
    // kVersionEsquema and adds a row, with the cut leaving both in the -wal.
    const QString archivo = datos_.File(QStringLiteral("POSTERIOR.db"));
    test::CopiaBaseDelPrograma(archivo)->Close();
    test::GrabaYSeCorta(archivo,
                        "PRAGMA user_version = " + QByteArray::number(kVersionEsquema + 1) +
                            "; INSERT INTO TA_CONFIGURACION VALUES ('DelPosterior', 'SI', NULL, 'PRUEBA', "
                            "NULL);");
    // Only files are listed and compared, the -shm among them, so its presence is checked but not
    // its bytes.
    const QStringList antes = QDir(datos_.Path()).entryList(QDir::Files);
    const QByteArray base = test::BytesDe(archivo);
    const QByteArray wal = test::BytesDe(archivo + QStringLiteral("-wal"));
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("llega hasta la versión %1").arg(kVersionEsquema));
    EXPECT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=POSTERIOR; @Usuario=ana;")),
              ResultadoSesion::SinConexion);
    EXPECT_EQ(fin_, kSalidaSinConexion);
    EXPECT_FALSE(gConexion().Conectado());
    // Joined into strings so a mismatch prints both listings whole.
    EXPECT_EQ(QDir(datos_.Path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
              antes.join(QLatin1Char(' ')).toStdString());
    EXPECT_TRUE(test::BytesDe(archivo) == base) << "the refused file was changed";
    EXPECT_TRUE(test::BytesDe(archivo + QStringLiteral("-wal")) == wal) << "its -wal was changed";
}

// The start that upgrades a file says once, in EVENTVS.LOG, where the copy
// of the file as it was is kept; a later start says nothing more.
TEST_F(IniciaSesionTest, UnaActualizacionDiceUnaVezDondeQuedoLaCopia) {
    // Held until the test ends. The lock file sits next to EVENTVS.LOG in the program folder.
    QLockFile eventos(CarpetaPrograma() + QStringLiteral("EVENTVS.LOG.prueba"));  // shared by the tests
    ASSERT_TRUE(eventos.lock());
    const QString log = CarpetaPrograma() + QStringLiteral("EVENTVS.LOG");
    // Lines are read from the size before the starts, so earlier content of the log is ignored.
    const qint64 desde = QFileInfo(log).size();
    // Gives no lines when the log is missing or the offset cannot be reached.
    const auto lineasNuevas = [&] {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(desde)) return QStringList();
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    // The copy kept by the upgrade carries "v0" in its name, as the pattern below shows.
    test::HazArchivoAnterior(datos_.File(QStringLiteral("VIEJA.db")));
    // The first start upgrades the file and copies it; the second finds it current. One copy and
    // one new line must result.
    for (int arranque = 1; arranque <= 2; ++arranque) {
        ASSERT_EQ(Inicia(QStringLiteral("@Server=SQLITE; @DbName=VIEJA; @Usuario=ana;")),
                  ResultadoSesion::Completa);
        // Disconnecting makes the next call a real start, since a start while connected keeps the
        // session.
        gConexion().Desconectar();
    }
    const QStringList copias = QDir(datos_.Path()).entryList({QStringLiteral("VIEJA.copia-v0-*.db")});
    ASSERT_EQ(copias.size(), 1);
    const QStringList lineas = lineasNuevas();
    ASSERT_EQ(lineas.size(), 1) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lineas[0].contains(
        QStringLiteral("Una copia de ella como estaba antes está en \"%1\"").arg(datos_.File(copias[0]))))
        << lineas[0].toStdString();
}

// CargaConfiguracionGlobal throws. Error 5 lets the sequence go on: the start completes,
// RegistraAcceso runs and nothing is logged. Error 91 stops it: the result is Interrumpida,
// RegistraAcceso is skipped and the message is written to QZERR.
TEST_F(IniciaSesionTest, UnPasoQueFallaTerminaLaSecuenciaSalvoElError5) {
    Estadisticas();
    const struct {
        long numero;
        bool registra;
    } casos[] = {{5, true}, {91, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        pasos_.clear();
        // Each case starts without a log, so the check on the message sees only this case.
        QFile::remove(temp_.File(QStringLiteral("QZERR.LOG")));
        // c is captured by reference and stays valid while the call runs, within this iteration.
        // TearDown's RestauraPasosSesion puts back the real step.
        PasosSesion().CargaConfiguracionGlobal = [&c](const QString&) {
            throw VbError(c.numero, QStringLiteral("falla de prueba"), QStringLiteral("prueba"));
        };
        const ResultadoSesion r = Inicia(QStringLiteral("@Server=SQLITE; @DbName=T1; @Usuario=ana;"));
        EXPECT_EQ(r, c.registra ? ResultadoSesion::Completa : ResultadoSesion::Interrumpida);
        EXPECT_EQ(pasos_.contains(QStringLiteral("RegistraAcceso")), c.registra);
        EXPECT_EQ(QzErr().contains(QStringLiteral("falla de prueba")), !c.registra);
    }
}

}  // namespace
}  // namespace qz
