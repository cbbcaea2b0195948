// A sub-report's link is one rule: the texts without their outer blanks, in
// any case (a digit code stored right-aligned is the code typed). The rows a
// sub-report reads are all the rows the rule links to the main rows, and the
// index that hands them to each main row links the same ones. Each engine's
// statements are run on the embedded file (its text columns compare as SQL
// Server's do: any case, trailing blanks aside), against the rule run over
// the whole table, and each must read through the link column's index.
#include <gtest/gtest.h>

#include <QSet>
#include <tuple>

#include "common/PlanSqlite.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/ReporteDatos.h"

namespace qz {
namespace {

// Work orders and the equipment code each was written with; a null code last.
const std::vector<std::pair<const char*, QString>>& Ordenes() {
    static const std::vector<std::pair<const char*, QString>> ordenes{
        {"OT01", CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro)},
        {"OT02", QStringLiteral("12")},
        {"OT03", QStringLiteral("12  ")},
        {"OT04", QStringLiteral(" 12")},
        {"OT05", QStringLiteral("120")},
        {"OT06", QStringLiteral("CMP-002")},
        {"OT07", QStringLiteral("cmp-002 ")},
        {"OT08", QStringLiteral("  Cmp-002")},
        {"OT09", QStringLiteral("GEN-001")},
        {"OT10", QStringLiteral("año-7")},
        {"OT11", QStringLiteral("AÑO-7 ")},
        {"OT12", QStringLiteral("   ")},
        {"OT13", QString()},
    };
    return ordenes;
}

// The rule, said here apart from the program: outer blanks off, case folded.
QString Regla(const QString& codigo) {
    qsizetype i = 0, n = codigo.size();
    while (i < n && codigo[i] == QLatin1Char(' ')) ++i;
    while (n > i && codigo[n - 1] == QLatin1Char(' ')) --n;
    return codigo.mid(i, n - i).toCaseFolded();
}

// A set shown in order, for the assertions.
std::string Lista(const QSet<QString>& ids) {
    QStringList r(ids.cbegin(), ids.cend());
    r.sort();
    return r.join(QStringLiteral(", ")).toStdString();
}

const std::vector<std::pair<const char*, MotorReporte>> kMotores{{"embedded", MotorReporte::Embebido},
                                                                 {"SQL Server", MotorReporte::SqlServer},
                                                                 {"Oracle", MotorReporte::Oracle}};

struct Caso {
    const char* nombre;
    std::vector<QVariant> principales;  // the codes of the main report's rows
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class SubreporteVinculoBase : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [id, codigo] : Ordenes())
            gConexion().EjecutarSQL(
                QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT) VALUES ('OT', %1, %2)")
                    .arg(TextoSQL(QString::fromLatin1(id)),
                         codigo.isNull() ? QStringLiteral("NULL") : TextoSQL(codigo)));
        sub_.tabla = QStringLiteral("V_MV_CPTE");
        sub_.orden = {{QStringLiteral("V_MV_CPTE.IDCOMPROBANTE"), false}};
    }

    test::ProgramDb db;
    reporte::Definicion sub_;
    const reporte::Vinculos vinculos_{
        {QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO"), QStringLiteral("V_MV_CPTE.CODIGOMANT")}};
};

class SubreporteVinculo : public SubreporteVinculoBase, public ::testing::WithParamInterface<Caso> {};

TEST_P(SubreporteVinculo, ReadsEveryRowTheRuleLinksAndTheIndexLinksThem) {
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    for (const QVariant& c : GetParam().principales) principal.filas.push_back({c});

    // The truth, from the whole table: per main row, the orders the rule links.
    std::vector<QSet<QString>> esperadas(principal.filas.size());
    QSet<QString> todas;
    for (size_t i = 0; i < principal.filas.size(); ++i)
        for (const auto& [id, codigo] : Ordenes())
            if (!codigo.isNull() && Regla(codigo) == Regla(GetParam().principales[i].toString())) {
                esperadas[i].insert(QString::fromLatin1(id));
                todas.insert(QString::fromLatin1(id));
            }

    for (const auto& [motor, cual] : kMotores)
        for (const int porLote : {1, 500}) {
            const reporte::Filas leidas =
                reporte::LeeFilasVinculadas(sub_, principal, vinculos_, porLote, cual);
            QSet<QString> ids;
            for (size_t j = 0; j < leidas.filas.size(); ++j)
                ids.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
            EXPECT_EQ(Lista(ids), Lista(todas)) << motor << ", por lote " << porLote;
            EXPECT_EQ(static_cast<qsizetype>(leidas.filas.size()), todas.size())
                << motor << ": each row once";

            const reporte::IndiceVinculos indice(leidas, vinculos_);
            for (size_t i = 0; i < principal.filas.size(); ++i) {
                QSet<QString> suyas;
                for (const size_t j : indice.Vinculadas(principal, i))
                    suyas.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
                EXPECT_EQ(Lista(suyas), Lista(esperadas[i]))
                    << motor << ", main row " << i << ", por lote " << porLote;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, SubreporteVinculo,
    ::testing::Values(Caso{"PaddedMainCode", {CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro)}},
                      Caso{"UnpaddedMainCode", {QStringLiteral("12")}},
                      Caso{"TrailingBlankMainCode", {QStringLiteral("12 ")}},
                      Caso{"OtherCase", {QStringLiteral("cmp-002")}},
                      Caso{"OtherCaseAndBlanks", {QStringLiteral(" CMP-002  ")}},
                      Caso{"LettersBeyondAscii", {QStringLiteral("Año-7")}},
                      Caso{"NoOrder", {QStringLiteral("999")}}, Caso{"WholeNumber", {QVariant(12)}},
                      Caso{"BlankMainCode", {QStringLiteral("")}},
                      Caso{"SeveralMainRows",
                           {CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro),
                            QStringLiteral("gen-001"), QStringLiteral("12"), QStringLiteral("Cmp-002")}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// With two link fields, each with leading blanks somewhere, every linked
// row is read: the second field's blanks are looked for among the rows the
// first field's forms select, padded ones included.
TEST_F(SubreporteVinculoBase, TwoLinkFieldsWithLeadingBlanksReadEveryLinkedRow) {
    for (const auto& [id, tc, codigo] : {std::tuple{"X1", " OT", "    12"},
                                         std::tuple{"X2", " OT", "gen-001"}, std::tuple{"X3", "OX", "12"}})
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT) VALUES (%1, %2, %3)")
                .arg(TextoSQL(QString::fromLatin1(tc)), TextoSQL(QString::fromLatin1(id)),
                     TextoSQL(QString::fromLatin1(codigo))));
    reporte::Filas principal;
    principal.campos =
        QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.TIPO"), QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    principal.filas.push_back({QStringLiteral("ot"), QStringLiteral("12")});
    const reporte::Vinculos dos{
        {QStringLiteral("V_MA_MANTENIMIENTOS.TIPO"), QStringLiteral("V_MV_CPTE.TC")},
        {QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO"), QStringLiteral("V_MV_CPTE.CODIGOMANT")}};
    for (const auto& [motor, cual] : kMotores) {
        const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, dos, 500, cual);
        QSet<QString> ids;
        for (size_t j = 0; j < leidas.filas.size(); ++j)
            ids.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
        EXPECT_EQ(Lista(ids), "OT01, OT02, OT03, OT04, X1") << motor;
    }
}

// A column whose texts hold more counts of leading blanks than the read
// spells out (a wide one: a name) is compared trimmed: every linked row is
// still read.
TEST_F(SubreporteVinculoBase, ManyCountsOfLeadingBlanksStillReadEveryLinkedRow) {
    constexpr int kBlancos = 40;
    for (int n = 1; n <= kBlancos; ++n)
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE) VALUES ('OT', %1, %2)")
                .arg(TextoSQL(QStringLiteral("B%1").arg(n, 2, 10, QLatin1Char('0'))),
                     TextoSQL(QString(n, QLatin1Char(' ')) + QStringLiteral("gen-001 "))));
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.DESCRIPCION")};
    principal.filas.push_back({QStringLiteral("GEN-001")});
    const reporte::Vinculos porNombre{
        {QStringLiteral("V_MA_MANTENIMIENTOS.DESCRIPCION"), QStringLiteral("V_MV_CPTE.NOMBRE")}};
    for (const auto& [motor, cual] : kMotores)
        EXPECT_EQ(reporte::LeeFilasVinculadas(sub_, principal, porNombre, 500, cual).filas.size(),
                  size_t{kBlancos})
            << motor;
}

// The statements a read sent, each with the steps of its plan that walk a
// whole table or index; a statement whose WHERE is 1 = 0 (a column's type)
// reads no row.
std::vector<std::string> Recorridos(const QStringList& enviadas) {
    std::vector<std::string> r;
    for (const QString& sentencia : enviadas) {
        if (sentencia.endsWith(QLatin1String(" WHERE 1 = 0"))) continue;
        const QStringList pasos = test::PlanSqlite(sentencia);
        if (pasos.isEmpty()) r.push_back("no plan: " + sentencia.toStdString());
        for (const QString& paso : pasos)
            if (paso.startsWith(QLatin1String("SCAN")))
                r.push_back(paso.toStdString() + "\n" + sentencia.toStdString());
    }
    return r;
}

// On every engine's statements the sub-report's rows are found through the
// link column's index, codes with leading blanks in the table included: a
// print of a few main rows must not walk the whole sub-table once per batch.
TEST_F(SubreporteVinculoBase, EveryEngineReadsTheLinkedRowsThroughTheIndex) {
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    for (const QString& c :
         {CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro), QStringLiteral("cmp-002")})
        principal.filas.push_back({c});
    for (const auto& [motor, cual] : kMotores) {
        QStringList enviadas;
        gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
        const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, vinculos_, 500, cual);
        gConexion().Conexion()->SetStatementTrace({});
        EXPECT_EQ(leidas.filas.size(), 7u) << motor;
        EXPECT_FALSE(enviadas.isEmpty()) << motor;
        EXPECT_EQ(Recorridos(enviadas), std::vector<std::string>()) << motor;
    }
}

