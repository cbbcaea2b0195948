// The reader of the parameter string.
#include <gtest/gtest.h>

#include "startup/CadenaParametros.h"

namespace qz {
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

}  // namespace
}  // namespace qz
