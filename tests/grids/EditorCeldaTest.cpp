// The in-cell editor, typed at through the keyboard on the four host forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "FormasEditorCelda.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "grids/ModelosEditorCelda.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// A grid position as row, column and the grid's row count; comparing all three at once shows both
// where the current cell went and whether a row was appended.
struct Celda {
    int row, col, rows;
    bool operator==(const Celda&) const = default;
};
// Lets gtest print a position in a failed EXPECT_EQ, as "(row,col of rows)".
std::ostream& operator<<(std::ostream& o, const Celda& c) {
    return o << "(" << c.row << "," << c.col << " of " << c.rows << ")";
}
// Snapshot of the host grid's current cell and row count, taken after each key in the tests below.
Celda Actual(const FormaConEditor& f) {
    return {f.MSFlexGrid1->Row(), f.MSFlexGrid1->Col(), f.MSFlexGrid1->Rows()};
}

// The cell's rectangle in the form's pixels.
QRect RectCelda(const FlexGrid& g) {
    // The cell's left and top come relative to the grid, so the grid's own x and y are added; the
    // result is then comparable with the box's geometry, which lives in the same parent.
    return QRect(g.x() + TwipsAPixelesX(g.CellLeft(), g), g.y() + TwipsAPixelesY(g.CellTop(), g),
                 TwipsAPixelesX(g.CellWidth(), g), TwipsAPixelesY(g.CellHeight(), g));
}
// A point inside the current cell, in the grid's viewport.
QPoint EnCelda(const FlexGrid& g) {
    // Mouse events go to the viewport, so the viewport's offset inside the grid is taken off; the
    // extra 5 pixels land inside the cell rather than on its top-left grid line.
    return QPoint(TwipsAPixelesX(g.CellLeft(), g) - g.viewport()->x() + 5,
                  TwipsAPixelesY(g.CellTop(), g) - g.viewport()->y() + 5);
}

using Creador = std::function<std::unique_ptr<FormaConEditor>()>;
// One factory per host form, so a table-driven test can build a fresh form for each case.
const Creador kDiarios = [] { return std::make_unique<DiariosPrueba>(); };
const Creador kPrograma = [] { return std::make_unique<ProgramaPrueba>(); };
// Arguments follow the lot dialog's order used below: query mode on, no series, no series-and-lot,
// four columns.
const Creador kLotesConsulta = [] { return std::make_unique<LotesySeriesPrueba>(true, false, false, 4); };
const Creador kPosiciones = [] { return std::make_unique<LoteyPosicionPrueba>(true); };

// Every test gets scripted dialogs, reached as dialogos, so message boxes are answered and
// recorded (ExpectMsgBox, Shown) instead of blocking.
struct EditorCeldaPrueba : ::testing::Test {
    ScopedDialogs dialogos;
};

// Llena writes "row.col" into each cell, so cell (2,3) reads "2.3": three characters, which is why
// the caret must sit at 3, the end.
TEST_F(EditorCeldaPrueba, ABlankOpensTheBoxOverTheCellWithItsTextAndTheCaretAtTheEnd) {
    const struct {
        const char* host;
        Creador crea;
        int col;
        bool altoDeCelda;
    } casos[] = {{"daily", kDiarios, 2, true},
                 {"programme", kPrograma, 3, false},
                 {"lots", kLotesConsulta, 3, true},
                 {"positions", kPosiciones, 4, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.host);
        auto f = c.crea();
        // Three data rows; Muestra then puts the current cell on row 2 of the case's editable
        // column.
        f->Llena(3);
        f->Muestra(2, c.col);
        Pulsa(' ');
        const QString texto = QStringLiteral("2.%1").arg(c.col);
        EXPECT_TRUE(f->Editor->Abierto());
        EXPECT_TRUE(f->Caja->hasFocus());
        EXPECT_EQ(f->Caja->Text(), texto);
        EXPECT_EQ(f->Caja->SelStart(), 3);
        EXPECT_EQ(f->MSFlexGrid1->Text(), texto);
        const QRect celda = RectCelda(*f->MSFlexGrid1), caja = f->Caja->geometry();
        EXPECT_EQ(caja.topLeft(), celda.topLeft());
        EXPECT_EQ(caja.width(), celda.width());
        // Only the programme host keeps its box at 30 high; the other three size it to the cell.
        EXPECT_EQ(caja.height(), c.altoDeCelda ? celda.height() : 30)
            << "the programme keeps the designed height";
    }
}

