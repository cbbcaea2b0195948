// Another station's writes between page moves: a move that takes its page
// from the count (Last, the page list's last entry, Previous from past the
// end) shows the last page of the count the grid states. Each screen held
// against the query run directly.
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <string>

#include "OtraEstacion.h"

namespace qz::test {
namespace {

// ---- A move that takes its page from the count ---------------------------------------------------

enum class Movida { Ultima, UltimaDeLaLista, AnteriorDesdeElFinal };

struct CasoUltima {
    const char* nombre;
    Movida movida;
    bool agrega;     // 30 rows added past the last (else the last 30 deleted)
    bool pendiente;  // a count taken again goes on after its first rows
    friend void PrintTo(const CasoUltima& c, std::ostream* os) { *os << c.nombre; }
};

class UltimaPagina : public OtraEstacion, public ::testing::WithParamInterface<CasoUltima> {};

// 100 rows, 10 a page, the user on page 1 (on page 10 for Previous); another
// station adds 30 rows or deletes the last 30; then the move.
TEST_P(UltimaPagina, IsTheLastPageOfTheCountStated) {
    const CasoUltima& c = GetParam();
    TablaGrillaFixture::Filas(1, 100);
    auto g = Grilla("SELECT * FROM T", 10, false);
    if (c.pendiente) {
        // A count past its first rows goes on after the page: so does the one taken again.
        g->Modelo().SetConteoInmediato(20);
        g->Modelo().SetFilasPorPaso(30);
    }
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    ASSERT_EQ(g->UltimaPagina(), 10);
    if (c.movida == Movida::AnteriorDesdeElFinal) Pulsa(*g, g->cmdUltimo);
    if (c.agrega) {
        std::vector<int> claves;
        for (int k = 101; k <= 130; ++k) claves.push_back(k);
        Inserta(claves);
    } else {
        otra_->Execute("DELETE FROM T WHERE ID > 70");
    }
    switch (c.movida) {
        case Movida::Ultima:
            Pulsa(*g, g->cmdUltimo);
            break;
        case Movida::UltimaDeLaLista:
            EXPECT_TRUE(SinParar(*g, [&] { g->cboPagSelect->setCurrentIndex(g->cboPagSelect->count() - 1); }));
            break;
        case Movida::AnteriorDesdeElFinal:
            Pulsa(*g, g->cmdAnterior);
            break;
    }
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    // Previous from page 10 of 13 is page 9; from past the end of 7 pages, the last.
    const bool ultima = c.movida != Movida::AnteriorDesdeElFinal || !c.agrega;
    EXPECT_EQ(g->PaginaActual(), ultima ? g->UltimaPagina() : 9);
    EXPECT_EQ(g->UltimaPagina(), c.agrega ? 13 : 7);
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, UltimaPagina,
                         ::testing::Values(CasoUltima{"LastAfterRowsAdded", Movida::Ultima, true, false},
                                           CasoUltima{"LastAfterRowsDeleted", Movida::Ultima, false, false},
                                           CasoUltima{"LastAfterRowsAddedCountedLater", Movida::Ultima, true,
                                                      true},
                                           CasoUltima{"LastAfterRowsDeletedCountedLater", Movida::Ultima,
                                                      false, true},
                                           CasoUltima{"TheListsLastEntryAfterRowsAdded",
                                                      Movida::UltimaDeLaLista, true, false},
                                           CasoUltima{"TheListsLastEntryAfterRowsDeleted",
                                                      Movida::UltimaDeLaLista, false, false},
                                           CasoUltima{"PreviousFromTheLastAfterRowsAdded",
                                                      Movida::AnteriorDesdeElFinal, true, false},
                                           CasoUltima{"PreviousFromPastTheEndAfterRowsDeleted",
                                                      Movida::AnteriorDesdeElFinal, false, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
