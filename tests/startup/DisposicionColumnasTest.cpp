// Per-user column layouts read from TA_CONFIG_FORM, on a real database file.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QWidget>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/DisposicionColumnas.h"
#include "startup/Globales.h"

using namespace qz;
using namespace qz::test;

namespace {

// Each case is stored width, list width, expected result. A stored width above the list width
// comes back as a third of it: 99999 on 6000 gives 2000, and 16 on 15 gives 5. Widths that fit
// come back unchanged, as do zero and negative ones: 6000 on 6000, 1500 on 6000, 0 and -5.
TEST(AjustaAnchoColumnaTest, WidthsAgainstTheListWidth) {
    struct Caso {
        int guardado, lista, esperado;
    };
    const Caso casos[] = {
        {99999, 6000, 2000}, {99999, 1, 10}, {99999, 2, 1},  {6000, 6000, 6000},
        {1500, 6000, 1500},  {0, 6000, 0},   {-5, 6000, -5}, {7, 4, 1},  // a third of 4 rounds to 1
        {10, 9, 3},          {16, 15, 5},                                // exact thirds
    };
    // The streamed pair names the failing case, since the loop alone would only report the line.
    for (const Caso& c : casos)
        EXPECT_EQ(AjustaAnchoColumna(c.guardado, c.lista), c.esperado) << c.guardado << " on " << c.lista;
}

// Each test gets a form holding one tree, and gUsuario is swapped for "ana", the USUARIO the
// stored rows are matched against; the destructor puts the previous user back.
class DisposicionColumnasTest : public ::testing::Test {
protected:
    DisposicionColumnasTest() {
        // The form's object name is what the rows written by Guarda carry as FORMULARIO, so
        // lookups against this form find them.
        formulario.setObjectName(QStringLiteral("frmMa_Equipos"));
        // The tree has the form as its Qt parent, so it is deleted along with the form and needs
        // no delete of its own.
        lista = new QTreeWidget(&formulario);
        lista->setObjectName(QStringLiteral("LvwNov"));
        // The 400-pixel width is what AnchoEnTwips converts in
        // StoredWidthAndPositionComeBackInTwips; at 96 dpi, for instance, 400 * 1440 / 96 gives
        // 6000 twips.
        lista->resize(400, 200);
        // gUsuario is a global, so its value is kept here and restored in the destructor; without
        // that, a test that changes it would leak into the next one.
        usuarioAnterior = gUsuario;
        gUsuario = QStringLiteral("ana");
    }
    ~DisposicionColumnasTest() override { gUsuario = usuarioAnterior; }

    // Inserts one ListView row for frmMa_Equipos. Every text goes through TextoSQL, so a value
    // holding an apostrophe still forms valid SQL, and a null valor is written as SQL NULL rather
    // than as an empty text.
    void Guarda(const QString& usuario, const QString& dataField, const QString& propiedad,
                const QString& valor, const QString& nombre = QStringLiteral("LvwNov")) {
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, "
                "VALOR) VALUES ('frmMa_Equipos', %1, 'ListView', %2, %3, %4, %5)")
                .arg(TextoSQL(usuario), TextoSQL(nombre), TextoSQL(dataField), TextoSQL(propiedad),
                     valor.isNull() ? QStringLiteral("NULL") : TextoSQL(valor)));
    }
    // Both helpers read through the global connection with the fixture's form; the defaults 1000
    // and 4 are the values the tests expect back when no usable row exists.
    int Ancho(const QString& dataField, int defecto = 1000,
              const QString& control = QStringLiteral("LvwNov")) {
        return ObtieneAnchoColumna(gConexion(), formulario, control, dataField, defecto);
    }
    int Posicion(const QString& dataField, int defecto = 4) {
        return ObtienePosicionColumna(gConexion(), formulario, QStringLiteral("LvwNov"), dataField, defecto);
    }

    // Members are built in declaration order, so the database exists before the form, and the
    // form, with the tree it owns, is destroyed before the database.
    ProgramDb db;
    QWidget formulario;
    QTreeWidget* lista;
    QString usuarioAnterior;
};

