// The document query: filter words, and the rows and columns each query of
// the choice table (type, pending mode, caller's condition, search boxes and
// settings) lists on a small database.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "documents/ComprobantesAlmacen.h"
#include "documents/ConsultaCptes.h"
#include "platform/services/ClsConexion.h"

namespace qz::test::consulta_cptes {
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

// Each document's number tells what it stands for: the caller's condition
// used below is CUENTA = 'F', the search box "x" (NOMBRE 'x').
const char* const kDocumentos =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE,ANULADA,FINALIZADA,APROBADO,"
    "COMPLEMENTARIO,BLOQUEADA,OBSERVACIONES) VALUES "
    "('RM','r1',0,'F','x',0,0,0,0,0,'obs'),('RM','r2',0,'F','y',0,0,0,0,0,'obs'),"
    "('RM','r3',0,'G','x',0,0,0,0,0,'obs'),('RM','r4 anulado',0,'F','x',1,0,0,0,0,'obs'),"
    "('RM','r5 cerrado',0,'F','x',0,1,0,0,0,'obs'),('RM','r6 bloqueado',0,'F','x',0,0,0,0,1,'obs'),"
    "('RM','r7 complem',0,'F','x',0,0,0,1,0,'obs'),"
    "('OT','o1',0,'F','x',0,0,0,0,0,''),('OT','o2 cerrada',0,'F','x',0,1,0,0,0,''),"
    "('OT','o3 anulada',0,'F','x',1,0,0,0,0,''),('OT','o4',0,'G','y',0,0,0,0,0,''),"
    "('NP','n1',0,'F','x',0,0,0,0,0,''),('NP','n2',0,'G','x',0,0,0,0,0,''),"
    "('NP','n3 cerrado',0,'F','x',0,1,0,0,0,''),('NP','n4 anulado',0,'F','x',1,0,0,0,0,''),"
    "('NP','n5',1,'F','x',0,0,0,0,0,''),('NP','n5',0,'F','x',0,1,0,0,0,''),"
    "('PR','p1',0,'F','x',0,0,1,0,0,''),('PR','p2',0,'G','x',0,0,1,0,0,''),"
    "('PR','p3 no aprob',0,'F','x',0,0,0,0,0,''),('PR','p4 anulado',0,'F','x',1,0,1,0,0,''),"
    "('PR','p5 cerrado',0,'F','x',0,1,1,0,0,''),"
    "('FP','f1',0,'F','x',0,0,0,0,0,''),('FP','f2',0,'F','y',0,0,0,0,0,''),"
    "('FP','f3',0,'G','x',0,0,0,0,0,''),('FP','f4 cerrado',0,'F','x',0,1,0,0,0,''),"
    "('FC','c1',1,'F','x',0,0,0,0,0,''),('FC','c1',0,'F','x',0,0,0,0,0,''),"
    "('FC','c2',0,'F','y',0,0,0,0,0,''),"
    "('O''X','q',0,'F','x',0,0,0,0,0,''),('  12','d1',0,'F','x',0,0,0,0,0,''),"
    "('12','d2',0,'F','x',0,0,0,0,0,'')";
// Purchase orders mind their own FINALIZADO flag, not FINALIZADA (q5).
const char* const kCompras =
    "INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE,ANULADA,FINALIZADA,APROBADO,"
    "FINALIZADO) VALUES "
    "('RMC','k1',0,'F','x',0,0,0,0),('RMC','k2',0,'F','y',0,0,0,0),('RMC','k3',0,'G','x',0,0,0,0),"
    "('RMC','k4 cerrado',0,'F','x',0,1,0,0),('RMC','k5 anulado',0,'F','x',1,0,0,0),"
    "('FCC','g1',0,'F','x',0,0,0,0),('FCC','g2',0,'F','y',0,0,0,0),('FCC','g3',0,'G','x',0,0,0,0),"
    "('OC','q1',0,'F','x',0,0,1,0),('OC','q2 no aprob',0,'F','x',0,0,0,0),"
    "('OC','q3 finalizado',0,'F','x',0,0,1,1),('OC','q4 anulada',0,'F','x',1,0,1,0),"
    "('OC','q5',0,'G','x',0,1,1,0)";
// Entry lines are listed by number and letter; branch 0000 sorts first.
const char* const kAsientos =
    "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,SECUENCIA) VALUES "
    "('NCPE','0001','2','A','F',1),('NCPE','0001','1','A','F',1),('NCPE','0001','1','B','F',2),"
    "('NCPE','0001','3','A','G',1),('NCPE','0000','9','A','F',1),"
    "('NDPR','0001','2','A','F',1),('NDPR','0001','1','A','F',2),('NDPR','0001','1','B','F',1)";
const char* const kTerceros =
    "INSERT INTO V_MV_CPTETERCEROS (TC,IDCOMPROBANTE,CUENTA,NOMBRE) VALUES ('FC','t2','G','y'),"
    "('FC','t1','F','x')";
// The search boxes' rows.
const char* const kBuscados =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,NOMBRE) VALUES ('BU','b0001','Estancia Sur'),"
    "('BU','b0002','O''Neil'),('BU','b0003','O''NeilX'),('BU','b0004',NULL),('BU','b0005','Sur')";

