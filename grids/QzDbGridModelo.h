#pragma once
// The data grid's model: the SELECT the grid pages through and its analysis,
// the row count and the page list, the paging state and the search filter.
// It reads only through the main connection (gConexion), whatever connection
// text the host gives, and hands each page to the view as texts. The grid
// control (QzDbGrid) shows them, runs the bars and asks the model for the rest.
// The model is the grid's page source: the state a load changes is one value
// (EstadoGrilla.h), held here, that the control paints its screen from; a load
// builds the next one in a draft beside it and puts it in place whole.
//
// The procedures of several trapped steps run in the caller's ErrorAnswer, so
// that the view's own steps (progress, pending events) share one error answer
// with the reads.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "grids/AnalisisConsulta.h"
#include "grids/EstadoGrilla.h"
#include "grids/FormaConsulta.h"
#include "grids/LecturaGrilla.h"
#include "grids/PaginadorGrilla.h"
#include "grids/RecorridoGrilla.h"
#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

// The grid's failures go to the forms' error dialog, with the error alone.
int ReportaErrorGrilla(const VbError& error);

// "Todos" (any case): the search-field entry that stands for every column.
bool EsCampoTodos(const QString& campo);

// A count as read: when the filtered query has no row, the names of its
// columns, for the view's empty layout.
struct ConteoLeido {
    bool Vacio = false;
    QStringList Columnas;
    bool Cancelado = false;  // the walk was stopped before the rows it needed
    // A newer load or a reset took the grid while the count let events run:
    // nothing of this count was kept, and its caller goes no further.
    bool Abandonado = false;
};

class QzDbGridModelo {
public:
    // Runs the opening of a query; a view waits around it (`abre` opens).
    using Apertura = std::function<void(const std::function<void()>& abre)>;
    // Runs between the steps of a walk (the view lets events run); false stops it.
    using EntrePasos = std::function<bool()>;
    // Milliseconds of a walk's turn while the user waits for it (events run
    // between turns), and of a turn of the count that goes on after the first
    // page is shown (the next click waits no longer than that).
    static constexpr int kPasoEnEspera = 25;
    static constexpr int kPasoDeFondo = 1;

    // ---- What the host sets (stored as given; the control adds the SQL's blank)
    QString SQL() const { return sql_; }
    void SetSQL(const QString& value) { sql_ = value; }
    QString PrimaryKey() const { return primaryKey_; }
    void SetPrimaryKey(const QString& value) { primaryKey_ = value; }
    int Find() const { return find_; }
    void SetFind(int value) { find_ = value; }
    int Order() const { return order_; }
    void SetOrder(int value) { order_ = value; }
    long Pagesize() const { return E().pagesize; }
    void SetPagesize(long value) { E().pagesize = value; }
    // A page size the user chose: with the rows known (counted, or so far),
    // the page list for it and the current page on it, at once.
    void CambiaTamano(long pagesize) {
        E().pagesize = pagesize;
        if (E().total > 0 || E().pendiente) ArmaListaPaginas();
    }
    QString CamposSel() const { return camposSel_; }
    void SetCamposSel(const QString& value) { camposSel_ = value; }
    QString Campos() const { return campos_; }
    void SetCampos(const QString& value) { campos_ = value; }
    QString OrderBy() const { return E().orderBy; }
    void SetOrderBy(const QString& value) { E().orderBy = value; }
    int OrdenSent() const { return E().ordenSent; }
    void SetOrdenSent(int value) { E().ordenSent = value; }
    int FormatDate() const { return formatDate_; }
    void SetFormatDate(int value) { formatDate_ = value; }
    int PaginaActual() const { return E().paginaActual; }
    void SetPaginaActual(int value) { E().paginaActual = value; }
    // The page about to be loaded is the count's last (EstadoGrilla::alFinal),
    // when the count is whole.
    void PideLaUltima() {
        if (!E().pendiente) E().alFinal = true;
    }
    int UltimaPagina() const { return E().ultimaPagina; }
    void SetUltimaPagina(int value) { E().ultimaPagina = value; }
    // Bracketed list of the chosen columns, the key last (the column chooser's).
    QString ListaCamposSel() const { return listaCamposSel_; }
    void SetListaCamposSel(const QString& value) { listaCamposSel_ = value; }

