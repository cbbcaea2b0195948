// The grid's loading as the control shows it: the probe, the count and the
// page list, and the fill of the inner grid with one page, under the progress
// bar and the cancel button. The model reads; the control paints.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include "grids/QzDbGrid.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// A load in progress, while it lasts; `alTerminar` runs once it has ended.
class EnCarga {
public:
    EnCarga(int& contador, std::function<void()> alTerminar)
        : contador_(contador), alTerminar_(std::move(alTerminar)) {
        ++contador_;
    }
    ~EnCarga() {
        --contador_;
        alTerminar_();
    }
    EnCarga(const EnCarga&) = delete;
    EnCarga& operator=(const EnCarga&) = delete;

private:
    int& contador_;
    std::function<void()> alTerminar_;
};

// The hourglass while the count runs.
class RelojDeArena {
public:
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

// Escape stops the walk the user waits for, while it runs.
class ConEscape {
public:
    explicit ConEscape(QShortcut& escape) : escape_(escape), antes_(escape.isEnabled()) {
        escape_.setEnabled(true);
    }
    ~ConEscape() { escape_.setEnabled(antes_); }
    ConEscape(const ConEscape&) = delete;
    ConEscape& operator=(const ConEscape&) = delete;

private:
    QShortcut& escape_;
    bool antes_;
};

// Colours cells without moving the current cell the host knows of.
void PintaCeldas(FlexGrid& g, int fila, int desde, int hasta, long color) {
    const QSignalBlocker bloqueo(&g);
    const int fila0 = g.Row(), col0 = g.Col();
    g.SetRow(fila);
    for (int c = desde; c <= hasta; ++c) {
        g.SetCol(c);
        g.SetCellBackColor(color);
    }
    g.SetRow(fila0);
    g.SetCol(col0);
}

constexpr long kColorAscendente = 0xD2F6D9;   // RGB(217,246,210)
constexpr long kColorDescendente = 0xEED6EE;  // RGB(238,214,238)

}  // namespace

// ---- Analysis ---------------------------------------------------------------------------------

