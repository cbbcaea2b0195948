// The user-defined values grid of the equipment form and its in-cell box,
// typed at as the user does, over the demo equipments' "P_" columns.
#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "equipment/ValoresPersonalizados.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Drives the user-field grid and its in-cell box on the loaded equipment form, and reads columns
// back from the database by equipment code.
class ValoresTest : public EquiposTest {
protected:
    FlexGrid& Grilla() const { return *forma->MSFlexGrid1; }
    CampoTexto& Caja() const { return *forma->TxtEdit; }
    int Fila(const QString& nombre) const {
        // Row 0 is the header, so names are sought from row 1; -1 means the name is absent.
        for (int r = 1; r < Grilla().Rows(); ++r)
            if (Grilla().TextMatrix(r, 0) == nombre) return r;
        return -1;
    }
    // The cell current and the focus on the grid, as after a click on it.
    void EnCelda(const QString& nombre, int col) {
        const int fila = Fila(nombre);
        // A missing name stops the test here, before any key is sent.
        ASSERT_GT(fila, 0) << nombre.toStdString();
        forma->SSTab1->setTab(0);  // the grid's page in front
        Grilla().SetFocus();
        // Lets the grid's focus change be handled before the row and column are set.
        QApplication::processEvents();
        Grilla().SetRow(fila);
        Grilla().SetCol(col);
    }
    QVariant Valor(const QString& codigo, const QString& columna) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QString("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'").arg(columna, codigo), rs);
        return rs->Fields(0).Value();
    }
};

TEST_F(ValoresTest, AStoredRecordListsEveryUserFieldWithItsValueAsText) {
    Carga();
    Llama("CMP-001");
    EXPECT_EQ(Grilla().TextMatrix(0, 0), "Campo");
    EXPECT_EQ(Grilla().TextMatrix(0, 1), "Valor");
    const QList<std::pair<QString, QString>> esperados{
        {"COLORCHASIS", "Azul"}, {"POTENCIAKW", "22.5"}, {"ESTANCO", "1"}, {"FHINSPECCION", "15/08/2024"}};
    for (const auto& [nombre, valor] : esperados) {
        ASSERT_GT(Fila(nombre), 0) << nombre.toStdString();
        EXPECT_EQ(Grilla().TextMatrix(Fila(nombre), 1), valor) << nombre.toStdString();
    }
    EXPECT_LT(Fila("COLORCHASIS"), Fila("FHINSPECCION"));  // the table's column order
    EXPECT_EQ(Grilla().FixedRows(), 1);
    // Column widths are compared in the grid's own units, as ColWidth gives them.
    EXPECT_DOUBLE_EQ(Grilla().ColWidth(0), 2000);
    EXPECT_DOUBLE_EQ(Grilla().ColWidth(1), 4000);
    Llama("CMP-002");
    EXPECT_EQ(Grilla().TextMatrix(Fila("ESTANCO"), 1), "0");
    // Another record replaces every value, and an empty value shows as "".
    EXPECT_EQ(Grilla().TextMatrix(Fila("COLORCHASIS"), 1), "");
}

TEST_F(ValoresTest, ANewCodeListsEveryUserFieldEmpty) {
    Carga();
    Llama("CMP-001");
    // A stored record is loaded first, so clearing the old values can be seen.
    Llama("EQ-NUEVO");
    ASSERT_TRUE(forma->EsNuevoRegistro());
    ASSERT_GT(Fila("COLORCHASIS"), 0);
    for (int r = 1; r < Grilla().Rows(); ++r) EXPECT_EQ(Grilla().TextMatrix(r, 1), "") << r;
}