// The typed letter replaces the box's text, but the grid cell keeps "1.3" until Return stores it.
TEST_F(EditorCeldaPrueba, ALetterReplacesTheTextAndTheCellChangesWhenStored) {
    DiariosPrueba f;
    f.Llena(2);
    f.Muestra(1, 3);
    Pulsa('x');
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("x"));
    EXPECT_EQ(f.Caja->SelStart(), 1);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("1.3"));
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("x"));
    EXPECT_FALSE(f.Editor->Abierto());

    // Leaving the cell while the box is open stores the text in the cell that was edited.
    f.MSFlexGrid1->SetRow(1);
    // The box is reopened on (1,3) by typing 'y'; the row is then changed with the box still open.
    f.MSFlexGrid1->SetCol(3);
    Pulsa('y');
    f.MSFlexGrid1->SetRow(2);
    // The text went into the edited cell (1,3), not into row 2, which is now current.
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("y"));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 3), QStringLiteral("2.3"));
    EXPECT_FALSE(f.Editor->Abierto());
}

// A closed column is tried with both a digit and a blank, the two keys that otherwise open the
// box.
TEST_F(EditorCeldaPrueba, SomeColumnsNeverOpenByTyping) {
    const struct {
        const char* host;
        Creador crea;
        std::vector<int> cerradas, abiertas;
    } casos[] = {{"daily", kDiarios, {0, 1, 4, 5, 9}, {2, 3}},
                 {"programme", kPrograma, {}, {0, 1, 7}},
                 {"lots in query mode", kLotesConsulta, {0, 1, 2}, {3}},
                 {"positions", kPosiciones, {0, 1, 2, 3}, {4}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.host);
        auto f = c.crea();
        f->Llena(2);
        f->Muestra(1, 0);
        for (int col : c.cerradas) {
            f->MSFlexGrid1->SetCol(col);
            Pulsa('7');
            Pulsa(' ');
            EXPECT_FALSE(f->Editor->Abierto()) << col;
        }
        for (int col : c.abiertas) {
            f->MSFlexGrid1->SetCol(col);
            Pulsa('0');
            EXPECT_TRUE(f->Editor->Abierto()) << col;
            // Escape closes the box again, so the next column starts from a closed editor.
            Pulsa(Qt::Key_Escape);
        }
    }
}

// The programme walk from (1,6): one step to column 7, then all seven columns of row 2, and
// finally a new row 3 (rows 3 to 4) at column 1.
TEST_F(EditorCeldaPrueba, EnterWalksTheColumnsOfEachHostAndAppendsWhereItSays) {
    auto programa = [] {
        std::vector<Celda> v{{1, 7, 3}};
        for (int c = 1; c <= 7; ++c) v.push_back({2, c, 3});
        v.push_back({3, 1, 4});
        return v;
    }();
    const struct {
        const char* host;
        Creador crea;
        Celda desde;
        std::vector<Celda> pasos;
    } casos[] = {
        {"daily", kDiarios, {1, 2, 3}, {{1, 3, 3}, {2, 2, 3}, {2, 3, 3}, {3, 2, 4}, {3, 3, 4}, {4, 2, 5}}},
        {"programme", kPrograma, {1, 6, 3}, programa},
        {"positions", kPosiciones, {1, 4, 3}, {{2, 4, 3}, {2, 4, 3}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.host);
        auto f = c.crea();
        f->Llena(2);
        for (int r = 1; r <= 2; ++r)
            f->MSFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("9"));  // positions: available
        f->Muestra(c.desde.row, c.desde.col);
        for (const Celda& esperada : c.pasos) {
            Pulsa(' ');
            ASSERT_TRUE(f->Editor->Abierto());
            Pulsa(Qt::Key_Return);
            EXPECT_EQ(Actual(*f), esperada);
        }
    }
}