void QzDbGrid::LoadQzDBGrid() {
    if (modelo_.UneOAgrupa()) {
        SetColumnas(false);
        SetOcultarOrdenar(true);
    }
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    for (QWidget* w : std::initializer_list<QWidget*>{ImgOrdenN, ImgOrdenDesc, ImgOrdenAsc, Toolbar2})
        w->setVisible(!ocultarOrdenar_);
    conteo_->stop();
    const auto comando = Comando(false);
    modelo_.Analiza();
    if (!modelo_.SePagina()) {
        // Nothing of it is read: no page shown would be the query's.
        modelo_.AsientaBorrador();
        Pinta();
        MsgBox(
            QStringLiteral("La grilla no puede mostrar esta consulta por páginas: ") +
                MotivoSinPaginas(modelo_.PorQueNoSePagina()) +
                QStringLiteral(". Escríbala como SELECT columnas FROM una tabla o vista, con su WHERE y su "
                               "ORDER BY."),
            vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    CargarCampos();
    cancelarCarga_ = false;
    if (!cmdColumnas->isHidden()) LeerCampos();
    CargarPaginas();
}

QString QzDbGrid::EquiCampo(QString& Campo, bool& Equivalencia) {
    return modelo_.EquiCampo(Campo, Equivalencia);
}

void QzDbGrid::CargarCampos() {
    ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
    pasos.Step([&] {
        CboFiltroCampo->clear();
        CboFiltroCampo->addItem(QStringLiteral("Todos"));
    });
    const QStringList busqueda = modelo_.CargarCampos(pasos);
    CboFiltroCampo->addItems(busqueda);
}

void QzDbGrid::Inicializa() {
    MSFlexGrid1->Clear();
    setEnabled(false);
    txtEdit1->SetText(QString());
    txtEdit1->SetVisible(false);
    SetOrdenSent(3);
}

// ---- Count and page list ----------------------------------------------------------------------

void QzDbGrid::CargarPaginas() {
    CargaPaginas(false);
}

bool QzDbGrid::CargaPaginas(bool deshacible) {
    // An SQL the grid does not page was told at its load: nothing is read.
    if (!modelo_.SePagina()) return true;
    // Inside a command that changed the grid before it counts (a search, a
    // refresh, a new page size), or a command of its own, which changed nothing yet.
    const bool enOtroComando = enComando_ > 0;
    const auto comando = Comando();
    const auto turno = Turno();
    const EnCarga carga(ocupado_, [this] { ProgramaConteo(); });
    ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
    pasos.Step([&] {
        Pbar->setRange(0, 100);
        Pendientes();
        Progreso(30);
        CmdCancel->show();
    });
    if (pasos.Left()) {
        Deshace();
        return true;
    }
    // Stopped at its first turn: undone as at any later one; alone, it ends
    // at once. The host's load, with no value before it, shows its own:
    // nothing counted, nothing shown, until a load counts.
    if (cancelarCarga_) {
        if (!enOtroComando) return !deshacible;
        if (!Deshace()) Pinta();
        return false;
    }
    conteoDetenido_ = false;
    ConteoLeido conteo;
    {
        const ConEscape escape(*escape_);
        const auto recorrido = Recorre();
        conteo = modelo_.Cuenta(
            pasos, [this](const std::function<void()>& abre) { AbreConReloj(abre); },
            [this] { return EntrePasos(); });
    }
    // A newer load took the grid meanwhile, or its window went: nothing more to show.
    if (conteo.Abandonado) return true;
    const unsigned long long generacion = modelo_.Generacion();
    if (conteo.Cancelado) {
        // The command's draft is dropped, the value in place stays; the host's load goes on
        // with the rows counted so far, its count stopped.
        if (Deshace() || deshacible) return false;
        conteoDetenido_ = true;
    }
    if (conteo.Vacio) pasos.Step([&] { DisposicionVacia(conteo.Columnas); });
    pasos.Step([&] {
        Progreso(70);
        ArmaListaPaginas();
    });
    ordenDetenido_ = false;
    pasos.Step([&] {
        Pendientes();
        if (modelo_.Generacion() != generacion) return;
        Progreso(100);
        MuestraPaginaActual();
    });
    // Its page load was stopped, or failed: the command's draft was dropped.
    if (deshecho_) return false;
    // A search stopped while its rows were sorted is undone as at its first turn.
    if (deshacible && ordenDetenido_) return false;
    if (ordenDetenido_) MuestraSinOrden();
    pasos.Step([&] {
        Pendientes();
        if (!modelo_.ConteoPendiente() || conteoDetenido_) CmdCancel->hide();
    });
    return true;
}

void QzDbGrid::AbreConReloj(const std::function<void()>& abre) {
    const RelojDeArena reloj;
    const unsigned long long generacion = modelo_.Generacion();
    Pendientes();
    // A newer load or the window's going meanwhile: this count reads nothing more.
    if (modelo_.Generacion() != generacion) return;
    abre();
    Pendientes();
}

int QzDbGrid::ReportaError(const VbError& error) {
    modelo_.TerminaLectura();
    return ReportaErrorGrilla(error);
}

bool QzDbGrid::EntrePasos() {
    Pendientes();
    return !cancelarCarga_;
}

bool QzDbGrid::EsperaLectura(const std::function<bool()>& lista) {
    // Events run at least once, as at a walk's first turn, however soon the read ends.
    const bool cancelarVisible = !CmdCancel->isHidden();
    bool llego = false;
    {
        const ConEscape escape(*escape_);
        const RelojDeArena reloj;
        const auto recorrido = Recorre();
        PasaPorAlto([&] { CmdCancel->show(); });
        const unsigned long long generacion = modelo_.Generacion();
        while (EntrePasos() && modelo_.Generacion() == generacion && !(llego = lista()))
            // The read goes on in its own thread: a short sleep keeps the
            // window's turns frequent without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PasaPorAlto([&] { CmdCancel->setVisible(cancelarVisible); });
    return llego;
}

void QzDbGrid::DejaOrdenMostrado(int columnaAntes) {
    modelo_.VuelveAlOrdenMostrado();
    modelo_.SetColumnaOrden(columnaAntes);
    // The current cell back on the order's column: the next page load orders by it.
    PasaPorAlto([&] {
        FlexGrid& g = *MSFlexGrid1;
        if (columnaAntes < g.FixedCols() || columnaAntes >= g.Cols()) return;
        const QSignalBlocker bloqueo(&g);
        g.SetCol(columnaAntes);
    });
    AnotaCeldaSinOrden();
    ordenDetenido_ = true;
    PasaPorAlto([&] { PanelOrden->setText(QStringLiteral(" Orden: ") + modelo_.OrderBy()); });
    cancelarCarga_ = false;
    Progreso(0);
}

void QzDbGrid::MuestraSinOrden() {
    ordenDetenido_ = false;
    SetOrdenSent(0);
    CargaGrilla();
    if (!ordenDetenido_) return;
    // The query's own order is a sort the user stopped too: the key's order, which reads no sort.
    ordenDetenido_ = false;
    SetOrdenSent(3);
    SetOrderBy(QString());
    CargaGrilla();
}

// ---- The rest of a long count -------------------------------------------------------------------

void QzDbGrid::ProgramaConteo() {
    if (ocupado_ == 0 && modelo_.ConteoPendiente() && !conteoDetenido_) conteo_->start();
}

void QzDbGrid::ConteoDiferido() {
    // A load running lets events run: its end starts the turn again.
    if (Ocupado() || !modelo_.ConteoPendiente() || conteoDetenido_) return;
    if (cancelarCarga_) {
        DetieneConteo();
        return;
    }
    bool llego = false, fallo = false;
    const unsigned long long generacion = modelo_.Generacion();
    {
        const EnCarga carga(ocupado_, [] {});
        const auto recorrido = Recorre();
        const auto paso = PasoDeConteo();
        ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
        llego = modelo_.AvanzaConteo(pasos, QzDbGridModelo::kPasoDeFondo,
                                     [this](const std::function<void()>& abre) { AbreConReloj(abre); });
        fallo = pasos.Left();
    }
    // A newer load took the grid meanwhile: its own count goes on.
    if (modelo_.Generacion() != generacion) return;
    // A count that failed was reported: nothing runs any more.
    if (fallo) {
        QuitaCancelar();
        return;
    }
    if (llego)
        TerminaConteo();
    else
        conteo_->start();
}

void QzDbGrid::TerminaConteo() {
    const auto paso = PasoDeConteo();
    ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
    pasos.Step([&] {
        const int actual = modelo_.PaginaActual();
        ArmaListaPaginas();
        // The page shown stays; a count grown shorter meanwhile moves to its
        // last page, and one that started again because the file changed
        // under it reads the page again.
        const bool antes = noRecargar_;
        noRecargar_ = modelo_.PaginaActual() == actual && !modelo_.PaginaDeOtraVersion();
        MuestraPaginaActual();
        noRecargar_ = antes;
    });
    pasos.Step([&] {
        Progreso(0);
        CmdCancel->hide();
    });
}

void QzDbGrid::DetieneConteo() {
    conteo_->stop();
    conteoDetenido_ = true;
    QuitaCancelar();
}

void QzDbGrid::QuitaCancelar() {
    PasaPorAlto([&] {
        Progreso(0);
        CmdCancel->hide();
    });
}

bool QzDbGrid::EsperaConteo() {
    if (!modelo_.ConteoPendiente()) return true;
    conteo_->stop();
    conteoDetenido_ = false;
    cancelarCarga_ = false;
    bool llego = false, fallo = false;
    const unsigned long long generacion = modelo_.Generacion();
    {
        const EnCarga carga(ocupado_, [] {});
        const ConEscape escape(*escape_);
        const RelojDeArena reloj;
        const auto recorrido = Recorre();
        const auto paso = PasoDeConteo();
        PasaPorAlto([&] { CmdCancel->show(); });
        ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
        const auto conReloj = [this](const std::function<void()>& abre) { AbreConReloj(abre); };
        while (!(llego = modelo_.AvanzaConteo(pasos, QzDbGridModelo::kPasoEnEspera, conReloj)))
            if (!EntrePasos() || modelo_.Generacion() != generacion) break;
        fallo = pasos.Left();
    }
    // A newer load took the grid meanwhile: the command that waited goes no further.
    if (modelo_.Generacion() != generacion) return false;
    // A count that failed was reported: the command goes on with the pages
    // known, nothing left to cancel.
    if (fallo) {
        QuitaCancelar();
        return true;
    }
    if (!llego) {
        DetieneConteo();
        return false;
    }
    TerminaConteo();
    return true;
}

// The empty result: the column names from column 1, one blank row, and one
// blank column after the last named one.
void QzDbGrid::DisposicionVacia(const QStringList& columnas) {
    modelo_.MuestraSinFilas(columnas);
    PintaSinFilas(columnas);
    Pendientes();
}

void QzDbGrid::PintaSinFilas(const QStringList& columnas) {
    pintado_ = true;
    FlexGrid& g = *MSFlexGrid1;
    g.SetCols(2);
    g.SetFixedCols(1);
    for (int i = 0; i < columnas.size(); ++i) {
        g.SetCols(i + 3);
        g.SetTextMatrix(0, i + 1, columnas[i]);
    }
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
}

void QzDbGrid::ArmaListaPaginas() {
    modelo_.ArmaListaPaginas();
    PintaListaPaginas(modelo_.Paginas(), -1);
    Pendientes();
    Progreso(90);
}

void QzDbGrid::PintaListaPaginas(const QStringList& paginas, int indice) {
    const QSignalBlocker bloqueo(cboPagSelect);
    cboPagSelect->clear();
    cboPagSelect->addItems(paginas);
    cboPagSelect->setCurrentIndex(indice);
    indicePagina_ = cboPagSelect->currentIndex();
}

void QzDbGrid::CambiaTamano(long pagesize) {
    const QStringList antes = modelo_.Paginas();
    modelo_.CambiaTamano(pagesize);
    Cambio(QStringLiteral("PageSize"));
    if (modelo_.Paginas() != antes) PintaListaPaginas(modelo_.Paginas(), -1);
}

// ---- Page selection ---------------------------------------------------------------------------

void QzDbGrid::MuestraPaginaActual() {
    if (modelo_.PaginaActual() == 0) modelo_.SetPaginaActual(1);
    if (modelo_.UltimaPagina() == 0) modelo_.SetUltimaPagina(1);
    RotulaPaginas(modelo_.PaginaActual(), modelo_.UltimaPagina(), modelo_.ConteoPendiente());
    SeleccionaPagina(modelo_.PaginaActual() - 1);
}

void QzDbGrid::RotulaPaginas(long pagina, long ultima, bool pendiente) {
    // Until the count arrives the last page is not known yet.
    const QString texto = QStringLiteral("        Página        ") + QString::number(pagina) +
                          (pendiente ? QString() : QStringLiteral(" de ") + QString::number(ultima));
    // The label keeps its designed place and width; its text is never cut.
    const bool cabe =
        lblPaginas->fontMetrics().horizontalAdvance(texto) <= lblPaginas->contentsRect().width();
    lblPaginas->setAlignment(Qt::AlignVCenter | (cabe ? Qt::AlignLeft : Qt::AlignRight));
    lblPaginas->setText(texto);
}

// Selecting another entry of the page list loads it; the entry already
// selected, or one the list does not have, changes nothing.
void QzDbGrid::SeleccionaPagina(int indice) {
    if (indice < 0 || indice >= cboPagSelect->count() || indice == cboPagSelect->currentIndex()) return;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    indicePagina_ = indice;
    cboPagSelect_Click();
}

void QzDbGrid::cboPagSelect_Click() {
    const auto comando = Comando();
    modelo_.SetPaginaActual(static_cast<int>(ValorNumerico(cboPagSelect->currentText())));
    MuestraPaginaActual();
    if (noRecargar_) return;
    if (std::exchange(ultimaPedida_, false)) modelo_.PideLaUltima();
    CargaGrilla();
}

void QzDbGrid::CargarPagina(int& Cual) {
    if (enRecorrido_ > 0) {
        Pospone([this, cual = Cual] {
            int pagina = cual;
            CargarPagina(pagina);
        });
        return;
    }
    if (!EsperaConteo()) return;
    const auto comando = Comando();
    if (Cual < 1 || Cual > modelo_.UltimaPagina()) return;
    modelo_.SetPaginaActual(Cual);
    RotulaPaginas(Cual, modelo_.UltimaPagina(), false);
    SeleccionaPagina(Cual - 1);
    MuestraPaginaActual();
}

// ---- Page fill ----------------------------------------------------------------------------------

void QzDbGrid::CargarGrid() {
    if (enRecorrido_ > 0)
        Pospone([this] { CargarGrid(); });
    else
        CargaGrilla();
}

void QzDbGrid::CargaGrilla() {
    if (!modelo_.SePagina()) return;
    const auto comando = Comando();
    // A cancel clicked during a load holds until its end, its sort's read
    // included; one left from an earlier load does not stop this one.
    if (!Ocupado()) cancelarCarga_ = false;
    // After a search that found nothing, the rows to show are counted anew,
    // so the page list fits them.
    if (modelo_.DebeRecontar()) {
        CargarPaginas();
        return;
    }
    const auto turno = Turno();
    const EnCarga carga(ocupado_, [this] { ProgramaConteo(); });
    ErrorAnswer pasos([this](const VbError& e) { return ReportaError(e); });
    QString sentencia, lista;
    pasos.Step([&] {
        Pbar->setRange(0, 100);
        Progreso(10);
    });
    const int columnaAntes = modelo_.ColumnaOrden();
    pasos.Step([&] {
        ArmaOrden();
        Progreso(20);
    });
    pasos.Step([&] { modelo_.ArmaCondicionFiltro(); });
    pasos.Step([&] { Progreso(30); });
    pasos.Step([&] {
        lista = modelo_.ListaColumnas();
        Progreso(40);
    });
    pasos.Step([&] { sentencia = modelo_.ArmaSentencia(lista, cboPagSelect->currentText()); });
    if (pasos.Left()) {
        Deshace();
        return;
    }
    if (modelo_.OrdenDetenido()) {
        if (!Deshace()) DejaOrdenMostrado(columnaAntes);
        return;
    }

    // A failure to read the page is reported once and leaves an empty grid
    // the user can go on with.
    PasaPorAlto([&] { Progreso(50); });
    try {
        // Rows came or went since the count where the pages cannot make room: the page list is
        // made again (counted again, unless the page read stated the count), the page follows.
        if (modelo_.LeePagina(sentencia).Desfasada) {
            CargarPaginas();
            return;
        }
        Progreso(60);
        // The page read finishes the load's value: it goes in place whole,
        // and the page shown is the one in place.
        modelo_.AsientaBorrador();
        const PaginaLeida& pagina = *modelo_.Estado().pagina;
        if (pagina.Vacia)
            MuestraVacia(pagina.Columnas);
        else
            MuestraPagina(pagina);
        AnotaCeldaSinOrden();
        Progreso(70);
        if (!anchoColFijo_) AjustarColumnas();
        Progreso(80);
        ActualizaControlesGrilla();
        Progreso(90);
        AsignarOrdinal();
        Progreso(100);
        cancelarCarga_ = false;
        // A handler that changes the page number changes the current page.
        int numero = modelo_.PaginaActual();
        emit PaginaCargada(numero);
        modelo_.SetPaginaActual(numero);
        Progreso(0);
    } catch (...) {
        // Reported once; the screen before the command stays, or, without
        // one, an empty grid the user can go on with.
        ReportaError(AsVbError(std::current_exception()));
        if (!Deshace()) VaciaGrilla();
    }
}

// The page's rows from row 1 and its columns from column 1, named in row 0.
void QzDbGrid::MuestraPagina(const PaginaLeida& pagina) {
    pintado_ = true;
    FlexGrid& g = *MSFlexGrid1;
    const int columnas = static_cast<int>(pagina.Columnas.size());
    g.SetRows(static_cast<int>(pagina.Filas.size()) + 1);
    g.SetCols(columnas + 1);
    g.SetFixedCols(1);
    g.Clear();
    for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c + 1, pagina.Columnas[c]);
    for (int r = 0; r < static_cast<int>(pagina.Filas.size()); ++r)
        for (int c = 0; c < columnas; ++c) g.SetTextMatrix(r + 1, c + 1, pagina.Filas[r][c]);
}

// A page without rows: the names over the columns the grid has, one blank row.
void QzDbGrid::MuestraVacia(const QStringList& columnas) {
    pintado_ = true;
    FlexGrid& g = *MSFlexGrid1;
    for (int i = 0; i < columnas.size() && i + 1 < g.Cols(); ++i) g.SetTextArray(i + 1, columnas[i]);
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
}

void QzDbGrid::VaciaGrilla() {
    pintado_ = true;
    PasaPorAlto([&] {
        MSFlexGrid1->Clear();
        MSFlexGrid1->SetRows(std::max(2, MSFlexGrid1->FixedRows() + 1));
    });
    PasaPorAlto([&] { Progreso(0); });
}

// ---- After the fill -----------------------------------------------------------------------------

void QzDbGrid::ArmaOrden() {
    PasaPorAlto([&] {
        const int columna = columnaBusqueda_.value_or(MSFlexGrid1->Col());
        // A column without a heading (a blank grid's, the one after an empty
        // result's names) names no field, nor does the one the grid left the
        // current cell on: the order shown and its column stay.
        const QString encabezado = MSFlexGrid1->TextMatrix(0, columna);
        if (modelo_.OrdenaPorColumna() && (encabezado.trimmed().isEmpty() || columna == columnaDejada_)) {
            modelo_.VuelveAlOrdenMostrado();
            return;
        }
        modelo_.SetColumnaOrden(columna);
        modelo_.ArmaOrden(modelo_.OrdenaPorColumna() ? encabezado : QString());
    });
    PasaPorAlto([&] { PanelOrden->setText(QStringLiteral(" Orden: ") + modelo_.OrderBy()); });
}

void QzDbGrid::AjustarColumnas() {
    FlexGrid& g = *MSFlexGrid1;
    for (int c = 1; c < g.Cols(); ++c)
        PasaPorAlto([&] {
            qsizetype letras = g.TextMatrix(0, c).size();
            for (int r = 0; r < g.Rows(); ++r) letras = std::max(letras, g.TextMatrix(r, c).size());
            const int l = static_cast<int>(letras);
            g.SetColWidth(c, AnchoTexto(l) + (l < 20 ? 500 : -600));
        });
}

void QzDbGrid::ActualizaControlesGrilla() {
    if (CboRegistros->currentText().isEmpty() && modelo_.Pagesize() == 0) {
        noRecargar_ = true;
        {
            const QSignalBlocker bloqueo(CboRegistros);
            CboRegistros->setCurrentIndex(0);
        }
        CboRegistros_Click();
        noRecargar_ = false;
    } else {
        CboRegistros->setEditText(QString::number(modelo_.Pagesize()));
    }
    if (cboPagSelect->currentText().isEmpty()) {
        const int actual = modelo_.PaginaActual(), ultima = modelo_.UltimaPagina();
        SeleccionaPagina(ultima < actual ? ultima - 1 : actual - 1);
    }
    if (CboFiltroCampo->currentText().isEmpty()) CboFiltroCampo->setCurrentIndex(0);
    FlexGrid& g = *MSFlexGrid1;
    const int ordenSent = modelo_.OrdenSent();
    const int columnaOrden = modelo_.ColumnaOrden();
    if (columnaOrden < g.Cols() && (ordenSent == 1 || ordenSent == 2))
        PintaCeldas(g, 0, columnaOrden, columnaOrden, ordenSent == 1 ? kColorAscendente : kColorDescendente);
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) == 0) g.SetColWidth(c, AnchoTexto(2 * static_cast<int>(g.TextMatrix(0, c).size())));
}

