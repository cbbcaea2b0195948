// A sub-report's link is one rule: the texts without their outer blanks, in
// any case (a digit code stored right-aligned is the code typed). The rows a
// sub-report reads are all the rows the rule links to the main rows, and the
// index that hands them to each main row links the same ones.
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

    for (const int porLote : {1, 500}) {
        const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, vinculos_, porLote);
        QSet<QString> ids;
        for (size_t j = 0; j < leidas.filas.size(); ++j)
            ids.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
        EXPECT_EQ(Lista(ids), Lista(todas)) << "por lote " << porLote;
        EXPECT_EQ(static_cast<qsizetype>(leidas.filas.size()), todas.size()) << "each row once";

        const reporte::IndiceVinculos indice(leidas, vinculos_);
        for (size_t i = 0; i < principal.filas.size(); ++i) {
            QSet<QString> suyas;
            for (const size_t j : indice.Vinculadas(principal, i))
                suyas.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
            EXPECT_EQ(Lista(suyas), Lista(esperadas[i])) << "main row " << i << ", por lote " << porLote;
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
    const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, dos);
    QSet<QString> ids;
    for (size_t j = 0; j < leidas.filas.size(); ++j)
        ids.insert(leidas.Valor(j, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString());
    EXPECT_EQ(Lista(ids), "OT01, OT02, OT03, OT04, X1");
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
    EXPECT_EQ(reporte::LeeFilasVinculadas(sub_, principal, porNombre).filas.size(), size_t{kBlancos});
}

// On the embedded engine the sub-report's rows are found through the link
// column's index, codes with leading blanks in the table included: a print
// of a few main rows must not walk the whole sub-table once per batch.
TEST_F(SubreporteVinculoBase, TheEmbeddedEngineReadsTheLinkedRowsThroughTheIndex) {
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    for (const QString& c :
         {CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro), QStringLiteral("cmp-002")})
        principal.filas.push_back({c});
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    const reporte::Filas leidas = reporte::LeeFilasVinculadas(sub_, principal, vinculos_);
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_EQ(leidas.filas.size(), 7u);
    ASSERT_FALSE(enviadas.isEmpty());
    for (const QString& sentencia : enviadas) {
        const QStringList pasos = test::PlanSqlite(sentencia);
        ASSERT_FALSE(pasos.isEmpty()) << sentencia.toStdString();
        for (const QString& paso : pasos)
            EXPECT_FALSE(paso.startsWith(QLatin1String("SCAN"))) << paso.toStdString() << "\n"
                                                                 << sentencia.toStdString();
    }
}

}  // namespace
}  // namespace qz
