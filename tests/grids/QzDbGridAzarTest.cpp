// The grid driven at random, seed by seed, as a user drives it: page moves
// by its buttons, its page list and its keys, sorts by a heading, natural
// order, searches typed in its search bar, refreshes, page sizes typed in
// its box, the host's reload; the cancel button clicked at a random event
// turn of any of them, and another station's edits between them. After each
// step the screen is compared with the query run on a connection of its
// own for the filter and the order the grid states (the stored values, the
// key breaking ties): the page's rows, each once, in that order, numbered as
// the page's, under the query's count and page list, another station's
// edits or not: a screen the grid read after them is the query's page as the
// file holds it now, under the count it holds now. Only a screen the grid has
// not read again since the last edit (a step that read nothing, or one
// stopped) is checked against its own count alone.
//
// QZ_SEMILLAS_GRILLA=N runs seeds 1..N (kSemillas by default);
// QZ_SEMILLA_GRILLA=K runs seed K alone and reports its table and steps whole.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "PantallaGrilla.h"
#include "QzDbGridFixture.h"
#include "TablaAzar.h"
#include "platform/controls/FlexGrid.h"

namespace qz::test {
namespace {

// Seeds of a run, shared out among the tramos (so that the sharded run spreads them).
constexpr int kSemillas = 300;
constexpr int kTramos = 4;
// Event turns an action may take before the test stops it: one that never ends fails.
constexpr int kVueltasMaximas = 20000;
// Turns with no load running after which a pending count is taken as stopped.
constexpr int kVueltasQuieta = 500;

int Semillas() {
    const int n = qEnvironmentVariableIntValue("QZ_SEMILLAS_GRILLA");
    return n > 0 ? n : kSemillas;
}

int SemillaSola() {
    return qEnvironmentVariableIntValue("QZ_SEMILLA_GRILLA");
}

enum class Accion {
    Siguiente,
    Anterior,
    Primera,
    Ultima,
    Numero,
    Teclas,
    Ordena,
    Natural,
    Busca,
    Actualiza,
    Tamano,
    Cambio,
    Recarga
};

// One seed's grid, its table and the steps done so far.
class Corrida {
public:
    Corrida(int semilla, ado::Connection& otra,
            const std::function<std::unique_ptr<QzDbGrid>(const QString&, long)>& grilla)
        : azar_(static_cast<std::mt19937::result_type>(semilla)),
          tabla_(azar_, QStringLiteral("A%1").arg(semilla)),
          otra_(otra),
          consulta_(otra, tabla_.Fuente(), tabla_.CondicionPropia(), tabla_.Clave()),
          grilla_(grilla) {}

    const TablaAzar& Tabla() const { return tabla_; }

    // "" when every screen was the query's; else what differed, and the steps that led there.
    std::string Corre(bool conCambios) {
        QzDbGrid& g = Abre();
        std::string falla;
        try {
            falla = Paso(g, Accion::Recarga);
            const int pasos = Entre(6, 18);
            for (int i = 0; i < pasos && falla.empty(); ++i) {
                static const double pesos[] = {12, 8, 4, 6, 8, 4, 10, 3, 10, 6, 4, 6, 2};
                std::discrete_distribution<int> cual(std::begin(pesos), std::end(pesos));
                auto accion = static_cast<Accion>(cual(azar_));
                if (accion == Accion::Cambio && !conCambios) accion = Accion::Siguiente;
                falla = Paso(g, accion);
            }
        } catch (const VbError& e) {
            falla = "refused: " + e.Description.toStdString();
        }
        grilla_ptr_.reset();
        return falla;
    }