void QzDbGrid::AsignarOrdinal() {
    FlexGrid& g = *MSFlexGrid1;
    // A query shown whole shows all its rows on each page: they are numbered from 1.
    const long long primero = modelo_.SeMuestraEntera()
                                  ? 0
                                  : static_cast<long long>(modelo_.PaginaActual() - 1) * modelo_.Pagesize();
    PasaPorAlto([&] {
        for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, QString::number(primero + r));
        if (!pColorIntercalado) return;
        const long caraBoton = ColorAVb(g.palette().color(QPalette::Button));
        for (int r = 2; r < g.Rows(); r += 2) PintaCeldas(g, r, 1, g.Cols() - 1, caraBoton);
    });
    PasaPorAlto([&] {
        const int digitos = static_cast<int>(QString::number(primero + g.Rows()).size());
        g.SetColWidth(0, AnchoTexto(digitos + 1));
    });
    PasaPorAlto([&] {
        if (g.Row() == 0 && g.Rows() > 1) g.SetRow(1);
    });
    PasaPorAlto([&] { g.SetFocus(); });
}

// ---- Commands and the grid's value ------------------------------------------------------------

void QzDbGrid::EmpiezaComando(bool descartable) {
    if (enComando_++ > 0) return;
    deshecho_ = false;
    pintado_ = false;
    modelo_.AbreBorrador();
    descartable_ = descartable;
    if (descartable) detenidoAntes_ = conteoDetenido_;
}

