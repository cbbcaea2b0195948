// The document query's texts: filter words, the search condition and the
// choice of the query by type, pending mode, caller's condition and settings.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "documents/ComprobantesAlmacen.h"
#include "documents/ConsultaCptes.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qz::test {
namespace {

struct Palabra {
    const char* tc;
    const char* base;
    bool pendiente;
};

TEST(ConsultaCptesSql, FilterWordsGiveTheirBaseTypeInAnyCase) {
    const Palabra casos[] = {
        {"RM/PENDIENTES", "RM", true}, {"rm/pendientes", "RM", true},          {"NP/PENDIENTES", "NP", true},
        {"OT/PENDIENTES", "OT", true}, {"RM/PENDIENTES_COMPRAS", "RMC", true}, {"PR/PENDIENTES", "PR", true},
        {"FC/ANTICIPOS", "FC", false}, {"FP/PENDIENTES", "FP", false},         {"ot", "ot", false},
        {"RM", "RM", false},
    };
    for (const Palabra& c : casos) {
        EstadoConsulta e{QString::fromLatin1(c.tc), QString(), true};
        ResuelvePalabraFiltro(e);
        EXPECT_EQ(e.TC, QString::fromLatin1(c.base)) << c.tc;
        EXPECT_EQ(e.Pendiente, c.pendiente) << c.tc;
    }
}

TEST(ConsultaCptesSql, NumberBoxWinsAndPlaceholdersAddNothing) {
    EXPECT_EQ(CondicionBusqueda(kBuscarNombre, kBuscarNumero), QString());
    EXPECT_EQ(CondicionBusqueda("BUSCAR POR NOMBRE...", "buscar por numero..."), QString());
    EXPECT_EQ(CondicionBusqueda("", ""), QString());
    EXPECT_EQ(CondicionBusqueda(" Sur ", kBuscarNumero), "AND NOMBRE LIKE '%Sur%' ");
    EXPECT_EQ(CondicionBusqueda("Sur", "0001"), "AND IDCOMPROBANTE LIKE '%0001%' ");
    // Blanks are a search (every non-null value); untrimmed placeholders are searches too.
    EXPECT_EQ(CondicionBusqueda("   ", ""), "AND NOMBRE LIKE '%%' ");
    EXPECT_EQ(CondicionBusqueda(kBuscarNombre + " ", ""), "AND NOMBRE LIKE '%Buscar por nombre...%' ");
    // An apostrophe cannot close the literal; wildcards stay wildcards.
    EXPECT_EQ(CondicionBusqueda("O'Neil_%", ""), "AND NOMBRE LIKE '%O''Neil_%%' ");
}

TEST(ConsultaCptesSql, WorkOrdersOfTheDailyEntry) {
    EstadoConsulta e{"OT", " (FINALIZADA = 0)"};
    EXPECT_EQ(
        TextoConsultaCptes(e, ""),
        " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe "
        "FROM V_OT_Pendientes with(nolock) WHERE TC = 'OT' AND  (FINALIZADA = 0) ORDER BY IDCOMPROBANTE "
        "DESC");
}

struct Caso {
    const char* tc;
    bool pendiente;
    const char* filtro;
    const char* cond;
    const char* sql;
    bool contado = false;  // UsaRemitoContado
    bool parcial = false;  // EntregaParcialRemito
};

const char* const kC = "AND NOMBRE LIKE '%x%' ";

TEST(ConsultaCptesSql, OneQueryPerRowOfTheChoiceTable) {
    const Caso casos[] = {
        {"RMC", true, "", kC,
         " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes "
         "with(nolock) WHERE TC = 'RMC' AND NOMBRE LIKE '%x%'  ORDER BY IDCOMPROBANTE DESC"},
        {"RMC", true, "F=1", "",
         " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes "
         "with(nolock) WHERE TC = 'RMC'  AND F=1 ORDER BY IDCOMPROBANTE DESC"},
        {"RM", true, "F=1", kC,
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS "
         "OBSERVACIONES "
         "FROM V_RemitosPendientes with(nolock) WHERE TC = 'RM' AND NOMBRE LIKE '%x%'  AND F=1 ORDER BY "
         "IDCOMPROBANTE DESC",
         true, true},
        {"RM", true, "F=1", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, OBSERVACIONES  "
         "FROM "
         "V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = 'RM' AND F=1  AND FINALIZADA = 0 AND "
         "BLOQUEADA = "
         "0 ORDER BY IDCOMPROBANTE DESC"},
        {"RM", true, " ", kC,
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS "
         "OBSERVACIONES "
         "FROM V_RemitosPendientes with(nolock) WHERE TC = 'RM'AND NOMBRE LIKE '%x%'  ORDER BY IDCOMPROBANTE "
         "DESC",
         true, false},
        {"RM", true, "", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, OBSERVACIONES  "
         "FROM "
         "V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = 'RM' AND FINALIZADA = 0 AND BLOQUEADA = 0 "
         "ORDER "
         "BY IDCOMPROBANTE DESC",
         true, true},
        {"T3", false, "F=1", kC,
         "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO"},
        {"NCPE", false, "F=1", kC,
         "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'NCPE' AND F=1 ORDER BY SUCURSAL, NUMERO, "
         "LETRA DESC "},
        {"ndpr", false, "", kC,
         "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'ndpr' AND SECUENCIA = 1 ORDER BY SUCURSAL, "
         "NUMERO, "
         "LETRA DESC"},
        {"FCC", false, "F=1", kC,
         "SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = 'FCC'AND NOMBRE LIKE '%x%'  AND F=1 ORDER BY "
         "IDCOMPROBANTE DESC "},
        {"RMC", false, "", "",
         "SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = 'RMC' ORDER BY IDCOMPROBANTE DESC"},
        {"OT", true, "", kC,
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, Importe FROM "
         "V_OT_Pendientes with(nolock) WHERE TC = 'OT'AND NOMBRE LIKE '%x%'  ORDER BY IDCOMPROBANTE DESC"},
        {"OT", false, "", kC,
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe "
         "FROM "
         "V_OT_Pendientes with(nolock) WHERE TC = 'OT'AND NOMBRE LIKE '%x%'   ORDER BY IDCOMPROBANTE DESC"},
        {"NP", true, "F=1", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, FechaPreparacion, "
         "IdPalm, Observaciones FROM V_MV_CPTE  with(nolock)  WHERE TC = 'NP' AND F=1 AND FINALIZADA = 0 and "
         "anulada = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"NP", true, "", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe,FechaPreparacion, "
         "IdPalm, "
         "Observaciones FROM V_MV_CPTE with(nolock) WHERE TC = 'NP' AND FINALIZADA = 0 and anulada = 0 ORDER "
         "BY "
         "IDCOMPROBANTE DESC"},
        {"PR", true, "F=1", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM "
         "V_MV_CPTE with(nolock) WHERE TC = 'PR' AND APROBADO = 1 AND F=1 AND FINALIZADA = 0 ORDER BY "
         "IDCOMPROBANTE "
         "DESC"},
        {"PR", true, "", "",
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM "
         "V_PR_PENDIENTES with(nolock)  WHERE TC = 'PR' AND APROBADO = 1 ORDER BY IDCOMPROBANTE DESC"},
        {"OC", false, "", "",
         " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, "
         "Garantia "
         "FROM C_MV_CPTE  with(nolock) WHERE TC = 'OC' AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA "
         "= 0) "
         "ORDER BY IDCOMPROBANTE DESC"},
        {"FP", false, "F=1", kC,
         " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_MV_CPTE "
         "with(nolock) WHERE TC = 'FP'  AND F=1 AND NOMBRE LIKE '%x%'   AND FINALIZADA = 0 ORDER BY "
         "IDCOMPROBANTE "
         "DESC"},
        {"RM", false, "F=1", "",
         "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE COMPLEMENTARIO = 0 AND TC = 'RM' AND F=1 ORDER BY  "
         "IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC  "},
        {"NP", false, "F=1", "",
         "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TC = 'NP' AND F=1 ORDER BY  IDCOMPROBANTE DESC, "
         "IDCOMPLEMENTO "
         "ASC  "},
        {"RM", false, "", "",
         "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND TC = 'RM' "
         "ORDER BY "
         "IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC"},
        {"FC", false, "", kC,
         "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE   TC = 'FC'AND NOMBRE LIKE '%x%'  ORDER BY "
         "IDCOMPROBANTE "
         "DESC, IDCOMPLEMENTO ASC"},
    };
    for (const Caso& c : casos) {
        QStringList leidas;
        const auto activo = [&](const QString& clave) {
            leidas << clave;
            return clave == "UsaRemitoContado" ? c.contado : c.parcial;
        };
        EstadoConsulta e{QString::fromLatin1(c.tc), QString::fromLatin1(c.filtro), c.pendiente};
        EXPECT_EQ(TextoConsultaCptes(e, QString::fromLatin1(c.cond), activo), QString::fromLatin1(c.sql))
            << c.tc << " " << c.filtro;
        if (!c.pendiente || QString::fromLatin1(c.tc) != "RM") {
            EXPECT_TRUE(leidas.isEmpty()) << c.tc;
        }
    }
}

// The type reaches the query only as a literal: an apostrophe cannot close
// it, and a numeric code takes its stored width.
TEST(ConsultaCptesSql, TheTypeGoesInAsALiteral) {
    EstadoConsulta e{" O'X ", ""};
    EXPECT_TRUE(TextoConsultaCptes(e, "").contains("WHERE   TC = 'O''X' ORDER BY"))
        << TextoConsultaCptes(e, "").toStdString();
    EstadoConsulta numero{"12", ""};
    EXPECT_TRUE(TextoConsultaCptes(numero, "").contains("WHERE   TC = '  12' ORDER BY"))
        << TextoConsultaCptes(numero, "").toStdString();
}

TEST(ConsultaCptesSql, WhereLeavesTheConditionOfPurchaseOrders) {
    EstadoConsulta e{"OC", " WHERE  X = 1 AND Nowhere = 0"};
    const QString sql = TextoConsultaCptes(e, "");
    EXPECT_EQ(e.Filtro, "   X = 1 AND No = 0");
    EXPECT_TRUE(sql.endsWith("(ANULADA = 0) AND    X = 1 AND No = 0 ORDER BY IDCOMPROBANTE DESC"))
        << sql.toStdString();
    EstadoConsulta otro{"FC", " WHERE X = 1"};
    TextoConsultaCptes(otro, "");
    EXPECT_EQ(otro.Filtro, " WHERE X = 1");
}

}  // namespace
}  // namespace qz::test