class ConsultaCptesBase : public ::testing::Test {
protected:
    ConsultaCptesBase() {
        for (const char* sql : {kDocumentos, kCompras, kAsientos, kTerceros, kBuscados})
            gConexion().EjecutarSQL(QString::fromLatin1(sql));
    }

    // The rows a query lists, in order: the number ("/" and the complement
    // when it is listed and not 0), or an entry line's number and letter.
    QStringList Filas(const QString& sql) {
        ado::RecordsetPtr rs;
        almacen.AbreLista(sql, rs);
        QStringList filas;
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            if (!rs->HasField(QStringLiteral("IDCOMPROBANTE"))) {
                filas << rs->Fields(QStringLiteral("NUMERO")).Text() +
                             rs->Fields(QStringLiteral("LETRA")).Text();
                continue;
            }
            QString fila = rs->Fields(QStringLiteral("IDCOMPROBANTE")).Text();
            if (rs->HasField(QStringLiteral("IDCOMPLEMENTO")) &&
                rs->Fields(QStringLiteral("IDCOMPLEMENTO")).Text() != QLatin1String("0"))
                fila += "/" + rs->Fields(QStringLiteral("IDCOMPLEMENTO")).Text();
            filas << fila;
        }
        almacen.CierraLista(rs);
        return filas;
    }
    // The names of the columns a query lists, in capitals.
    QString Columnas(const QString& sql) {
        ado::RecordsetPtr rs;
        almacen.AbreLista(sql, rs);
        QStringList nombres;
        for (int i = 0; rs && i < rs->FieldCount(); ++i) nombres << rs->Column(i).Name.toUpper();
        almacen.CierraLista(rs);
        return nombres.join(',');
    }
    QStringList Lista(const QString& tc, const QString& filtro, const QString& cond = QString()) {
        EstadoConsulta e{tc, filtro};
        return Filas(TextoConsultaCptes(e, cond));
    }

    ProgramDb db;
    ComprobantesAlmacen almacen{gConexion()};
};

struct Caso {
    const char* tc;
    bool pendiente;
    const char* filtro;
    bool busca;            // the name box holds "x"
    const char* filas;     // the rows listed, joined by ","
    const char* columnas;  // the columns listed, or "*" and the table whose every column it lists
    bool contado = false;  // UsaRemitoContado
    bool parcial = false;  // EntregaParcialRemito
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.tc << (c.pendiente ? " pending" : "") << " [" << c.filtro << "]" << (c.busca ? " x" : "");
}

