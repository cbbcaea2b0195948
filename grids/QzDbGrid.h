#pragma once
// The program's data grid: a composite control that shows the rows of one
// SELECT page by page. It counts the rows once, lists the pages and fetches
// one page of `Pagesize` rows at a time through the main connection
// (gConexion), whatever connection text its host gives it; it never closes
// that connection. A long count is finished after the first page is shown.
//
// Inside: the inner flex grid (MSFlexGrid1), an edit box (txtEdit1), a filter
// bar (FrmFiltros), a command bar (FrmComandos), a progress bar with a cancel
// button and a status bar. Sizes and places are in twips, as designed.
//
// The query, its analysis, the count, the page list, the paging state and
// every read of the database belong to its model (QzDbGridModelo), which holds
// them as one value (EstadoGrilla); the control keeps the bars, the events and
// the painting of the inner grid from the value in place. A command builds the
// next value aside, in the model's draft, and puts it in place whole when it
// ends; one the user stops, or that fails, drops its draft and paints the
// value in place again.
//
// Its code is split by job: QzDbGrid.cpp (creation, properties, layout,
// relays), QzDbGridPropiedades.cpp (the host's property bag), QzDbGridCarga.cpp
// (the load: probe, count, page list and page fill as shown), QzDbGridComandos.cpp
// (the commands of the bars and the paging keys), QzDbGridBusqueda.cpp (the
// search) and QzDbGridColumnas.cpp (the column chooser and the stored choice).
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "grids/QzDbGridModelo.h"
#include "platform/data/VbError.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace qz {

class BolsaPropiedades;
class CampoTexto;
class FlexGrid;

class QzDbGrid : public QWidget {
    Q_OBJECT
public:
    explicit QzDbGrid(QWidget* parent = nullptr, const QString& Name = QString());
    ~QzDbGrid() override;

    // ---- Public variables
    FlexGrid* MsFlexGrid = nullptr;  // the inner grid: hosts read Rows, Row, TextMatrix
    CampoTexto* TxtEdit = nullptr;   // the edit box
    QString pConnString;             // a host's connection text; only ConString reads it
    bool pColorIntercalado = false;  // every second row of a page in the button-face colour

    // ---- Public methods
    // Analyses the SQL, discovers its columns and loads the current page; a
    // count or a search running meanwhile keeps nothing of its own.
    void LoadQzDBGrid();
    // The alias of an expression (Equivalencia true) or the expression of an alias.
    QString EquiCampo(QString& Campo, bool& Equivalencia);
    // Clears the grid, disables the control and hides the edit box until the next load.
    void Inicializa();
    // Restores CamposSel from the user's stored column choice (kept when none is stored).
    void LeerCampos();
    // Stores CamposSel as the user's column choice; an empty one removes it.
    void GrabaCampos();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    // Builds and runs the page statement and fills the inner grid with the page.
    // Asked while a count or a search lets events run, it stops that walk and
    // loads the page once it has stopped (so does CargarPagina).
    void CargarGrid();
    // Row numbers, alternate colour, number column width, current row, focus.
    void AsignarOrdinal();
    // Fits each data column to its longest text.
    void AjustarColumnas();
    // Makes page `Cual` current and loads it; nothing beyond the last page.
    void CargarPagina(int& Cual);
    // Counts the rows unless known, rebuilds the page list and loads the current page.
    void CargarPaginas();
    // Rebuilds the column lists and the search-field list from a probe of the SQL.
    void CargarCampos();

    // ---- Properties (each setter raises PropertyChanged with its bag key)
    QString ConString() const { return pConnString; }
    // Connects gConexion with this text when it is not connected; stores nothing.
    void SetConString(const QString& value);
    QString SQL() const { return modelo_.SQL(); }
    void SetSQL(const QString& value);  // stored with one blank appended
    QString PrimaryKey() const { return modelo_.PrimaryKey(); }
    void SetPrimaryKey(const QString& value);
    int Find() const { return modelo_.Find(); }
    void SetFind(int value);  // 1 current page, 2 all pages; marks the search menu
    int Order() const { return modelo_.Order(); }
    void SetOrder(int value);  // 1 one column, 2 several; marks the ordering menu
    long AlignCommandBar() const { return alignCommandBar_; }
    void SetAlignCommandBar(long value);
    long AlignFilterBar() const { return alignFilterBar_; }
    void SetAlignFilterBar(long value);
    long Pagesize() const { return modelo_.Pagesize(); }
    void SetPagesize(long value);
    bool AnchoColFijo() const { return anchoColFijo_; }
    void SetAnchoColFijo(bool value);
    QString CamposSel() const { return modelo_.CamposSel(); }
    void SetCamposSel(const QString& value);
    QString Campos() const { return modelo_.Campos(); }
    void SetCampos(const QString& value);
    QString OrdinalSel() const { return ordinalSel_; }
    void SetOrdinalSel(const QString& value);
    bool Columnas() const { return columnas_; }
    void SetColumnas(bool value);
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void SetOcultarOrdenar(bool value);
    QString OrderBy() const { return modelo_.OrderBy(); }
    void SetOrderBy(const QString& value);
    int OrdenSent() const { return modelo_.OrdenSent(); }
    void SetOrdenSent(int value);
    long PaginaActual() const { return modelo_.PaginaActual(); }
    long UltimaPagina() const { return modelo_.UltimaPagina(); }
    int FormatDate() const { return modelo_.FormatDate(); }
    void SetFormatDate(int value);

