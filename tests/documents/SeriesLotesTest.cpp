// Pipe strings of series, lots and positions: the engine's readers and the
// shared module's two functions.
#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/ClsCmnCptes.h"
#include "documents/SeriesLotes.h"

namespace qz::test {
namespace {

// Character 255 is the marker InsertaCHR255 puts after each item and the module's
// Cuenta_Series_Lotes strips.
const QChar k255SeriesLotes(255);

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

QStringList ListaSeriesLotes(std::initializer_list<const char*> items) {
    QStringList l;
    for (const char* s : items) l << Q(s);
    return l;
}

// The member functions are called on a const object, so none of the readers under test may change
// it.
class SeriesLotesTest : public ::testing::Test {
protected:
    ProgramDb db;
    const ClsCmnCptes m;
};

// The engine reader and the module function must give the same list: items trimmed, a final empty
// element always added, and text after the last pipe dropped, so "|A|B" yields only A.
TEST_F(SeriesLotesTest, DescomponeSerieLoteTrimsItemsAndEndsWithOneEmptyElement) {
    const struct {
        const char* pipe;
        QStringList esperado;
    } casos[] = {
        {"", ListaSeriesLotes({""})},
        {"|", ListaSeriesLotes({""})},
        {"   ", ListaSeriesLotes({""})},
        {"A", ListaSeriesLotes({"A", ""})},
        {" A ", ListaSeriesLotes({"A", ""})},
        {"|A|B|", ListaSeriesLotes({"A", "B", ""})},
        {"|A||B|", ListaSeriesLotes({"A", "", "B", ""})},
        {"|A|B|   ", ListaSeriesLotes({"A", "B", ""})},
        {"|A|B", ListaSeriesLotes({"A", ""})},
        {"| A | B |", ListaSeriesLotes({"A", "B", ""})},
        {"|-|-|", ListaSeriesLotes({"-", "-", ""})},
        {"A|B|", ListaSeriesLotes({"A", "B", ""})},
    };
    for (const auto& c : casos) {
        // The list starts with stale items to show that it is replaced, not appended to.
        QStringList arreglo = ListaSeriesLotes({"viejo", "x"});
        m.DescomponeSerieLote(Q(c.pipe), arreglo);
        EXPECT_EQ(arreglo, c.esperado) << c.pipe;
        QStringList modulo = ListaSeriesLotes({"viejo"});
        Cuenta_Series_Y_Lotes(Q(c.pipe), modulo);
        EXPECT_EQ(modulo, c.esperado) << c.pipe;
    }
}

TEST_F(SeriesLotesTest, CantidadSeriesLotesCountsItems) {
    const struct {
        const char* pipe;
        int cantidad;
    } casos[] = {{"", 0}, {"   ", 0}, {"|", 0}, {"A", 1}, {"|-|-|", 2}, {"|A||B|", 3}, {"|A|B", 1}};
    for (const auto& c : casos) EXPECT_EQ(m.Cantidad_Series_Lotes(Q(c.pipe)), c.cantidad) << c.pipe;
}

// Positions count from 1 and the item comes back untrimmed; zero, negative or past-the-end
// positions give an empty text, and blanks before the first pipe are skipped.
TEST_F(SeriesLotesTest, ExtraeSerieLoteReturnsTheItemAsWritten) {
    const struct {
        const char* pipe;
        int posicion;
        const char* item;
    } casos[] = {
        {"|A| B |C|", 2, " B "}, {"|A| B |C|", 3, "C"}, {"|A| B |C|", 4, ""}, {"|A| B |C|", 0, ""},
        {"|A| B |C|", -1, ""},   {"A", 1, "A"},         {"A", 2, ""},         {"", 1, ""},
        {"|A||B|", 2, ""},       {"|A||B|", 3, "B"},    {"|A|B", 2, ""},      {"  |A|", 1, "A"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(m.ExtraeSerieLote(Q(c.pipe), c.posicion), Q(c.item)) << c.pipe << " " << c.posicion;
}

// Distinct items without regard to case, each after a blank, keeping the first spelling; empty
// items are skipped, and a single item without pipes gives nothing.
TEST_F(SeriesLotesTest, StrSerieLoteListsDistinctItemsAfterABlank) {
    const struct {
        const char* pipe;
        const char* texto;
    } casos[] = {{"|a|A|b|", " a b"}, {"|A|B|a|", " A B"}, {"A", ""},     {"", ""},
                 {"|A||B|", " A B"},  {"| x |X|", " x"},   {"|A|B", " A"}};
    for (const auto& c : casos) EXPECT_EQ(m.StrSerieLote(Q(c.pipe)), Q(c.texto)) << c.pipe;
}

// The match ignores case and surrounding blanks; a text without pipes has no items, so "L1" gives
// 0, and an empty search finds the empty middle item at 2.
TEST_F(SeriesLotesTest, BuscaLotesSeriesGivesThePositionFromOne) {
    const struct {
        const char* pipe;
        const char* buscado;
        int posicion;
    } casos[] = {{"|L1|L2|", "l2", 2}, {"|L1|L2|", " L1 ", 1}, {"|L1|L2|", "L3", 0},
                 {"L1", "L1", 0},      {"|L1||L2|", "", 2},    {"", "", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(m.Busca_Lotes_Series(Q(c.pipe), Q(c.buscado)), c.posicion) << c.pipe << " " << c.buscado;
}

// Series decide the count when there are any, lots otherwise; without consolidation every item
// counts, with it only distinct ones ignoring case, e.g. "|s1|S1||" gives 1.
TEST_F(SeriesLotesTest, CuentaSeriesLotesCountsDistinctSeriesElseLots) {
    const struct {
        const char *series, *lotes;
        bool sinConsolidar;
        int cuenta;
    } casos[] = {
        {"|S1|S2|S1|", "|L1|L2|L3|", false, 2},
        {"|S1|S2|S1|", "|L1|L2|L3|", true, 3},
        {"", "|L1|L1|-|", false, 2},
        {"", "|L1|L1|-|", true, 3},
        {"", "", false, 0},
        {"", "", true, 0},
        {"|s1|S1||", "", false, 1},
        {"|S1|", "|L1|L2|L3|", true, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(m.Cuenta_Series_Lotes(Q(c.series), Q(c.lotes), c.sinConsolidar), c.cuenta)
            << c.series << " / " << c.lotes << " " << c.sinConsolidar;
}

TEST_F(SeriesLotesTest, InsertaCHR255DropsTheFirstCharacter) {
    // The first character is dropped whatever it is, then each item is followed by the marker
    // before its pipe: "XA|" becomes "|A", marker, "|".
    EXPECT_EQ(m.InsertaCHR255(Q("|A|B|")), Q("|A") + k255SeriesLotes + Q("|B") + k255SeriesLotes + Q("|"));
    EXPECT_EQ(m.InsertaCHR255(Q("XA|")), Q("|A") + k255SeriesLotes + Q("|"));
    EXPECT_EQ(m.InsertaCHR255(Q("")), Q("|"));
    EXPECT_EQ(m.InsertaCHR255(Q("|")), Q("|"));
}

TEST_F(SeriesLotesTest, PositionsSplitIntoPositionAndQuantityWithTheLotsAlongside) {
    QStringList pos, cant, lotes;
    m.DescomponePosicionCantidadLote(Q("|A1*3|B2*5|"), Q("|L1|L2|"), pos, cant, lotes);
    EXPECT_EQ(pos, ListaSeriesLotes({"A1", "B2", ""}));
    EXPECT_EQ(cant, ListaSeriesLotes({"3", "5", ""}));
    EXPECT_EQ(lotes, ListaSeriesLotes({"L1", "L2", ""}));

    // Blanks around the asterisk are kept on both sides, and empty lots give a single empty
    // element.
    m.DescomponePosicionCantidadLote(Q("|A1 * 3|*2|"), Q(""), pos, cant, lotes);
    EXPECT_EQ(pos, ListaSeriesLotes({"A1 ", "", ""}));
    EXPECT_EQ(cant, ListaSeriesLotes({" 3", "2", ""}));
    EXPECT_EQ(lotes, ListaSeriesLotes({""}));
}

TEST_F(SeriesLotesTest, PositionsWithoutSeparatorGiveNoPositionAndStillSplitTheLots) {
    QStringList pos, cant, lotes;
    // Without a leading pipe no position is read, but the lots are still split.
    m.DescomponePosicionCantidadLote(Q("A1*3"), Q("|L1|"), pos, cant, lotes);
    EXPECT_EQ(pos, ListaSeriesLotes({""}));
    EXPECT_EQ(cant, ListaSeriesLotes({""}));
    EXPECT_EQ(lotes, ListaSeriesLotes({"L1", ""}));
}

// A missing asterisk raises a message; with answer 5 the loop goes on, keeps the item whole as
// position and leaves its quantity empty.
TEST_F(SeriesLotesTest, APositionWithoutAsteriskIsReportedAndGoingOnKeepsItWhole) {
    ScopedDialogs dialogos;
    dialogos->ExpectMsgBox(5, Q("Ha ocurrido el Siguiente Error (5)"));
    QStringList pos, cant, lotes;
    m.DescomponePosicionCantidadLote(Q("|A1|B2*5|"), Q("|L1|L2|"), pos, cant, lotes);
    EXPECT_EQ(pos, ListaSeriesLotes({"A1", "B2", ""}));
    EXPECT_EQ(cant, ListaSeriesLotes({"", "5", ""}));
    EXPECT_EQ(lotes, ListaSeriesLotes({"L1", "L2", ""}));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains(Q("DescomponePosicionCantidadLote")));
}

// With answer 3 the call leaves at once: positions hold every raw item, quantities only the first,
// and the lots, split afterwards, stay empty.
TEST_F(SeriesLotesTest, APositionWithoutAsteriskAndAbortLeavesWithTheArraysAsFilled) {
    ScopedDialogs dialogos;
    dialogos->ExpectMsgBox(3);
    QStringList pos, cant, lotes;
    m.DescomponePosicionCantidadLote(Q("|A1*1|B2|C3*2|"), Q("|L1|L2|"), pos, cant, lotes);
    EXPECT_EQ(pos, ListaSeriesLotes({"A1", "B2", "C3*2", ""}));
    EXPECT_EQ(cant, ListaSeriesLotes({"1", ""}));
    EXPECT_EQ(lotes, ListaSeriesLotes({""}));
}

// Only lots whose amount is above zero are listed, each followed by a blank; the lots argument is
// changed in place to drop the marker, and missing, negative or non-numeric amounts list nothing.
TEST(CuentaSeriesLotesModulo, ListsLotsWithAmountAboveZeroAndDropsCharacter255) {
    const struct {
        QString lotes;
        const char* montos;
        const char* resultado;
        QString lotesDespues;
    } casos[] = {
        {Q("|L1|L2|L3|"), "|3|0|1.5|", "L1 L3 ", Q("|L1|L2|L3|")},
        {Q("|L1|L2|L3|"), "", "", Q("|L1|L2|L3|")},
        {Q("|L1") + k255SeriesLotes + Q("|L2") + k255SeriesLotes + Q("|"), "|1|2|", "L1 L2 ", Q("|L1|L2|")},
        {Q("|L1") + k255SeriesLotes + Q("|"), "", "", Q("|L1|")},
        {Q("|L1|L2|L3|"), "|1|", "L1 ", Q("|L1|L2|L3|")},
        {Q("|L1|L2|"), "|-1|abc|", "", Q("|L1|L2|")},
        {Q("L1"), "2", "L1 ", Q("L1")},
    };
    for (const auto& c : casos) {
        QString lotes = c.lotes;
        EXPECT_EQ(Cuenta_Series_Lotes(lotes, Q(c.montos)), Q(c.resultado)) << c.montos;
        EXPECT_EQ(lotes, c.lotesDespues) << c.montos;
    }
}

TEST_F(SeriesLotesTest, ALongSerialListIsReadWhole) {
    QString pipe = Q("|");
    // 40000 items make the text longer than 32767 characters, and every reader must still see all
    // of it.
    for (int i = 0; i < 40000; ++i) pipe += QStringLiteral("S%1|").arg(i);
    EXPECT_GT(pipe.size(), 32767);
    EXPECT_EQ(m.Cantidad_Series_Lotes(pipe), 40000);
    EXPECT_EQ(m.Cuenta_Series_Lotes(pipe, QString()), 40000);
    // Position 39999 counted from 1 is S39998, and the case-blind search for s39999 finds it at
    // 40000.
    EXPECT_EQ(m.ExtraeSerieLote(pipe, 39999), Q("S39998"));
    EXPECT_EQ(m.Busca_Lotes_Series(pipe, Q("s39999")), 40000);
}

}  // namespace
}  // namespace qz::test