const char* const kF = "CUENTA = 'F'";
const char* const kRemitosCompra = "CUENTA,ANULADA,NOMBRE,TC,IDCOMPROBANTE,ID,FECHA,IMPORTE";
const char* const kBasicas = "CUENTA,ANULADA,NOMBRE,APROBADO,TC,IDCOMPROBANTE,ID,FECHA,IMPORTE";
const char* const kRemitos = "CUENTA,ANULADA,NOMBRE,APROBADO,TC,IDCOMPROBANTE,ID,FECHA,IMPORTE,OBSERVACIONES";
const char* const kOrdenes = "CUENTA,ANULADA,NOMBRE,APROBADO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,ID,FECHA,IMPORTE";
const char* const kPedidos =
    "CUENTA,ANULADA,NOMBRE,APROBADO,TC,IDCOMPROBANTE,ID,FECHA,IMPORTE,FECHAPREPARACION,IDPALM,OBSERVACIONES";
const char* const kPresupuestos =
    "CUENTA,ANULADA,NOMBRE,APROBADO,TC,IDCOMPROBANTE,ID,FECHA,IMPORTE,COMENTARIOS";

const Caso kCasos[] = {
    // purchase delivery notes still pending
    {"RMC", true, "", true, "k3,k1", kRemitosCompra},
    {"RMC", true, kF, false, "k2,k1", kRemitosCompra},
    // delivery notes: the cash ones still pending, or the open ones
    {"RM", true, kF, true, "r1", kRemitos, true, true},
    {"RM", true, kF, false, "r4 anulado,r2,r1", kRemitos},
    {"RM", true, " ", true, "r3,r1", kRemitos, true, false},
    {"RM", true, "", false, "r4 anulado,r3,r2,r1", kRemitos, true, true},
    // documents sent to third parties: no condition reaches them
    {"T3", false, kF, true, "t2,t1", "*V_MV_CPTETERCEROS"},
    // entry lines: the caller's condition, or else each entry's first line; no search
    {"NCPE", false, kF, true, "9A,1B,1A,2A", "*MV_ASIENTOS"},
    {"ndpr", false, "", true, "1B,2A", "*MV_ASIENTOS"},
    // purchase documents
    {"FCC", false, kF, true, "g1", "*C_MV_CPTE"},
    {"RMC", false, "", false, "k5 anulado,k4 cerrado,k3,k2,k1", "*C_MV_CPTE"},
    // work orders not annulled
    {"OT", true, "", true, "o2 cerrada,o1", kOrdenes},
    {"OT", false, "", true, "o2 cerrada,o1", kOrdenes},
    {"OT", false, " (FINALIZADA = 0)", false, "o4,o1", kOrdenes},
    // open orders
    {"NP", true, kF, false, "n5,n1", kPedidos},
    {"NP", true, "", false, "n5,n2,n1", kPedidos},
    // approved quotes: still open, or still pending
    {"PR", true, kF, false, "p4 anulado,p1", kPresupuestos},
    {"PR", true, "", false, "p2,p1", kPresupuestos},
    {"OC", false, "", false, "q5,q1",
     "FECHA,CUENTA,NOMBRE,ANULADA,APROBADO,TC,IDCOMPROBANTE,ID,IMPORTE,COMENTARIOS,GARANTIA"},
    {"FP", false, kF, true, "f1", kBasicas},
    {"FP", false, " where CUENTA = 'F'", true, "f1", kBasicas},
    // any other type, by number and then complement
    {"RM", false, kF, false, "r6 bloqueado,r5 cerrado,r4 anulado,r2,r1", "*V_MV_CPTE"},
    {"NP", false, kF, false, "n5,n5/1,n4 anulado,n3 cerrado,n1", "*V_MV_CPTE"},
    {"RM", false, "", false, "r5 cerrado,r4 anulado,r3,r2,r1", "*V_MV_CPTE"},
    {"FC", false, "", true, "c1,c1/1", "*V_MV_CPTE"},
};

class ConsultaCptesFilas : public ConsultaCptesBase, public ::testing::WithParamInterface<Caso> {};

