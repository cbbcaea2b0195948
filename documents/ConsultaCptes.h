#pragma once
// The document query's logic, apart from its window and its store: the
// filter words and their base types, and what one row puts in the list (icon
// tag, column texts). The window (FrmConsComprobantes) walks the rows the
// store (ComprobantesAlmacen) opens.
#include <QString>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

class ComprobantesAlmacen;

// Initial texts of the two search boxes.
inline const QString kBuscarNombre = QStringLiteral("Buscar por nombre...");
inline const QString kBuscarNumero = QStringLiteral("Buscar por Numero...");

// What a run reads and may rewrite: the type (a filter word becomes its base
// type) and the caller's condition (types "OC" and "FP" lose "where").
struct EstadoConsulta {
    QString TC;
    QString Filtro;
    bool Pendiente = false;  // set by five of the filter words
};

// Replaces a filter word in TC by its base type and sets the pending mode
// (off for every other TC).
void ResuelvePalabraFiltro(EstadoConsulta& e);

// ---- One row of the list

// The icon tag of the current row for the type.
QString EtiquetaIcono(const QString& tc, ado::Recordset& rs);
// Pending orders ("NP" in the pending mode, row TC "NP"): whether the row
// is left out (no preparation date). A kept row shows the "Aprobado" icon.
bool EsPedidoPendiente(const EstadoConsulta& e, ado::Recordset& rs);
bool SinPreparacion(ado::Recordset& rs);
// The text of column n (1 to 6) of the current row; nothing for a column
// the type leaves empty. Types "NCPE", "NDPR" and "OC" look up one column
// in the store.
std::optional<QString> TextoColumna(const QString& tc, int columna, ado::Recordset& rs,
                                    ComprobantesAlmacen& almacen);

}  // namespace qz
