// The data grid's public face: stored settings of a new and a loaded grid,
// the setters, the mode menus, the layout of the bars and the events passed
// to the host by reference.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "QzDbGridFixture.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/ControlVb.h"

namespace qz::test::qz_db_grid_propiedades {
namespace {

using GrillaPropiedades = QzDbGridFixture;

// Returns the menu's item texts in order, so a test can see which item carries the "» " mark.
QStringList Textos(const QMenu& m) {
    QStringList t;
    for (const QAction* a : m.actions()) t << a->text();
    return t;
}

// A grid given InitProperties and one read from a default-constructed bag agree on every setting
// the loop checks; they differ only in page size (4000 against 5) and AnchoColFijo.
TEST_F(GrillaPropiedades, ANewGridAndALoadedOneStartFromTheirDefaults) {
    QzDbGrid nueva;
    nueva.InitProperties();
    QzDbGrid cargada;
    cargada.ReadProperties(BolsaPropiedades());
    for (QzDbGrid* g : {&nueva, &cargada}) {
        EXPECT_EQ(g->SQL(), "");
        EXPECT_EQ(g->PrimaryKey(), "ID");
        EXPECT_EQ(g->Find(), 2);
        EXPECT_EQ(g->Order(), 1);
        EXPECT_EQ(g->AlignCommandBar(), 2);
        EXPECT_EQ(g->AlignFilterBar(), 1);
        EXPECT_EQ(g->FormatDate(), 103);
        EXPECT_EQ(g->OrdenSent(), 0);
        EXPECT_FALSE(g->Columnas());
        EXPECT_EQ(g->PaginaActual(), 1);
        EXPECT_FALSE(g->isEnabled());
    }
    EXPECT_EQ(nueva.Pagesize(), 4000);
    EXPECT_FALSE(nueva.AnchoColFijo());
    EXPECT_EQ(cargada.Pagesize(), 5);
    EXPECT_TRUE(cargada.AnchoColFijo());
}

// The same bag is written twice: the first write leaves the four keys out because they hold their
// defaults, and the second holds only the two that were changed away from them.
TEST_F(GrillaPropiedades, SavingLeavesOutTheFourSettingsAtTheirDefaults) {
    QzDbGrid g;
    g.InitProperties();
    BolsaPropiedades bag;
    g.WriteProperties(bag);
    for (const char* k : {"Find", "Order", "AlignCommandBar", "AlignFilterBar"})
        EXPECT_FALSE(bag.Contiene(k)) << k;
    EXPECT_EQ(bag.ReadProperty("PageSize").toInt(), 4000);
    EXPECT_EQ(bag.ReadProperty("SQL").toString(), "");
    EXPECT_FALSE(bag.ReadProperty("AnchoColFijo").toBool());
    g.SetFind(1);
    g.SetAlignFilterBar(2);
    g.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("Find").toInt(), 1);
    EXPECT_EQ(bag.ReadProperty("AlignFilterBar").toInt(), 2);
}

// Every setting changed here goes to an INI group and back into a fresh grid. AnchoColFijo comes
// back false because the bag carries the false that was written, not the true an empty bag gives.
TEST_F(GrillaPropiedades, TheBagGoesThroughAnIniGroupAndBack) {
    QzDbGrid g;
    g.InitProperties();
    g.SetSQL("SELECT * FROM T");
    g.SetPrimaryKey("Codigo");
    g.SetFind(1);
    g.SetPagesize(500);
    g.SetOcultarOrdenar(true);
    g.SetOrderBy(" Order by [Nombre] Asc ");
    BolsaPropiedades bag;
    g.WriteProperties(bag);
    const QString ini = db.folder.File("host.ini");
    bag.GrabaIni(ini, "FrmHoja/QzDbGrid1");
    BolsaPropiedades leida;
    leida.LeeIni(ini, "FrmHoja/QzDbGrid1");
    QzDbGrid otra;
    otra.ReadProperties(leida);
    EXPECT_EQ(otra.SQL(), "SELECT * FROM T ");  // stored with its blank, read without another
    EXPECT_EQ(otra.PrimaryKey(), "Codigo");
    EXPECT_EQ(otra.Find(), 1);
    EXPECT_EQ(otra.Pagesize(), 500);
    EXPECT_FALSE(otra.AnchoColFijo());
    EXPECT_TRUE(otra.OcultarOrdenar());
    EXPECT_EQ(otra.OrderBy(), " Order by [Nombre] Asc ");
}

// PropertyChanged carries the bag key of each setter, in call order. SetSQL adds one trailing
// blank, and LoadQzDBGrid leaves a second one (two blanks after T).
TEST_F(GrillaPropiedades, SettersRaiseTheirBagKeyAndTheSqlGetsABlank) {
    QzDbGrid g;
    QStringList avisos;
    QObject::connect(&g, &QzDbGrid::PropertyChanged, [&](const QString& k) { avisos << k; });
    g.SetPagesize(10);
    g.SetSQL("SELECT * FROM T");
    g.SetOrdenSent(1);
    EXPECT_EQ(avisos, QStringList({"PageSize", "SQL", "OrdenSent"}));
    EXPECT_EQ(g.SQL(), "SELECT * FROM T ");
    Filas(1, 2);
    g.SetPrimaryKey("ID");
    g.LoadQzDBGrid();
    EXPECT_EQ(g.SQL(), "SELECT * FROM T  ");
}

// SetFind and SetOrder put "» " before the chosen item and leave the other items bare. Find 3
// throws VbError, yet Find reads 3 afterwards and no PropertyChanged is raised.
TEST_F(GrillaPropiedades, FindAndOrderMarkTheirMenuItem) {
    QzDbGrid g;
    g.SetFind(2);
    EXPECT_EQ(Textos(*g.menuBuscar),
              QStringList({"Buscar en Página Actual", "» Buscar en todas las Páginas"}));
    g.SetFind(1);
    EXPECT_EQ(Textos(*g.menuBuscar),
              QStringList({"» Buscar en Página Actual", "Buscar en todas las Páginas"}));
    g.SetOrder(2);
    EXPECT_EQ(Textos(*g.menuOrden), QStringList({"Ordemaniento Individual", "» Ordenamiento Múltiple"}));
    QStringList avisos;
    QObject::connect(&g, &QzDbGrid::PropertyChanged, [&](const QString& k) { avisos << k; });
    EXPECT_THROW(g.SetFind(3), VbError);
    EXPECT_EQ(g.Find(), 3);
    EXPECT_TRUE(avisos.isEmpty());
    BolsaPropiedades bag;
    bag.WriteProperty("Find", 7);
    g.ReadProperties(bag);  // skipped while the bag is read
    EXPECT_EQ(g.Find(), 7);
    // The bag has no PrimaryKey, so the grid keeps "ID".
    EXPECT_EQ(g.PrimaryKey(), "ID");
}

// A menu click marks its item as SetFind does but pads each unmarked item with two blanks, so
// these texts differ from those of the SetFind test.
TEST_F(GrillaPropiedades, TheModeMenusMarkTheChosenItem) {
    QzDbGrid g;
    g.InitProperties();  // Find 2 marked
    g.Toolbar1_ButtonMenuClick(1);
    EXPECT_EQ(g.Find(), 1);
    EXPECT_EQ(Textos(*g.menuBuscar),
              QStringList({"» Buscar en Página Actual", "  Buscar en todas las Páginas"}));
    g.Toolbar1_ButtonMenuClick(1);  // already marked: nothing
    EXPECT_EQ(g.Find(), 1);
    g.Toolbar2_ButtonMenuClick(2);
    EXPECT_EQ(g.Order(), 2);
    EXPECT_EQ(Textos(*g.menuOrden), QStringList({"  Ordemaniento Individual", "» Ordenamiento Múltiple"}));
}

// The grid's ConString stays "Provider=X", and the global connection stays the fixture's open one
// rather than one built from the new string.
TEST_F(GrillaPropiedades, ConStringConnectsOnlyAClosedConnectionAndStoresNothing) {
    QzDbGrid g;
    g.pConnString = "Provider=X";
    g.SetConString("DRIVER={Otro};SERVER=nada");
    EXPECT_EQ(g.ConString(), "Provider=X");
    EXPECT_TRUE(gConexion().Conectado());
    EXPECT_EQ(gConexion().Conexion(), db.conn);
}

// Geometry in twips, one pixel of rounding allowed.
void EsperaTwips(int px, double twips, const QWidget& w) {
    EXPECT_NEAR(px, TwipsAPixelesY(twips, w), 1);
}

// In twips, with the default alignments, a 6000-high grid gives a flex grid of 6000 - 1000 - S,
// where S is the status bar's height. The command bar sits 400 below the flex grid's height, and
// the filter bar is above the flex grid.
TEST_F(GrillaPropiedades, TheBarsFollowTheirAlignment) {
    QWidget formulario;
    formulario.resize(1000, 800);
    formulario.show();
    QzDbGrid& g = *new QzDbGrid(&formulario);
    g.InitProperties();
    g.show();
    g.resize(TwipsAPixelesX(9000, g), TwipsAPixelesY(6000, g));
    const double S = PixelesATwipsY(g.StatusBar1->height(), g);
    FlexGrid& f = *g.MsFlexGrid;
    EsperaTwips(f.height(), 6000 - 1000 - S, g);
    EsperaTwips(f.width(), 9000 - 100, g);
    EsperaTwips(g.FrmComandos->y(), PixelesATwipsY(f.height(), g) + 400, g);
    EXPECT_EQ(g.FrmFiltros->width(), f.width());
    EXPECT_LT(g.FrmFiltros->y(), f.y());

    const QRect comandos = g.FrmComandos->geometry();
    // With alignment 7, the command bar keeps its geometry across a resize while the flex grid
    // still shrinks: 5000 - 1000 - S.
    g.SetAlignCommandBar(7);
    g.resize(TwipsAPixelesX(8000, g), TwipsAPixelesY(5000, g));
    EXPECT_EQ(g.FrmComandos->geometry(), comandos);
    EsperaTwips(f.height(), 5000 - 1000 - S, g);

    // With alignment 1 the command bar moves to the top and the flex grid starts right under it;
    // filter alignment 2 puts the filter bar 600 twips below the flex grid's height.
    g.SetAlignCommandBar(1);
    g.SetAlignFilterBar(2);
    g.resize(TwipsAPixelesX(9000, g), TwipsAPixelesY(6000, g));
    EXPECT_EQ(g.FrmComandos->y(), 0);
    EXPECT_EQ(f.y(), g.FrmComandos->height());
    EsperaTwips(g.FrmFiltros->y(), PixelesATwipsY(f.height(), g) + 600, g);
    EXPECT_EQ(g.CmdCancel->y(), g.Pbar->y());
    EXPECT_LT(g.CmdCancel->x() + g.CmdCancel->width(), g.Pbar->x());
}

// These signals take their arguments by int&, so a host slot rewrites the caller's value. Here the
// loaded page 3 is turned into page 2, and the grid then shows page 2.
TEST_F(GrillaPropiedades, EventArgumentsReachTheHostByReference) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [](int& pagina) { pagina = 2; });
    int tercera = 3;
    g->CargarPagina(tercera);
    EXPECT_EQ(g->PaginaActual(), 2);  // the host changed the control's own page

    QObject::connect(g.get(), &QzDbGrid::MSFlexGridKeyDown, [](int& KeyCode, int&) { KeyCode = 0; });
    int visto = -1;
    QObject::connect(g->MsFlexGrid, &FlexGrid::KeyDown, [&](int& KeyCode, int) { visto = KeyCode; });
    int tecla = vbKeyDown;
    emit g->MsFlexGrid->KeyDown(tecla, 0);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(visto, 0);  // what the inner grid goes on with

    // TxtEdit's KeyPress is forwarded the same way: the host's 'Z' reaches the emitting caller.
    QObject::connect(g.get(), &QzDbGrid::txtEditKeyPress, [](int& KeyAscii) { KeyAscii = 'Z'; });
    int caracter = 'a';
    emit g->TxtEdit->KeyPress(caracter);
    EXPECT_EQ(caracter, 'Z');
}

// Inicializa empties the first data cell, hides and clears TxtEdit, sets OrdenSent to 3 and
// disables the grid. Only the next LoadQzDBGrid enables it again.
TEST_F(GrillaPropiedades, InicializaClearsAndDisablesUntilTheNextLoad) {
    Filas(1, 3);
    auto g = Grilla("SELECT * FROM T", 4);
    g->TxtEdit->SetText("x");
    g->TxtEdit->SetVisible(true);
    g->Inicializa();
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 1), "");
    EXPECT_FALSE(g->TxtEdit->Visible());
    EXPECT_EQ(g->TxtEdit->Text(), "");
    EXPECT_EQ(g->OrdenSent(), 3);
    g->LoadQzDBGrid();
    EXPECT_TRUE(g->isEnabled());
}

}  // namespace
}  // namespace qz::test::qz_db_grid_propiedades