TEST_P(ConsultaCptesFilas, ListsTheRowsAndColumnsOfItsQuery) {
    const Caso& c = GetParam();
    QStringList leidas;
    const auto activo = [&](const QString& clave) {
        leidas << clave;
        return clave == "UsaRemitoContado" ? c.contado : c.parcial;
    };
    EstadoConsulta e{QString::fromLatin1(c.tc), QString::fromLatin1(c.filtro), c.pendiente};
    const QString cond = c.busca ? CondicionBusqueda(QStringLiteral("x"), kBuscarNumero) : QString();
    const QString sql = TextoConsultaCptes(e, cond, activo);
    EXPECT_EQ(Filas(sql).join(','), QString::fromLatin1(c.filas));
    const QString columnas = QString::fromLatin1(c.columnas);
    EXPECT_EQ(Columnas(sql),
              columnas.startsWith('*') ? Columnas("SELECT * FROM " + columnas.mid(1)) : columnas);
    if (!c.pendiente || QString::fromLatin1(c.tc) != "RM") {
        EXPECT_TRUE(leidas.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ConsultaCptesFilas, ::testing::ValuesIn(kCasos));

// Cash delivery notes list no remarks; the open ones list theirs.
TEST_F(ConsultaCptesBase, OnlyOpenDeliveryNotesListTheirRemarks) {
    for (const bool contado : {true, false}) {
        EstadoConsulta e{QStringLiteral("RM"), QString(), true};
        ado::RecordsetPtr rs;
        almacen.AbreLista(
            TextoConsultaCptes(e, QString(),
                               [&](const QString& clave) { return contado && clave == "UsaRemitoContado"; }),
            rs);
        ASSERT_TRUE(rs && !rs->EOF_());
        EXPECT_EQ(rs->Fields(QStringLiteral("OBSERVACIONES")).Text(), contado ? "" : "obs");
        almacen.CierraLista(rs);
    }
}

struct BuscaConsultaCptes {
    const char* nombre;
    const char* numero;
    const char* filas;
};

// The number box wins over the name box; an empty box or its initial text
// (any case) adds nothing; the text goes in trimmed, % and _ stay wildcards.
TEST_F(ConsultaCptesBase, TheSearchBoxesNarrowTheList) {
    const BuscaConsultaCptes casos[] = {
        {"Buscar por nombre...", "Buscar por Numero...", "b0005,b0004,b0003,b0002,b0001"},
        {"BUSCAR POR NOMBRE...", "buscar por numero...", "b0005,b0004,b0003,b0002,b0001"},
        {"", "", "b0005,b0004,b0003,b0002,b0001"},
        {" Sur ", "Buscar por Numero...", "b0005,b0001"},
        {"Sur", "0001", "b0001"},
        {"   ", "", "b0005,b0003,b0002,b0001"},  // blanks: every name there is
        {"Buscar por nombre... ", "", ""},       // an untrimmed initial text is a search
        {"O'Neil_%", "", "b0003"},
    };
    for (const BuscaConsultaCptes& c : casos) {
        const QString cond = CondicionBusqueda(QString::fromLatin1(c.nombre), QString::fromLatin1(c.numero));
        EXPECT_EQ(Lista(QStringLiteral("BU"), QString(), cond).join(','), QString::fromLatin1(c.filas))
            << c.nombre << "|" << c.numero;
    }
}

// The type reaches the query only as a literal: an apostrophe cannot close
// it, and a numeric code takes its stored width.
TEST_F(ConsultaCptesBase, TheTypeGoesInAsALiteral) {
    EXPECT_EQ(Lista(QStringLiteral(" O'X "), QString()), QStringList{"q"});
    EXPECT_EQ(Lista(QStringLiteral("12"), QString()), QStringList{"d1"});
}

// "where" goes out of the caller's condition of purchase orders (inside
// words too), and stays in that of other types.
TEST_F(ConsultaCptesBase, WhereLeavesTheConditionOfPurchaseOrders) {
    EstadoConsulta e{"OC", " WHERE CUENTA = 'F' AND NOMBRE <> 'Nowhere'"};
    EXPECT_EQ(Filas(TextoConsultaCptes(e, "")), QStringList{"q1"});
    EXPECT_EQ(e.Filtro, "  CUENTA = 'F' AND NOMBRE <> 'No'");
    EstadoConsulta otro{"FC", " WHERE X = 1"};
    TextoConsultaCptes(otro, "");
    EXPECT_EQ(otro.Filtro, " WHERE X = 1");
}

}  // namespace
}  // namespace qz::test::consulta_cptes