    // Connects the main connection with this text when it is not connected.
    void ConectaSiHaceFalta(const QString& cadena);

    // ---- Analysis of the SQL
    // The SQL joins or groups: no column chooser, no ordering.
    bool UneOAgrupa() const;
    // The SQL is shown whole on every page: a join, a grouping, a procedure,
    // or a select list the page statement cannot name each column of (its
    // columns matched with it at the probe, or a column the table lacks).
    bool SeMuestraEntera() const { return Leida().entera || enteraPorLista_; }
    // Why the grid cannot page the SQL (FormaConsulta.h): no page it showed
    // would be the query's. SinPaginas::Ninguno when it can.
    SinPaginas PorQueNoSePagina() const { return Leida().motivo; }
    bool SePagina() const { return PorQueNoSePagina() == SinPaginas::Ninguno; }
    // A new load: the alias pairs, one blank appended to the SQL, the table
    // after FROM, and a fresh paging state (no count, page 1, no filter).
    void Analiza();
    // Rebuilds the column lists from a probe of the SQL, in the steps of
    // `pasos`; returns the search fields that follow "Todos".
    QStringList CargarCampos(ErrorAnswer& pasos);
    QString EquiCampo(const QString& campo, bool equivalencia) const;
    QString AplicaEquivalencias(const QString& lista) const;
    // The select list of the page statement: the chosen columns, else all,
    // each aliased column written with its expression.
    QString ListaColumnas() const;

