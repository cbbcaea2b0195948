// The column chooser: its list at load, apply, all, close and the moves of an
// entry; the grid's lists of the chosen columns; the user's stored choice in
// TA_CONFIG_FORM, per program, grid and user.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "QzDbGridFixture.h"
#include "grids/FrmCampos.h"
#include "grids/SeleccionCampos.h"
#include "startup/BaseEmbebida.h"
#include "startup/ErrorLog.h"

namespace qz::test::frm_campos {
namespace {

// ---- The list's rules ---------------------------------------------------------------

QStringList Textos(const std::vector<EntradaCampo>& entradas, bool soloElegidas = false) {
    // Collects the entry texts in list order; with soloElegidas set, only the chosen ones.
    QStringList t;
    for (const EntradaCampo& e : entradas)
        if (!soloElegidas || e.Elegida) t << e.Texto;
    return t;
}

TEST(SeleccionCampos, TheListShowsTheEarlierChoiceFirstAndKeepsTheKeyOut) {
    // Bracketed, pipe-separated columns; the last, unbracketed ID is taken as the key, not as an
    // entry.
    const QString campos = "[Codigo]|[Nombre]|[Alta]|ID|";
    // With no earlier choice, the entries keep the given order and none is chosen.
    const ListaSeleccion nueva = CargaListaSeleccion(campos, "", "");
    EXPECT_EQ(Textos(nueva.Entradas), QStringList({"Codigo", "Nombre", "Alta"}));
    EXPECT_TRUE(Textos(nueva.Entradas, true).isEmpty());
    EXPECT_EQ(nueva.ColumnaClave, "ID");
    // The earlier choice "[Alta],[Codigo]" with ordinals "2|0|" puts Alta and Codigo first, chosen
    // and in that order, with Nombre after them; ID is still only the key.
    const ListaSeleccion elegida = CargaListaSeleccion(campos, "[Alta],[Codigo], ID", "2|0|");
    EXPECT_EQ(Textos(elegida.Entradas), QStringList({"Alta", "Codigo", "Nombre"}));
    EXPECT_EQ(Textos(elegida.Entradas, true), QStringList({"Alta", "Codigo"}));
    EXPECT_EQ(elegida.ColumnaClave, "ID");
}

TEST(SeleccionCampos, ApplyGivesTheChosenEntriesTheirPositionsAndTheKeyLast) {
    ListaSeleccion l{{{"a", true}, {"b", false}, {"c", true}}, "ID"};
    ResultadoSeleccion r = AplicaSeleccion(l);
    // CamposSel lists the chosen entries in list order and ends with the bracketed key; OrdinalSel
    // holds their positions 0 and 2, each followed by a pipe; CamposOrden holds every entry and
    // then the key.
    EXPECT_EQ(r.CamposSel, "[a], [c], [ID]");
    EXPECT_EQ(r.OrdinalSel, "0|2|");
    EXPECT_EQ(r.CamposOrden, "[a], [b], [c], [ID]");
    for (auto& e : l.Entradas) e.Elegida = false;
    // With nothing chosen, both chosen lists are empty, but CamposOrden still carries every entry
    // and the key.
    r = AplicaSeleccion(l);
    EXPECT_EQ(r.CamposSel, "");
    EXPECT_EQ(r.OrdinalSel, "");
    EXPECT_EQ(r.CamposOrden, "[a], [b], [c], [ID]");
}

TEST(SeleccionCampos, MovesCarryTheEntryAndStopAtTheEnds) {
    std::vector<EntradaCampo> e{{"a", true}, {"b", false}, {"c", false}};
    // A move past either end returns the same index and leaves the list as it was.
    EXPECT_EQ(SubeEntrada(e, 0), 0);
    EXPECT_EQ(BajaEntrada(e, 2), 2);
    EXPECT_EQ(Textos(e), QStringList({"a", "b", "c"}));
    // Moving "a" down from 0 returns its new index 1 and carries its chosen flag with it.
    EXPECT_EQ(BajaEntrada(e, 0), 1);
    EXPECT_EQ(Textos(e), QStringList({"b", "a", "c"}));
    EXPECT_EQ(Textos(e, true), QStringList({"a"}));
    EXPECT_EQ(SubeEntrada(e, 2), 1);
    EXPECT_EQ(Textos(e), QStringList({"b", "c", "a"}));
}

TEST(SeleccionCampos, TheChoosersColumnsAlwaysEndWithTheKey) {
    // Commas become pipes, blanks after commas are dropped, and the key is appended after the last
    // column.
    EXPECT_EQ(CamposParaSelector("[Codigo], [Nombre],[Alta], ID", "ID"), "[Codigo]|[Nombre]|[Alta]|ID|");
    // A first column named ID keeps the key out of ListaCampos: it is added.
    EXPECT_EQ(CamposParaSelector("[ID], [Nombre],[Alta]", "ID"), "[ID]|[Nombre]|[Alta]|ID|");
    // With an empty key, ID is appended; with no columns, only the key is left.
    EXPECT_EQ(CamposParaSelector("[Codigo], Codigo", ""), "[Codigo]|Codigo|ID|");
    EXPECT_EQ(CamposParaSelector("", "Codigo"), "Codigo|");
}

TEST(SeleccionCampos, TheChosenListsConvertDatesAndEndWithTheKey) {
    // Pairs each column name with a type number; only Alta, typed 135, is wrapped in CONVERT with
    // the style given (103 here, 112 below).
    const std::vector<ColumnaConsulta> probe{{"Nombre", 202}, {"Alta", 135}, {"ID", 3}};
    ListasElegidas l = ArmaListasElegidas(probe, "ID", 103);
    EXPECT_EQ(l.CamposSel, "[Nombre], CONVERT(NVARCHAR,[Alta],103) AS [Alta], ID");
    EXPECT_EQ(l.ListaCamposSel, "[Nombre], [Alta], ID");
    l = ArmaListasElegidas({{"Alta", 135}, {"Codigo", 202}}, "Codigo", 112);
    // When the converted column comes first, the list starts with a blank before CONVERT, and the
    // key Codigo stays unbracketed.
    EXPECT_EQ(l.CamposSel, " CONVERT(NVARCHAR,[Alta],112) AS [Alta], Codigo");
    EXPECT_EQ(l.ListaCamposSel, "[Alta], Codigo");
    // An empty probe leaves only ID in both lists, even with an empty key.
    l = ArmaListasElegidas({}, "", 103);  // a probe that could not be read
    EXPECT_EQ(l.CamposSel, "ID");
    EXPECT_EQ(l.ListaCamposSel, "ID");
}

using SeleccionGuardada = TablaGrillaFixture;

TEST_F(SeleccionGuardada, IsWrittenAndReadOnTheConnectionGiven) {
    const QString tabla = QStringLiteral(
        "CREATE TABLE TA_CONFIG_FORM (ID INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(100), USUARIO "
        "NVARCHAR(50), "
        "TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), PROPIEDAD NVARCHAR(50), DATAFIELD NVARCHAR(50), "
        "VALOR NVARCHAR(255))");
    // The same table in the fixture's database and in a second one named OTRA.
    db.Exec(tabla);
    TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(tabla);
    ClsConexion conexion;
    // The connection passed to the save and read points at OTRA only.
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    const ClaveSeleccion clave = ClaveDeSeleccion("prog", "QzDbGrid1", "ana");
    GrabaSeleccionGuardada(conexion, clave, "[Nombre], ID");
    EXPECT_EQ(LeeSeleccionGuardada(conexion, clave), "[Nombre], ID");
    // The row was written through the connection given, so the global connection finds nothing.
    EXPECT_EQ(LeeSeleccionGuardada(gConexion(), clave), std::nullopt);
}

// ---- The dialog -----------------------------------------------------------------------

class Selector : public ::testing::Test {
protected:
    void SetUp() override {
        // Four columns plus the key ID, loaded afresh before each test.
        frm.gCampos = "[Codigo]|[Nombre]|[Alta]|[Baja]|ID|";
        frm.Form_Load();
    }
    // Selects the named texts and deselects every other, so each call replaces the whole
    // selection.
    void Elige(const QStringList& textos) {
        for (int i = 0; i < frm.LstCampos->count(); ++i)
            frm.LstCampos->item(i)->setSelected(textos.contains(frm.LstCampos->item(i)->text()));
    }
    QStringList Lista() const { return Textos(frm.Entradas()); }
    FrmCampos frm;
};

TEST_F(Selector, ApplyAllAndClose) {
    // The key is not listed, and the current row starts at the first entry.
    EXPECT_EQ(Lista(), QStringList({"Codigo", "Nombre", "Alta", "Baja"}));
    EXPECT_EQ(frm.LstCampos->currentRow(), 0);
    Elige({"Nombre", "Baja"});
    QTest::mouseClick(frm.cmdAplicar, Qt::LeftButton);
    EXPECT_FALSE(frm.Cancelar);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(frm.gCamposSel, "[Nombre], [Baja], [ID]");
    // Nombre and Baja sit at positions 1 and 3.
    EXPECT_EQ(frm.gOrdinalSel, "1|3|");
    EXPECT_EQ(frm.gCamposOrden, "[Codigo], [Nombre], [Alta], [Baja], [ID]");

    // Clearing the results makes the next load start with no earlier choice.
    frm.gCamposSel = frm.gOrdinalSel = "";  // a fresh opening
    frm.Form_Load();
    QTest::mouseClick(frm.cmdTodos, Qt::LeftButton);
    EXPECT_EQ(frm.gCamposSel, "[Codigo], [Nombre], [Alta], [Baja], [ID]");
    EXPECT_EQ(frm.gOrdinalSel, "0|1|2|3|");

    // Both ways of closing leave Cancelar set.
    for (bool imagen : {true, false}) {
        frm.Form_Load();
        if (imagen)
            QTest::mouseClick(frm.ImgCancelar, Qt::LeftButton);
        else
            frm.reject();  // the window's own close or Escape
        EXPECT_TRUE(frm.Cancelar);
    }
}

TEST_F(Selector, AMovedEntryKeepsItsChoiceAndTheEndsDoNotMove) {
    Elige({"Nombre"});
    // NoUpdate moves the current row without touching the selection, so Nombre stays the only
    // chosen entry.
    frm.LstCampos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    frm.ImgSubir_Click();
    EXPECT_EQ(Lista(), QStringList({"Codigo", "Nombre", "Alta", "Baja"}));
    frm.LstCampos->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    // Nombre moves from row 1 to row 2, and the current row follows it.
    frm.ImgBajar_Click();
    EXPECT_EQ(Lista(), QStringList({"Codigo", "Alta", "Nombre", "Baja"}));
    EXPECT_EQ(frm.LstCampos->currentRow(), 2);
    EXPECT_EQ(Textos(frm.Entradas(), true), QStringList({"Nombre"}));
    frm.LstCampos->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    // Row 3 is the last one, so the move down changes nothing.
    frm.ImgBajar_Click();
    EXPECT_EQ(Lista(), QStringList({"Codigo", "Alta", "Nombre", "Baja"}));
    // Moving up from row 3 swaps Baja and Nombre, leaving Nombre at index 3, hence the ordinal
    // "3|".
    frm.ImgSubir_Click();
    QTest::mouseClick(frm.cmdAplicar, Qt::LeftButton);
    EXPECT_EQ(frm.gCamposSel, "[Nombre], [ID]");
    EXPECT_EQ(frm.gOrdinalSel, "3|");
}

TEST_F(Selector, AHeldImageRepeatsTheMoveUntilReleased) {
    frm.LstCampos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    std::vector<int> esperas;
    bool marcoVisible = false;
    // Replaces the real wait: it records each delay, notes whether the shpBajar frame is showing,
    // and releases the button on the third wait, so the held loop ends without any real time
    // passing.
    frm.EsperaRepeticion = [&](int ms) {
        esperas.push_back(ms);
        marcoVisible = frm.shpBajar->isVisibleTo(&frm);
        if (esperas.size() == 3) QTest::mouseRelease(frm.ImgBajar, Qt::LeftButton);
    };
    // Codigo goes down from row 0 three times, ending at row 3.
    QTest::mousePress(frm.ImgBajar, Qt::LeftButton);
    // Two moves while held, one more by the click of the release.
    EXPECT_EQ(esperas, std::vector<int>({100, 100, 100}));
    EXPECT_TRUE(marcoVisible);
    EXPECT_FALSE(frm.shpBajar->isVisibleTo(&frm));
    EXPECT_FALSE(frm.Repitiendo());
    EXPECT_EQ(Lista(), QStringList({"Nombre", "Alta", "Baja", "Codigo"}));
    EXPECT_EQ(frm.LstCampos->currentRow(), 3);
    esperas.clear();
    // Neither the right button's press nor its release waits or moves anything.
    QTest::mousePress(frm.ImgBajar, Qt::RightButton);  // other buttons do nothing
    QTest::mouseRelease(frm.ImgBajar, Qt::RightButton);
    EXPECT_TRUE(esperas.empty());
    EXPECT_EQ(frm.LstCampos->currentRow(), 3);
}

// ---- Through the grid, with the stored choice ------------------------------------------

class GrillaColumnas : public QzDbGridFixture {
protected:
    void SetUp() override {
        QzDbGridFixture::SetUp();
        PreparaBaseEmbebida(*db.conn, false);
        // The stored choice is keyed on the user, so it is set here and cleared in TearDown.
        gConexion().Usuario = "ana";
        Filas(1, 10);
    }
    void TearDown() override {
        gConexion().Usuario.clear();
        QzDbGridFixture::TearDown();
    }
    // A grid on a host window, as the data sheet carries one.
    struct Anfitrion {
        QWidget ventana;
        QzDbGrid* grilla;
        int cargas = 0;
    };
    std::unique_ptr<Anfitrion> Host(const QString& sql = "SELECT * FROM T", bool columnas = true) {
        auto h = std::make_unique<Anfitrion>();
        // The window's name becomes part of the stored key, as the FORMULARIO value checked below
        // shows.
        h->ventana.setObjectName("frmEquipo");
        h->grilla = new QzDbGrid(&h->ventana, "QzDbGrid1");
        QzDbGrid& g = *h->grilla;
        g.ReadProperties(BolsaPropiedades());
        g.SetColumnas(columnas);
        g.SetPrimaryKey("ID");
        // With a page size of 4, the second page holds IDs 5 to 8.
        g.SetPagesize(4);
        g.SetSQL(sql);
        g.LoadQzDBGrid();
        // Connected after LoadQzDBGrid, so cargas counts only the loads that follow.
        QObject::connect(&g, &QzDbGrid::PaginaCargada, [p = h.get()](int&) { ++p->cargas; });
        return h;
    }
    // The chooser answered: the entries named chosen, then apply (or close).
    void Responde(const QStringList& elegidas, bool aplicar = true) {
        // Answers the next modal dialog: sets the selection, then applies or closes, and returns
        // the dialog's result.
        dialogs->ExpectModal([=](QDialog& d) {
            auto& frm = dynamic_cast<FrmCampos&>(d);
            for (int i = 0; i < frm.LstCampos->count(); ++i)
                frm.LstCampos->item(i)->setSelected(elegidas.contains(frm.LstCampos->item(i)->text()));
            if (aplicar)
                frm.cmdAplicar_Click();
            else
                frm.ImgCancelar_Click();
            return frm.result();
        });
    }
    static QStringList Cabeceras(const QzDbGrid& g) {
        QStringList t;
        // Starts at column 1, leaving column 0 out.
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) t << g.MsFlexGrid->TextMatrix(0, c);
        return t;
    }
    QStringList Guardadas(const QString& usuario) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT FORMULARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR FROM TA_CONFIG_FORM WHERE "
            "USUARIO = '" +
                usuario + "'",
            rs);
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs->FieldCount(); ++i) f << rs->Fields(i).Text();
            // Each row's fields are joined with " ~ " so that a whole row compares as one string.
            filas << f.join(" ~ ");
        }
        return filas;
    }
};

