// The proposed number of a new document by its type.
#include "NumeracionFixture.h"
#include "documents/ast.h"
#include "startup/Configuracion.h"

namespace qz::test {
namespace {

struct Numero {
    QString tc, sucursal, numero, letra;
};

class NumeroComprobanteTest : public NumeracionTest {
protected:
    // A book of the type offering `siguiente` under branch 1, letter A.
    void LibroDe(const QString& tc, const QString& siguiente) {
        Guarda({.codigo = tc, .ultimo = siguiente, .hasta = "99999998", .unegocio = ""});
    }
    static Numero Propone(QString tc, bool verificar = true) {
        QString sucursal, numero = "00000000", letra = "A", auxiliar, unegocio;
        bool permite = false;
        ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
        return {tc, sucursal, numero, letra};
    }
    static void Clave(const QString& tabla, const QString& tc, const QString& numero) {
        Exec(QStringLiteral("INSERT INTO %1 (TC,IDCOMPROBANTE) VALUES (%2,%3)")
                 .arg(tabla, Lit(tc), Lit("0001" + numero + "A")));
    }
    static void Asentado(const QString& tc, const QString& numero) {
        Exec(QStringLiteral("INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA) VALUES (%1,'0001',%2,'A')")
                 .arg(Lit(tc), Lit(numero)));
    }
};

TEST_F(NumeroComprobanteTest, EmptyTypeReadsAndChangesNothing) {
    const Numero n = Propone("");
    EXPECT_EQ(n.numero, "00000000");
    EXPECT_EQ(n.letra, "A");
    EXPECT_TRUE(Enviadas().isEmpty());
}

// A type without books is checked on "1", "1", "X": without an entry or a
// rule of its own, its control row is deleted, also when there is none.
TEST_F(NumeroComprobanteTest, TypeWithoutBookDeletesTheControlRow) {
    Exec("INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('ZZ','1','1','X')");
    Exec("INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('ZZ','1','2','X')");
    Enviadas();
    const Numero n = Propone("ZZ");
    EXPECT_EQ(n.tc, "ZZ");
    EXPECT_EQ(n.sucursal, "1");
    EXPECT_EQ(n.numero, "1");
    EXPECT_EQ(n.letra, "X");
    const QStringList enviadas = Enviadas();
    ASSERT_GE(enviadas.size(), 2);
    // The entry looked for is that of 1, 1, X: a line of another number is not it.
    Asentado("ZZ", "00000002");
    Exec("INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA) VALUES ('ZZ','1','1','X')");
    EXPECT_EQ(Lee(enviadas[enviadas.size() - 2], "NUMERO"), QStringList{"1"});
    Exec("DELETE FROM MV_ASIENTOS");
    auto rs = gConexion().Conexion()->Execute("SELECT NUMERO FROM V_MV_CTROL_CPTE");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), "2");
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    Propone("ZZ");  // no row left to delete: the same delete all the same
    const QString borrado = Enviadas().last();
    Exec(
        "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('ZZ','1','1','X'), "
        "('ZY','1','1','X')");
    Exec(borrado);
    EXPECT_EQ(Lee("SELECT TC || NUMERO AS C FROM V_MV_CTROL_CPTE ORDER BY TC, NUMERO", "C"),
              (QStringList{"ZY1", "ZZ2"}));
}

TEST_F(NumeroComprobanteTest, WithoutCheckOnlyTheBooksAreRead) {
    LibroDe("VJ", "10");
    Clave("MV_VIAJES", "VJ", "00000010");
    Clave("MV_VIAJES", "VJ", "00000012");
    Enviadas();
    const Numero n = Propone("VJ", false);
    EXPECT_EQ(n.numero, "00000010");
    for (const QString& sql : Enviadas()) {
        EXPECT_FALSE(sql.contains("MV_VIAJES") || sql.contains("MV_ASIENTOS") || sql.contains("CTROL"))
            << sql.toStdString();
    }
}

