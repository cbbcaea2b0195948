// The printed sheet's statements: plain values give the texts the sheet has
// always sent; apostrophes stay values; typed dates are trimmed literals.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "equipment/FichaMantenimiento.h"
#include "equipment/FichaMantenimientoAlmacen.h"

namespace qz::test {
namespace {

class FichaMantenimientoSentencias : public ::testing::Test {
protected:
    ProgramDb db;
    const QString cod = QStringLiteral("CMP-001");
    const QString cta = QStringLiteral("000001");
};

TEST_F(FichaMantenimientoSentencias, PlainValuesGiveTheSheetsOwnTexts) {
    EXPECT_EQ(SentenciaEquipoFicha(cod), "select * from v_ma_mantenimientos where codigo= 'CMP-001'");
    EXPECT_EQ(
        SentenciaCuentasFicha(QStringLiteral(" CMP-001 ")),
        "select v_mv_cpte.cuenta from v_mv_cpte inner join v_ma_mantenimientos on v_mv_cpte.codigomant = "
        "v_ma_mantenimientos.codigo where v_mv_cpte.codigomant='CMP-001' group by v_mv_cpte.cuenta");
    EXPECT_EQ(
        SentenciaClienteFicha(cta),
        "select vt_clientes.razon_social,vt_clientes.calle,vt_clientes.numero,vt_clientes.cpostal,"
        "vt_clientes.localidad,vt_clientes.telefono,vt_clientes.numero_documento,ta_estados.descripcion as "
        "provincia from vt_clientes inner join ta_estados on vt_clientes.provincia = ta_estados.codigo where "
        "vt_clientes.codigo = '000001'");
    EXPECT_EQ(
        SentenciaCronogramaFicha(cod, cta),
        "select v_mv_cronograma.*,v_mv_cpte.comentarios as comentarios from v_mv_cronograma inner join "
        "v_mv_cpte on v_mv_cronograma.idcomprobante=v_mv_cpte.idcomprobante where v_mv_cpte.tc='ot' and "
        "v_mv_cpte.finalizada=0 and v_mv_cronograma.codigomant='CMP-001' and  v_mv_cpte.anulada=0 and "
        "v_mv_cronograma.cuenta='000001'");
    EXPECT_EQ(
        SentenciaHistorialFicha(cod, cta, {}, {}),
        "select idcomprobante,fechaestinicio,fechafinalizacion,comentarios from v_mv_cpte where tc='ot' and "
        "finalizada=1 and codigomant='CMP-001' and cuenta = '000001'");
    EXPECT_EQ(
        SentenciaTareasFicha(cod, cta, {}, {}),
        "select v_mv_diarios.idcomprobante,v_mv_diarios.fecha,v_mv_diarios.descripcion,v_mv_diarios.minutos,"
        "v_mv_diarios.observaciones from v_mv_diarios inner join v_mv_cpte on v_mv_diarios.idcomprobante = "
        "v_mv_cpte.idcomprobante where v_mv_cpte.tc='ot' and v_mv_cpte.finalizada=1 and "
        "v_mv_cpte.codigomant = 'CMP-001' and v_mv_cpte.cuenta = '000001'");
    EXPECT_EQ(SentenciaInsumosFicha(cod, cta, {}, {}),
              "select v_mv_cpte.fecha,v_mv_cpteinsumos.idcomprobante,v_mv_cpteinsumos.descripcion,"
              "v_mv_cpteinsumos.cantidad from v_mv_cpteinsumos inner join v_mv_cpte on "
              "v_mv_cpteinsumos.idcomprobante = v_mv_cpte.idcomprobante where v_mv_cpteinsumos.tc='ot' and "
              "v_mv_cpte.finalizada=1 and v_mv_cpte.codigomant='CMP-001'and v_mv_cpte.cuenta='000001'");
}

TEST_F(FichaMantenimientoSentencias, ApostrophesStayValues) {
    EXPECT_EQ(SentenciaEquipoFicha(QStringLiteral("O'X")),
              "select * from v_ma_mantenimientos where codigo= 'O''X'");
    EXPECT_TRUE(SentenciaClienteFicha(QStringLiteral("1' or '1'='1"))
                    .endsWith(QStringLiteral("where vt_clientes.codigo = '1'' or ''1''=''1'")));
    EXPECT_TRUE(SentenciaHistorialFicha(cod, cta, QStringLiteral("1/1/24' --"), {})
                    .endsWith(QStringLiteral(" and fechaestinicio >= '1/1/24'' --'")));
}

struct CasoFechas {
    const char* desde;
    const char* hasta;
    const char* condicion;
};

class CondicionFechas : public ::testing::TestWithParam<CasoFechas> {
protected:
    ProgramDb db;
};

TEST_P(CondicionFechas, EachFilledBoxAddsItsTrimmedBound) {
    const CasoFechas& c = GetParam();
    EXPECT_EQ(CondicionFechasFicha(QStringLiteral("fechaestinicio"), QString::fromLatin1(c.desde),
                                   QString::fromLatin1(c.hasta)),
              QString::fromLatin1(c.condicion));
}

INSTANTIATE_TEST_SUITE_P(
    FichaMantenimientoSentencias, CondicionFechas,
    ::testing::Values(CasoFechas{"", "", ""}, CasoFechas{"   ", " ", ""},
                      CasoFechas{" 01/03/2023 ", "", " and fechaestinicio >= '01/03/2023'"},
                      CasoFechas{"", "31/03/2023", " and fechaestinicio <= '31/03/2023'"},
                      CasoFechas{"01/03/2023", "31/03/2023",
                                 " and fechaestinicio >= '01/03/2023' and fechaestinicio <= '31/03/2023'"}));

struct CasoRepeticion {
    const char* cada;
    const char* frecuencia;
    bool laborables;
    const char* texto;
};

class RepeticionFichaTest : public ::testing::TestWithParam<CasoRepeticion> {};

TEST_P(RepeticionFichaTest, TheScheduleRowsRepetitionText) {
    const CasoRepeticion& c = GetParam();
    EXPECT_EQ(TextoRepeticion(QString::fromLatin1(c.cada), QString::fromLatin1(c.frecuencia), c.laborables),
              QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(Casos, RepeticionFichaTest,
                         ::testing::Values(CasoRepeticion{"6", "m", false, "Cada 6 meses"},
                                           CasoRepeticion{"2", "S", false, "Cada 2 semanas"},
                                           CasoRepeticion{"10", "d", false, "Cada 10 días"},
                                           CasoRepeticion{"1", "A", false, "Cada 1 años"},
                                           CasoRepeticion{"6", "", false, "Cada 6"},
                                           CasoRepeticion{"", "X", false, "Cada "},
                                           CasoRepeticion{"6", "M", true, "Días Laborables"}));

}  // namespace
}  // namespace qz::test