TEST_F(ValoresTest, ValuesAreTrimmedAndTheBooleanWordsInAnyCaseShowAsDigits) {
    ado::RecordsetPtr rs;
    // P_-named columns in either case become rows without the prefix, while OTRO is skipped: six
    // rows plus the header make 7.
    gConexion().AbrirRecordsetSQL(
        "SELECT 'VERDADERO' AS P_A, 'falso' AS p_B, ' x ' AS P_C, NULL AS P_D, "
        "'Verdad' AS P_E, 5 AS OTRO, 'FaLsO' AS P_F",
        rs);
    FlexGrid grilla(nullptr, "Grilla");
    AsignaValoresPersonalizados(grilla, rs.get());
    ASSERT_EQ(grilla.Rows(), 7);
    // 'VERDADERO' shows 1, 'falso' and 'FaLsO' show 0, ' x ' is trimmed to x and NULL shows "".
    // 'Verdad' is not a boolean word and is kept as it is.
    const QStringList nombres{"A", "B", "C", "D", "E", "F"}, valores{"1", "0", "x", "", "Verdad", "0"};
    for (int i = 0; i < nombres.size(); ++i) {
        EXPECT_EQ(grilla.TextMatrix(i + 1, 0), nombres[i]);
        EXPECT_EQ(grilla.TextMatrix(i + 1, 1), valores[i]) << i;
    }
}

TEST_F(ValoresTest, ATableWithoutUserFieldsLeavesTheHeaderAloneAndTheFixedRowsAsTheyWere) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT Codigo, Modelo FROM V_MA_MANTENIMIENTOS", rs);
    FlexGrid grilla(nullptr, "Grilla");
    // The grid starts with three rows and no fixed row. It ends with only the header, and the
    // fixed-row count is not reset.
    grilla.SetRows(3);
    grilla.SetFixedRows(0);
    AsignaValoresPersonalizados(grilla, rs.get());
    EXPECT_EQ(grilla.Rows(), 1);
    EXPECT_EQ(grilla.FixedRows(), 0);
    EXPECT_EQ(grilla.TextMatrix(0, 0), "Campo");
}

TEST_F(ValoresTest, AFailureGoesToTheErrorReporterUnderItsName) {
    FlexGrid grilla(nullptr, "Grilla");
    dialogos->ExpectMsgBox(vbAbort);
    // A null recordset fails; the error box is answered Abort and its title names the routine.
    AsignaValoresPersonalizados(grilla, nullptr);
    EXPECT_TRUE(dialogos->Shown().back().title.contains("AsignarPersonalizados"));
    EXPECT_EQ(grilla.Rows(), 1);
}

TEST_F(ValoresTest, TypingOnAValueCellStartsANewValueAndEnterOrADoubleClickOpenTheCellsText) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 1);
    // A key typed on a value cell opens the box with that key as its text, and the caret after it
    // (SelStart 1).
    Escribe("7");
    ASSERT_TRUE(Caja().isVisible());
    EXPECT_TRUE(Caja().hasFocus());
    EXPECT_EQ(Caja().Text(), "7");
    EXPECT_EQ(Caja().SelStart(), 1);
    EXPECT_EQ(Caja().DataField, "P_COLORCHASIS");
    // Escape closes the box without writing, so the cell keeps "Azul".
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(Fila("COLORCHASIS"), 1), "Azul");

    Pulsa(Qt::Key_Return);
    ASSERT_TRUE(Caja().isVisible());
    EXPECT_EQ(Caja().Text(), "Azul");
    // Enter opens the box on the cell's text with the caret at its end: 4, the length of "Azul".
    EXPECT_EQ(Caja().SelStart(), 4);
    Pulsa(Qt::Key_Escape);

    EnCelda("POTENCIAKW", 1);
    // The cell's position and size come in twips and are turned into pixels on the grid.
    const QRect r(TwipsAPixelesX(Grilla().CellLeft(), Grilla()), TwipsAPixelesY(Grilla().CellTop(), Grilla()),
                  TwipsAPixelesX(Grilla().CellWidth(), Grilla()),
                  TwipsAPixelesY(Grilla().CellHeight(), Grilla()));
    // The rectangle is in grid coordinates; subtracting the viewport's position gives the click
    // point inside the viewport.
    QTest::mouseDClick(Grilla().viewport(), Qt::LeftButton, {}, r.center() - Grilla().viewport()->pos());
    ASSERT_TRUE(Caja().isVisible());
    EXPECT_EQ(Caja().Text(), "22.5");
    EXPECT_EQ(Caja().geometry(), r);  // laid over the cell
}

TEST_F(ValoresTest, TheNameColumnNeverOpens) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 0);
    Escribe("7");
    Pulsa(Qt::Key_Return);
    // Neither typing nor Enter opens the name column.
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(Fila("COLORCHASIS"), 0), "COLORCHASIS");
}

