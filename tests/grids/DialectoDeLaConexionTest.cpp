// Whether the main connection is Oracle's is one answer, the same for every
// part that writes for a dialect: the connection component (EsOracle and its
// rewrite, ConvierteSQL), the statement builder (AdaptaSQL), the grid's page
// statement (DialectoConexion) and the provisioning of a login
// (CreaUsuarioLogin). It comes from the provider or driver item of the
// connection text: a login value, a database or a data folder that holds
// ";Driver=Oracle" is a value, kept whole in braces or quotes, never an item.
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/LiteralesPrueba.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "grids/PaginadorGrilla.h"
#include "platform/services/ClsConexion.h"
#include "startup/Aprovisionamiento.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

struct CasoConexion {
    const char* nombre;
    const char *servidor, *base, *usuario, *password;
    const char* texto;  // handed to Conectar; "" for none
    bool oracle;
};

const CasoConexion kCasos[] = {
    {"LoginConDriverEnLaPassword", "srv", "EMPRESA", "sa", "x;Driver=Oracle", "", false},
    {"LoginConDriverEnLaBase", "srv", "EMP;Driver={Oracle}", "sa", "x1", "", false},
    {"LoginConComillasEnLaPassword", "srv", "EMPRESA", "sa", "\"a\";Driver=Oracle", "", false},
    {"LoginQueNombraOracleEnSusValores", "oracle-db01", "ORACLEDATA", "oracle", "MiOracle9", "", false},
    {"BaseEmbebidaEnCarpetaConDriver", "SQLITE", "DEMO", "", "", "", false},
    {"TextoOdbcDeOracle", "ORA", "ORCL", "scott", "tigre", "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tigre",
     true},
    {"TextoOleDbDeOracle", "ORA", "ORCL", "scott", "tigre",
     "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password={x;Driver=FreeTDS};", true},
    {"TextoConDriverEntreLlaves", "srv", "EMPRESA", "sa", "x1",
     "DRIVER={FreeTDS};SERVER=srv;PWD={a;Driver=Oracle}", false},
    {"TextoConDriverEntreComillas", "srv", "EMPRESA", "sa", "x1",
     "Provider=SQLOLEDB.1;Data Source=srv;Password=\"a;Driver=Oracle\";User ID=sa", false},
};

// The first statement the provisioning of a login sends, on a server that
// records what it is sent and refuses it (a refusal is passed over).
QString PrimeraSentenciaDelLogin(const TempFolder& carpeta) {
    ClsConexion servidor;
    const ado::ConnectionPtr grabada =
        ConexionGrabada(carpeta.File(QStringLiteral("SERVIDOR.db")), QStringLiteral("SQL Server"));
    QStringList enviadas;
    grabada->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    servidor.Adjuntar(grabada, QStringLiteral("srv"), QStringLiteral("EMPRESA"));
    CreaUsuarioLogin(QStringLiteral("EMPRESA"), QStringLiteral("QZ_LOGIN"), QStringLiteral("clave"),
                     &servidor);
    return enviadas.value(0);
}

TEST(DialectoDeLaConexion, TodosDicenLoMismoPorElProveedorOElControlador) {
    if (!EsHijoEco()) {
        TextosRecibidos();  // the drivers only refuse: nothing waits on a network
        return;
    }
    ScopedDialogs dialogs;
    TempFolder carpeta;
    const QString sql = QStringLiteral("SELECT * FROM dbo.T with(nolock)");
    for (const CasoConexion& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        ClsConexion& c = gConexion();
        c.Desconectar();
        c.ProveedorDatos.clear();
        c.Servidor = QString::fromUtf8(k.servidor);
        c.BaseDeDatos = QString::fromUtf8(k.base);
        c.Usuario = QString::fromUtf8(k.usuario);
        c.Password = QString::fromUtf8(k.password);
        c.CarpetaDatos = carpeta.File(QStringLiteral("datos;Driver=Oracle"));
        c.BasesQueSePuedenCrear = QStringList{QStringLiteral("DEMO")};
        c.Conectar(false, 3, QString::fromUtf8(k.texto), true, true);
        EXPECT_EQ(c.Conectado(), c.EsEmbebida());
        EXPECT_EQ(c.EsOracle(), k.oracle) << c.CadenaConexion().toStdString();
        EXPECT_EQ(c.ConvierteSQL(sql) != sql, k.oracle);
        EXPECT_EQ(AdaptaSQL(QStringLiteral("LEN")) == QLatin1String("LENGTH"), k.oracle);
        EXPECT_EQ(DialectoConexion() == Dialecto::Oracle, k.oracle);
        const QString login = PrimeraSentenciaDelLogin(carpeta);
        EXPECT_EQ(login.startsWith(QLatin1String("CREATE USER")), k.oracle) << login.toStdString();
    }
    gConexion().Desconectar();
    gConexion().ProveedorDatos.clear();
}

}  // namespace
}  // namespace qz::test