TEST_F(DisposicionColumnasTest, NoStoredRowGivesTheDefault) {
    // The only row belongs to another user, so the lookups for "ana" find nothing and return their
    // defaults.
    Guarda(QStringLiteral("otro"), QStringLiteral("Hora"), QStringLiteral("ColWidth"),
           QStringLiteral("1800"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora")), 1000);
    EXPECT_EQ(Posicion(QStringLiteral("Hora")), 4);
    // No child of the form is named LvwOtra, so even a stored row for LvwNov is not reached.
    EXPECT_EQ(Ancho(QStringLiteral("Hora"), 1000, QStringLiteral("LvwOtra")), 1000);  // no such control
}

TEST_F(DisposicionColumnasTest, StoredWidthAndPositionComeBackInTwips) {
    // This pins the conversion the width cap is measured against: pixels times 1440 divided by the
    // horizontal logical dpi.
    ASSERT_EQ(AnchoEnTwips(*lista), 400 * 1440 / lista->logicalDpiX());
    const int anchoLista = AnchoEnTwips(*lista);
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColWidth"),
           QStringLiteral(" 1800 "));
    Guarda(QStringLiteral("ana"), QStringLiteral("Detalle"), QStringLiteral("ColWidth"),
           QStringLiteral("99999"));
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColPosition"),
           QStringLiteral("2.5"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora")), 1800);
    // 99999 exceeds the list's width in twips, so it comes back capped by the same rule the table
    // test checks.
    EXPECT_EQ(Ancho(QStringLiteral("Detalle")), AjustaAnchoColumna(99999, anchoLista));
    // The stored 2.5 becomes 2 and not 3 because halves round to the even neighbour.
    EXPECT_EQ(Posicion(QStringLiteral("Hora")), 2);  // halves to even
    // The lower-case name still finds the rows stored as LvwNov, since the lookup goes through the
    // control's own object name.
    EXPECT_EQ(Ancho(QStringLiteral("Hora"), 1000, QStringLiteral("lvwnov")),
              1800);  // the control's own name is used
}

// Two rows share every key; the one inserted first, which has the lower ID, is the one returned.
TEST_F(DisposicionColumnasTest, LowestIdWins) {
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColWidth"), QStringLiteral("1200"));
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColWidth"), QStringLiteral("1300"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora")), 1200);
}

// A non-numeric text, a NULL value and 99999999999, which is beyond the 32-bit int range, each
// leave the caller's default in place instead of producing a number.
TEST_F(DisposicionColumnasTest, UnreadableStoredValueKeepsTheDefault) {
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColWidth"),
           QStringLiteral("ancho"));
    Guarda(QStringLiteral("ana"), QStringLiteral("Tarea"), QStringLiteral("ColWidth"), QString());
    Guarda(QStringLiteral("ana"), QStringLiteral("Hora"), QStringLiteral("ColPosition"),
           QStringLiteral("99999999999"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora"), 1500), 1500);
    EXPECT_EQ(Ancho(QStringLiteral("Tarea"), 2000), 2000);
    EXPECT_EQ(Posicion(QStringLiteral("Hora"), 3), 3);
}

// The 60-character user only matches a row keyed by its first 50 characters; the second half
// checks that an apostrophe in the user name still matches.
TEST_F(DisposicionColumnasTest, KeysAreCutTo50AndMayHoldApostrophes) {
    const QString largo = QString(60, QLatin1Char('u'));
    gUsuario = largo;
    Guarda(largo.left(50), QStringLiteral("Hora"), QStringLiteral("ColWidth"), QStringLiteral("1700"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora")), 1700);
    gUsuario = QStringLiteral("o'brien");
    Guarda(QStringLiteral("o'brien"), QStringLiteral("Hora"), QStringLiteral("ColWidth"),
           QStringLiteral("1600"));
    EXPECT_EQ(Ancho(QStringLiteral("Hora")), 1600);
}

// OTRA gets its own TA_CONFIG_FORM holding position 2. Reading through the connection attached to
// it returns 2, while the global connection still gives the default 4, so only the connection
// passed in is consulted.
TEST_F(DisposicionColumnasTest, ReadsTheLayoutOfTheConnectionGiven) {
    TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(QStringLiteral(
        "CREATE TABLE TA_CONFIG_FORM (ID INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(50), USUARIO NVARCHAR(50), "
        "TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), DATAFIELD NVARCHAR(50), PROPIEDAD NVARCHAR(50), "
        "VALOR NVARCHAR(50))"));
    otra.Exec(QStringLiteral(
        "INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) "
        "VALUES ('frmMa_Equipos', 'ana', 'ListView', 'LvwNov', 'Hora', 'ColPosition', '2')"));
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    EXPECT_EQ(
        ObtienePosicionColumna(conexion, formulario, QStringLiteral("LvwNov"), QStringLiteral("Hora"), 4), 2);
    EXPECT_EQ(Posicion(QStringLiteral("Hora")), 4);
}

TEST_F(DisposicionColumnasTest, NoConnectionGivesTheDefaultSilently) {
    // Once the global connection is closed, both lookups return the defaults given and the test
    // expects no exception.
    gConexion().Desconectar();
    EXPECT_EQ(Ancho(QStringLiteral("Hora"), 1234), 1234);
    EXPECT_EQ(Posicion(QStringLiteral("Hora"), 5), 5);
}

}  // namespace