    std::string Pasos() const {
        std::string s;
        for (size_t i = 0; i < pasos_.size(); ++i)
            s += "  " + std::to_string(i + 1) + ". " + pasos_[i] + "\n";
        return s;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

    QzDbGrid& Abre() {
        const long tamano = Entre(1, 12);
        grilla_ptr_ = grilla_(tabla_.Sql(), tamano);
        QzDbGrid& g = *grilla_ptr_;
        g.SetPrimaryKey(tabla_.Clave());
        // Small steps, so that a small table still takes several turns to count and to search.
        const int inmediato = Entre(0, 3) == 0 ? 0 : Entre(1, 30);
        const int porPaso = Entre(0, 9);
        g.Modelo().SetConteoInmediato(inmediato);
        g.Modelo().SetFilasPorPaso(porPaso);
        pasos_.push_back("a grid over \"" + tabla_.Sql().toStdString() + "\", key " +
                         tabla_.Clave().toStdString() + ", pages of " + std::to_string(tamano) +
                         ", counted at once up to " + std::to_string(inmediato) + " rows, " +
                         std::to_string(porPaso) + " rows a step");
        return g;
    }

    // Runs `accion`, the cancel button clicked at event turn `parada` (0: never) if a load
    // runs then, and waits for the count that goes on after it; whether it was clicked.
    bool Ejecuta(QzDbGrid& g, const std::function<void()>& accion, int parada, bool& termino,
                 const std::function<void()>& cadaVuelta) {
        int vueltas = 0;
        bool clic = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            ++vueltas;
            cadaVuelta();
            if (vueltas == parada && (g.Ocupado() || g.CmdCancel->isVisibleTo(&g))) {
                clic = true;
                g.CmdCancel->click();
            }
            if (vueltas == kVueltasMaximas) g.CmdCancel->click();
        });
        vigia.start(0);
        accion();
        // A count left pending goes on at the next turns, its cancel button shown; one stopped
        // waits for a command that needs it (so does one whose button stayed shown, no load running).
        for (int quieta = 0; vueltas < kVueltasMaximas; QApplication::processEvents()) {
            if (g.Ocupado())
                quieta = 0;
            else if (!g.ConteoPendiente() || !g.CmdCancel->isVisibleTo(&g) || ++quieta > kVueltasQuieta)
                break;
        }
        termino = !g.Ocupado();
        return clic;
    }

    // A heading to sort by, -1 when there is none.
    int Columna(const QzDbGrid& g) {
        const FlexGrid& f = *g.MsFlexGrid;
        QList<int> columnas;
        for (int c = 1; c < f.Cols(); ++c)
            if (!f.TextMatrix(0, c).isEmpty()) columnas << c;
        return columnas.isEmpty() ? -1 : columnas[Entre(0, static_cast<int>(columnas.size()) - 1)];
    }