TEST_F(ValoresTest, TheBoxTakesTheColumnsDefinedSize) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 1);
    Escribe("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(Caja().MaxLength(), 20);
    // A 25-letter entry is cut to the column's 20.
    EXPECT_EQ(Caja().Text(), "ABCDEFGHIJKLMNOPQRST");
    Pulsa(Qt::Key_Escape);
    EnCelda("POTENCIAKW", 1);
    Escribe("1");
    EXPECT_EQ(Caja().MaxLength(), 8);  // a float's storage size
}

TEST_F(ValoresTest, EnterWritesBackAndGoesDownInTheValueColumnAndStaysOnTheLastRow) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 1);
    Escribe("Rojo");
    Pulsa(Qt::Key_Return);
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(Fila("COLORCHASIS"), 1), "Rojo");
    // Enter moves down one row and stays in the value column.
    EXPECT_EQ(Grilla().Row(), Fila("COLORCHASIS") + 1);
    EXPECT_EQ(Grilla().Col(), 1);

    const int ultima = Grilla().Rows() - 1;
    Grilla().SetRow(ultima);
    Escribe("9");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Grilla().TextMatrix(ultima, 1), "9");
    // On the last row Enter writes back but stays, and adds no row.
    EXPECT_EQ(Grilla().Row(), ultima);
    EXPECT_EQ(Grilla().Rows(), ultima + 1);
}

TEST_F(ValoresTest, DownWritesBackAndGoesToTheNextRowsNameAndUpToTheRowAbove) {
    Carga();
    Llama("CMP-001");
    EnCelda("POTENCIAKW", 1);
    Escribe("3");
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(Grilla().TextMatrix(Fila("POTENCIAKW"), 1), "3");
    EXPECT_EQ(Grilla().Row(), Fila("POTENCIAKW") + 1);
    // Down moves to the next row's name column, where typing opens nothing.
    EXPECT_EQ(Grilla().Col(), 0);
    Escribe("5");
    EXPECT_FALSE(Caja().isVisible());

    Grilla().SetCol(1);
    Escribe("6");
    Pulsa(Qt::Key_Up);
    EXPECT_EQ(Grilla().TextMatrix(Fila("POTENCIAKW") + 1, 1), "6");
    // Up writes back and moves up one row, staying in the value column.
    EXPECT_EQ(Grilla().Row(), Fila("POTENCIAKW"));
    EXPECT_EQ(Grilla().Col(), 1);
}

// A save refused for a value of the grid leaves the form's error flag set; the
// corrected value still goes back into its cell with Enter, and the next save
// checks it again and stores it.
TEST_F(ValoresTest, AfterAFailedSaveEnterInTheBoxWritesBackAndMovesOn) {
    Carga();
    Llama("CMP-001");
    EnCelda("POTENCIAKW", 1);
    Escribe("abc");
    Pulsa(Qt::Key_Return);
    // "abc" in the float field fails the save with the "un número" text.
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(" El valor del campo \"POTENCIAKW\" debe ser un número!"));
    Pulsa(Qt::Key_F10);
    ASSERT_TRUE(dialogos->AllAnswered());
    ASSERT_TRUE(forma->HayErrorActivo());
    EnCelda("POTENCIAKW", 1);
    Escribe("30");
    Pulsa(Qt::Key_Return);
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(Fila("POTENCIAKW"), 1), "30");
    EXPECT_EQ(Grilla().Row(), Fila("POTENCIAKW") + 1);
    Pulsa(Qt::Key_F10);
    // The second save raises no box, so the count is still the first refusal's one.
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(Valor("CMP-001", "P_POTENCIAKW").toDouble(), 30.0);
}

TEST_F(ValoresTest, EditingAValueDisablesTheLookupAndLeavingTheCellEnablesIt) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 1);
    // The lookup is turned on first, so its disabling by the edit can be seen.
    forma->UtilVek1->setConsultaenabled(true);
    Escribe("R");
    EXPECT_FALSE(forma->UtilVek1->consultaenabled());
    Pulsa(Qt::Key_Down);
    // Down closes the box and leaves the cell, which enables the lookup again.
    EXPECT_TRUE(forma->UtilVek1->consultaenabled());
}