// With the positions dialog built with false, Enter on the last row stores the text and moves the
// focus to CmdAceptar instead of appending.
TEST_F(EditorCeldaPrueba, EnterOnTheLastPositionRowGivesTheFocusToTheAcceptButton) {
    LoteyPosicionPrueba f(false);
    f.Llena(2);
    f.MSFlexGrid1->SetTextMatrix(2, 3, QStringLiteral("9"));
    f.Muestra(2, 4);
    Pulsa('3');
    Pulsa(Qt::Key_Return);
    EXPECT_TRUE(f.CmdAceptar->hasFocus());
    EXPECT_EQ(Actual(f), (Celda{2, 4, 3})) << "no row appended";
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 4), QStringLiteral("3"));
}

// Escape drops the typed 'x': the cell keeps "1.3", the focus goes back to the grid and the
// current cell is unchanged.
TEST_F(EditorCeldaPrueba, EscapeHidesTheBoxAndKeepsTheOldText) {
    DiariosPrueba f;
    f.Llena(2);
    f.Muestra(1, 3);
    Pulsa('x');
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f.Editor->Abierto());
    EXPECT_TRUE(f.MSFlexGrid1->hasFocus());
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("1.3"));
    EXPECT_EQ(Actual(f), (Celda{1, 3, 3}));
}

// Four cases on three data rows (rows 4): Up on row 1 and Down on row 3 do not move; Down from row
// 2 lands on column 0; Up keeps the column.
TEST_F(EditorCeldaPrueba, UpAndDownStoreTheTextAndMoveOnlyInsideTheDataRows) {
    const struct {
        Qt::Key tecla;
        Celda desde, hasta;
    } casos[] = {{Qt::Key_Up, {1, 3, 4}, {1, 3, 4}},
                 {Qt::Key_Down, {3, 3, 4}, {3, 3, 4}},
                 {Qt::Key_Down, {2, 3, 4}, {3, 0, 4}},
                 {Qt::Key_Up, {2, 3, 4}, {1, 3, 4}}};
    for (const Creador& crea : {kPrograma, kDiarios}) {
        for (const auto& c : casos) {
            auto f = crea();
            f->Llena(3);
            f->Muestra(c.desde.row, c.desde.col);
            Pulsa('x');
            Pulsa(c.tecla);
            EXPECT_EQ(Actual(*f), c.hasta);
            // The text typed on the starting row is stored in column 3 whatever the key did to the
            // position.
            EXPECT_EQ(f->MSFlexGrid1->TextMatrix(c.desde.row, 3), QStringLiteral("x"));
            EXPECT_FALSE(f->Editor->Abierto());
        }
    }
}

// The hours-to column holds 10, so typing 20 into hours-from fails the check; no Llena, so the
// cell starts empty.
TEST_F(EditorCeldaPrueba, AFailedCheckKeepsTheBoxOpenUntilTheMouseReturnsToTheGrid) {
    ProgramaPrueba f;
    f.MSFlexGrid1->SetTextMatrix(1, 2, QStringLiteral("10"));
    f.Muestra(1, 1);
    Escribe(QStringLiteral("20"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("La cantidad de horas desde no pueden ser mayor"));
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    // Style 16 and the title are what the host's check passes to the message box.
    EXPECT_EQ(dialogos->Shown()[0].style, 16);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al operador"));
    EXPECT_TRUE(f.Editor->Abierto());
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("20"));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 1), QString());
    EXPECT_EQ(Actual(f), (Celda{1, 1, 2}));

    // Another control leaves the text unstored; the grid's focus stores it unchecked.
    QTest::mouseClick(f.Otro, Qt::LeftButton);
    EXPECT_TRUE(f.Editor->Abierto());
    // A click back inside the grid closes the box and stores "20" without checking it again.
    QTest::mouseClick(f.MSFlexGrid1->viewport(), Qt::LeftButton, {}, EnCelda(*f.MSFlexGrid1));
    EXPECT_FALSE(f.Editor->Abierto());
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 1), QStringLiteral("20"));
}