void QzDbGrid::TerminaComando() {
    if (--enComando_ > 0) return;
    // A read of one moment never outlives the command that took it.
    modelo_.TerminaLectura();
    modelo_.PoneBorrador();
    descartable_ = false;
    deshecho_ = false;
}

bool QzDbGrid::Deshace() {
    // The host's load has no value to stay on: what it built so far is the
    // grid's, for its caller to paint.
    if (!descartable_) {
        modelo_.AsientaBorrador();
        return false;
    }
    modelo_.DescartaBorrador();
    conteoDetenido_ = detenidoAntes_;
    cancelarCarga_ = false;
    ordenDetenido_ = false;
    deshecho_ = true;
    // The cells are painted again only when the command painted over them.
    Pinta(pintado_);
    return true;
}

void QzDbGrid::Pinta(bool celdas) {
    const EstadoGrilla& e = modelo_.Estado();
    FlexGrid& g = *MSFlexGrid1;
    PasaPorAlto([&] {
        if (!celdas) return;
        const QSignalBlocker bloqueo(&g);
        if (e.pagina->Vacia)
            PintaSinFilas(e.pagina->Columnas);
        else if (!e.pagina->Columnas.isEmpty())
            MuestraPagina(*e.pagina);
        else
            VaciaGrilla();
    });
    PasaPorAlto([&] {
        if (celdas && !anchoColFijo_) AjustarColumnas();
    });
    PasaPorAlto([&] { PintaListaPaginas(e.paginas, e.paginaActual - 1); });
    PasaPorAlto([&] {
        // No page list: nothing counted, nothing to say.
        if (e.paginas.isEmpty())
            lblPaginas->clear();
        else
            RotulaPaginas(e.paginaActual, e.ultimaPagina, e.pendiente);
    });
    PasaPorAlto([&] { PanelOrden->setText(QStringLiteral(" Orden: ") + e.orderBy); });
    PasaPorAlto([&] {
        const QSignalBlocker bloqueo(CboRegistros);
        CboRegistros->setEditText(QString::number(modelo_.Pagesize()));
    });
    PasaPorAlto([&] {
        // The current cell back on the order's column: the next page load orders by it.
        if (e.columnaOrden < g.FixedCols() || e.columnaOrden >= g.Cols()) return;
        const QSignalBlocker bloqueo(&g);
        g.SetCol(e.columnaOrden);
        if (e.ordenSent == 1 || e.ordenSent == 2)
            PintaCeldas(g, 0, e.columnaOrden, e.columnaOrden,
                        e.ordenSent == 1 ? kColorAscendente : kColorDescendente);
    });
    AnotaCeldaSinOrden();
    if (celdas) AsignarOrdinal();
    PasaPorAlto([&] {
        Progreso(0);
        CmdCancel->setVisible(e.pendiente && !conteoDetenido_);
    });
}

double QzDbGrid::AnchoTexto(int letras) const {
    return PixelesATwipsX(fontMetrics().horizontalAdvance(QString(std::max(0, letras), QLatin1Char('X'))),
                          *this);
}

}  // namespace qz