    // ---- The host form's property bag
    void InitProperties();                             // a newly placed control
    void ReadProperties(const BolsaPropiedades& bag);  // a control loaded with its form
    void WriteProperties(BolsaPropiedades& bag) const;

    // ---- State read by the tests and by the commands of the bars
    QzDbGridModelo& Modelo() { return modelo_; }
    const QzDbGridModelo& Modelo() const { return modelo_; }
    QString TablaConsultaActual() const { return modelo_.TablaConsultaActual(); }
    QString ListaCampos() const { return modelo_.ListaCampos(); }
    QString CamposFecha() const { return modelo_.CamposFecha(); }
    long TotalRegistros() const { return modelo_.TotalRegistros(); }
    QString FiltroBusqueda() const { return modelo_.FiltroBusqueda(); }
    QString CondicionFiltro() const { return modelo_.CondicionFiltro(); }
    QString ListaCamposSel() const { return modelo_.ListaCamposSel(); }
    const TablaEquivalencias& Equivalencias() const { return modelo_.Equivalencias(); }
    // The statement the last page load ran (the SQL itself when shown whole).
    QString SentenciaPagina() const { return modelo_.UltimaSentencia(); }
    // A load is running: the user's commands wait for it (they are ignored).
    bool Ocupado() const { return ocupado_ > 0; }
    // A long count goes on after the first page is shown: the page list holds
    // the pages known so far and the cancel button stays shown until it
    // arrives, over the next turns of the event loop, a short step each (or
    // at once when a page command needs the last page). Until then
    // TotalRegistros() is 0. The cancel button stops it; a page command that
    // needs it later takes it up again.
    bool ConteoPendiente() const { return modelo_.ConteoPendiente(); }

    // ---- Constituent controls
    FlexGrid* MSFlexGrid1 = nullptr;
    CampoTexto* txtEdit1 = nullptr;
    QFrame* FrmFiltros = nullptr;
    QLineEdit* txtBuscar = nullptr;
    QComboBox* CboFiltroCampo = nullptr;
    QComboBox* CboRegistros = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* FrmComandos = nullptr;
    QComboBox* cboPagSelect = nullptr;
    QPushButton* cmdColumnas = nullptr;
    QToolButton* cmdPrimero = nullptr;
    QToolButton* cmdAnterior = nullptr;
    QToolButton* cmdSiguiente = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolButton* ImgOrdenN = nullptr;
    QToolButton* ImgOrdenAsc = nullptr;
    QToolButton* ImgOrdenDesc = nullptr;
    QLabel* lblPagSelect = nullptr;
    QLabel* lblPaginas = nullptr;
    QFrame* Shape1 = nullptr;
    QProgressBar* Pbar = nullptr;
    QPushButton* CmdCancel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* PanelOrden = nullptr;  // panel 1 of the status bar
    // The buttons of Toolbar1 by key ("BUSCAR", "ACTUALIZAR", "AJUSTACOL", "Excel")
    // and Toolbar2's ("Orden"); their menus hold the mode items 1 and 2.
    QAction* BotonToolbar(const QString& key) const;
    QMenu* menuBuscar = nullptr;
    QMenu* menuOrden = nullptr;

    // ---- Handlers of the constituent controls
    void cboPagSelect_Click();
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void CboRegistros_Click();
    void CmdCancel_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(int index);
    void Toolbar2_ButtonMenuClick(int index);
    void ImgOrdenN_Click();
    void cmdColumnas_Click();
    void CboRegistros_KeyDown(int& KeyCode, int& Shift);
    void CboRegistros_KeyPress(int& KeyAscii);
    void txtBuscar_KeyDown(int& KeyCode, int& Shift);

signals:
    // The change notice of the host's designer: the property's bag key.
    void PropertyChanged(const QString& PropertyName);

