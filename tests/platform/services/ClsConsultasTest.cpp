// The search component over a real database file: the list, its filter box,
// the chosen key and the cancelled search.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"

using namespace qz;
using namespace qz::test;

namespace {

// Each test gets its own database, scripted dialogs and search component; the members are built in
// declaration order, db first, before SetUp runs.
class ClsConsultasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the oil type table with three known rows, so the counts and keys below depend
        // only on this data; the doubled quote stores the single apostrophe of Aceite O'Brien.
        gConexion().EjecutarSQL(
            // The program's schema has its own oil types: this test lists three of its own.
            QStringLiteral("DROP TABLE V_TA_TIPOACEITES;"
                           "CREATE TABLE V_TA_TIPOACEITES (CODIGO NVARCHAR(10) PRIMARY KEY, DESCRIPCION "
                           "NVARCHAR(50), GRADO NVARCHAR(10));"
                           "INSERT INTO V_TA_TIPOACEITES VALUES ('MIN', 'Mineral 15W40', '15W40');"
                           "INSERT INTO V_TA_TIPOACEITES VALUES ('SIN', 'Sintético 5W30', '5W30');"
                           "INSERT INTO V_TA_TIPOACEITES VALUES ('OBR', 'Aceite O''Brien', '10W40')"));
        // CampoClave names the column whose value ValorElegido gives back; two tests set another
        // name.
        consultas.CampoClave = QStringLiteral("CODIGO");
    }
    // The dialog shown by the next search gets the filter, picks a listed row and is accepted.
    void EligeConFiltro(const QString& filtro, int fila, int filasEsperadas) {
        (*dialogs).ExpectModal([=](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if the dialog shown is not the search
            // form.
            auto& busqueda = dynamic_cast<FrmBusqueda&>(d);
            busqueda.SetFiltro(filtro);
            // The count is checked after the filter is applied, so filasEsperadas is the number of
            // rows the filter leaves visible, and fila indexes those rows.
            EXPECT_EQ(busqueda.FilasVisibles(), filasEsperadas);
            busqueda.EligeFila(fila);
            return static_cast<int>(QDialog::Accepted);
        });
    }

    ProgramDb db;
    ScopedDialogs dialogs;
    ClsConsultas consultas;
};

TEST_F(ClsConsultasTest, FilteredRowGivesItsKey) {
    EligeConFiltro(QStringLiteral("sintét"), 0, 1);
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
    EXPECT_EQ(consultas.ValorElegido(), QStringLiteral("SIN"));
}

// Were the filter text pasted into SQL, the apostrophe would end the literal; here it still
// matches one row without regard to case and yields OBR.
TEST_F(ClsConsultasTest, FilterTextWithApostropheNeverReachesSql) {
    EligeConFiltro(QStringLiteral("o'brien"), 0, 1);
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
    EXPECT_EQ(consultas.ValorElegido(), QStringLiteral("OBR"));
}

// The first search leaves a key chosen; the rejected second search must clear it rather than keep
// the earlier choice.
TEST_F(ClsConsultasTest, CancelledSearchGivesEmptyKeyEvenAfterAChoice) {
    EligeConFiltro(QString(), 0, 3);
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
    ASSERT_FALSE(consultas.ValorElegido().isEmpty());
    (*dialogs).ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
    EXPECT_EQ(consultas.ValorElegido(), QString());
}

TEST_F(ClsConsultasTest, AcceptedWithNoRowLeftGivesEmptyKey) {
    // No row matches, so there is no row 0 to pick, and accepting must give an empty key.
    EligeConFiltro(QStringLiteral("nada parecido"), 0, 0);
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
    EXPECT_EQ(consultas.ValorElegido(), QString());
}

TEST_F(ClsConsultasTest, SqlTextAndTableConditionNarrowTheRows) {
    consultas.CampoClave = QStringLiteral("codigo");  // found without regard to case
    // GRADO like '%40' leaves MIN (15W40) and OBR (10W40), hence 2 rows, of which row 0 is MIN.
    EligeConFiltro(QString(), 0, 2);
    consultas.MostrarBusqueda(
        QStringLiteral("select DESCRIPCION, CODIGO from V_TA_TIPOACEITES where GRADO like '%40'"));
    EXPECT_EQ(consultas.ValorElegido(), QStringLiteral("MIN"));

    EligeConFiltro(QString(), 0, 1);
    // The fifth argument is a condition on the table: only SIN has GRADO 5W30.
    consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"), nullptr, {}, {},
                              QStringLiteral("GRADO = '5W30'"));
    EXPECT_EQ(consultas.ValorElegido(), QStringLiteral("SIN"));
}

// With ORDER BY CODIGO DESC the rows are SIN, OBR, MIN, so row 1 is OBR and its first listed
// column, GRADO, reads 10W40.
TEST_F(ClsConsultasTest, ColumnCollectionPicksTheListedColumns) {
    const QStringList columnas = {QStringLiteral("GRADO"), QStringLiteral("NOEXISTE")};
    (*dialogs).ExpectModal([](QDialog& d) {
        auto& busqueda = dynamic_cast<FrmBusqueda&>(d);
        busqueda.EligeFila(1);
        EXPECT_EQ(busqueda.TextoCelda(1, 0), QStringLiteral("10W40"));
        return static_cast<int>(QDialog::Accepted);
    });
    consultas.MostrarBusqueda(QStringLiteral("SELECT * FROM V_TA_TIPOACEITES ORDER BY CODIGO DESC"),
                              &columnas);
    // NOEXISTE is dropped from ColumnasBusqueda, leaving only the listed columns the rows have.
    EXPECT_EQ(consultas.ColumnasBusqueda, QStringList{QStringLiteral("GRADO")});
    EXPECT_EQ(consultas.ValorElegido(), QStringLiteral("OBR"));  // the key need not be listed
}

// The missing key column raises kErrItemNotFound from MostrarBusqueda itself; FAIL runs only if
// nothing is thrown, and the empty Shown list proves no dialog was opened.
TEST_F(ClsConsultasTest, KeyColumnMissingFromTheRowsFailsBeforeShowingAnything) {
    consultas.CampoClave = QStringLiteral("IDTIPOACEITE");
    try {
        consultas.MostrarBusqueda(QStringLiteral("V_TA_TIPOACEITES"));
        FAIL() << "no failure";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrItemNotFound);
    }
    EXPECT_TRUE((*dialogs).Shown().empty());
}

}  // namespace
