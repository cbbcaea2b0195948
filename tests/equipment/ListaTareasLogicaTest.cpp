// The follow-up page's task list without widgets: columns, statements, row texts.
#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

#include "common/TempDb.h"
#include "equipment/ListaTareasAlmacen.h"
#include "equipment/ListaTareasLogica.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Each constant sets exactly one of the three flags, and each call to Lee below passes one of
// them; the flag order, as the tests use it, is pending tasks, finished tasks, then daily entries.
const OpcionesTareas kPendientes{true, false, false};
const OpcionesTareas kFinalizadas{false, true, false};
const OpcionesTareas kRealizadas{false, false, true};

// Orders of an equipment of its own: tasks and daily entries that each
// choice, bound and filter keeps or leaves out, read through the store.
class SentenciaListaTareasTest : public ::testing::Test {
protected:
    // Five orders: LT-001's own, an annulled one under the same code, one under another code, one
    // whose stored code is a quote-laden text, and one whose code is 12 right-aligned in spaces.
    // The tasks and entries are dated so that the March bounds, the April rows and the other codes
    // each decide what a test expects.
    SentenciaListaTareasTest() {
        for (const char* sql :
             {"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, ANULADA, NOMBRE) VALUES "
              "('OT', '0001LT000001X', 'LT-001', 0, 'Orden LT'), ('OT', '0001LT000002X', 'LT-001', 1, "
              "'Anulada'), ('OT', '0001LT000003X', 'OTRO', 0, 'Otra'), "
              "('OT', '0001LT000004X', 'x'' OR ''1''=''1', 0, 'Rara'), "
              "('OT', '0001LT000005X', '                       12', 0, 'Numerica')",
              "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, DESCRIPCION, PRIORIDAD, FECHAESTINICIO, "
              "FECHAREALFIN) VALUES "
              "('OT', '0001LT000001X', 'Pendiente cinco', 1, '05/03/2024', NULL), "
              "('OT', '0001LT000001X', 'Finalizada', 2, '03/03/2024', '04/03/2024'), "
              "('OT', '0001LT000001X', 'Pendiente abril', 1, '10/04/2024', NULL), "
              "('OT', '0001LT000001X', 'Prioridad nueve', 9, '02/03/2024', NULL), "
              "('OT', '0001LT000001X', 'Pendiente uno', 0, '01/03/2024', NULL), "
              "('OT', '0001LT000002X', 'De anulada', 1, '06/03/2024', NULL), "
              "('OT', '0001LT000003X', 'De otro equipo', 1, '07/03/2024', NULL), "
              "('OT', '0001LT000004X', 'Del codigo raro', 1, '07/03/2024', NULL), "
              "('OT', '0001LT000005X', 'Del doce', 1, '07/03/2024', NULL)",
              "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, DESCRIPCION, PRIORIDAD, FECHA) VALUES "
              "('OT', '0001LT000001X', 'Diario cinco', 1, '05/03/2024'), "
              "('OT', '0001LT000001X', 'Diario ocho', 1, '08/03/2024'), "
              "('OT', '0001LT000001X', 'Diario abril', 1, '01/04/2024'), "
              "('OT', '0001LT000002X', 'Diario anulada', 1, '06/03/2024'), "
              "('OT', '0001LT000003X', 'Diario ajeno', 1, '06/03/2024')"})
            gConexion().EjecutarSQL(QString::fromLatin1(sql));
    }
    // The descriptions the list reads, in its order.
    static QStringList Lee(const OpcionesTareas& o, const char* top, const char* desde, const char* hasta,
                           const char* codigo = "LT-001") {
        // The statement comes from SentenciaListaTareas and is opened through the store, so each
        // test checks both the text and what the engine returns for it. The rows are read until
        // EOF and the recordset is closed before the list is returned.
        ListaTareasAlmacen almacen(gConexion());
        ado::RecordsetPtr rs = almacen.AbreListaTareas(
            SentenciaListaTareas(o, QString::fromLatin1(top), QString::fromLatin1(desde),
                                 QString::fromLatin1(hasta), QString::fromLatin1(codigo)));
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext())
            filas << rs->Fields(QStringLiteral("DESCRIPCION")).Value().toString();
        gConexion().CerrarRecordset(rs);
        return filas;
    }

    // Members are built before the constructor's body runs, so this database already exists when
    // the inserts above execute.
    ProgramDb db;
};