// Moving to column 0 makes the hidden box the active control and gives it the column's field,
// which the lookup then writes into.
TEST_F(EditorCeldaPrueba, ALookupResultLandsInTheCellAndMovesOnLikeEnter) {
    DiariosPrueba f;
    f.Llena(2);
    f.Muestra(1, 3);
    f.MSFlexGrid1->SetCol(0);
    EXPECT_EQ(f.ControlActivo, f.Caja);
    EXPECT_EQ(f.Caja->DataField, QStringLiteral("IdTarea")) << "the hidden box follows the column";
    f.ConsultarCampo(QStringLiteral("T02"));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("T02"));
    // A valid code is stored in (1,0) and the cell moves on as Enter would, to column 2.
    EXPECT_EQ(Actual(f), (Celda{1, 2, 3}));
    EXPECT_FALSE(f.Editor->Abierto());

    f.MSFlexGrid1->SetRow(2);
    f.MSFlexGrid1->SetCol(0);
    // An unknown code shows the message, opens the box and leaves the cell's "2.0" in place.
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("El Código Informado no es correcto"));
    f.ConsultarCampo(QStringLiteral("ZZ"));
    EXPECT_TRUE(f.Editor->Abierto());
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 0), QStringLiteral("2.0"));
    QTest::mouseClick(f.MSFlexGrid1->viewport(), Qt::LeftButton, {}, EnCelda(*f.MSFlexGrid1));

    // Column 4 has no settings of its own: the lookup writes nothing there.
    f.MSFlexGrid1->SetCol(4);
    // The box keeps the table name from before, yet RecibeConsulta refuses the result and writes
    // nothing.
    EXPECT_EQ(f.Caja->Tag, QStringLiteral("v_ta_tareas"));
    EXPECT_FALSE(f.Editor->RecibeConsulta(QStringLiteral("T01")));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 4), QStringLiteral("2.4"));
    EXPECT_FALSE(f.Editor->Abierto());
}

// Two digits turn into "08:00" with the minutes selected (start 3, length 2), so the next digits
// replace the minutes.
TEST_F(EditorCeldaPrueba, TwoHourDigitsBecomeHoursWithTheMinutesSelected) {
    DiariosPrueba f;
    f.Llena(1);
    f.Muestra(1, 2);
    Escribe(QStringLiteral("08"));
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("08:00"));
    EXPECT_EQ(f.Caja->SelStart(), 3);
    EXPECT_EQ(f.Caja->SelLength(), 2);
    // The 'h' is refused, so "3" and "0" give "08:30".
    Escribe(QStringLiteral("3h0"));
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("08:30")) << "a letter is no time";
    Escribe(QStringLiteral("9"));
    // The box is already at five characters, so the '9' is dropped.
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("08:30")) << "at most 5 characters";
    Pulsa(Qt::Key_Escape);

    // One digit stays as typed, a trailing colon completes to ":00", and a decimal hour is kept as
    // typed.
    const struct { QString escrito, queda; } casos[] = {{"8", "8"}, {"08:", "08:00"}, {"1.5", "1.5"}};
    for (const auto& c : casos) {
        Escribe(c.escrito);
        EXPECT_EQ(f.Caja->Text(), c.queda) << c.escrito.toStdString();
        Pulsa(Qt::Key_Escape);
    }
    Pulsa(' ');
    // Text set directly is not reformatted: a key such as Shift leaves "0830" as it is.
    f.Caja->SetText(QStringLiteral("0830"));
    Pulsa(Qt::Key_Shift);
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("0830"));
}

