// The data sheet of page 7 and the editor of its stored query on page 8.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "EquiposFixture.h"
#include "equipment/EquiposLogica.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "startup/Configuracion.h"

namespace qz::test {
namespace {

// Fixture for the data sheet on page 7 and its query editor on page 8: it stores a customer E6CLI
// with two equipment, E6-001 and E6-002, loads the form and leaves it on page 7, so each test can
// search by that customer and tell its rows from the demo ones.
class FichaEquipoTest : public EquiposTest {
protected:
    FichaEquipoTest() {
        // These inserts run before Carga below, so the form and its grid already see the customer
        // and its two equipment when they load.
        gConexion().EjecutarSQL(
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('E6CLI', 'Cliente E6', 'CL')");
        for (const char* fila :
             {"('E6-001', 'E6CLI', 'MAT-E61', 'Primero E6')", "('E6-002', 'E6CLI', 'MAT-E62', 'Segundo E6')"})
            gConexion().EjecutarSQL(
                QStringLiteral(
                    "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, CUENTA, Matricula, Descripcion) VALUES ") +
                QString::fromLatin1(fila));
        Carga();
        // The user comes to page 7 from another page: the customer box is enabled there.
        forma->SSTab1->setTab(0);
        forma->SSTab1->setTab(7);
        EXPECT_TRUE(Campo("CUENTA2").isEnabled());
    }
    QzDbGrid& Grilla() const { return *forma->QzDbGrid1; }
    // The grid inside QzDbGrid1 that holds the rows; its row 0 is the header, so a search with n
    // results gives Rows() == n + 1.
    FlexGrid& Interna() const { return *forma->QzDbGrid1->MsFlexGrid; }
    void Busca() { QTest::mouseClick(forma->CmdBuscar, Qt::LeftButton); }
    // The box is emptied before typing, so the new code replaces the old one key by key instead of
    // being added to it; Cliente(QString()) only empties it.
    void Cliente(const QString& cuenta) {
        Campo("CUENTA2").setFocus();
        Campo("CUENTA2").SetText(QString());
        QTest::keyClicks(&Campo("CUENTA2"), cuenta);
    }
    void Guarda(const QString& texto) {
        // The click on CmdGuardarSQL stores the editor's text; Guardada reads it back from the
        // configuration.
        forma->TxtConsultaSQL->setPlainText(texto);
        QTest::mouseClick(forma->CmdGuardarSQL, Qt::LeftButton);
    }
    // The stored query sits in the configuration under the key that ClaveConsultaPlanilla builds
    // for gUsuario.
    QString Guardada() const { return Cfg(ClaveConsultaPlanilla(gUsuario)); }
    // The inner grid's row whose column 1 holds that text; -1 when none.
    int FilaDe(const QString& texto) const {
        // The loop starts at row 1 to skip the header and returns the first match, so a text found
        // twice gives the upper row.
        for (int r = 1; r < Interna().Rows(); ++r)
            if (Interna().TextMatrix(r, 1) == texto) return r;
        return -1;
    }
};

TEST_F(FichaEquipoTest, WithNothingStoredTheGridAndEditorUseTheDefaultQuery) {
    forma->CargaConfiguracion();
    EXPECT_EQ(forma->TxtConsultaSQL->toPlainText(), "SELECT * FROM VT_MANTENIMIENTOS");
    EXPECT_TRUE(forma->LblDescGuardado->isHidden());
    Busca();
    EXPECT_EQ(Interna().Rows(), 6) << "the five equipment, under the header row";
    // With no stored query the grid is keyed on Codigo and pages 5000 rows at a time.
    EXPECT_EQ(Grilla().PrimaryKey(), "Codigo");
    EXPECT_EQ(Grilla().Pagesize(), 5000);
    EXPECT_FALSE(Grilla().Columnas());
    EXPECT_TRUE(Grilla().pColorIntercalado);
    // The view lists the code first and the customer.
    EXPECT_GT(FilaDe("E6-001"), 0);
    EXPECT_GT(FilaDe("E6-002"), 0);
}

TEST_F(FichaEquipoTest, ACustomerReplacesTheStoredQueryAndClearingItKeepsTheRows) {
    // The text goes in with blanks around it; the check below shows it is stored trimmed.
    Guarda("  SELECT * FROM VT_MANTENIMIENTOS WHERE Codigo = 'CMP-001'  ");
    EXPECT_FALSE(forma->LblDescGuardado->isHidden());
    EXPECT_EQ(Guardada(), "SELECT * FROM VT_MANTENIMIENTOS WHERE Codigo = 'CMP-001'");
    // A customer in the box wins over the stored query: the search returns the two E6 rows and not
    // CMP-001, the only row the stored query would give.
    Cliente("E6CLI");
    Busca();
    ASSERT_EQ(Interna().Rows(), 3) << "the customer's equipment, not the stored query's";
    EXPECT_GT(FilaDe("E6-001"), 0);
    EXPECT_GT(FilaDe("E6-002"), 0);
    EXPECT_EQ(FilaDe("CMP-001"), -1);

    // Emptying the box and searching again keeps the previous rows: neither the stored query's
    // CMP-001 nor the full list replaces them.
    Cliente(QString());
    Busca();
    EXPECT_EQ(Interna().Rows(), 3);
    EXPECT_GT(FilaDe("E6-002"), 0);
    EXPECT_EQ(FilaDe("CMP-001"), -1) << "neither the stored query nor every equipment";
}

TEST_F(FichaEquipoTest, StoringDoesNotReloadTheGrid) {
    Busca();
    const int filas = Interna().Rows();
    // Storing a query only writes the configuration; the next search still shows every equipment,
    // as before the store.
    Guarda("SELECT Codigo FROM VT_MANTENIMIENTOS WHERE Codigo = 'E6-001'");
    Busca();
    EXPECT_EQ(Interna().Rows(), filas);
    EXPECT_GT(FilaDe("E6-002"), 0) << "still every equipment, not the stored query's one";
    // Reloading the configuration brings the stored text back into the editor, and the label shown
    // right after a store is hidden again.
    forma->CargaConfiguracion();
    EXPECT_EQ(forma->TxtConsultaSQL->toPlainText(),
              "SELECT Codigo FROM VT_MANTENIMIENTOS WHERE Codigo = 'E6-001'");
    EXPECT_TRUE(forma->LblDescGuardado->isHidden());
}

// Converts the current cell's corner from twips to pixels relative to the viewport and adds 5
// pixels, so the double click lands inside the cell rather than on its border.
QPoint EnCelda(const FlexGrid& g) {
    return QPoint(TwipsAPixelesX(g.CellLeft(), g) - g.viewport()->x() + 5,
                  TwipsAPixelesY(g.CellTop(), g) - g.viewport()->y() + 5);
}

// Enter and a double click on a row open it on page 0, the focus on the plate box.
class AbreFilaTest : public FichaEquipoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AbreFilaTest, OpensTheRowOnPageZero) {
    Cliente("E6CLI");
    Busca();
    const int fila = FilaDe("E6-002");
    ASSERT_GT(fila, 0);
    Interna().SetRow(fila);
    Interna().SetCol(1);
    // true sends Enter to the focused grid; false double-clicks the cell chosen by SetRow and
    // SetCol.
    if (GetParam()) {
        Interna().setFocus();
        QTest::keyClick(&Interna(), Qt::Key_Return);
    } else {
        QTest::mouseDClick(Interna().viewport(), Qt::LeftButton, {}, EnCelda(Interna()));
    }
    EXPECT_EQ(forma->SSTab1->Tab(), 0);
    EXPECT_EQ(Campo("Codigo").Text(), "E6-002");
    EXPECT_EQ(Campo("Matricula").Text(), "MAT-E62");
    // EsRegistroModificado reports true for a row opened from the grid, and the focus goes to the
    // plate box, not the code box.
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_TRUE(Campo("Matricula").hasFocus());
}

INSTANTIATE_TEST_SUITE_P(EnterYDobleClic, AbreFilaTest, ::testing::Values(true, false));

// An empty grid loads the stored query.
TEST_F(FichaEquipoTest, AStoredQueryWhoseFirstColumnIsNotTheCodeGivesThatColumn) {
    // The stored query puts Descripcion in column 1, the column FilaDe searches and the one an
    // opened row takes its code from.
    Guarda("SELECT Descripcion, Codigo FROM VT_MANTENIMIENTOS WHERE Cuenta = 'E6CLI'");
    Interna().SetRows(1);  // coming to page 7 loaded the default query's rows
    Busca();
    EXPECT_EQ(Interna().Rows(), 3) << "the stored query's two rows";
    EXPECT_GT(FilaDe("Segundo E6"), 0);
    const int fila = FilaDe("Primero E6");
    ASSERT_GT(fila, 0);
    Interna().SetRow(fila);
    Interna().setFocus();
    QTest::keyClick(&Interna(), Qt::Key_Return);
    // The opened row passes its column 1 text as the code, so the code box shows the description.
    EXPECT_EQ(Campo("Codigo").Text(), "Primero E6");
}

TEST_F(FichaEquipoTest, TryingAStatementShowsCorrectOrTheFirstError) {
    struct Caso {
        const char* sql;
        const char* resultado;
        // The label's background as the number ColorAVb gives for it.
        long fondo;
        const char* error;
    };
    const Caso casos[] = {
        {"SELECT * FROM VT_MANTENIMIENTOS", "Correcto", 0x00FF00, ""},
        {"SELECT * FROM TABLA_E6_INEXISTENTE", "Error", 255, "TABLA_E6_INEXISTENTE"},
        {"UPDATE V_MA_MANTENIMIENTOS SET Descripcion = 'Probado E6' WHERE Codigo = 'E6-001'", "Correcto",
         0x00FF00, ""},
    };
    for (const Caso& c : casos) {
        forma->TxtConsultaSQL->setPlainText(QString::fromLatin1(c.sql));
        // The try button runs the statement; the result label shows Correcto or Error, and for the
        // missing table the error label holds a message that names it.
        QTest::mouseClick(forma->CmdProbar, Qt::LeftButton);
        EXPECT_EQ(forma->LblDescError->text(), c.resultado) << c.sql;
        EXPECT_EQ(ColorAVb(forma->LblDescError->palette().color(QPalette::Window)), c.fondo) << c.sql;
        // An empty expected error means the error label must be blank after a correct statement,
        // so the previous case's error is not left on screen.
        if (*c.error)
            EXPECT_TRUE(forma->LblErrorSql->text().contains(QLatin1String(c.error), Qt::CaseInsensitive))
                << forma->LblErrorSql->text().toStdString();
        else
            EXPECT_EQ(forma->LblErrorSql->text(), QString()) << c.sql;
    }
    // The action statement was carried out.
    EXPECT_EQ(gConexion().ObtieneDescripcion("V_MA_MANTENIMIENTOS", "E6-001", "Descripcion", "Codigo"),
              "Probado E6");
    // A blank text is not tried: the labels keep the last outcome.
    forma->TxtConsultaSQL->setPlainText("   ");
    QTest::mouseClick(forma->CmdProbar, Qt::LeftButton);
    EXPECT_EQ(forma->LblDescError->text(), "Correcto");
}

}  // namespace
}  // namespace qz::test