// Pending with March bounds: "Pendiente uno" (01/03) comes before "Pendiente cinco" (05/03).
// April's task falls outside the bounds and the annulled order's task is left out. The priority-9
// task of 02/03 is also expected to be absent, although its date is inside the bounds.
TEST_F(SentenciaListaTareasTest, EachChoiceReadsItsRowsInItsOrder) {
    EXPECT_EQ(Lee(kPendientes, "20", "01/03/2024", "31/03/2024"),
              (QStringList{"Pendiente uno", "Pendiente cinco"}));
    EXPECT_EQ(Lee(kFinalizadas, "20", "01/03/2024", "31/03/2024"), QStringList{"Finalizada"});
    EXPECT_EQ(Lee(kRealizadas, "20", "01/03/2024", "31/03/2024"),
              (QStringList{"Diario ocho", "Diario cinco"}))
        << "the latest first";
    // With a count of 1, only the first row in the pending order is kept, which is the oldest
    // estimated start.
    EXPECT_EQ(Lee(kPendientes, "1", "01/03/2024", "31/03/2024"), QStringList{"Pendiente uno"});
    // With no bounds and a count of 1, the entries run newest first, so April's entry is the one
    // kept.
    EXPECT_EQ(Lee(kRealizadas, "1", "", ""), QStringList{"Diario abril"});
}

// "31/02/2024" is no real date, so the upper bound is dropped and all three LT-001 entries are
// listed, newest first. "hoy" likewise drops its own bound and leaves the other one in force.
TEST_F(SentenciaListaTareasTest, OnlyATextThatReadsAsADateBoundsTheList) {
    EXPECT_EQ(Lee(kRealizadas, "20", "01/03/2024", "31/02/2024"),
              (QStringList{"Diario abril", "Diario ocho", "Diario cinco"}));
    EXPECT_EQ(Lee(kPendientes, "20", "hoy", "31/03/2024"), (QStringList{"Pendiente uno", "Pendiente cinco"}));
    EXPECT_EQ(Lee(kPendientes, "20", "06/03/2024", "hoy"), QStringList{"Pendiente abril"});
    EXPECT_EQ(Lee(kFinalizadas, "20", "", ""), QStringList{"Finalizada"});
}

// With this code only the row stored with that exact text matches, so the quotes act as part of a
// literal. A count of "0" falls back to 500.
TEST_F(SentenciaListaTareasTest, TheEquipmentCodeIsALiteral) {
    EXPECT_EQ(Lee(kPendientes, "0", "", "", "x' OR '1'='1"), QStringList{"Del codigo raro"});
    // A code of digits goes to its stored width, right-aligned.
    EXPECT_EQ(Lee(kPendientes, "", "", "", "12"), QStringList{"Del doce"});
}

// No button selected: the task statement with the work entries' order, which
// names a table the statement does not read; kept as text, it cannot run.
TEST(SentenciaListaTareas, WithNoChoiceTheTasksTakeTheWorkEntriesOrder) {
    // With all three flags false, the test checks only the ending of the returned text, and the
    // statement is never run.
    EXPECT_TRUE(
        SentenciaListaTareas(OpcionesTareas{}, QStringLiteral("20"), QString(), QString(),
                             QStringLiteral("CMP-001"))
            .endsWith(QStringLiteral(" ORDER BY V_MV_DIARIOS.FECHA desc,V_MV_DIARIOS.IDCOMPROBANTE")));
}

// caja is the text in the count box and clausula is the exact clause expected. The default clause
// ends in two spaces while a valid count has none, so comparisons must keep that spacing.
struct CasoTop {
    const char* caja;
    const char* clausula;
};

// Failure output names each case by its box text alone.
void PrintTo(const CasoTop& c, std::ostream* os) {
    *os << '"' << c.caja << '"';
}

