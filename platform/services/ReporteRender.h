#pragma once
// Draws a report on a paged device (a PDF writer or a printer): the report
// and page headers, the group and detail bands of every row with their
// sub-reports, the page and report footers; a band that does not fit starts
// a new page. Values that begin "{\rtf" are drawn as rich text.
#include <array>
#include <optional>

#include "platform/services/ReporteDatos.h"
#include "platform/services/ReporteDefinicion.h"
#include "platform/services/ReporteFormulas.h"

class QPagedPaintDevice;

namespace qz::reporte {

struct Subreporte {
    Definicion definicion;
    Filas filas;
    std::vector<IndiceVinculos> indices;  // one per distinct link list of the bands that print it

    // The rows linked to row `fila` of `principal` by `vinculos` (a link list
    // of the bands that print it: the read made an index for each).
    const std::vector<size_t>& Vinculadas(const Filas& principal, size_t fila,
                                          const Vinculos& vinculos) const;
};

struct DatosReporte {
    Definicion definicion;
    Filas filas;
    Formulas formulas;
    std::array<std::optional<Subreporte>, 3> subreportes;  // by the print's sub-report argument
};

// Returns the number of pages drawn; raises VbError when the device cannot be painted on.
int PintaReporte(const DatosReporte& datos, QPagedPaintDevice& dispositivo);

// The text of an item for a row: placeholders replaced ({TABLA.CAMPO} by the
// field's value with the item's picture, {@Nombre} by the formula, "" when it
// was not given, {Pagina} and {Paginas} by the page numbers).
struct Contexto {
    const Filas* filas = nullptr;  // nullptr: no row (a report without rows)
    size_t fila = 0;
    const Formulas* formulas = nullptr;
    int pagina = 0;
    int paginas = 0;
};
QString TextoElemento(const Elemento& e, const Contexto& c);

}  // namespace qz::reporte
