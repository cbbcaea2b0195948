// The reader of the parameter string, and what the string can carry.
#include <gtest/gtest.h>

#include "common/ValoresDificiles.h"
#include "platform/services/ClsConexion.h"
#include "startup/CadenaParametros.h"
#include "startup/Globales.h"
#include "startup/MenuExes.h"

namespace qz::cadena_parametros_test {
namespace {

struct Caso {
    const char* texto;
    const char* servidor;
    const char* base;
    const char* usuario;
    const char* password;
    const char* adicional;
    const char* caja;
    const char* logeado;
    const char* menu;
};

class LeeCadenaParametrosTest : public ::testing::TestWithParam<Caso> {};

TEST_P(LeeCadenaParametrosTest, LeeLosOchoTokens) {
    const Caso& c = GetParam();
    const ParametrosSesion p = LeeCadenaParametros(QString::fromUtf8(c.texto));
    EXPECT_EQ(p.Servidor, QString::fromUtf8(c.servidor));
    EXPECT_EQ(p.BaseDeDatos, QString::fromUtf8(c.base));
    EXPECT_EQ(p.Usuario, QString::fromUtf8(c.usuario));
    EXPECT_EQ(p.Password, QString::fromUtf8(c.password));
    EXPECT_EQ(p.ParametroAdicional, QString::fromUtf8(c.adicional));
    EXPECT_EQ(p.Caja, QString::fromUtf8(c.caja));
    EXPECT_EQ(p.UsuarioLogeado, QString::fromUtf8(c.logeado));
    EXPECT_EQ(p.Menu, QString::fromUtf8(c.menu));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeeCadenaParametrosTest,
    ::testing::Values(
        // The text the INI fallback builds.
        Caso{"@server=SRV; @dbname= DB; @usuario= u; @Password= p; @ParametroAdicional=; @Caja=1;", "SRV",
             "DB", "u", "p", "", "1", "", ""},
        Caso{"@Server=SRV; @Caja=;", "SRV", "", "", "", "", "", "", ""},
        Caso{"@Server=SRV; @DbName=DB;", "SRV", "DB", "", "", "", "1", "", ""},
        Caso{"", "", "", "", "", "", "1", "", ""},
        // Tokens in any case.
        Caso{"@SERVER=A; @DBNAME=B; @USUARIO=C; @PASSWORD=D; @PARAMETROADICIONAL=E; @CAJA=F; @MENU=G;", "A",
             "B", "C", "D", "E", "F", "", "G"},
        Caso{"@sErVeR=A; @dBnAmE=B; @uSuArIo=C; @pAsSwOrD=D; @menu=G;", "A", "B", "C", "D", "", "1", "", "G"},
        // Only the first occurrence counts; every "=" goes.
        Caso{"@Server=A; @Server=B; @Password= a=b=c ;", "A", "", "", "abc", "", "1", "", ""},
        // The logged user alone is also the user of the connection.
        Caso{"@UsuarioLogeado = Juan;", "", "", "Juan", "", "", "1", "Juan", ""},
        Caso{"@usuariologeado=Juan; @Usuario=ana;", "", "", "ana", "", "", "1", "Juan", ""},
        // A value with no ";" after it runs to the end.
        Caso{"@Server=SRV; @ParametroAdicional=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "SRV", "", "", "",
             "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1", "", ""},
        Caso{"@Caja=7", "", "", "", "", "", "7", "", ""},
        // What the launcher writes, marker item included.
        Caso{
            " ; @server=SRV\\INST; @dbname=EMPRESA; @usuario=sa; @Password=clave; @ParametroAdicional=OT 12; "
            "QZMNT ; @UsuarioLogeado = Pedro Gomez; @Caja=0003;",
            "SRV\\INST", "EMPRESA", "sa", "clave", "OT 12", "0003", "Pedro Gomez", ""}));

TEST(ValorParametroTest, DistingueAusenteDeVacio) {
    EXPECT_FALSE(ValorParametro(QStringLiteral("@Server=A;"), QStringLiteral("@Caja")).has_value());
    EXPECT_EQ(ValorParametro(QStringLiteral("@Caja=;"), QStringLiteral("@Caja")), QString());
    // "@Usuario" inside "@UsuarioLogeado" is not an "@Usuario" item.
    EXPECT_FALSE(
        ValorParametro(QStringLiteral("@UsuarioLogeado=J;"), QStringLiteral("@Usuario")).has_value());
}

TEST(ArmaCadenaParametrosTest, SeLeeDeVuelta) {
    const QString texto = ArmaCadenaParametros(QStringLiteral("SRV"), QStringLiteral("DB"),
                                               QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_EQ(texto,
              QStringLiteral("@server=SRV; @dbname= DB; @usuario= u; @Password= p; @ParametroAdicional=; "
                             "@Caja=1;") +
                  kMarcaParametros);
    const ParametrosSesion p = LeeCadenaParametros(texto);
    EXPECT_EQ(p.Servidor, QStringLiteral("SRV"));
    EXPECT_EQ(p.Password, QStringLiteral("p"));
    EXPECT_EQ(p.Caja, QStringLiteral("1"));
    EXPECT_EQ(kMarcaParametros.size(), 5);
}

// How the suite's programs read one item: the first place its token stands,
// in any case, up to the next ";", every "=" dropped, the blanks at its ends
// trimmed; nothing when the token is absent.
std::optional<QString> LeeComoLaSuite(const QString& texto, const QString& token) {
    const qsizetype en = texto.indexOf(token, 0, Qt::CaseInsensitive);
    if (en < 0) return std::nullopt;
    const qsizetype desde = en + token.size();
    const qsizetype fin = texto.indexOf(QLatin1Char(';'), desde);
    return texto.mid(desde, fin < 0 ? -1 : fin - desde).remove(QLatin1Char('=')).trimmed();
}

// The values the launcher writes, in its order: server, database, user,
// password (of the main connection), extra parameter, logged user, cash box.
constexpr int kItems = 7;
const char* const kTokens[kItems] = {
    "@Server", "@DbName", "@Usuario", "@Password", "@ParametroAdicional", "@UsuarioLogeado", "@Caja"};

class ViajeDeUnValor : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        guardado_ = {gConexion().Servidor,
                     gConexion().BaseDeDatos,
                     gConexion().Usuario,
                     gConexion().Password,
                     gUsuario,
                     gCaja};
    }
    void TearDown() override {
        gConexion().Servidor = guardado_[0];
        gConexion().BaseDeDatos = guardado_[1];
        gConexion().Usuario = guardado_[2];
        gConexion().Password = guardado_[3];
        gUsuario = guardado_[4];
        gCaja = guardado_[5];
    }
    // The launcher's string with the values in place; returns the extra parameter.
    static QString Pone(const QStringList& v) {
        gConexion().Servidor = v[0];
        gConexion().BaseDeDatos = v[1];
        gConexion().Usuario = v[2];
        gConexion().Password = v[3];
        gUsuario = v[5];
        gCaja = v[6];
        return v[4];
    }
    QStringList guardado_;
};

// In each place of the launcher's string a value comes back exactly, through
// the suite's reader and ours, with every other item as it was; or it is
// refused, and then only a value the reader would not give back (in some
// place, or by changing another item) is refused.
TEST_P(ViajeDeUnValor, VuelveExactoOSeRechaza) {
    const QString valor = QString::fromUtf8(GetParam());
    const bool viaja = MotivoNoTransportable(valor).isEmpty();
    const QStringList base = {"SRV\\INST", "EMPRESA", "operador", "Cl4ve.1", "OT 12", "Ana Paz", "0003"};
    bool cambiaAlgo = false;
    for (int lugar = 0; lugar < kItems; ++lugar) {
        SCOPED_TRACE(kTokens[lugar]);
        QStringList valores = base;
        valores[lugar] = valor;
        const QString adicional = Pone(valores);
        const QString texto = CadenaParametrosMenu(adicional);
        EXPECT_EQ(RevisaCadenaParametrosMenu(adicional).isEmpty(), viaja);
        for (int i = 0; i < kItems; ++i) cambiaAlgo |= LeeComoLaSuite(texto, kTokens[i]) != valores[i];
        cambiaAlgo |= LeeComoLaSuite(texto, "@Menu").has_value();
        if (!viaja) continue;
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(LeeComoLaSuite(texto, kTokens[i]), valores[i]) << kTokens[i];
        EXPECT_FALSE(LeeComoLaSuite(texto, "@Menu").has_value());
        const ParametrosSesion p = LeeCadenaParametros(texto);
        EXPECT_EQ((QStringList{p.Servidor, p.BaseDeDatos, p.Usuario, p.Password, p.ParametroAdicional,
                               p.UsuarioLogeado, p.Caja}),
                  valores);
        EXPECT_EQ(p.Menu, QString());
    }
    EXPECT_EQ(cambiaAlgo, !viaja) << "refused: " << MotivoNoTransportable(valor).toStdString();
    // The login dialog refuses it where it is typed, in any of its boxes.
    for (int caja = 0; caja < 4; ++caja) {
        QStringList login = base.mid(0, 4);
        login[caja] = valor;
        const QString mensaje =
            RevisaLoginParametros(SolicitudLogin{login[0], login[1], login[2], login[3], {}});
        EXPECT_EQ(mensaje.isEmpty(), viaja) << mensaje.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Valores, ViajeDeUnValor, ::testing::ValuesIn(test::kValoresDificiles));

TEST(RevisaLoginParametrosTest, DiceQueCajaYPorQue) {
    EXPECT_EQ(RevisaLoginParametros(SolicitudLogin{"SRV", "DB", "ana", "x;@Caja=9", {}}),
              "La contraseña no puede contener \";\": se pasa a los programas del menú en la cadena de "
              "parámetros.");
    EXPECT_EQ(
        RevisaLoginParametros(SolicitudLogin{"SRV", "DB", "ana", " pad ", {}}),
        "La contraseña no puede empezar ni terminar con espacios: se pasa a los programas del menú en la "
        "cadena de parámetros.");
    EXPECT_EQ(
        RevisaLoginParametros(SolicitudLogin{"SRV", "DB", "ana@usuariologeado", "p", {}}),
        "El usuario no puede contener \"@UsuarioLogeado\": se pasa a los programas del menú en la cadena "
        "de parámetros.");
    EXPECT_EQ(RevisaLoginParametros(SolicitudLogin{"SRV", "DB", "ana", "{x} O'Neil \"@\"", {}}), "");
}

TEST(ArmaCadenaParametrosTest, UnValorQueNoViajaVaVacio) {
    const ParametrosSesion p =
        LeeCadenaParametros(ArmaCadenaParametros("SRV", "DB", "ana", QStringLiteral("x; @Caja=9")));
    EXPECT_EQ(p.Password, QString());
    EXPECT_EQ(p.Caja, QStringLiteral("1"));
    EXPECT_EQ(p.Usuario, QStringLiteral("ana"));
}

}  // namespace
}  // namespace qz::cadena_parametros_test