    std::string Paso(QzDbGrid& g, Accion accion) {
        const Declarado antes = LeeDeclarado(g);
        std::string texto;
        std::function<void()> hace;
        switch (accion) {
            case Accion::Siguiente:
                texto = "Next";
                hace = [&] { g.cmdSiguiente->click(); };
                break;
            case Accion::Anterior:
                texto = "Previous";
                hace = [&] { g.cmdAnterior->click(); };
                break;
            case Accion::Primera:
                texto = "First";
                hace = [&] { g.cmdPrimero->click(); };
                break;
            case Accion::Ultima:
                texto = "Last";
                hace = [&] { g.cmdUltimo->click(); };
                break;
            case Accion::Numero: {
                const int indice = Entre(0, std::max(0, g.cboPagSelect->count() - 1));
                texto = "page " + std::to_string(indice + 1) + " chosen in the page list";
                hace = [&g, indice] { g.cboPagSelect->setCurrentIndex(indice); };
                break;
            }
            case Accion::Teclas: {
                const bool abajo = Entre(0, 1) == 1;
                texto = abajo ? "Page Down" : "Page Up";
                hace = [&g, abajo] {
                    QTest::keyClick(g.MsFlexGrid, abajo ? Qt::Key_PageDown : Qt::Key_PageUp);
                };
                break;
            }
            case Accion::Ordena: {
                const int c = Columna(g);
                if (c < 0) return Paso(g, Accion::Siguiente);
                const bool desc = Entre(0, 1) == 1;
                texto = "sort by " + g.MsFlexGrid->TextMatrix(0, c).toStdString() +
                        (desc ? " descending" : " ascending");
                hace = [&g, c, desc] {
                    g.MsFlexGrid->SetCol(c);
                    (desc ? g.ImgOrdenDesc : g.ImgOrdenAsc)->click();
                };
                break;
            }
            case Accion::Natural:
                texto = "natural order";
                hace = [&] { g.ImgOrdenN->click(); };
                break;
            case Accion::Busca: {
                const QString campo =
                    g.CboFiltroCampo->itemText(Entre(0, std::max(0, g.CboFiltroCampo->count() - 1)));
                const QString buscado = tabla_.TextoBusqueda(campo);
                texto = "search " + campo.toStdString() + " for '" + buscado.toStdString() + "'";
                hace = [&g, campo, buscado] {
                    g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
                    g.txtBuscar->setText(buscado);
                    QTest::keyClick(g.txtBuscar, Qt::Key_Return);
                };
                break;
            }
            case Accion::Actualiza:
                texto = "refresh";
                hace = [&] { g.BotonToolbar(QStringLiteral("ACTUALIZAR"))->trigger(); };
                break;
            case Accion::Tamano: {
                const int tamano = Entre(1, 15);
                texto = "page size " + std::to_string(tamano) + " typed, Enter";
                hace = [&g, tamano] {
                    g.CboRegistros->setEditText(QString::number(tamano));
                    QTest::keyClick(g.CboRegistros, Qt::Key_Return);
                };
                break;
            }
            case Accion::Recarga:
                texto = "the host loads the grid";
                hace = [&] { g.LoadQzDBGrid(); };
                break;
            case Accion::Cambio: {
                const QString edicion = tabla_.Edicion();
                pasos_.push_back("another station: " + edicion.simplified().toStdString());
                otra_.Execute(edicion);
                cambiada_ = true;
                vieja_ = true;
                return Revisa(g, accion, antes, false);
            }
        }
        // Half the steps are stopped, at any turn, the first ones most often.
        const int parada = Entre(0, 1) == 0 ? 0 : Entre(1, Entre(1, 40));
        bool termino = true;
        intento_.clear();
        const bool clic = Ejecuta(g, hace, parada, termino, [&] {
            // The search's filter while it counts (a search that finds nothing drops it at the end).
            if (accion == Accion::Busca && !g.FiltroBusqueda().isEmpty() &&
                g.FiltroBusqueda() != antes.filtro)
                intento_ = g.FiltroBusqueda();
        });
        pasos_.push_back(texto + (clic ? ", stopped at turn " + std::to_string(parada) : std::string()));
        if (!termino) return "the step never ended";
        return Revisa(g, accion, antes, clic);
    }

    std::string Revisa(QzDbGrid& g, Accion accion, const Declarado& antes, bool detenido) {
        const Declarado d = LeeDeclarado(g);
        const Mostrado m = LeeMostrado(g);
        // What the command does not change stays, stopped or not.
        const bool mueve = accion == Accion::Siguiente || accion == Accion::Anterior ||
                           accion == Accion::Primera || accion == Accion::Ultima ||
                           accion == Accion::Numero || accion == Accion::Teclas;
        // Another station's changes left the search no row: the grid, counting
        // again, dropped its filter and count as a search that finds nothing does.
        if (cambiada_ && !detenido && !antes.filtro.isEmpty() && d.filtro.isEmpty()) {
            try {
                sinResultado_ = sinResultado_ || consulta_.Filas(antes.filtro, antes.orden).empty();
            } catch (const VbError&) {  // refused now: it finds nothing either
                sinResultado_ = true;
            }
        }
        if ((mueve || accion == Accion::Cambio) &&
            ((d.filtro != antes.filtro && !sinResultado_) || d.orden != antes.orden))
            return "a page move changed the filter or the order: '" + d.filtro.toStdString() + "', '" +
                   d.orden.toStdString() + "'";
        if ((accion == Accion::Ordena || accion == Accion::Natural || accion == Accion::Tamano) &&
            d.filtro != antes.filtro && !sinResultado_)
            return "a sort or a page size changed the filter: '" + d.filtro.toStdString() + "'";
        if (accion == Accion::Actualiza && !d.filtro.isEmpty() && !(detenido && d.filtro == antes.filtro))
            return "a refresh left a filter it did not have before: '" + d.filtro.toStdString() + "'";
        // A search that found nothing drops its filter and its count: page 1 of 1, empty.
        try {
            if (accion == Accion::Busca && !intento_.isEmpty() && consulta_.Filas(intento_, d.orden).empty())
                sinResultado_ = true;
        } catch (const VbError&) {  // the filter tried is refused: then it found nothing either
            sinResultado_ = true;
        }
        if (sinResultado_ && d.filtro.isEmpty() && d.total == 0 && !d.pendiente && m.filas.empty() &&
            d.ultima == 1)
            return ComparaSinResultado(d, m);
        sinResultado_ = false;
        // The host's load stopped at its start shows nothing and states nothing, until the next load.
        const bool enBlanco = d.lista.isEmpty() && d.ultima == 0 && d.total == 0 && m.filas.empty();
        sinCarga_ = enBlanco && (sinCarga_ || (accion == Accion::Recarga && detenido));
        if (sinCarga_) return {};
        // The grid counted again, whole: the rows another station changed are in its count.
        if (!detenido &&
            (accion == Accion::Actualiza || accion == Accion::Recarga || accion == Accion::Busca))
            cambiada_ = false;
        // The page shown was read again since.
        if (!detenido && accion != Accion::Cambio && (!mueve || d.pagina != antes.pagina)) vieja_ = false;
        // Run on both paths: a filter or an order stated that the query refuses fails either way.
        std::vector<long long> consulta;
        try {
            consulta = consulta_.Filas(d.filtro, d.orden);
        } catch (const VbError& e) {
            return "the query for what the grid states is refused: " + e.Description.toStdString() + "\n  " +
                   consulta_.Texto(d.filtro, d.orden).toStdString();
        }
        if (!cambiada_ || !vieja_) return ComparaConConsulta(d, m, consulta);
        // Not read since the change: it may show rows since gone, or gone out of the order.
        return ComparaTrasCambios(d, m);
    }

