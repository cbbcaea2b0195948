// The follow-up page's task list without widgets: columns, statements, row texts.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "equipment/ListaTareasAlmacen.h"
#include "equipment/ListaTareasLogica.h"

namespace qz::test {
namespace {

const OpcionesTareas kPendientes{true, false, false};
const OpcionesTareas kFinalizadas{false, true, false};
const OpcionesTareas kRealizadas{false, false, true};

const char* const kTareas =
    "SELECT  TOP 20 dbo.V_MV_CpteTareas.*, dbo.V_TA_Tecnicos.Nombre AS Tecnico,  dbo.V_MV_Cpte.CUENTA AS "
    "Cuenta,   dbo.V_MV_Cpte.NOMBRE AS Nombre, dbo.V_MV_Cpte.COMENTARIOS AS Comentarios, "
    "dbo.V_MV_Cpte.MATRICULA  "
    "FROM dbo.V_MV_CpteTareas LEFT OUTER JOIN  dbo.V_MV_Cpte ON dbo.V_MV_CpteTareas.TC = dbo.V_MV_Cpte.TC "
    "AND "
    "dbo.V_MV_CpteTareas.IdComprobante = dbo.V_MV_Cpte.IdComprobante AND  dbo.V_MV_CpteTareas.IdComplemento "
    "= "
    "dbo.V_MV_Cpte.IdComplemento  LEFT OUTER JOIN dbo.V_TA_Tecnicos ON dbo.V_MV_CpteTareas.IdTecnico = "
    "dbo.V_TA_Tecnicos.IdTecnico WHERE (V_MV_CpteTareas.TC = N'OT' AND PRIORIDAD IN ('0','1','2','3','4')) "
    "AND "
    "ANULADA=0 and codigomant = 'CMP-001' AND V_MV_CpteTareas.FechaEstInicio>='01/03/2024'  AND "
    "V_MV_CpteTareas.FechaEstInicio<='31/03/2024' ";

struct CasoSentencia {
    OpcionesTareas opciones;
    std::string esperada;
};

class SentenciaListaTareasTest : public ::testing::TestWithParam<CasoSentencia> {};

TEST_P(SentenciaListaTareasTest, IsThePiecesInOrderBlanksIncluded) {
    const CasoSentencia& c = GetParam();
    EXPECT_EQ(SentenciaListaTareas(c.opciones, QStringLiteral("20"), QStringLiteral("01/03/2024"),
                                   QStringLiteral("31/03/2024"), QStringLiteral("CMP-001")),
              QString::fromStdString(c.esperada));
}

INSTANTIATE_TEST_SUITE_P(
    Opciones, SentenciaListaTareasTest,
    ::testing::Values(
        CasoSentencia{kPendientes, (std::string(kTareas) +
                                    " and (V_MV_CpteTareas.FechaRealFin IS NULL)  ORDER BY "
                                    "V_MV_CpteTareas.FECHAESTINICIO, V_MV_CPTETAREAS.IDCOMPROBANTE")},
        CasoSentencia{kFinalizadas, (std::string(kTareas) +
                                     " and NOT V_MV_CpteTareas.FechaRealFin IS NULL  ORDER BY "
                                     "V_MV_CpteTareas.FECHAESTINICIO, V_MV_CPTETAREAS.IDCOMPROBANTE")},
        CasoSentencia{
            kRealizadas,
            "SELECT  TOP 20 dbo.V_MV_Diarios.*, dbo.V_TA_Tecnicos.Nombre AS Tecnico, dbo.V_MV_Cpte.CUENTA AS "
            "Cuenta,   dbo.V_MV_Cpte.NOMBRE AS Nombre, dbo.V_MV_Cpte.COMENTARIOS AS Comentarios, "
            "dbo.V_MV_Cpte.MATRICULA  FROM dbo.V_MV_DIARIOS LEFT OUTER JOIN  dbo.V_MV_Cpte ON "
            "dbo.V_MV_DIARIOS.TC = dbo.V_MV_Cpte.TC AND dbo.V_MV_DIARIOS.IdComprobante = "
            "dbo.V_MV_Cpte.IdComprobante AND  dbo.V_MV_DIARIOS.IdComplemento = dbo.V_MV_Cpte.IdComplemento  "
            "LEFT OUTER JOIN dbo.V_TA_Tecnicos ON dbo.V_MV_DIARIOS.IdTecnico = dbo.V_TA_Tecnicos.IdTecnico "
            "WHERE (dbo.V_MV_DIARIOS.TC = N'OT' AND PRIORIDAD IN ('0','1','2','3','4')) AND ANULADA=0 and "
            "codigomant = 'CMP-001' AND V_MV_DIARIOS.FECHA>='01/03/2024'  AND "
            "V_MV_DIARIOS.FECHA<='31/03/2024'  "
            "ORDER BY V_MV_DIARIOS.FECHA desc,V_MV_DIARIOS.IDCOMPROBANTE"},
        // No button selected: the task statement with the work entries' order.
        CasoSentencia{OpcionesTareas{}, (std::string(kTareas) +
                                         " ORDER BY V_MV_DIARIOS.FECHA desc,V_MV_DIARIOS.IDCOMPROBANTE")}));

struct CasoTop {
    const char* caja;
    const char* clausula;
};

class ClausulaTopTest : public ::testing::TestWithParam<CasoTop> {};

TEST_P(ClausulaTopTest, IsTheLeadingNumberOr500) {
    EXPECT_EQ(ClausulaTop(QString::fromLatin1(GetParam().caja)), QString::fromLatin1(GetParam().clausula));
}

INSTANTIATE_TEST_SUITE_P(Cajas, ClausulaTopTest,
                         ::testing::Values(CasoTop{"0", " TOP 500  "}, CasoTop{"", " TOP 500  "},
                                           CasoTop{"   ", " TOP 500  "}, CasoTop{"abc", " TOP 500  "},
                                           CasoTop{"20", " TOP 20"}, CasoTop{" 20 ", " TOP 20"},
                                           CasoTop{"20 filas", " TOP 20"}, CasoTop{"-5", " TOP -5"},
                                           CasoTop{"2.5", " TOP 2.5"}));

TEST(FiltroFechasTareas, OnlyATextThatReadsAsADateBoundsTheList) {
    EXPECT_EQ(FiltroFechasTareas(kRealizadas, QStringLiteral("01/03/2024"), QStringLiteral("31/02/2024")),
              QStringLiteral(" AND V_MV_DIARIOS.FECHA>='01/03/2024' "));
    EXPECT_EQ(FiltroFechasTareas(kPendientes, QStringLiteral("hoy"), QStringLiteral("31/03/2024")),
              QStringLiteral(" AND V_MV_CpteTareas.FechaEstInicio<='31/03/2024' "));
    EXPECT_EQ(FiltroFechasTareas(kFinalizadas, QString(), QString()), QString());
}

TEST(SentenciaListaTareas, TheEquipmentCodeIsALiteral) {
    const QString s = SentenciaListaTareas(kPendientes, QStringLiteral("0"), QString(), QString(),
                                           QStringLiteral("x' OR '1'='1"));
    EXPECT_TRUE(s.contains(QStringLiteral("codigomant = 'x'' OR ''1''=''1' and (V_MV_CpteTareas")))
        << s.toStdString();
    // A code of digits goes to its stored width, right-aligned.
    EXPECT_TRUE(SentenciaListaTareas(kPendientes, QString(), QString(), QString(), QStringLiteral("12"))
                    .contains(QStringLiteral("codigomant = '                       12'")));
}

TEST(ColumnasTareas, TwoLayoutsShareTheKeysAndPositionsGoPriorityAfterID) {
    ASSERT_EQ(ColumnasTareas().size(), 14u);
    EXPECT_EQ(CaptionTareas(2, false), QStringLiteral("Fh.Est.Inicio"));
    EXPECT_EQ(CaptionTareas(2, true), QStringLiteral("Fh.Inicio"));
    EXPECT_EQ(CaptionTareas(3, true), QStringLiteral("Fh. Fin"));
    EXPECT_EQ(QString::fromLatin1(ColumnasTareas()[3].Clave), QStringLiteral("Fh.Est.Fin"));
    EXPECT_EQ(CaptionTareas(0, true), QString());
    EXPECT_TRUE(EsDisenoRealizadas(kRealizadas));
    EXPECT_TRUE(EsDisenoRealizadas(OpcionesTareas{}));
    EXPECT_FALSE(EsDisenoRealizadas(kFinalizadas));
    EXPECT_EQ(OrdenPosicionesTareas()[10], 0);
    EXPECT_EQ(OrdenPosicionesTareas()[11], 11);
}

TEST(FilaTarea, KeyTextPictureAndCells) {
    EXPECT_EQ(ClaveFilaTarea(QStringLiteral("OT"), QStringLiteral("001000000002X"), QStringLiteral("7")),
              QStringLiteral("  OT001000000002X 7"));
    EXPECT_EQ(TextoFilaTarea(QStringLiteral("2")), QString(100, u' ') + u'2');
    EXPECT_EQ(IconoPrioridad(QStringLiteral("3")), 3);
    EXPECT_EQ(SinRetornos(QStringLiteral("a\r\nb\rc")), QStringLiteral("a \nb c"));
    EXPECT_EQ(TextoEstado(QStringLiteral(" 0003 "), QStringLiteral("Esperando")),
              QStringLiteral("0003 Esperando"));
}

TEST(FilaTarea, TechniciansFirstSecondOrBoth) {
    QStringList buscados;
    auto nombre = [&](const QString& id) {
        buscados << id;
        return id == QStringLiteral("0002") ? QStringLiteral("María") : QString();
    };
    EXPECT_EQ(TecnicosTarea(QString(), QStringLiteral("0002"), nombre), QStringLiteral("María"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral("Juan"), QStringLiteral("0002"), nombre),
              QStringLiteral("Juan y María"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral("Juan"), QStringLiteral(" "), nombre), QStringLiteral("Juan"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral(" "), QString(), nombre), QString());
    EXPECT_EQ(buscados, (QStringList{"0002", "0002", ""}));
}

}  // namespace
}  // namespace qz::test