TEST_F(EditorCeldaPrueba, DeleteAndInsertInTheProgrammeGrid) {
    ProgramaPrueba f;
    f.Llena(1);
    f.Muestra(1, 3);
    // With one data row, Delete clears the row's eight cells instead of removing the row.
    Pulsa(Qt::Key_Delete);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2) << "the last step row stays";
    for (int c = 0; c < 8; ++c) EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, c), QString()) << c;

    f.Llena(3);
    f.MSFlexGrid1->SetRow(2);
    // With three data rows, Delete on row 2 removes it, so the former row 3 ("3.0") moves up.
    Pulsa(Qt::Key_Delete);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 0), QStringLiteral("3.0"));

    // Insert appends an empty row at the end and leaves the current cell on (2,3).
    Pulsa(Qt::Key_Insert);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 4);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(3, 0), QString());
    EXPECT_EQ(Actual(f), (Celda{2, 3, 4})) << "the current cell stays";
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 0), QStringLiteral("3.0"));

    Pulsa(Qt::Key_End);
    // Pending events run first so the focus move made by End can be seen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Otro->hasFocus()) << "End moves on as a Tab";
}

// An empty column 9 marks row 2 as not stored: Return, Delete and Insert on it do nothing.
TEST_F(EditorCeldaPrueba, TheDailyGridKeysOpenTheAdditionalDataOfAStoredEntryOnly) {
    DiariosPrueba f;
    f.Llena(2);
    f.MSFlexGrid1->SetTextMatrix(2, 9, QString());
    f.Muestra(2, 0);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert}) Pulsa(k);
    EXPECT_TRUE(f.datosAdicionales.isEmpty());
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 3);
    f.MSFlexGrid1->SetRow(1);
    Pulsa(Qt::Key_Return);
    // On a stored row, Return hands over columns 0, 3, 1 and 4 of that row, in that order.
    EXPECT_EQ(f.datosAdicionales, (QStringList{"1.0", "1.3", "1.1", "1.4"}));
    EXPECT_FALSE(f.Editor->Abierto());
}

TEST_F(EditorCeldaPrueba, TheProgrammeFiltersBeforeOpeningAndPaintsTheBox) {
    // The box's colours come from these globals; the old values are put back at the end.
    const auto fondo = gColorFondo, letra = gColorLetra;
    gColorFondo = 0xFFFF00;
    gColorLetra = 0x0000FF;
    ProgramaPrueba f;
    f.Llena(1);
    f.Muestra(1, 1);
    Pulsa('x');
    EXPECT_TRUE(f.Editor->Abierto());
    // The programme's filter drops 'x', yet the box opens with the cell's own text.
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("1.1")) << "a dropped key opens with the cell's text";
    EXPECT_EQ(f.Caja->BackColor(), 0xFFFF00);
    EXPECT_EQ(f.Caja->ForeColor(), 0x0000FF);
    Pulsa(Qt::Key_Escape);
    Pulsa('1');
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("1"));
    Pulsa(Qt::Key_Escape);
    f.MSFlexGrid1->SetCol(4);
    // Entering a cell with the box hidden clears its text and its field.
    EXPECT_EQ(f.Caja->Text(), QString()) << "a hidden box is emptied on entering a cell";
    EXPECT_EQ(f.Caja->DataField, QString());

    f.MSFlexGrid1->SetCol(2);
    // A double click opens the box like a blank does: cell text, caret at the end, the column's
    // field.
    QTest::mouseDClick(f.MSFlexGrid1->viewport(), Qt::LeftButton, {}, EnCelda(*f.MSFlexGrid1));
    EXPECT_TRUE(f.Editor->Abierto());
    EXPECT_EQ(f.Caja->Text(), QStringLiteral("1.2"));
    EXPECT_EQ(f.Caja->SelStart(), 3);
    EXPECT_EQ(f.Caja->DataField, QStringLiteral("HsHasta"));
    gColorFondo = fondo;
    gColorLetra = letra;
}