// The books are those of the alias; the rules, stores and delete use the type itself.
TEST_F(NumeroComprobanteTest, NumberingAliasLendsItsBooksOnly) {
    Exec("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES ('NUM_XY',' FC ')");
    LibroDe("FC", "17");
    EXPECT_EQ(ast::ObtieneTcNumeracion(" XY"), "FC");
    EXPECT_EQ(ast::ObtieneTcNumeracion("AB "), "AB ");
    Enviadas();
    const Numero n = Propone("XY");
    EXPECT_EQ(n.tc, "XY");
    EXPECT_EQ(n.numero, "00000017");
    const QStringList enviadas = Enviadas();
    const QStringList libros = enviadas.filter("ORDER BY TALONARIO");
    ASSERT_EQ(libros.size(), 1);
    EXPECT_EQ(Lee(libros[0], "CODIGO"), QStringList{"FC"});
    // The last statement clears the control row of the type itself.
    Exec(
        "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('XY','0001','00000017','A'),"
        "('FC','0001','00000017','A'),('XY','0001','00000018','A')");
    Exec(enviadas.last());
    EXPECT_EQ(Lee("SELECT TC || NUMERO AS C FROM V_MV_CTROL_CPTE ORDER BY TC, NUMERO", "C"),
              (QStringList{"FC00000017", "XY00000018"}));
}

// Trips and stock movements: a stored proposal moves past the largest stored
// key of its branch and letter; a proposal not stored stands.
TEST_F(NumeroComprobanteTest, StoredTripOrStockNumberMovesPastTheLargest) {
    const struct {
        QString tc, tabla;
        QStringList guardados;
        QString esperado;
    } casos[] = {
        {"VJ", "MV_VIAJES", {"00000010", "00000012"}, "00000013"},
        {"VJ", "MV_VIAJES", {"00000012"}, "00000010"},
        {"VJ", "MV_VIAJES", {"00000010"}, "00000011"},
        {"AJP", "V_MV_STOCK", {"00000010", "00000011"}, "00000012"},
        {"VS", "V_MV_STOCK", {"00000004", "00000010"}, "00000011"},
    };
    for (const auto& c : casos) {
        Exec("DELETE FROM V_TA_CPTE; DELETE FROM MV_VIAJES; DELETE FROM V_MV_STOCK");
        LibroDe(c.tc, "10");
        for (const QString& g : c.guardados) Clave(c.tabla, c.tc, g);
        Clave(c.tabla, c.tc + "X", "00000090");  // another type does not count
        Enviadas();
        EXPECT_EQ(Propone(c.tc).numero, c.esperado)
            << c.tc.toStdString() << " " << c.guardados.join(",").toStdString();
    }
    // The last case's two reads: the proposal's key, then the largest of its
    // branch and letter (keys of another branch or letter do not count).
    const QStringList enviadas = Enviadas();
    ASSERT_GE(enviadas.size(), 2);
    Exec("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) VALUES ('VS','000200000050A'),('VS','000100000060B')");
    EXPECT_EQ(Lee(enviadas[enviadas.size() - 2], "IDCOMPROBANTE"), QStringList{"000100000010A"});
    EXPECT_EQ(Lee(enviadas.last(), "ULTIMO"), QStringList{"000100000010A"});
}

