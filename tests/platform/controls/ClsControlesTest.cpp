// The control-array service: finding, clearing, showing and preparing field
// boxes, the navigation keys and the key filter.
#include <gtest/gtest.h>

#include <QTest>

#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"

namespace qz {
namespace {

// Form with one named control array. Agrega builds a box with the given Index, column and group
// and adds it to the array. It also keeps the boxes in creation order so tests can reach them by
// position.
struct CamposForma : ::testing::Test {
    QWidget forma;
    ArregloCampos TxtFields{QStringLiteral("TxtFields"), &forma};
    std::vector<CampoTexto*> cajas;

    CampoTexto& Agrega(int index, const QString& dataField, int grupo = 0) {
        auto* c = new CampoTexto(&forma);
        c->Index = index;
        c->DataField = dataField;
        c->Grupo = grupo;
        // Boxes are stacked 30 pixels apart, 24 high, so none overlap. Navigation by tab order
        // then has distinct, visible targets.
        c->setGeometry(10, 10 + 30 * static_cast<int>(cajas.size()), 100, 24);
        TxtFields.Add(*c);
        cajas.push_back(c);
        return *c;
    }
    // Shows and activates the form so that setFocus and QTest keys reach the boxes; tests that use
    // neither skip it.
    void Muestra() {
        forma.show();
        forma.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    }
};

TEST_F(CamposForma, FindsTheBoxByItsColumnWithoutRegardToCase) {
    Agrega(0, QStringLiteral("Codigo"));
    Agrega(7, QStringLiteral("HsActuales"));
    // The answer is the box's Index, not its place in the array: "HsActuales" was added second but
    // answers 7. Case is ignored, and an unknown column gives -1.
    EXPECT_EQ(gControles().IndiceCampo(QStringLiteral("CODIGO"), TxtFields), 0);
    EXPECT_EQ(gControles().IndiceCampo(QStringLiteral("hsactuales"), TxtFields), 7);
    EXPECT_EQ(gControles().IndiceCampo(QStringLiteral("Cuenta"), TxtFields), -1);
    EXPECT_EQ(TxtFields(7).DataField, QStringLiteral("HsActuales"));
    EXPECT_EQ(TxtFields(7).Name(), QStringLiteral("TxtFields"));
    // Asking the array for an Index no box has must throw VbError 340; reaching FAIL means nothing
    // was thrown.
    try {
        TxtFields(3);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 340);
    }
}

TEST_F(CamposForma, ClearsAllBoxesOneGroupOrOneArray) {
    Agrega(0, QStringLiteral("Codigo"), 0);
    Agrega(1, QStringLiteral("Fecha"), 1);
    // A box outside the array, destroyed at the end of the test body. That is before the fixture's
    // form, whose child list it leaves on destruction.
    CampoTexto suelta(&forma, QStringLiteral("TxtEdit"));
    auto llena = [&] {
        for (CampoTexto* c : cajas) c->SetText(QStringLiteral("v"));
        suelta.SetText(QStringLiteral("v"));
    };
    auto textos = [&] { return QStringList{cajas[0]->Text(), cajas[1]->Text(), suelta.Text()}; };

    llena();
    // Group 1 clears only the "Fecha" box. The array name matches whatever its case and spares the
    // loose box, and no arguments clear every box.
    gControles().LimpiarControles(forma, 1);
    EXPECT_EQ(textos(), (QStringList{"v", "", "v"}));
    llena();
    gControles().LimpiarControles(forma, std::nullopt, QStringLiteral("TXTFIELDS"));
    EXPECT_EQ(textos(), (QStringList{"", "", "v"}));
    llena();
    gControles().LimpiarControles(forma);
    EXPECT_EQ(textos(), (QStringList{"", "", ""}));
}

TEST(ClsControles, NavigationKeysAreEnterEscTabUpDownAndThePageKeys) {
    // Each code is checked on its own, and the streamed code names the one that failed.
    for (int k : {13, 27, 9, 38, 40, 33, 34}) EXPECT_TRUE(gControles().EsTeclaNavegacion(k)) << k;
    for (int k : {37, 39, 35, 36, 45, 46, 8, 65, 113}) EXPECT_FALSE(gControles().EsTeclaNavegacion(k)) << k;
}

TEST_F(CamposForma, NavegaTeclaMovesAlongTheTabOrderAndConsumesTheKey) {
    Agrega(0, QStringLiteral("A"));
    Agrega(1, QStringLiteral("B"));
    CampoTexto& c = Agrega(2, QStringLiteral("C"));
    Agrega(3, QStringLiteral("D"));
    // Box 2 is disabled, so every move passes over it.
    c.setEnabled(false);
    Muestra();
    cajas[0]->setFocus();
    // Steps run in order, each starting where the one before left the focus. Enter goes 0→1, Down
    // 1→3 over the disabled box, Up 3→1, PageUp to the first box, and Tab back to 1. PageDown goes
    // to the last box, 3. A consumed key is set to 0; Esc and 65 stay unchanged and leave the
    // focus where it was.
    const struct {
        int tecla;
        int destino;
        bool consumida;
    } pasos[] = {{13, 1, true},  {40, 3, true}, {38, 1, true}, {33, 0, true},
                 {27, 0, false}, {9, 1, true},  {34, 3, true}, {65, 3, false}};
    for (const auto& p : pasos) {
        int k = p.tecla;
        gControles().NavegaTecla(k);
        EXPECT_TRUE(cajas[p.destino]->hasFocus()) << p.tecla;
        EXPECT_EQ(k == 0, p.consumida) << p.tecla;
    }
}

TEST_F(CamposForma, TheKeyFilterLetsThroughWhatTheBoxesKindTakes) {
    // The separator comes from the locale, so the expected results are built from it rather than
    // fixed.
    const QString sep = gControles().SeparadorDecimal();
    const struct {
        TipoCampo tipo;
        QString dataField, texto;
        int selStart;
        QChar tecla;
        QChar resultado;  // 0 = dropped
    } casos[] = {
        {TipoCampo::Numero, "Hs", "12", 2, QChar(8), QChar(8)},
        {TipoCampo::Numero, "Hs", "12", 2, '7', '7'},
        {TipoCampo::Numero, "Hs", "12", 2, 'a', QChar(0)},
        {TipoCampo::Numero, "Hs", "12", 2, ':', QChar(0)},
        {TipoCampo::Numero, "Hs", "12", 2, ',', sep.at(0)},
        {TipoCampo::Numero, "Hs", "12", 2, '.', sep.at(0)},
        {TipoCampo::Numero, "Hs", "1" + sep + "5", 3, '.', QChar(0)},
        {TipoCampo::Numero, "Hs", "12", 0, '-', '-'},
        {TipoCampo::Numero, "Hs", "12", 1, '-', QChar(0)},
        {TipoCampo::Hora, "Tiempo", "08", 2, ':', ':'},
        {TipoCampo::Hora, "Tiempo", "08", 2, '.', '.'},
        {TipoCampo::Hora, "Tiempo", "08", 2, '3', '3'},
        {TipoCampo::Hora, "Tiempo", "08", 2, 'h', QChar(0)},
        {TipoCampo::Hora, "Tiempo", "08", 2, QChar(27), QChar(27)},
        {TipoCampo::Fecha, "Fecha", "01", 2, '/', '/'},
        {TipoCampo::Fecha, "Fecha", "01", 2, 'x', QChar(0)},
        {TipoCampo::Texto, "Obs", "", 0, QChar(0x00F1), QChar(0x00F1)},
        {TipoCampo::Texto, "Obs", "", 0, '%', '%'},
        {TipoCampo::Numero, "", "", 0, 'a', 'a'},
    };
    // One box is reused. Each case sets kind, column, text and caret before filtering, so no case
    // depends on the one before it.
    CampoTexto& caja = Agrega(0, QString());
    for (const auto& c : casos) {
        caja.Tipo = c.tipo;
        caja.DataField = c.dataField;
        caja.SetText(c.texto);
        caja.SetSelStart(c.selStart);
        int k = c.tecla.unicode();
        // Traced cases: a number takes digits and backspace, and turns ',' or '.' into the
        // separator. A second separator is dropped once "1<sep>5" holds one, and '-' passes only
        // at position 0. Time takes ':' and '.', date takes '/', and text takes anything. A box
        // with no column is not filtered, even as a number.
        gControles().FiltraTecla(caja, k);
        EXPECT_EQ(k, c.resultado.unicode()) << "kind " << int(c.tipo) << " text " << c.texto.toStdString()
                                            << " key " << int(c.tecla.unicode());
    }
}

TEST_F(CamposForma, ADroppedCharacterNeverReachesTheBox) {
    CampoTexto& caja = Agrega(0, QStringLiteral("Hs"));
    caja.Tipo = TipoCampo::Numero;
    // The filter runs inside KeyPress, so a key it sets to 0 is never typed. "1a2,5x" loses a and
    // x and turns the comma into the separator.
    QObject::connect(&caja, &CampoTexto::KeyPress, [&](int& k) { gControles().FiltraTecla(caja, k); });
    Muestra();
    caja.setFocus();
    QTest::keyClicks(&caja, QStringLiteral("1a2,5x"));
    EXPECT_EQ(caja.Text(), QStringLiteral("12") + gControles().SeparadorDecimal() + QStringLiteral("5"));
}

// Adds a temporary database with an EQUIPOS table and one row, attached as the global connection.
// The destructor detaches it so the next test starts without a connection.
struct ConBase : CamposForma {
    test::TempDb db;
    ConBase() {
        db.Exec(
            QStringLiteral("CREATE TABLE EQUIPOS (Codigo varchar(10) PRIMARY KEY, Descripcion nvarchar(40), "
                           "Hs numeric(10,2), "
                           "Minutos int, Fecha datetime, Notas text)"));
        db.Exec(
            QStringLiteral("INSERT INTO EQUIPOS VALUES ('E1', NULL, 12.5, 90, '2024-03-05 00:00:00', 'n')"));
        gConexion().Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    }
    ~ConBase() override { gConexion().Desconectar(); }
};

TEST_F(ConBase, PreparesTheBoxesForTheTablesColumns) {
    CampoTexto& codigo = Agrega(0, QStringLiteral("codigo"));
    CampoTexto& hs = Agrega(1, QStringLiteral("HS"));
    CampoTexto& minutos = Agrega(2, QStringLiteral("Minutos"));
    minutos.Tipo = TipoCampo::Hora;
    CampoTexto& fecha = Agrega(3, QStringLiteral("Fecha"));
    CampoTexto& notas = Agrega(4, QStringLiteral("Notas"));
    CampoTexto& libre = Agrega(5, QStringLiteral("FechaDesde"));
    libre.SetMaxLength(10);
    // Columns are matched to DataField whatever the case ("codigo", "HS"). Kind and limit come
    // from the column type: varchar(10) gives 10, and the long text column gives 0, no limit.
    // Minutos was made a time box beforehand and stays one.
    gControles().PreparaCampos(TxtFields, QStringLiteral("EQUIPOS"), gConexion().CadenaConexion());
    EXPECT_EQ(codigo.Tipo, TipoCampo::Texto);
    EXPECT_EQ(codigo.MaxLength(), 10);
    EXPECT_EQ(hs.Tipo, TipoCampo::Numero);
    EXPECT_EQ(minutos.Tipo, TipoCampo::Hora) << "a time box stays one";
    EXPECT_EQ(fecha.Tipo, TipoCampo::Fecha);
    EXPECT_EQ(notas.MaxLength(), 0) << "long text has no limit";
    EXPECT_EQ(libre.MaxLength(), 10) << "no column of the table: untouched";
}

// A box the form gave no length takes its sized text column's, so that no
// typed text is longer than the column takes; a length the form gave stays.
TEST_F(ConBase, ABoxWithoutMaxLengthTakesItsColumnsSize) {
    // A fixed-length column of size 1 is added to cover nchar beside varchar and nvarchar.
    db.Exec(QStringLiteral("ALTER TABLE EQUIPOS ADD Letra nchar(1)"));
    const struct {
        const char* dataField;
        int antes, despues;
    } casos[] = {
        {"Codigo", 0, 10}, {"Codigo", 5, 5}, {"Descripcion", 0, 40}, {"Descripcion", 100, 100},
        {"Letra", 0, 1},   {"Notas", 0, 0},  {"Notas", 100, 100},    {"Fecha", 10, 10},
    };
    // Each box takes its case's position as Index, so cajas[i] lines up with casos[i]. An antes of
    // 0 means the form gave no limit.
    for (const auto& c : casos)
        Agrega(static_cast<int>(cajas.size()), QString::fromLatin1(c.dataField)).SetMaxLength(c.antes);
    gControles().PreparaCampos(TxtFields, QStringLiteral("EQUIPOS"), gConexion().CadenaConexion());
    // Only a limit of 0 is replaced: Descripcion keeps 100 though its column holds 40. Notas has
    // no size and stays at whatever it had.
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(cajas[i]->MaxLength(), casos[i].despues) << casos[i].dataField << " " << casos[i].antes;

    Muestra();
    cajas[0]->setFocus();
    // Twelve letters are typed into Codigo; its column's 10 stops the rest.
    QTest::keyClicks(cajas[0], QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(cajas[0]->Text(), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(ConBase, ShowsTheRecordInTheBoxesBoundToItsColumns) {
    CampoTexto& codigo = Agrega(0, QStringLiteral("CODIGO"));
    CampoTexto& descripcion = Agrega(1, QStringLiteral("Descripcion"));
    CampoTexto& hs = Agrega(2, QStringLiteral("Hs"));
    // "TOP" is not a column of the row, so the box keeps its "500".
    CampoTexto& libre = Agrega(3, QStringLiteral("TOP"));
    descripcion.SetText(QStringLiteral("vieja"));
    libre.SetText(QStringLiteral("500"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM EQUIPOS"), rs);
    gControles().MostrarRegistro(TxtFields, *rs);
    EXPECT_EQ(codigo.Text(), QStringLiteral("E1"));
    // Descripcion is NULL in the row, so the old "vieja" is replaced with empty.
    EXPECT_EQ(descripcion.Text(), QString()) << "Null shows empty";
    EXPECT_EQ(hs.Text(), QStringLiteral("12.5"));
    EXPECT_EQ(libre.Text(), QStringLiteral("500"));
}

// SetText is not bound by MaxLength, but typing is: while six characters stand over a limit of 5,
// the '1' is refused. Two backspaces leave "100:" (four), and only the 7 of "789" fits.
TEST(CampoTexto, CodeMayPutInMoreThanMaxLengthButTypingMayNot) {
    QWidget forma;
    CampoTexto caja(&forma);
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    caja.setFocus();
    caja.SetMaxLength(5);
    caja.SetText(QStringLiteral("100:00"));
    EXPECT_EQ(caja.Text(), QStringLiteral("100:00"));
    // 1000 is past the text; the refused key and the backspaces show the caret ended at the end.
    caja.SetSelStart(1000);
    QTest::keyClick(&caja, '1');
    EXPECT_EQ(caja.Text(), QStringLiteral("100:00"));
    QTest::keyClick(&caja, Qt::Key_Backspace);
    QTest::keyClick(&caja, Qt::Key_Backspace);
    QTest::keyClicks(&caja, QStringLiteral("789"));
    EXPECT_EQ(caja.Text(), QStringLiteral("100:7"));
    caja.SetSelStart(1);
    caja.SetSelLength(3);
    EXPECT_EQ(caja.SelLength(), 3);
    EXPECT_EQ(caja.SelStart(), 1);
}

}  // namespace
}  // namespace qz