// Each case records every RowColChange during one Enter, so both the final cell and the cells
// passed through are checked.
TEST_F(EditorCeldaPrueba, TheLotDialogsEnterFollowsItsMode) {
    const struct {
        const char* modo;
        bool consulta, serie, serieYLote;
        int cols;
        Celda desde;
        // An empty list means Enter stored the text without moving.
        std::vector<Celda> pasos;  // the current cell after each change, on one Enter
    } casos[] = {
        {"query", true, false, false, 4, {1, 3, 3}, {{2, 3, 3}}},
        {"query, last row", true, false, false, 4, {2, 3, 3}, {{2, 1, 3}, {2, 3, 3}}},
        {"entry", false, false, false, 3, {1, 2, 3}, {{2, 2, 3}}},
        {"entry, last row", false, false, false, 3, {2, 2, 3}, {{2, 1, 3}}},
        {"entry before the last", false, false, false, 3, {1, 1, 3}, {}},
        {"lots and series, last row", false, true, true, 4, {2, 2, 3}, {{2, 1, 3}, {2, 2, 3}}},
        {"lots and series, grid's last column", false, true, true, 4, {1, 3, 3}, {}},
        {"lots and series, first column", false, true, true, 4, {1, 1, 3}, {{1, 2, 3}}},
        {"two columns", false, false, false, 2, {1, 1, 3}, {{2, 1, 3}}},
        {"two columns, column 2 refused", false, true, true, 2, {2, 1, 3}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        LotesySeriesPrueba f(c.consulta, c.serie, c.serieYLote, c.cols);
        f.Llena(2);
        f.Muestra(c.desde.row, c.desde.col);
        std::vector<Celda> vistas;
        QObject::connect(f.MSFlexGrid1, &FlexGrid::RowColChange, [&] { vistas.push_back(Actual(f)); });
        Pulsa('1');
        ASSERT_TRUE(f.Editor->Abierto());
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(vistas, c.pasos);
        // In every mode the typed "1" is stored in the starting cell.
        EXPECT_EQ(f.MSFlexGrid1->TextMatrix(c.desde.row, c.desde.col), QStringLiteral("1"));
    }
}

// In entry mode the box takes at most 25 characters of the 30 typed.
TEST_F(EditorCeldaPrueba, TheLotDialogsLimitTheirBoxesAndCheckQuantities) {
    LotesySeriesPrueba entrada(false, false, false, 3);
    entrada.Llena(2);
    entrada.Muestra(1, 1);
    Escribe(QString(30, QLatin1Char('a')));
    EXPECT_EQ(entrada.Caja->Text().size(), 25);
    Pulsa(Qt::Key_Escape);

    LotesySeriesPrueba consulta(true, false, false, 4);
    consulta.Llena(2);
    consulta.Muestra(1, 3);
    Escribe(QString(30, QLatin1Char('1')));
    EXPECT_EQ(consulta.Caja->Text().size(), 30) << "no limit on the quantity";
    const struct {
        QString cantidad, mensaje;
    } casos[] = {{"-1", "La Cantidad no puede ser Menor a Cero"},
                 {"1.5", "No Puede Informase Cantidades que no Sean Enteras"},
                 {"3", "La Cantidad supera a la cantidad disponible en Stock"}};
    for (const auto& c : casos) {
        consulta.Caja->SetText(c.cantidad);
        dialogos->ExpectMsgBox(vbOK, c.mensaje);
        // Each refused quantity shows its message, keeps the box open and leaves the cell at
        // "1.3".
        Pulsa(Qt::Key_Return);
        EXPECT_TRUE(consulta.Editor->Abierto());
        EXPECT_EQ(consulta.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("1.3"));
    }
}

// The loop finds r, the first row whose bottom lies below the grid's height, so the cell is only
// partly visible.
TEST_F(EditorCeldaPrueba, TheGridScrollsOneRowWhenTheCellEndsBelowItAfterAnyKey) {
    for (Qt::Key tecla : {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Tab}) {
        DiariosPrueba f;
        f.Llena(30);
        FlexGrid& g = *f.MSFlexGrid1;
        f.Muestra(1, 2);
        int r = 1;
        while (g.CellTop() + g.CellHeight() <= g.Height()) g.SetRow(++r);
        Pulsa(' ');
        // Opening the box on that row does not scroll.
        EXPECT_EQ(g.TopRow(), 1) << "the daily entry does not scroll on opening";
        Pulsa(tecla);
        // After the key the grid scrolls by one row while the current row stays r.
        EXPECT_EQ(g.TopRow(), 2) << "key " << tecla;
        EXPECT_EQ(g.Row(), r) << "nothing moved";
    }
    ProgramaPrueba f;
    f.Llena(30);
    FlexGrid& g = *f.MSFlexGrid1;
    f.Muestra(1, 2);
    int r = 1;
    while (g.CellTop() + g.CellHeight() <= g.Height()) g.SetRow(++r);
    // The programme starts on r-1, the last fully visible row, so Down moves onto r and must
    // scroll exactly one row.
    g.SetRow(r - 1);
    Pulsa(' ');
    EXPECT_EQ(g.TopRow(), 1);
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(g.TopRow(), 2) << "exactly one row";
    Pulsa(' ');
    EXPECT_EQ(g.TopRow(), 2);
}

TEST_F(EditorCeldaPrueba, FailuresInEditKeyCodeGoToTheHostsReporterBarTheOnesPassedOver) {
    // Column 9 is the daily grid's last: moving one further fails (invalid column).
    DiariosPrueba diarios;
    diarios.Llena(1);
    diarios.Muestra(1, 9);
    // Return on column 9 raises an error that the host reports with the method's name in the
    // title.
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("(30010)"));
    int k = vbKeyReturn;
    diarios.EditKeyCode(*diarios.MSFlexGrid1, *diarios.Caja, k, 0);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains(QStringLiteral("EditKeyCode")));

    // The position dialog passes over a refused focus (error 5) only.
    LoteyPosicionPrueba posiciones(false);
    posiciones.Llena(1);
    posiciones.Muestra(1, 4);
    posiciones.CmdAceptar->hide();
    // With CmdAceptar hidden, the focus move fails and is passed over: no new message box.
    posiciones.EditKeyCode(*posiciones.MSFlexGrid1, *posiciones.Caja, k, 0);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    LoteyPosicionPrueba cuatro(true, 4);
    cuatro.Llena(1);
    cuatro.Muestra(1, 3);
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("(30010)"));
    // The four-column positions dialog does report the error, so the count rises to two.
    cuatro.EditKeyCode(*cuatro.MSFlexGrid1, *cuatro.Caja, k, 0);
    EXPECT_EQ(dialogos->Shown().size(), 2u);
}