TEST_F(GrillaColumnas, ApplyShowsTheChosenColumnsOnTheSamePageWithoutCounting) {
    auto h = Host();
    QzDbGrid& g = *h->grilla;
    // Page 2 and a descending order, to show that applying keeps the page but resets the order.
    g.cmdSiguiente_Click();
    g.ImgOrdenDesc_Click();
    const int antes = h->cargas;
    Responde({"Nombre", "Fecha"});
    // The choice stored in its table changes nothing the count read.
    EXPECT_FALSE(Cuenta([&] { g.cmdColumnas_Click(); }));
    EXPECT_EQ(g.CamposSel(), "[Nombre], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
    EXPECT_EQ(g.ListaCamposSel(), "[Nombre], [Fecha], ID");
    // Nombre and Fecha are at positions 2 and 3 after ID and Codigo; the order is reset to 0 and
    // exactly one page load follows.
    EXPECT_EQ(g.OrdinalSel(), "2|3|");
    EXPECT_EQ(g.OrdenSent(), 0);
    EXPECT_EQ(h->cargas, antes + 1);
    EXPECT_EQ(g.TotalRegistros(), 10);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(Cabeceras(g), QStringList({"Nombre", "Fecha", "ID"}));
    EXPECT_EQ(Columna(g, 3), Numeros(5, 8));
    EXPECT_EQ(g.CboFiltroCampo->count(), 3);  // "Todos", Nombre, Fecha
    // In the stored value the commas are replaced by pipes, including the one inside CONVERT.
    EXPECT_EQ(Guardadas("ana"),
              QStringList({NombreEjecutable() +
                           ".frmEquipo.QzDbGrid1 ~ @QzDbGrid ~ @QZDBGRID ~ CamposSel ~ @QzDbGrid ~ "
                           "[Nombre]| CONVERT(NVARCHAR|[Fecha]|103) AS [Fecha]| ID"}));

    // The next opening lists the choice first, chosen, and the other columns after it.
    dialogs->ExpectModal([](QDialog& d) {
        auto& frm = dynamic_cast<FrmCampos&>(d);
        // The two stored columns lead and are chosen; the remaining columns follow.
        EXPECT_EQ(Textos(frm.Entradas()), QStringList({"Nombre", "Fecha", "ID", "Codigo"}));
        EXPECT_EQ(Textos(frm.Entradas(), true), QStringList({"Nombre", "Fecha"}));
        frm.ImgCancelar_Click();
        return frm.result();
    });
    g.cmdColumnas_Click();
    // Closing the dialog reloads nothing and keeps the earlier choice.
    EXPECT_EQ(h->cargas, antes + 1);  // closed: nothing reloads
    EXPECT_EQ(g.CamposSel(), "[Nombre], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
}

TEST_F(GrillaColumnas, TheChoiceComesBackForItsUserOnlyAndAnEmptyOneIsNone) {
    Responde({"Codigo", "Nombre"});
    Host()->grilla->cmdColumnas_Click();
    Responde({"Nombre"});
    // The second apply replaces ana's row rather than adding one.
    Host()->grilla->cmdColumnas_Click();  // replaces the row
    EXPECT_EQ(Guardadas("ana").size(), 1);

    auto ana = Host();
    EXPECT_EQ(ana->grilla->CamposSel(), "[Nombre], ID");
    EXPECT_EQ(Cabeceras(*ana->grilla), QStringList({"Nombre", "ID"}));

    // beto has no stored row, so his grid shows every column.
    gConexion().Usuario = "beto";
    auto beto = Host();
    EXPECT_EQ(beto->grilla->CamposSel(), "");
    EXPECT_EQ(Cabeceras(*beto->grilla), QStringList({"ID", "Codigo", "Nombre", "Fecha"}));
    EXPECT_TRUE(Guardadas("beto").isEmpty());

    // Another grid of the program keeps its own choice.
    gConexion().Usuario = "ana";
    // A different window name with the same grid name gives a separate key, and that key has no
    // choice.
    QWidget otra;
    otra.setObjectName("frmOtra");
    auto* g = new QzDbGrid(&otra, "QzDbGrid1");
    g->ReadProperties(BolsaPropiedades());
    g->SetColumnas(true);
    g->SetSQL("SELECT * FROM T");
    g->LoadQzDBGrid();
    EXPECT_EQ(g->CamposSel(), "");

    // Choosing nothing: no choice, no row; every column again.
    Responde({});
    ana->grilla->cmdColumnas_Click();
    EXPECT_EQ(ana->grilla->CamposSel(), "");
    EXPECT_EQ(ana->grilla->OrdinalSel(), "");
    EXPECT_EQ(Cabeceras(*ana->grilla), QStringList({"ID", "Codigo", "Nombre", "Fecha"}));
    EXPECT_TRUE(Guardadas("ana").isEmpty());
    EXPECT_EQ(Host()->grilla->CamposSel(), "");
}

TEST_F(GrillaColumnas, ANameWithBlanksSurvivesTheStoredChoice) {
    db.Exec("CREATE TABLE C (ID INT PRIMARY KEY, [Nombre Cliente] NVARCHAR(40), Zona NVARCHAR(10))");
    // A column name with a blank and a value containing a quote.
    db.Exec("INSERT INTO C VALUES (1, 'Ana O''Hara', 'Norte')");
    Responde({"Nombre Cliente"});
    Host("SELECT * FROM C")->grilla->cmdColumnas_Click();
    auto h = Host("SELECT * FROM C");
    EXPECT_EQ(h->grilla->CamposSel(), "[Nombre Cliente], ID");
    EXPECT_EQ(Cabeceras(*h->grilla), QStringList({"Nombre Cliente", "ID"}));
    EXPECT_EQ(Columna(*h->grilla, 1), QStringList({"Ana O'Hara"}));
}

TEST_F(GrillaColumnas, AStoredChoiceNamingADroppedColumnGivesWayToEveryColumn) {
    Responde({"Nombre", "Fecha"});
    Host()->grilla->cmdColumnas_Click();
    // The stored choice names a column that is now gone; the grid falls back to every column and
    // pages again from the first page.
    db.Exec("ALTER TABLE T DROP COLUMN Nombre");
    auto h = Host();
    QzDbGrid& g = *h->grilla;
    EXPECT_EQ(g.CamposSel(), "");
    EXPECT_EQ(Cabeceras(g), QStringList({"ID", "Codigo", "Fecha"}));
    EXPECT_EQ(Columna(g, 1), Numeros(1, 4));  // paged again
    g.txtBuscar->setText("C0007");
    g.Toolbar1_ButtonClick("BUSCAR");  // no message: the count reads columns the table has
    EXPECT_EQ(g.TotalRegistros(), 1);
    EXPECT_EQ(Columna(g, 1), QStringList({"7"}));
}

TEST_F(GrillaColumnas, AFailedSaveKeepsTheEarlierRow) {
    Responde({"Nombre"});
    Host()->grilla->cmdColumnas_Click();
    // Every insert into TA_CONFIG_FORM now aborts, so saving the new choice fails.
    db.Exec("CREATE TRIGGER NoGraba BEFORE INSERT ON TA_CONFIG_FORM BEGIN SELECT RAISE(ABORT, 'no'); END");
    Responde({"Codigo"});
    auto h = Host();
    h->grilla->cmdColumnas_Click();  // reported to nobody
    // The grid still applies the new choice, while the stored row stays the earlier one.
    EXPECT_EQ(h->grilla->CamposSel(), "[Codigo], ID");
    ASSERT_EQ(Guardadas("ana").size(), 1);
    EXPECT_TRUE(Guardadas("ana").first().endsWith("[Nombre]| ID"));
}

TEST_F(GrillaColumnas, WithoutTheButtonNoChoiceIsReadOrStored) {
    Responde({"Nombre"});
    Host()->grilla->cmdColumnas_Click();
    // With the button off, the stored choice is not read; applying still changes the grid but does
    // not replace the stored row.
    auto h = Host("SELECT * FROM T", false);
    EXPECT_TRUE(h->grilla->cmdColumnas->isHidden());
    EXPECT_EQ(h->grilla->CamposSel(), "");
    Responde({"Codigo"});
    h->grilla->cmdColumnas_Click();
    EXPECT_EQ(h->grilla->CamposSel(), "[Codigo], ID");
    ASSERT_EQ(Guardadas("ana").size(), 1);
    EXPECT_TRUE(Guardadas("ana").first().endsWith("[Nombre]| ID"));
}

}  // namespace
}  // namespace qz::test::frm_campos