TEST(FiltraSeparadorDecimal, AFullStopOrCommaBecomesTheSeparatorOnce) {
    const struct {
        const char* texto;
        char tecla;
        const char* separador;
        // The key's character, or 0 when the function swallows it.
        int resultado;
    } casos[] = {{"", '.', ",", ','},    {"12", ',', ",", ','},  {" 1,5 ", '.', ",", 0},
                 {"1,5", ',', ",", 0},   {"12", ',', ".", '.'},  {"1.5", ',', ".", 0},
                 {"1,5", '7', ",", '7'}, {"abc", 'x', ",", 'x'}, {"1.5", '.', ",", ','}};
    for (const auto& c : casos) {
        int tecla = c.tecla;
        // The key is passed by reference and rewritten in place.
        FiltraSeparadorDecimal(c.texto, tecla, c.separador);
        EXPECT_EQ(tecla, c.resultado) << c.texto << " " << c.tecla << " " << c.separador;
    }
}

TEST_F(ValoresTest, TheBoxTakesOneDecimalSeparatorWhateverTheFieldsType) {
    Carga();
    Llama("CMP-001");
    const QString sep = gControles().SeparadorDecimal();
    for (const char* nombre : {"POTENCIAKW", "COLORCHASIS"}) {
        EnCelda(nombre, 1);
        Escribe("1.5,2");
        // In "1.5,2" the '.' becomes the separator and the later ',' is dropped, giving "1" + sep
        // + "52" for the float and the text field alike.
        EXPECT_EQ(Caja().Text(), "1" + sep + "52") << nombre;
        Pulsa(Qt::Key_Escape);
    }
}

TEST_F(ValoresTest, TypedValuesReachTheirColumnsAlsoWithTheBoxStillOpenAtTheSave) {
    Carga();
    Llama("CMP-001");
    EnCelda("COLORCHASIS", 1);
    Escribe("Rojo");
    Pulsa(Qt::Key_Return);
    EnCelda("ESTANCO", 1);
    // The box is left open on ESTANCO, as it is when the user saves without Enter.
    Escribe("0");
    // The save's first step: what is still in the box goes into its cell.
    forma->CierraEditorValores();
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(Fila("ESTANCO"), 1), "0");
    forma->CierraEditorValores();  // nothing open: nothing changes
    EXPECT_EQ(Grilla().TextMatrix(Fila("ESTANCO"), 1), "0");
    forma->GrabaEquipo();
    ASSERT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("CMP-001", "P_COLORCHASIS").toString(), "Rojo");
    EXPECT_FALSE(Valor("CMP-001", "P_ESTANCO").toBool());
    // POTENCIAKW was never typed over and keeps its stored 22.5.
    EXPECT_DOUBLE_EQ(Valor("CMP-001", "P_POTENCIAKW").toDouble(), 22.5);
    EXPECT_EQ(Valor("CMP-001", "P_FHINSPECCION").toDate(), QDate(2024, 8, 15));  // shown day first, read back
}

// A save that changed another field leaves the values nobody typed over as
// stored, byte for byte: the grid shows 'Azul  ' trimmed.
TEST_F(ValoresTest, AValueNobodyTypedOverIsLeftAsStored) {
    const auto bytes = [this] {
        // A separate SQLite connection reads the file. quote() shows each value as an SQL literal,
        // so trailing spaces and storage types count in the comparison.
        return ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")))
            ->Execute(
                QStringLiteral("SELECT quote(P_COLORCHASIS) || '|' || quote(P_POTENCIAKW) || '|' || "
                               "quote(P_ESTANCO) || '|' || quote(P_FHINSPECCION) FROM V_MA_MANTENIMIENTOS "
                               "WHERE Codigo = 'CMP-001'"))
            ->Fields(0)
            .Text();
    };
    Carga();
    Llama("CMP-001");
    const QString antes = bytes();
    // The stored colour really has trailing spaces, so a trimmed rewrite would change the text.
    ASSERT_TRUE(antes.startsWith(QStringLiteral("'Azul  '|"))) << antes.toStdString();
    Campo("Modelo").setFocus();
    Campo("Modelo").selectAll();
    Escribe("GA 37");
    Pulsa(Qt::Key_F10);
    ASSERT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("CMP-001", "Modelo").toString(), "GA 37");
    // The user fields nobody touched are byte-identical after the save.
    EXPECT_EQ(bytes(), antes);
}

}  // namespace
}  // namespace qz::test