// A number with an entry follows the last entry; the cash-book payments then
// move past the last stored header only when strictly below it.
TEST_F(NumeroComprobanteTest, NumberWithEntryFollowsTheLastEntry) {
    const struct {
        QString cabecera;  // largest V_MV_CPTE number, "" for none
        QString esperado;
    } casos[] = {{"", "00000008"}, {"00000008", "00000008"}, {"00000009", "00000010"}};
    for (const auto& c : casos) {
        Exec("DELETE FROM V_TA_CPTE; DELETE FROM MV_ASIENTOS; DELETE FROM V_MV_CPTE");
        LibroDe("CBFP", "5");
        Asentado("CBFP", "00000005");
        Asentado("CBFP", "00000007");
        if (!c.cabecera.isEmpty()) Clave("V_MV_CPTE", "CBFP", c.cabecera);
        Enviadas();
        EXPECT_EQ(Propone("CBFP").numero, c.esperado) << c.cabecera.toStdString();
    }
    // The last entry is that of the type, branch and letter.
    const QStringList ultimo = Enviadas().filter("AS ULTIMO From MV_ASIENTOS");
    ASSERT_FALSE(ultimo.isEmpty());
    Exec(
        "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA) VALUES ('CBFP','0002','00000050','A'),"
        "('CBFP','0001','00000060','B'),('FC','0001','00000070','A')");
    EXPECT_EQ(Lee(ultimo.last(), "ULTIMO"), QStringList{"00000007"});
    // Another type with an entry: no look at the headers.
    Exec("DELETE FROM V_TA_CPTE; DELETE FROM MV_ASIENTOS");
    LibroDe("FC", "5");
    Asentado("FC", "00000005");
    Clave("V_MV_CPTE", "FC", "00000030");
    Enviadas();
    EXPECT_EQ(Propone("FC").numero, "00000006");
    for (const QString& sql : Enviadas()) EXPECT_FALSE(sql.contains("V_MV_CPTE")) << sql.toStdString();
}

TEST_F(NumeroComprobanteTest, PurchaseOrderFollowsTheLargestNumberBelowTheReserved) {
    LibroDe("OC", "5");
    for (const QString numero : {"00000005", "00000041", "99999999"})
        Exec(QStringLiteral("INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,SUCURSAL,NUMERO,LETRA) VALUES "
                            "('OC',%1,'0001',%2,'A')")
                 .arg(Lit("0001" + numero + "A"), Lit(numero)));
    Enviadas();
    EXPECT_EQ(Propone("OC").numero, "00000042");
    const QStringList enviadas = Enviadas().mid(3);
    ASSERT_EQ(enviadas.size(), 2);
    Exec(
        "INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,SUCURSAL,NUMERO,LETRA) VALUES "
        "('OC','000200000050A','0002','00000050','A'),('OC','000100000060B','0001','00000060','B'),"
        "('NP','000100000070A','0001','00000070','A')");
    EXPECT_EQ(Lee(enviadas[0], "IDCOMPROBANTE"), QStringList{"000100000005A"});
    EXPECT_EQ(Lee(enviadas[1], "ULTIMO"), QStringList{"00000041"});
}

TEST_F(NumeroComprobanteTest, TypesWithoutCheckKeepTheBooksNumber) {
    LibroDe("FC", "10");
    Clave("V_MV_CPTE", "FC", "00000010");
    Clave("V_MV_CPTE", "FC", "00000020");
    Enviadas();
    EXPECT_EQ(Propone("fc").numero, "00000010");
    for (const QString& sql : Enviadas()) EXPECT_FALSE(sql.contains("CTROL")) << sql.toStdString();
}

TEST(LetraComprobante, IssuerAndCustomerConditions) {
    const struct {
        QString emisor, cliente, letra;
    } casos[] = {{"1", "1", "A"}, {" 1 RI", "2", "A"}, {"1", "5", "B"}, {"", "1", "C"}, {"4", "1", "C"}};
    for (auto c : casos)
        EXPECT_EQ(ast::LetraComprobante(c.emisor, c.cliente), c.letra)
            << c.emisor.toStdString() << "/" << c.cliente.toStdString();
}

// The demo database numbers the technician's work orders under his branch.
TEST(NumeracionDemo, TechniciansWorkOrderTakesBranchTwo) {
    ProgramDb db(true);
    const QString usuario = std::exchange(gUsuario, QStringLiteral("tecnico"));
    QString tc = "OT", sucursal, numero, letra, auxiliar, unegocio = "   1";
    bool permite = true, verificar = true;
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
    gUsuario = usuario;
    EXPECT_EQ(sucursal + numero + letra, "000200000001X");
    EXPECT_FALSE(permite);
    EXPECT_EQ(ast::TalonarioEnUso, 2);
}

}  // namespace
}  // namespace qz::test
