#pragma once
// What a data grid says it shows, what it shows, and the query run directly
// for what it says: its filter (the SQL's own condition and the search's) and
// its order, by the stored values, the key breaking ties. The grid is read
// only through what a user or a host sees of it: its stated filter, order,
// page and count, the page label, the page list, the order on the status bar
// and the cells. Each comparison returns "" when they agree, else what differs.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {
class QzDbGrid;
}

namespace qz::test {

struct Declarado {
    QString filtro, orden;  // FiltroBusqueda, OrderBy
    long pagina = 0, ultima = 0, total = 0, tamano = 0;
    bool pendiente = false;  // the count goes on, or was stopped, after the first page
    QString etiqueta;        // the page label, its blanks folded
    QStringList lista;       // the page list's entries
    QString panel;           // the order on the status bar
};

struct Mostrado {
    std::vector<long long> filas;  // N of each data row shown, -1 when it cannot be read
    QStringList numeros;           // the row number of each
};

Declarado LeeDeclarado(const QzDbGrid& g);
// The data rows shown: every row with a cell of its own; the blank row of an empty page is none.
Mostrado LeeMostrado(const QzDbGrid& g, const QString& columnaN = QStringLiteral("N"));

// The query run directly, on a connection of its own.
class ConsultaDirecta {
public:
    // `fila`: the integer column that names each row (N, or an integer key).
    ConsultaDirecta(ado::Connection& conn, QString fuente, QString condicionPropia, QString clave,
                    QString fila = QStringLiteral("N"))
        : conn_(conn),
          fuente_(std::move(fuente)),
          condicionPropia_(std::move(condicionPropia)),
          clave_(std::move(clave)),
          fila_(std::move(fila)) {}
    // `fila` of every row under the SQL's condition and `filtro`, ordered by
    // the ORDER BY text `orden` over the stored values, then by the key.
    std::vector<long long> Filas(const QString& filtro, const QString& orden) const;
    QString Texto(const QString& filtro, const QString& orden) const;

private:
    ado::Connection& conn_;
    QString fuente_, condicionPropia_, clave_, fila_;
};

// The screen is page `pagina` of `consulta` (the query for what the grid
// states), each of its rows once and in its order, numbered from the page's
// first; the count, the page list and the label are the query's (while the
// count is pending: no count, and the pages known so far).
std::string ComparaConConsulta(const Declarado& d, const Mostrado& m, const std::vector<long long>& consulta);
// Another station changed rows since the grid last counted, and the page
// shown was read before the change: its rows may be gone or out of the
// query's order, so they are not compared; the count and the page list may
// be the old ones, but the label and the page list say the grid's own count,
// and the rows are no more than a page, numbered as the page's.
std::string ComparaTrasCambios(const Declarado& d, const Mostrado& m);
// A search that found nothing: no filter, no count, page 1 of 1, no row.
std::string ComparaSinResultado(const Declarado& d, const Mostrado& m);

std::string Texto(const std::vector<long long>& filas);

}  // namespace qz::test