// Kept as text: the test database rewrites TOP, so what the other back end is sent shows only here.
// A count that is no whole number from 1 to the limit takes 500: the engine
// refused "TOP -5" and "TOP 2.5" (they were passed through before).
class ClausulaTopTest : public ::testing::TestWithParam<CasoTop> {};

// Traced cases: " 20 " and "20 filas" both give 20, and "1e3" gives 1000. 2147483647 is kept, but
// one more, or twenty nines, gives 500. "-0", "2,5" and "0.5" are not whole numbers from 1 up, so
// they give 500.
TEST_P(ClausulaTopTest, IsAWholeNumberFromOneToTheLimitOr500) {
    EXPECT_EQ(ClausulaTop(QString::fromLatin1(GetParam().caja)), QString::fromLatin1(GetParam().clausula));
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, ClausulaTopTest,
    ::testing::Values(CasoTop{"0", " TOP 500  "}, CasoTop{"", " TOP 500  "}, CasoTop{"   ", " TOP 500  "},
                      CasoTop{"abc", " TOP 500  "}, CasoTop{"20", " TOP 20"}, CasoTop{" 20 ", " TOP 20"},
                      CasoTop{"20 filas", " TOP 20"}, CasoTop{"1", " TOP 1"}, CasoTop{"-5", " TOP 500  "},
                      CasoTop{"2.5", " TOP 500  "}, CasoTop{"2,5", " TOP 500  "},
                      CasoTop{"0.5", " TOP 500  "}, CasoTop{"1e+19", " TOP 500  "},
                      CasoTop{"1e3", " TOP 1000"}, CasoTop{"2147483647", " TOP 2147483647"},
                      CasoTop{"2147483648", " TOP 500  "}, CasoTop{"99999999999999999999", " TOP 500  "},
                      CasoTop{"-0", " TOP 500  "}));

// There are 14 columns. CaptionTareas(i, true) gives the done-entries layout's caption, so index 2
// reads "Fh.Inicio" there and "Fh.Est.Inicio" otherwise. Index 3 keeps the key "Fh.Est.Fin" in
// both layouts. With no choice, the done layout is used. In the position order, index 0 sits at
// place 10, after the ID, and index 11 stays put.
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
    // Key: two spaces, the TC, the order id, one space, then the line id.
    EXPECT_EQ(ClaveFilaTarea(QStringLiteral("OT"), QStringLiteral("001000000002X"), QStringLiteral("7")),
              QStringLiteral("  OT001000000002X 7"));
    // The row text is 100 spaces followed by the value.
    EXPECT_EQ(TextoFilaTarea(QStringLiteral("2")), QString(100, u' ') + u'2');
    EXPECT_EQ(IconoPrioridad(QStringLiteral("3")), 3);
    // A CR-LF pair becomes a space followed by the LF, and a lone CR becomes a space.
    EXPECT_EQ(SinRetornos(QStringLiteral("a\r\nb\rc")), QStringLiteral("a \nb c"));
    // The state id is trimmed and joined to its description with one space.
    EXPECT_EQ(TextoEstado(QStringLiteral(" 0003 "), QStringLiteral("Esperando")),
              QStringLiteral("0003 Esperando"));
}

TEST(FilaTarea, TechniciansFirstSecondOrBoth) {
    QStringList buscados;
    // Records every id it is asked for, and knows only "0002".
    auto nombre = [&](const QString& id) {
        buscados << id;
        return id == QStringLiteral("0002") ? QStringLiteral("María") : QString();
    };
    EXPECT_EQ(TecnicosTarea(QString(), QStringLiteral("0002"), nombre), QStringLiteral("María"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral("Juan"), QStringLiteral("0002"), nombre),
              QStringLiteral("Juan y María"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral("Juan"), QStringLiteral(" "), nombre), QStringLiteral("Juan"));
    EXPECT_EQ(TecnicosTarea(QStringLiteral(" "), QString(), nombre), QString());
    // Four calls make three lookups: the first two ask for "0002", and only one of the last two
    // asks, with an empty id.
    EXPECT_EQ(buscados, (QStringList{"0002", "0002", ""}));
}

}  // namespace
}  // namespace qz::test
