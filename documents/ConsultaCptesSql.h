#pragma once
// The document query's logic, apart from its window: the filter words and
// their base types, the search condition of the two boxes, the choice and
// text of the query for a type, and what one row puts in the list (icon tag,
// column texts). The window (FrmConsComprobantes) walks the rows.
#include <QString>
#include <functional>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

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

// The search condition of the boxes: the number box wins over the name box;
// a box that is empty or still shows its initial text (any case) adds nothing.
// The typed text goes in trimmed, as a quoted literal; % and _ stay wildcards.
QString CondicionBusqueda(const QString& nombre, const QString& numero);

// Whether a configuration switch is on ("SI", any case).
using LectorSwitch = std::function<bool(const QString& clave)>;
bool SwitchCfg(const QString& clave);

// The query text of the run (the choice table); cleans Filtro for "OC" and
// "FP". `cond` is the search condition.
QString TextoConsultaCptes(EstadoConsulta& e, const QString& cond, const LectorSwitch& activo = SwitchCfg);

// ---- One row of the list

// The icon tag of the current row for the type.
QString EtiquetaIcono(const QString& tc, ado::Recordset& rs);
// Pending orders ("NP" in the pending mode, row TC "NP"): whether the row
// is left out (no preparation date). A kept row shows the "Aprobado" icon.
bool EsPedidoPendiente(const EstadoConsulta& e, ado::Recordset& rs);
bool SinPreparacion(ado::Recordset& rs);
// The text of column n (1 to 6) of the current row; nothing for a column
// the type leaves empty. Types "NCPE", "NDPR" and "OC" look up one column
// in the database.
std::optional<QString> TextoColumna(const QString& tc, int columna, ado::Recordset& rs);

}  // namespace qz