// The editor is built on a host that is destroyed first; later grid and box events must not call
// the host.
TEST_F(EditorCeldaPrueba, AHostThatGoesFirstHearsNoFurtherEvents) {
    QWidget forma;
    FlexGrid grilla(&forma);
    CampoTexto caja(&forma, QStringLiteral("TxtEdit"));
    struct Anfitrion : AnfitrionEditorCelda {
        int* llamadas;
        PerfilEditorCelda Perfil() const override {
            ++*llamadas;
            return PerfilDiarios();
        }
        void CampoValida(CampoTexto&) override {}
        bool HayErrorCampo() const override { return false; }
    };
    int llamadas = 0;
    auto anfitrion = std::make_unique<Anfitrion>();
    // The host counts its Perfil calls through this pointer, so they can be seen from outside the
    // host.
    anfitrion->llamadas = &llamadas;
    EditorCelda editor(*anfitrion, grilla, caja);
    grilla.SetCol(0);
    EXPECT_GT(llamadas, 0);
    // After the host is gone, row count, row and text changes must leave the count at zero.
    anfitrion.reset();
    llamadas = 0;
    grilla.SetRows(3);
    grilla.SetRow(2);
    caja.SetText(QStringLiteral("x"));
    EXPECT_EQ(llamadas, 0);
}

}  // namespace
}  // namespace qz::test