    void PaginaCargada(int& PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int& Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int& Button, int& Shift, float& X, float& Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int& KeyCode, int& Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int& KeyCode, int& Shift);
    void txtEditKeyPress(int& KeyAscii);
    void txtEditMouseDown(int& Button, int& Shift, float& X, float& Y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The keys of the page-size box and of the search box; the widgets
    // above the control going away while it lets events run.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The control deleted while a walk lets events run waits for the walk to end.
    bool event(QEvent* e) override;

private:
    void CreaControles();
    void CreaBarraFiltros();
    void CreaBarraComandos();
    void CreaBarraEstado();
    void ConectaRelevos();
    void Distribuye();
    void Cambio(const QString& key) { emit PropertyChanged(key); }
    void MarcaMenu(QMenu& menu, int item);

    // Loading (QzDbGridCarga.cpp)
    void ArmaListaPaginas();
    // The page box holds `paginas`, entry `indice` selected (none at -1),
    // without telling the page chosen.
    void PintaListaPaginas(const QStringList& paginas, int indice);
    // The page label, "Página n de m" ("Página n" while the count is pending)
    // whole within the label: when it is wider, the text ends at the label's
    // right edge and its leading blanks go.
    void RotulaPaginas(long pagina, long ultima, bool pendiente);
    // A page size chosen in its box: the size, the page list for the rows
    // known and the current page on it, one value from the start of the load
    // that follows, so that a page read between its turns (the host's
    // CargarPagina) is read under the list it belongs to.
    void CambiaTamano(long pagesize);
    // Counts and loads; a search's count stopped by the user (`deshacible`)
    // returns false at once, the page and its list untouched, and any other
    // count stopped so goes on as a pending count, stopped.
    bool CargaPaginas(bool deshacible);
    // A step of the pending count at each turn of the event loop, once no
    // load is running; when it arrives the page list takes every page and
    // keeps the current one, which is not loaded again.
    void ConteoDiferido();
    // A page command that needs the last page waits for the pending count,
    // events running between its steps; false when the user stopped it.
    bool EsperaConteo();
    // Starts the pending count's turn once the last load has ended.
    void ProgramaConteo();
    // The pending count has arrived: the page list and the page label.
    void TerminaConteo();
    // The user stopped the pending count: it waits until a command needs it.
    void DetieneConteo();
    // Nothing runs any more: the progress bar back to 0, the cancel button hidden.
    void QuitaCancelar();
    // Between two steps of a walk the user waits for: events run; false
    // once the user asked to stop (the cancel button, Escape, the search
    // button again).
    bool EntrePasos();
    // A failure told to the user (ReportaErrorGrilla): a read of one moment
    // is let go first, never held while the box waits.
    int ReportaError(const VbError& error);
    // Waits for a read that runs beside the window (the keys of another
    // order) as for a walk: events run, the cancel button and Escape stop
    // it (false), clicked at this turn or at an earlier one of the same load.
    bool EsperaLectura(const std::function<bool()>& lista);
    // A page load stopped while its keys were sorted: the order, its
    // heading, the current cell's column and the page stay as they were.
    void DejaOrdenMostrado(int columnaAntes);
    // The same stop inside a load that counted first, other than a search's:
    // the load's count and page list are shown already, so its page follows
    // in the query's own order (in the key's, when that is a sort stopped
    // too) rather than leave the rows before under them.
    void MuestraSinOrden();
    // A walk that lets events run, while the guard this returns lives: the
    // inner grid's relays to the host wait, and the window's going away
    // stops it.
    [[nodiscard]] auto Recorre() {
        EmpiezaRecorrido();
        return qScopeGuard([this] { TerminaRecorrido(); });
    }
    void EmpiezaRecorrido();
    void TerminaRecorrido();
    // Every event turn the control lets run, a walk's or a single one: the
    // going away of its window, and of every window or widget above it, is
    // watched while it lasts.
    // One turn while the guard lives. A whole load holds one too, so that an
    // event loop of the host's inside it (a modal dialog) does not delete
    // the control, its window or a window above it under it.
    [[nodiscard]] auto Turno() {
        EmpiezaTurno();
        return qScopeGuard([this] { TerminaTurno(); });
    }
    void EmpiezaTurno();
    void TerminaTurno();
    // The window hidden, or it, a window or widget above it or the control
    // deleted, while the control lets events run: the load keeps nothing and
    // reads no more; a deletion waits for the end of the outermost turn
    // (true), so that the load that let it run ends on a control still there.
    bool SeVaDuranteRecorrido(QObject* quien, const QEvent& e);
    // One of the widgets above the control watched while it lets events run.
    bool Vigilado(const QObject* quien) const;
    // Asks again for a deletion held back until a load's end.
    static void PideBorrado(QObject& o);
    // A command of the user's (a page move, a sort, a search, a refresh, a
    // new page size) while the guard this returns lives: the outermost
    // builds the grid's next value aside, in the model's draft, and puts it
    // in place whole when it ends (a page read puts what is built so far in
    // place before the page is painted). A stop or a failure drops the
    // draft. The host's load (`descartable` false) has no value before its
    // new SQL to stay on: it drops nothing and puts its draft in place.
    [[nodiscard]] auto Comando(bool descartable = true) {
        EmpiezaComando(descartable);
        return qScopeGuard([this] { TerminaComando(); });
    }
    void EmpiezaComando(bool descartable);
    void TerminaComando();
    // A step of the pending count outside a command, while the guard this
    // returns lives: it builds its own next value, put in place whole at the
    // step's end, arrived, stopped or failed alike (a failed count is to be
    // counted again, and says so). Inside a command it is part of its draft.
    [[nodiscard]] auto PasoDeConteo() {
        const bool propio = !modelo_.EnBorrador();
        if (propio) modelo_.AbreBorrador();
        return qScopeGuard([this, propio] {
            if (propio) modelo_.PoneBorrador();
        });
    }
    // The command running was stopped or failed: its draft is dropped, the
    // value in place stays the grid's, and the screen is painted from it;
    // the command goes no further. False when there is nothing to drop to.
    bool Deshace();
    // The screen from the grid's value alone: the page's rows and their
    // numbers (`celdas`), the page list and label, the order's heading and column.
    void Pinta(bool celdas = true);
    // A page load asked while a walk runs: the walk stops, the load follows.
    void Pospone(std::function<void()> accion);
    // The page fill itself (CargarGrid, whose callers inside a load come here).
    void CargaGrilla();
    // Opens a count under the hourglass, pending events run before and after.
    void AbreConReloj(const std::function<void()>& abre);
    void DisposicionVacia(const QStringList& columnas);
    void PintaSinFilas(const QStringList& columnas);
    void MuestraPagina(const PaginaLeida& pagina);
    void MuestraVacia(const QStringList& columnas);
    void VaciaGrilla();
    void ArmaOrden();
    // A sort command's load: by the current cell's column, wherever it stands.
    void OrdenaPorLaCelda();
    // After the screen is painted: whether the page shown lacks the order's
    // column, so that the current cell stands where the grid left it.
    void AnotaCeldaSinOrden();
    void ActualizaControlesGrilla();
    void MuestraPaginaActual();
    void SeleccionaPagina(int indice);
    void Pendientes();
    void Progreso(int valor);
    double AnchoTexto(int letras) const;
    // Paging keys of the inner grid, after the host saw the key.
    void TeclasPaginado(int KeyCode);
    void BuscarTexto();
    void MarcaEnPagina(const QString& texto);
    bool AgregaFiltroBusqueda(const QString& texto);
    // The grid's place in the program, by which the user's column choice is stored.
    QString NombreEnPrograma() const;

    QzDbGridModelo modelo_;

    // Properties of the control itself
    long alignCommandBar_ = 2;
    long alignFilterBar_ = 1;
    bool anchoColFijo_ = false;
    QString ordinalSel_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;

    // State of the bars and the loads
    std::optional<int> columnaBusqueda_;  // the current column as a search started, while it runs
    // The column the current cell stands on only because the page shown
    // lacks the order's column (a sort by a heading only an empty result
    // names): no column the user chose, it orders no load but a sort
    // command's. Gone once the user moves the cell to another column.
    std::optional<int> columnaDejada_;
    bool noRecargar_ = false;
    // The page the next page-list click loads is the count's last, whatever
    // number it has when it is shown (Last, the list's last entry).
    bool ultimaPedida_ = false;
    // Runs `accion`, a move to the count's last page.
    void HastaLaUltima(const std::function<void()>& accion);
    bool cancelarCarga_ = false;
    int pulsacionesInicio_ = 0;
    int pulsacionesFinal_ = 0;
    int indicePagina_ = -1;  // the page list entry last acted on
    int ocupado_ = 0;
    bool ordenDetenido_ = false;                 // the last page load was stopped while its keys were sorted
    int enRecorrido_ = 0;                        // walks that let events run, nested
    int enTurno_ = 0;                            // event turns the control lets run, walks included, nested
    QList<QPointer<QWidget>> vigilados_;         // the widgets above, watched while a turn runs
    QList<QPointer<QObject>> borrarAlTerminar_;  // deleted meanwhile: deleted once the outermost turn ends
    int enComando_ = 0;                          // the user's commands running, nested
    bool descartable_ = false;                   // the outermost one's draft is dropped when it stops
    bool detenidoAntes_ = false;                 // and whether the pending count was stopped before it
    bool deshecho_ = false;                      // it was stopped or failed: it goes no further
    bool pintado_ = false;                       // it painted over the page's cells
    QTimer* conteo_ = nullptr;                   // the pending count's turn
    bool conteoDetenido_ = false;
    // Escape, on while the user waits for a walk: it stops it.
    QShortcut* escape_ = nullptr;
};

}  // namespace qz
