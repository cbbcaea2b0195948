// The literal table over the start-up builders and the connection's own
// look-ups: no value typed by a user ends the literal it goes in.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QWidget>

#include "common/LiteralesPrueba.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AccesoLog.h"
#include "startup/Aprovisionamiento.h"
#include "startup/BarraEstado.h"
#include "startup/Configuracion.h"
#include "startup/ConfiguracionGlobal.h"
#include "startup/DisposicionColumnas.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"
#include "startup/TablasCodigo.h"

namespace qz::test {
namespace {

// Runs each entry of kConstructores through VerificaLiterales as its own gtest case, named after
// the entry. Each entry takes one value and either builds a statement from it and passes the text
// to Anota, or calls a routine that reads or writes through the connection with that value.
// Several entries put the value into a global (gUsuario, gCaja, or the connection's provider or
// user) for one call and then restore it, so later entries start from the original state. The
// fixture gives each case its own ProgramDbGrabada. kTexto is the delimiter passed for text pairs
// and conditions, and kNumero the one passed for numeric pairs.
const QString kTexto = QStringLiteral("'"), kNumero = QStringLiteral("@");

// An INSERT of two pairs, both from the value.
void Pares(const QString& v, const QString& delimitador, bool actualiza) {
    AgregaCampoValor(QStringLiteral("NOMBRE"), v, delimitador, true);
    AgregaCampoValor(QStringLiteral("CODIGO"), v, delimitador, false);
    QStringList sentencias;
    QString condicion = QStringLiteral("ID = 1");
    // actualiza true yields the update form, the one that takes condicion; only the first
    // statement built is annotated, and value(0) yields an empty string if none was built.
    ArmaSentenciaSQL(gCamposValores, sentencias, QStringLiteral("T"), actualiza, condicion, false);
    Anota(sentencias.value(0));
}

// The login statements as a server receives them (the embedded engine has no logins).
void Login(const QString& login, const QString& password, const QString& proveedor) {
    ClsConexion servidor;
    // The database file lives under the program connection's data folder, so the attached server
    // points at the same folder as the program.
    const QString ruta = gConexion().CarpetaDatos + QStringLiteral("/TEST.db");
    servidor.Adjuntar(ConexionGrabada(ruta, QStringLiteral("SQL Server")), QStringLiteral("srv"),
                      QStringLiteral("EMPRESA"));
    // The provider is switched only for the call, so CreaUsuarioLogin takes the given provider's
    // branch; it is put back afterwards so the entries that follow see the program's own provider.
    const QString anterior = gConexion().ProveedorDatos;
    gConexion().ProveedorDatos = proveedor;
    CreaUsuarioLogin(QStringLiteral("EMPRESA"), login, password, &servidor);
    gConexion().ProveedorDatos = anterior;
}

// A connection of another kind than the program's (an Oracle driver's, never
// connected): the literal maker in the form that takes its connection.
const ClsConexion& OtraConexion() {
    // A function-local static built by the lambda: it is set up once, on first use, and every
    // entry that calls OtraConexion shares the same never-connected object.
    static const ClsConexion otra = [] {
        ClsConexion c;
        c.ProveedorDatos = QStringLiteral("OraOLEDB.Oracle");
        return c;
    }();
    return otra;
}

// Places a bare literal at the end of a comparison, so what gets checked is a whole statement
// rather than a fragment.
void EnLaConexionDada(const QString& literal) {
    Anota(QStringLiteral("SELECT * FROM T WHERE A = ") + literal);
}

// The value as the user's name for the time of a call.
template <class Accion>
void ComoUsuario(const QString& v, Accion accion) {
    // Saves the global user name and restores it after the action, so the value is the user name
    // only while accion runs.
    const QString anterior = gUsuario;
    gUsuario = v;
    accion();
    gUsuario = anterior;
}

// Each nombre becomes a test name, so it must be unique and contain only letters, digits and
// underscores. The entry with a null puts a QChar(0) between two copies of the value. The bytes
// entry appends 0xff, which is not valid UTF-8, to the encoded value.
const Constructor kConstructores[] = {
    {"TextoONuloSQL", [](const QString& v) { Anota(QStringLiteral("SELECT ") + TextoONuloSQL(v)); }},
    {"TextoSQL_en_la_conexion_dada", [](const QString& v) { EnLaConexionDada(TextoSQL(OtraConexion(), v)); }},
    {"TextoONuloSQL_en_la_conexion_dada",
     [](const QString& v) { EnLaConexionDada(TextoONuloSQL(OtraConexion(), v)); }},
    {"NumeroExactoSQL", [](const QString& v) { Anota(QStringLiteral("SELECT ") + NumeroExactoSQL(v)); }},
    {"TextoExactoSQL", [](const QString& v) { Anota(QStringLiteral("SELECT ") + TextoExactoSQL(v)); }},
    {"TextoExactoSQL_con_un_nulo",
     [](const QString& v) { Anota(QStringLiteral("SELECT ") + TextoExactoSQL(v + QChar(0) + v)); }},
    {"BlobSQL", [](const QString& v) { Anota(QStringLiteral("SELECT ") + BlobSQL(v.toUtf8())); }},
    {"TextoExactoSQL_de_bytes",
     [](const QString& v) { Anota(QStringLiteral("SELECT ") + TextoExactoSQL(v.toUtf8() + "\xff")); }},
    {"NumeroSQL_en_la_conexion_dada",
     [](const QString& v) { EnLaConexionDada(NumeroSQL(OtraConexion(), v)); }},
    {"CodigoSQL_en_la_conexion_dada",
     [](const QString& v) { EnLaConexionDada(CodigoSQL(OtraConexion(), v, 4)); }},
    {"AgregaCampoValor_texto", [](const QString& v) { Pares(v, kTexto, false); }},
    {"AgregaCampoValor_numero", [](const QString& v) { Pares(v, kNumero, false); }},
    {"ArmaSentenciaSQL_update", [](const QString& v) { Pares(v, kTexto, true); }},
    {"ArmaValuesInsert",
     [](const QString& v) {
         // A single text pair; ArmaValuesInsert appends its part to the statement that has already
         // been started.
         AgregaCampoValor(QStringLiteral("NOMBRE"), v, kTexto, true);
         QString sentencia = QStringLiteral("INSERT INTO T ");
         ArmaValuesInsert(sentencia, gCamposValores, true);
         Anota(sentencia);
     }},
    {"ArmaCondicionOr_texto",
     [](const QString& v) {
         // The value appears twice, joined with " OR ", so the literal is checked in both the
         // first and the following terms.
         Anota(QStringLiteral("SELECT * FROM T WHERE ") + ArmaCondicionOr(QStringLiteral(" A "),
                                                                          QStringLiteral("="), {v, v},
                                                                          QStringLiteral(" OR "), kTexto));
     }},
    {"ArmaCondicionOr_numero",
     [](const QString& v) {
         // Same as the text form above, but with an empty delimiter.
         Anota(QStringLiteral("SELECT * FROM T WHERE ") + ArmaCondicionOr(QStringLiteral(" A "),
                                                                          QStringLiteral("="), {v, v},
                                                                          QStringLiteral(" OR "), {}));
     }},
    {"ArmaCondicionOr_en_la_conexion_dada",
     [](const QString& v) {
         EnLaConexionDada(ArmaCondicionOr(OtraConexion(), QStringLiteral(" A "), QStringLiteral("="), {v, v},
                                          QStringLiteral(" OR "), kTexto));
     }},
    {"ArmaCondicionOr_numero_en_la_conexion_dada",
     [](const QString& v) {
         EnLaConexionDada(ArmaCondicionOr(OtraConexion(), QStringLiteral(" A "), QStringLiteral("="), {v, v},
                                          QStringLiteral(" OR "), {}));
     }},
    {"ExisteRegistro_texto",
     [](const QString& v) { ExisteRegistro(QStringLiteral("V_TA_TAREAS"), v, QStringLiteral("IDTAREA")); }},
    {"ExisteRegistro_numero",
     [](const QString& v) {
         // Differs from ExisteRegistro_otro_tipo only in the last argument, which is 3 here and 2
         // there.
         ExisteRegistro(QStringLiteral("V_MV_STATUS"), v, QStringLiteral("NROMOV"), nullptr, 3);
     }},
    {"ExisteRegistro_otro_tipo",
     [](const QString& v) {
         ExisteRegistro(QStringLiteral("V_MV_STATUS"), v, QStringLiteral("NROMOV"), nullptr, 2);
     }},
    {"ObtieneCuenta",
     [](const QString& v) {
         QString codigo = v;
         bool porOpcional = false;
         ObtieneCuenta(codigo, nullptr, true, porOpcional);
     }},
    {"SentenciaLecturaCfg", [](const QString& v) { Anota(SentenciaLecturaCfg(gConexion(), v)); }},
    {"SentenciaEscrituraCfg", [](const QString& v) { Anota(SentenciaEscrituraCfg(gConexion(), v)); }},
    {"Cfg_y_GrabaDfg",
     [](const QString& v) {
         Cfg(v);
         GrabaDfg(v, v, v);
     }},
    {"CargaConfiguracionGlobal",
     [](const QString& v) { ComoUsuario(v, [] { CargaConfiguracionGlobal(QStringLiteral("/opt/qz/")); }); }},
    {"RegistraAcceso",
     [](const QString& v) {
         // The user name is set at two levels: gUsuario through ComoUsuario, and the connection's
         // Usuario inside it. The inner one is restored first, before ComoUsuario restores
         // gUsuario.
         ComoUsuario(v, [&] {
             const QString anterior = gConexion().Usuario;
             gConexion().Usuario = v;
             RegistraAcceso(gConexion(), v);
             gConexion().Usuario = anterior;
         });
     }},
    {"LeeDatosBarraEstado",
     [](const QString& v) {
         // gCaja holds the value only for the duration of LeeDatosBarraEstado.
         const QString anterior = gCaja;
         gCaja = v;
         LeeDatosBarraEstado();
         gCaja = anterior;
     }},
    {"ObtieneAnchoColumna",
     [](const QString& v) {
         // The form owns the tree widget through its Qt parent, so the unowned new on the next
         // line is deleted together with the form. ObtieneAnchoColumna finds the list through the
         // name "Lista".
         QWidget formulario;
         formulario.setObjectName(QStringLiteral("frmPrueba"));
         (new QTreeWidget(&formulario))->setObjectName(QStringLiteral("Lista"));
         ComoUsuario(v,
                     [&] { ObtieneAnchoColumna(gConexion(), formulario, QStringLiteral("Lista"), v, 1000); });
     }},
    {"ObtieneDescripcion_texto",
     [](const QString& v) {
         // Differs from the numeric entry below in view, columns and the type argument: 8 here,
         // ado::adInteger there.
         gConexion().ObtieneDescripcion(QStringLiteral("V_TA_TAREAS"), v, QStringLiteral("DESCRIPCION"),
                                        QStringLiteral("IDTAREA"), 8);
     }},
    {"ObtieneDescripcion_numero",
     [](const QString& v) {
         gConexion().ObtieneDescripcion(QStringLiteral("V_MV_STATUS"), v, QStringLiteral("IDESTADO"),
                                        QStringLiteral("NROMOV"), ado::adInteger);
     }},
    {"ExisteTabla_y_ExisteCampo",
     [](const QString& v) {
         // The value is used both as a table name and as a column name.
         gConexion().ExisteTabla(v);
         gConexion().ExisteCampo(v, v);
     }},
    {"CreaUsuarioLogin_servidor", [](const QString& v) { Login(v, v, QStringLiteral("SQLOLEDB")); }},
    // On Oracle the login is a name of the statement; only the password is a value.
    {"CreaUsuarioLogin_oracle",
     [](const QString& v) { Login(QStringLiteral("QZ_ESTADISTICAS"), v, QStringLiteral("ORACLE")); }},
};

// gtest creates a fresh fixture for each case, so base is set up before each entry runs and
// destroyed after it.
class LiteralesSQL : public ::testing::TestWithParam<Constructor> {
protected:
    ProgramDbGrabada base;
};

TEST_P(LiteralesSQL, UnValorNoTerminaSuLiteral) {
    VerificaLiterales(GetParam());
}

// Test names are "Inicio/LiteralesSQL.UnValorNoTerminaSuLiteral/" followed by the entry's nombre.
INSTANTIATE_TEST_SUITE_P(Inicio, LiteralesSQL, ::testing::ValuesIn(kConstructores),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