    // ---- Count and page list
    // Counts the filtered rows, unless the count is known, in the steps of
    // `pasos`. A fresh count stops once it passes the SetConteoInmediato rows and
    // the rows up to the current page: the first page need not wait for the
    // rest, whose count is left pending for AvanzaConteo. A pending count
    // is completed here. A table walked by its key (RecorridoGrilla.h) is
    // counted in steps with `entrePasos` run between them (false stops it);
    // a search's walk keeps the keys of the rows it finds.
    ConteoLeido Cuenta(ErrorAnswer& pasos, const Apertura& alAbrir = {}, const EntrePasos& entrePasos = {});
    // The rows beyond the first pages are still to count: TotalRegistros() is
    // 0 and the page list holds the pages known so far.
    bool ConteoPendiente() const { return E().pendiente; }
    // A turn of the pending count: about `milisegundos` of a walk, or the
    // whole count of a query that is not walked. True once it has arrived
    // (or failed: the next load counts again).
    bool AvanzaConteo(ErrorAnswer& pasos, int milisegundos, const Apertura& alAbrir = {});
    // Counts every row when the count is pending; the page keys read so far stay.
    void CompletaConteo(ErrorAnswer& pasos, const Apertura& alAbrir = {});
    // A walk's steps cover at most this many rows, one a turn (0: as many
    // rows and steps as fit the turn's time).
    void SetFilasPorPaso(long long filas) { filasPorPaso_ = filas; }
    // The grid's state as one value: the one in place, which the control
    // paints from. A load builds the next one aside (the draft: what the
    // load functions here read and write while it is open) and puts it in
    // place whole when it ends; a stop or a failure drops it, and the value
    // in place, untouched, still states what the screen shows.
    const EstadoGrilla& Estado() const { return actual_; }
    // Opens the draft, a copy of the value in place. With one open already,
    // what it holds so far is put in place first and the work goes on from it.
    void AbreBorrador();
    // What the open draft holds so far is a finished value (a page read, a
    // load that has nothing to go back to): a copy goes in place, and the
    // work goes on in the draft.
    void AsientaBorrador();
    // The draft in place, whole; the model works on the value in place again.
    void PoneBorrador();
    // The draft dropped: the value in place stays, and the work, if it goes
    // on, starts again from a fresh copy of it. A walk running on the
    // dropped one keeps nothing of its own.
    void DescartaBorrador();
    // What copying the value has cost so far: the copies made (a draft
    // opened or dropped, a draft's work put in place before its end) and the
    // walk's positions they copied. A copy shares what the value knows and
    // copies what it changed since it was put in place, nothing that grows
    // with the table.
    struct CopiasDelEstado {
        long long copias = 0;
        long long posiciones = 0;
    };
    const CopiasDelEstado& Copias() const { return copias_; }
    bool EnBorrador() const { return enBorrador_; }
    // The grid column of the current ordering.
    int ColumnaOrden() const { return E().columnaOrden; }
    void SetColumnaOrden(int columna) { E().columnaOrden = columna; }
    // The page shown when the count found no row: its columns' names only.
    void MuestraSinFilas(const QStringList& columnas) {
        PaginaLeida pagina;
        pagina.Columnas = columnas;
        pagina.Vacia = true;
        E().pagina = std::make_shared<const PaginaLeida>(std::move(pagina));
        E().versionPagina = E().version;
    }
    // The rows a count reads at once at least (the engine's own count of
    // rows only); 0 reads them all at once.
    void SetConteoInmediato(long long filas) { conteoInmediato_ = filas; }
    // The most rows a read of one moment counts in one statement or sorts on
    // the grid's own connection, where nothing else runs meanwhile (no turn
    // of the window, no stop): past them it is held only over a count walked
    // by steps and the keys up to the page.
    void SetFilasEnUnaLectura(long long filas) { filasEnUnaLectura_ = filas; }
    // The read of one moment a recount holds (EstadoGrilla::unaLectura) ends:
    // at the page read that closes it, or when its load ends anyway (stopped,
    // failed), so that it is never held over the user's wait.
    void TerminaLectura();
    // Forgets the count: the next Cuenta counts again.
    void OlvidaConteo() {
        E().total = 0;
        E().pendiente = false;
        ++generacion_;
    }
    // Changes whenever the count's state is replaced (a new load, a count
    // forgotten, a search's state given up or taken back, Interrumpe): a walk
    // that let events run and finds it changed keeps nothing of its own.
    unsigned long long Generacion() const { return generacion_; }
    // The walk running, if any, keeps nothing (its window is going away).
    // What it had found is not kept either: the next page load counts again.
    void Interrumpe() {
        OlvidaConteo();
        E().recontar = true;
        TerminaLectura();
    }
    // The page list from the count ("1" when there is no row), or from the
    // rows known while the count is pending; the current page follows a
    // shorter list.
    void ArmaListaPaginas();
    const QStringList& Paginas() const { return E().paginas; }

    // ---- One page
    // The ordering of a page load by the grid's current column, whose heading
    // is needed only when OrdenaPorColumna().
    bool OrdenaPorColumna() const;
    void ArmaOrden(const QString& encabezado);
    void ArmaCondicionFiltro();
    // The page statement for the page list's text `paginaTexto`.
    QString ArmaSentencia(const QString& lista, const QString& paginaTexto);
    // How a page load waits for the keys of another order, sorted beside the
    // main connection (the view lets events run).
    void SetEsperaLectura(EsperaLectura espera) { espera_ = std::move(espera); }
    // The user stopped the last ArmaSentencia while its keys were sorted:
    // there is no statement to run.
    bool OrdenDetenido() const { return ordenDetenido_; }
    // The order back to that of the last page statement made (before the
    // first, the order stays: the host's, for the next load).
    void VuelveAlOrdenMostrado() {
        if (!E().ordenMostrado) return;
        E().ordenSent = E().ordenMostrado->first;
        E().orderBy = E().ordenMostrado->second;
    }
    // Runs the statement (the SQL itself for a query shown whole, or when the
    // table lacks a column) and reads the page. An empty result drops the
    // search filter and the count; a page without rows where the count put
    // rows is none (rows went since the count): the filter stays and the
    // rows are counted again. A statement that cannot be opened fails here.
    PaginaLeida LeePagina(QString sentencia);
    // An empty page dropped the search filter: the page list no longer fits
    // the rows a page load would show, so the next load must count first.
    bool DebeRecontar() const { return E().recontar; }
    // The page shown was read from the file as it was before the count (the
    // file changed under a count, which started again): it is to be read again.
    bool PaginaDeOtraVersion() const {
        return E().version && E().versionPagina != E().version && !E().pagina->Columnas.isEmpty();
    }

