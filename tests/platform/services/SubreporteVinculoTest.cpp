// A sub-report's link is one rule: the texts without their outer blanks, in
// any case (a digit code stored right-aligned is the code typed). The rows a
// sub-report reads are all the rows the rule links to the main rows, and the
// index that hands them to each main row links the same ones.
#include <gtest/gtest.h>

#include <QSet>

#include "common/TempDb.h"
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
        {"OT12", QString()},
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
    std::vector<QString> principales;  // the codes of the main report's rows
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class SubreporteVinculo : public ::testing::TestWithParam<Caso> {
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

TEST_P(SubreporteVinculo, ReadsEveryRowTheRuleLinksAndTheIndexLinksThem) {
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    for (const QString& c : GetParam().principales) principal.filas.push_back({c});

    // The truth, from the whole table: per main row, the orders the rule links.
    std::vector<QSet<QString>> esperadas(principal.filas.size());
    QSet<QString> todas;
    for (size_t i = 0; i < principal.filas.size(); ++i)
        for (const auto& [id, codigo] : Ordenes())
            if (!codigo.isNull() && Regla(codigo) == Regla(GetParam().principales[i])) {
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
                      Caso{"NoOrder", {QStringLiteral("999")}},
                      Caso{"SeveralMainRows",
                           {CodigoAlmacenado(QStringLiteral("12"), kAnchoCodigoMaestro),
                            QStringLiteral("gen-001"), QStringLiteral("12"), QStringLiteral("Cmp-002")}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz
