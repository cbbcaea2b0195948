// The popup command menus: the tree as the table gives it, the initial states,
// the kinds of Click, the control arrays and the popup through the dialog service.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QStringList>

#include "common/MenusGuionados.h"
#include "equipment/FrmMenus.h"

namespace qz::test {
namespace {

using Entrada = FrmMenus::Entrada;

// Every test reads the one shared instance from FrmMenus::Instancia, so entries that one test adds
// stay in the tree for the tests run after it in the same process.
FrmMenus& Menus() {
    return FrmMenus::Instancia();
}

TEST(FrmMenusTest, TheTreeHasItsMenusEntriesAndHandlers) {
    // A Separador or Submenu counts as such and every other kind as a command, so each
    // SinManejador entry is counted twice: once among comandos and once in sinManejador.
    int comandos = 0, separadores = 0, submenus = 0, tercerNivel = 0, sinManejador = 0;
    for (const Entrada& m : Menus().Menus()) {
        for (const Entrada& e : m.Entradas) {
            if (e.Indice > 0) continue;  // elements added by another test
            if (e.Tipo == TipoEntradaMenu::Separador)
                ++separadores;
            else if (e.Tipo == TipoEntradaMenu::Submenu)
                ++submenus;
            else
                ++comandos;
            if (e.Tipo == TipoEntradaMenu::SinManejador) ++sinManejador;
            // These are the children of a second-level entry; those with a positive Indice were
            // added at run time and are skipped here, as at the second level.
            for (const Entrada& h : e.Entradas) tercerNivel += h.Indice > 0 ? 0 : 1;
        }
    }
    EXPECT_EQ(Menus().Menus().size(), 37u);
    EXPECT_EQ(comandos, 143);
    EXPECT_EQ(separadores, 59);
    EXPECT_EQ(submenus, 6);
    EXPECT_EQ(tercerNivel, 9);
    EXPECT_EQ(sinManejador, 12);
    // Cargas counts the loads of the table: reading Menus several times in this test must not load
    // it again.
    EXPECT_EQ(Menus().Cargas(), 1) << "loaded once";
}

TEST(FrmMenusTest, TheWorkOrderMenuHasItsEighteenEntriesInOrder) {
    QStringList nombres, textos, palabras;
    // The menu is looked up by its MNU_ name, while its entries carry names without that prefix.
    for (const Entrada& e : Menus().Menu("MNU_EmergenteXII").Entradas) {
        nombres << e.Nombre;
        textos << e.Caption;
        // The 18 entries hold 6 separators, and each of the other 12 is a Palabra. Their replies
        // can differ from their names, as CargarTareaDiaria gives "CargarTareasDiarias", and the
        // last one, from Cancelar, is empty.
        if (e.Tipo == TipoEntradaMenu::Palabra) palabras << e.Respuesta;
        EXPECT_TRUE(e.Visible);
        EXPECT_FALSE(e.Checked);
    }
    EXPECT_EQ(nombres,
              (QStringList{"EmergenteXII_EditarOrden", "EmergenteXII_FinalizarOrden", "EmergenteXII_Sept23",
                           "EmergenteXII_NuevaOrden", "EmergenteXII_CargarTareaDiaria", "EmergenteXII_Sept",
                           "EmergenteXII_CambiarFechas", "EmergenteXII_CambiarCronograma",
                           "EmergenteXII_CambiarOrigen", "EmergenteXII_Sept22", "EmergenteXII_CambiarEstado",
                           "EmergenteXII_HistorialEstados", "EmergenteXII_Sept2", "EmergenteXII_Eliminar",
                           "EmergenteXII_sep44", "EmergenteXII_SeleccionarTodas", "EmergenteXII_sep444",
                           "EmergenteXII_Cancelar"}));
    // Captions are compared exactly as the table stores them, doubled and trailing spaces
    // included; index 2 is a separator, whose caption is "-".
    EXPECT_EQ(textos[6], "Cambiar Fechas  Cronograma");
    EXPECT_EQ(textos[7], "Cambiar Cronograma ");
    EXPECT_EQ(textos[13], "Eliminar Ordenes Seleccionadas ");
    EXPECT_EQ(textos[2], "-");
    EXPECT_EQ(palabras, (QStringList{"EditarOrden", "FinalizarOrden", "NuevaOrden", "CargarTareasDiarias",
                                     "CambiarFechas", "CambiarCronograma", "CambiarOrigen", "CambiarEstado",
                                     "HistorialEstados", "EliminarOrdenes", "SeleccionarTodas", ""}));
}

TEST(FrmMenusTest, InitialStatesAndAprobarChecksItselfAgain) {
    EXPECT_TRUE(Menus().Busca("MNU_EmergenteVII_Contratar")->Checked);
    const std::vector<Entrada>& xv = Menus().Menu("MNU_Emergente_XV").Entradas;
    ASSERT_EQ(xv.size(), 5u);
    EXPECT_TRUE(xv[0].Visible);
    EXPECT_FALSE(xv[1].Visible) << "the separator above Ver Asiento";
    EXPECT_EQ(xv[2].Caption, "Ver Asiento");
    EXPECT_FALSE(xv[2].Visible);
    EXPECT_TRUE(xv[3].Visible);
    Entrada* aprobar = Menus().Busca("MNU_EmergenteVIAprobar");
    ASSERT_NE(aprobar, nullptr);
    EXPECT_TRUE(aprobar->Checked);
    // The tick is cleared by hand first, so the check shows that Click sets it again rather than
    // toggling it.
    aprobar->Checked = false;
    Menus().PRespuesta.clear();
    Menus().Click("MNU_EmergenteVIAprobar");
    EXPECT_TRUE(aprobar->Checked);
    EXPECT_EQ(Menus().PRespuesta, "Aprobar");
}

// One Click case: the element's name, the index passed to Click (-1 or 0 here), the reply expected
// and the Salir calls expected.
struct CasoClick {
    const char* nombre;
    int indice;
    const char* respuesta;  // PRespuesta after the Click, "x" before it
    int salidas;            // Salir calls
};

// Listed by its element's name, not by its bytes (pointers and padding, other ones each run).
inline void PrintTo(const CasoClick& c, std::ostream* os) {
    *os << c.nombre;
}

// Each case is named after its element's name, through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
class ClickMenuTest : public ::testing::TestWithParam<CasoClick> {};

TEST_P(ClickMenuTest, StoresWhatItsKindSays) {
    const CasoClick& c = GetParam();
    // Loaded first: its load empties the reply, also when this case runs alone.
    ASSERT_FALSE(Menus().Menus().empty());
    // The "x" set before the Click tells a Click that leaves the reply alone (expected "x") from
    // one that stores an empty string (expected "").
    Menus().PRespuesta = QStringLiteral("x");
    // Salidas is a running total on the shared instance, so only the difference made by this one
    // Click is checked.
    const int antes = Menus().Salidas();
    Menus().Click(QString::fromLatin1(c.nombre), c.indice);
    EXPECT_EQ(Menus().PRespuesta, QString::fromUtf8(c.respuesta));
    EXPECT_EQ(Menus().Salidas() - antes, c.salidas);
}

// The cases cover a stored word, an empty reply, a prefixed one ("NP_Cancelar"), no reply at all
// ("x"), and clicks that call Salir once, with or without a reply.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClickMenuTest,
    ::testing::Values(CasoClick{"EmergenteXII_EditarOrden", -1, "EditarOrden", 0},
                      CasoClick{"EmergenteXII_Cancelar", -1, "", 0},
                      CasoClick{"MNU_EmergenteXXVI_Cancelar", -1, "Cancelar", 0},
                      CasoClick{"mnu_emergenteXXXII_Cancelar", -1, "NP_Cancelar", 0},
                      CasoClick{"MNU_EmergenteII_Cancelar", -1, "x", 1},
                      CasoClick{"MNU_EmergenteII_Consultar", -1, "Consultar", 1},
                      CasoClick{"mnu_Emergente_Cancelar", -1, "", 1},
                      CasoClick{"MNU_EmergenteIV_Cancelar", -1, "x", 0},
                      CasoClick{"mnu_EmergenteXXXI_VerAsiento", -1, "x", 0},
                      CasoClick{"MNU_EmergenteIII_Tecnicos", 0, "(Tecnico)", 1},
                      CasoClick{"Mnu_Campo", 0, "", 0}, CasoClick{"MNU_VentanaPersonalizada", 0, "", 0},
                      CasoClick{"MNU_EmergenteXV_Vistas_IconosPequenos", -1, "IconosPequeños", 0},
                      CasoClick{"mnu_emergenteXXXIII_CambiarEstado", -1, "CambiarEstado", 0}),
    [](const ::testing::TestParamInfo<CasoClick>& i) { return std::string(i.param.nombre); });

TEST(FrmMenusTest, AnAddedElementRepliesWithItsTagOrItsCaption) {
    const int i = Menus().AgregaElemento("MNU_Operador", "Igual a", " = ");
    // An added element gets an index of at least 1, which is why the tree test skips positive
    // indices.
    EXPECT_GE(i, 1);
    Menus().Click("MNU_Operador", i);
    EXPECT_EQ(Menus().PRespuesta, " = ");
    const int t = Menus().AgregaElemento("MNU_EmergenteIII_Tecnicos", "  Juan Pérez ", "0001");
    Menus().Click("MNU_EmergenteIII_Tecnicos", t);
    // On this menu the reply is the caption with its outer spaces trimmed, not the tag "0001",
    // while on MNU_Operador it was the tag, its spaces kept.
    EXPECT_EQ(Menus().PRespuesta, QString::fromUtf8("Juan Pérez"));
}

TEST(FrmMenusTest, APopupRunsTheChosenEntrysClickOrNothingWhenDismissed) {
    ScopedMenus menus;
    Menus().PRespuesta.clear();
    // The entry is chosen before Emergente is called, so the popup returns it and its Click runs.
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    Menus().Emergente("MNU_EmergenteXII");
    EXPECT_EQ(Menus().PRespuesta, "FinalizarOrden");
    Menus().PRespuesta = QStringLiteral("previa");
    menus->DismissMenu();
    Menus().Emergente("MNU_EmergenteXII");
    // A dismissed popup runs no Click, so PRespuesta keeps whatever it held before.
    EXPECT_EQ(Menus().PRespuesta, "previa") << "a caller that does not clear it reads the last reply";
    ASSERT_EQ(menus->MenusShown().size(), 2u);
    // The first popup listed every entry of MNU_EmergenteXII, its six separators included.
    EXPECT_EQ(menus->MenusShown()[0].size(), 18u);
    // Showing the popup twice still leaves the table loaded only once.
    EXPECT_EQ(Menus().Cargas(), 1);
}

}  // namespace
}  // namespace qz::test
