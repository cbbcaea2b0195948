#pragma once
// The data grid's state as one value: what it pages through (the search
// filter, the order), what it knows of it (the count, the page list, the keys
// kept and the walk's positions) and what it shows (the current page and its
// rows). The model holds the value in place, which the control paints from,
// and a load (an opening, a page move, a sort, a search, a refresh, a step of
// the pending count) builds the next one aside, as a draft, and puts it in
// place whole when it ends. When the user stops it or it fails, the draft is
// dropped: the value in place was never touched, so the screen, painted from
// it again, states what it shows.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "grids/PaginadorGrilla.h"
#include "grids/RecorridoGrilla.h"

namespace qz {

// One page as read: the result's column names and each row's cell texts.
struct PaginaLeida {
    QStringList Columnas;
    std::vector<QStringList> Filas;
    bool Vacia = false;  // the result has no row
    // Rows came or went since the count (another station, an edit) where the
    // pages around this one cannot make room for them: the page list is to be
    // made again (the count read again, unless the page read stated it) and
    // the page read with it.
    bool Desfasada = false;
};

struct EstadoGrilla {
    // ---- What the grid pages through
    long pagesize = 4000;
    QString filtro;     // FiltroBusqueda: the all-pages search's conditions
    QString condicion;  // CondicionFiltro: the SQL's WHERE with the filter
    int ordenSent = 0;
    QString orderBy;
    int columnaOrden = 0;  // the grid column of the current ordering
    // The order of the last page statement made: its direction and ORDER BY.
    std::optional<std::pair<int, QString>> ordenMostrado;

    // ---- What it knows of it
    long total = 0;                              // TotalRegistros
    bool pendiente = false;                      // the rows beyond the first pages are still to count
    long long conocidas = 0;                     // rows known to be there while the count is pending
    bool recontar = false;                       // the page list no longer fits: the next load counts first
    bool conteoNuevo = false;                    // no page was read since the last count
    bool clavesInservibles = false;              // keys that do not name one row each: pages by position
    std::shared_ptr<RecorridoClaves> recorrido;  // the last count's walk
    AnclasClaves anclas;  // shared with the copies made of the value, but what each learns after
    ClavesPaginas claves;
    QStringList paginas;  // the page list
    int ultimaPagina = 0;
    // The file as the count found it (the connection's data version, taken
    // with the count's first rows): the count, the walk's positions and the
    // page keys hold for it alone. A read that finds the file changed since
    // counts again before a page and a count are stated. Unknown where the
    // connection cannot tell (a server, whose pages are read by position).
    std::optional<unsigned long long> version;
    // Counts taken again since a page was last shown, because the file
    // changed under them (a page read's, or a pending count's start again):
    // a load that is stopped drops its own with it.
    int recuentos = 0;
    // Once they run out, the last count and the page shown with it are read
    // under one read of the engine, one moment of the file however often
    // others write: asked for, then made (the page that follows is shown).
    // Given up where the work under it would keep the window from turning
    // (QzDbGridModelo::SetFilasEnUnaLectura) or the engine holds no such
    // read: the page that follows is shown as read, as the engine alone gives it.
    enum class UnaLectura { No, Pedida, Hecha, Cedida };
    UnaLectura unaLectura = UnaLectura::No;

    // ---- What it shows
    int paginaActual = 1;
    // The page asked for is the count's last (Last, the page list's last
    // entry, a move past the end): a count taken again before it is shown
    // counts every row and moves it to the last page of the new count.
    bool alFinal = false;
    // The rows of the current page, as shown; never changed once read, so
    // that a copy of the value costs no copy of them.
    std::shared_ptr<const PaginaLeida> pagina = std::make_shared<const PaginaLeida>();
    QString sentencia;                                // the statement that read them
    std::optional<unsigned long long> versionPagina;  // the file as they were read
};

}  // namespace qz