    // ---- Search
    // Joins the condition of one all-pages search of `texto` in `campo` to the
    // filter; for "Todos", every column of `columnas` (the grid's headings).
    // False, and nothing changes, when a date field is given a text that is no date.
    bool AgregaFiltroBusqueda(const QString& campo, const QString& texto, const QStringList& columnas);
    void QuitaFiltro() { E().filtro.clear(); }

    // ---- Column choice
    // The columns of a probe of the chosen columns (names as the chooser gives them).
    std::vector<ColumnaConsulta> ColumnasElegidas(const QString& elegidas) const;
    // The user's stored choice for the grid at `grilla` in the program.
    std::optional<QString> LeeSeleccionGuardada(const QString& grilla) const;
    // The choice is stored in a table of its own: the grid's save alone
    // changes nothing the grid knows of its rows.
    void GrabaSeleccionGuardada(const QString& grilla);

    // ---- State
    const TablaEquivalencias& Equivalencias() const { return equivalencias_; }
    QString TablaConsultaActual() const { return tablaConsulta_; }
    QString ListaCampos() const { return listaCampos_; }
    QString CamposFecha() const { return camposFecha_; }
    long TotalRegistros() const { return E().total; }
    QString FiltroBusqueda() const { return E().filtro; }
    QString CondicionFiltro() const { return E().condicion; }
    // The statement the last page load ran.
    QString UltimaSentencia() const { return E().sentencia; }

private:
    DatosPagina DatosDePagina(const QString& paginaTexto);
    void CompletaConteoEntero(ErrorAnswer& pasos, const Apertura& alAbrir);
    ConteoLeido CuentaPorPasos(ErrorAnswer& pasos, const TablaRecorrible& tabla, long long tope,
                               const Apertura& alAbrir, const EntrePasos& entrePasos);
    bool Recorre(RecorridoClaves& recorrido, long long tope, const Apertura& alAbrir,
                 const EntrePasos& entrePasos, ConteoLeido& conteo);
    // The key cannot be walked (its literal does not name it): counted as any
    // other query, its pages read by position, until the next load.
    void DejaDeRecorrer();
    // The table walked by its key, when the SQL can be (asked once per load).
    const std::optional<TablaRecorrible>& TablaDelRecorrido();
    // The rows at the places of the page last read by its keys are still
    // those keys (read by position now).
    bool ClavesEnSuSitio() const;
    // The keys of the page that starts after `saltar` rows, as literals; none
    // when the page is read by its position.
    std::optional<QStringList> ClavesDePagina(long long saltar);
    // The file, as `leida` says it was read, is no longer the one the count
    // found (EstadoGrilla::version).
    bool ArchivoMovido(const std::optional<unsigned long long>& leida) const {
        return E().version && leida != E().version;
    }
    // The count's first rows were read: the file as they found it, unless known.
    void AnotaVersion();
    // The file changed under a count that goes on: it starts again from the first row.
    void RecuentaDesdeElPrincipio();
    // `recorrido` becomes the count's walk, with no position known: the
    // anchors of its condition and the page keys are read again.
    void EmpiezaRecorrido(const std::shared_ptr<RecorridoClaves>& recorrido);
    // What the grid knows of the rows no longer holds: `pagina` is not shown,
    // and the next load counts again before it reads a page.
    PaginaLeida Desfasa(PaginaLeida pagina);
    // Past the recounts, a page found empty by keys read whole before it: their
    // number becomes the count (of the file as `leida` says the page found it),
    // whose last page has rows. False when they cannot say it.
    bool CuentaPorLasClaves(long long porClaves, const std::optional<unsigned long long>& leida);
    // A read of one moment may hold what the next count and page read (SetFilasEnUnaLectura).
    bool CabeEnUnaLectura();