    std::mt19937 azar_;
    TablaAzar tabla_;
    ado::Connection& otra_;
    ConsultaDirecta consulta_;
    std::function<std::unique_ptr<QzDbGrid>(const QString&, long)> grilla_;
    std::unique_ptr<QzDbGrid> grilla_ptr_;
    std::vector<std::string> pasos_;
    bool cambiada_ = false;      // another station changed rows since the grid last counted
    bool vieja_ = false;         // and the page shown was read before its last change
    bool sinResultado_ = false;  // the last search found nothing
    bool sinCarga_ = false;      // the host's load was stopped before it showed anything
    QString intento_;            // the filter the search being run tried
};

class GrillaAlAzar : public QzDbGridFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        QzDbGridFixture::SetUp();
        // A file may hold what the server's checks would refuse: values of other kinds in a column.
        db.Exec(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
        otra_ = ado::Connection::OpenSqlite(db.conn->SqliteFile());
        otra_->Execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    }
    void TearDown() override {
        otra_->Close();
        QzDbGridFixture::TearDown();
    }
    ado::ConnectionPtr otra_;
};

TEST_P(GrillaAlAzar, EachScreenIsTheQuerysPageForWhatTheGridStates) {
    const int sola = SemillaSola();
    std::vector<std::string> fallas;
    int corridas = 0;
    for (int semilla = 1; semilla <= (sola > 0 ? sola : Semillas()); ++semilla) {
        if (semilla % kTramos != GetParam() || (sola > 0 && semilla != sola)) continue;
        ++corridas;
        Corrida corrida(semilla, *otra_,
                        [this](const QString& sql, long tamano) { return Grilla(sql, tamano, false); });
        db.Exec(corrida.Tabla().Creacion());
        db.Exec(corrida.Tabla().Llenado());
        // Another station's edits in half the seeds.
        const std::string falla = corrida.Corre(semilla % 2 == 0);
        if (!falla.empty()) {
            std::ostringstream os;
            os << "seed " << semilla << " (QZ_SEMILLA_GRILLA=" << semilla << "): " << falla << "\n  "
               << corrida.Tabla().Creacion().replace(QLatin1Char('\r'), QStringLiteral("; ")).toStdString()
               << "\n"
               << corrida.Pasos();
            if (sola > 0) os << corrida.Tabla().Descripcion().toStdString() << "\n";
            fallas.push_back(os.str());
        }
        db.Exec(corrida.Tabla().Borrado());
    }
    for (const std::string& f : fallas) ADD_FAILURE() << f;
    if (!fallas.empty()) std::cout << fallas.size() << " of " << corridas << " seeds failed\n";
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Tramos, GrillaAlAzar, ::testing::Range(0, kTramos));

}  // namespace
}  // namespace qz::test