// A document's key as a link (type, number, and the whole-number complement):
// texts in any case and with blanks, the complement as a number and as a
// text. On a server the complement is compared as a number; every engine
// reads the rows the rule links, through the key's index.
TEST_F(SubreporteVinculoBase, ANumericLinkFieldIsReadAsANumberThroughTheIndex) {
    for (const auto& [tc, id, complemento] :
         {std::tuple{"OT", "D1", 0}, std::tuple{"OT", "D1", 1}, std::tuple{"OT", "D1", 12},
          std::tuple{"OT", " d2", 0}, std::tuple{"OT", "D2", 2}, std::tuple{"RE", "D1", 0}})
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES (%1, %2, %3)")
                .arg(TextoSQL(QString::fromLatin1(tc)), TextoSQL(QString::fromLatin1(id)))
                .arg(complemento));
    const reporte::Vinculos clave{
        {QStringLiteral("P.TC"), QStringLiteral("V_MV_CPTE.TC")},
        {QStringLiteral("P.IDCOMPROBANTE"), QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")},
        {QStringLiteral("P.IDCOMPLEMENTO"), QStringLiteral("V_MV_CPTE.IDCOMPLEMENTO")}};
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("P.TC"), QStringLiteral("P.IDCOMPROBANTE"),
                                   QStringLiteral("P.IDCOMPLEMENTO")};
    principal.filas.push_back({QStringLiteral("ot"), QStringLiteral("D1 "), QVariant(12)});
    principal.filas.push_back({QStringLiteral("OT "), QStringLiteral("d2"), QStringLiteral(" 0 ")});
    principal.filas.push_back({QStringLiteral("OT"), QStringLiteral("D2"), QStringLiteral("02")});
    principal.filas.push_back({QStringLiteral("OT"), QStringLiteral("D1"), QStringLiteral("x")});
    for (const auto& [motor, cual] : kMotores) {
        QStringList enviadas;
        gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
        const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, clave, 500, cual);
        gConexion().Conexion()->SetStatementTrace({});
        QSet<QString> filas;
        for (size_t j = 0; j < leidas.filas.size(); ++j)
            filas.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.TC")).toString() + QLatin1Char('/') +
                         leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString() +
                         QLatin1Char('/') +
                         leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPLEMENTO")).toString());
        EXPECT_EQ(Lista(filas), "OT/ d2/0, OT/D1/12") << motor;
        EXPECT_EQ(Recorridos(enviadas), std::vector<std::string>()) << motor;
    }
}

}  // namespace
}  // namespace qz