    QString sql_;
    // The SQL as the grid reads it (TextoDeLaConsulta: each comment a blank,
    // its closing ";" too) and what a page load asks of it, read once for
    // `sql_` as it is.
    struct SqlLeida {
        QString de, texto, nombre;  // `sql_` then, its text, NombrePaginacion
        SinPaginas motivo = SinPaginas::Ninguno;
        bool entera = false;  // SeMuestraEntera
    };
    const SqlLeida& Leida() const {
        if (leida_.de.isNull() || leida_.de != sql_) {
            leida_.de = sql_;
            leida_.texto = TextoDeLaConsulta(sql_);
            leida_.nombre = NombrePaginacion(leida_.texto);
            leida_.motivo = qz::PorQueNoSePagina(leida_.texto);
            leida_.entera = qz::SeMuestraEntera(leida_.texto);
        }
        return leida_;
    }
    const QString& Texto() const { return Leida().texto; }
    mutable SqlLeida leida_;
    QString primaryKey_ = QStringLiteral("ID");
    int find_ = 2;
    int order_ = 1;
    QString camposSel_, campos_;
    int formatDate_ = 103;

    TablaEquivalencias equivalencias_{1};
    // The select list matched with the probe's columns (ColumnasDeLaLista).
    std::optional<std::vector<ColumnaDeLista>> columnasLista_;
    bool enteraPorLista_ = false;
    QString tablaConsulta_;
    QString listaCampos_;
    QString listaCamposSel_;
    QString camposFecha_;
    // About the time of a first page's own read on the engine.
    long long conteoInmediato_ = 10000;
    // About 40 ms of sorting on an ordinary machine: a stop within 100 ms.
    long long filasEnUnaLectura_ = 20000;
    std::optional<std::optional<TablaRecorrible>> tablaRecorrido_;
    QString firmaRecorrido_;  // the SQL and key it was asked for
    long long filasPorPaso_ = 0;
    QString firmaClases_;    // the table and key unaClase_ was asked for
    bool unaClase_ = false;  // ClavesDeUnaClase of them
    // The page statement last built: its select list, its page text, and the
    // number of keys it reads the page by (-1 when it reads by position).
    QString listaPagina_, paginaTexto_;
    long long clavesPagina_ = -1;
    QStringList literalesPagina_;  // those keys, and the rows before them
    long long saltarPagina_ = 0;
    bool desfase_ = false;  // the page being read found the kept keys stale
    // Counts a load takes again one after another because the file changed
    // under them (EstadoGrilla::recuentos); past these, its page is shown as
    // read and its pending count goes on to its end: another station writing
    // all the time would keep it counting.
    static constexpr int kRecuentosSeguidos = 3;
    EsperaLectura espera_;
    // The read of one moment, the grid's alone, let go when the model goes
    // (or is replaced) holding it.
    LecturaGrilla lectura_;
    // Reads of one moment begun again after one was found gone before its
    // page (LecturaGrilla::Sigue); past them the page is shown as read.
    static constexpr int kLecturasPerdidas = 2;
    bool ordenDetenido_ = false;
    unsigned long long generacion_ = 0;
    // `a` becomes a copy of `de`, counted.
    void CopiaEstado(EstadoGrilla& a, const EstadoGrilla& de);
    // The value being worked on: the draft while one is open, else the one in place.
    EstadoGrilla& E() { return enBorrador_ ? borrador_ : actual_; }
    const EstadoGrilla& E() const { return enBorrador_ ? borrador_ : actual_; }
    // The grid's state, one value (EstadoGrilla.h): the one in place and the
    // draft a load builds. Both are members, so that a reference a walk
    // holds stays valid when its draft is put in place or dropped.
    EstadoGrilla actual_;
    EstadoGrilla borrador_;
    bool enBorrador_ = false;
    CopiasDelEstado copias_;
};

}  // namespace qz
