#pragma once
// The column choice of the data grid (QzDbGrid): the chooser's list as it is
// loaded from the grid's lists, what an apply gives back, the moves of an
// entry, the grid's lists of the chosen columns, and the user's stored choice
// as one row of TA_CONFIG_FORM. No widget here: FrmCampos shows the list.
#include <QString>
#include <optional>
#include <vector>

#include "grids/AnalisisConsulta.h"

namespace qz {

class ClsConexion;

// ---- The chooser's list ---------------------------------------------------------

struct EntradaCampo {
    QString Texto;         // the column name, without brackets
    bool Elegida = false;  // selected in the list
};

struct ListaSeleccion {
    std::vector<EntradaCampo> Entradas;
    QString ColumnaClave;  // the key entry: never listed, appended to every result
};

// The list at load: the earlier chosen columns first, selected, in their
// chosen order (one per item of `ordinalSel`), then every other column of
// `campos` in the query's order; the last item of `campos` is the key.
// `campos`: every column, each followed by "|"; `camposSel`: the grid's list
// of the chosen columns, the key last; `ordinalSel`: "n|" per chosen column.
ListaSeleccion CargaListaSeleccion(const QString& campos, const QString& camposSel,
                                   const QString& ordinalSel);

struct ResultadoSeleccion {
    QString CamposSel;    // chosen entries bracketed, joined by ", ", the key last; "" when none
    QString OrdinalSel;   // their positions, each followed by "|"; "" when none
    QString CamposOrden;  // every entry in list order, the key last
};
ResultadoSeleccion AplicaSeleccion(const ListaSeleccion& lista);

// The moves of the entry at `p`: the new position of the moved entry, or `p`
// when it cannot move (first entry up, last entry down).
int SubeEntrada(std::vector<EntradaCampo>& entradas, int p);
int BajaEntrada(std::vector<EntradaCampo>& entradas, int p);

// ---- The grid's side ------------------------------------------------------------

// The chooser's column list from the grid's `ListaCampos`: items split on
// "," and ", ", each followed by "|", and always the key last. (ListaCampos
// leaves the key out when a column named ID comes first; the chooser would
// then take the last real column for the key.)
QString CamposParaSelector(const QString& listaCampos, const QString& primaryKey);

struct ListasElegidas {
    QString CamposSel;  // select list: dates converted in `formatDate`, the key last
    // Bracketed names joined by ", " (date columns too, so that the search
    // field list splits it whole), the key last.
    QString ListaCamposSel;
};
// The grid's lists from the columns of the probe of the chosen columns; the
// probe's last column (the key entry) is left out and `primaryKey` closes
// both lists.
ListasElegidas ArmaListasElegidas(const std::vector<ColumnaConsulta>& columnas, const QString& primaryKey,
                                  int formatDate);

// Whether every bracketed column of a stored select list `camposSel` is among
// the bracketed columns of the query's `listaCampos` (names compared without
// regard to case). A column since removed from the table makes it false.
bool SeleccionVigente(const QString& camposSel, const QString& listaCampos);

// ---- The stored choice ---------------------------------------------------------

// The row's key: the program and the grid's place in it (at most 100
// characters), and the user (at most 50).
struct ClaveSeleccion {
    QString Formulario;
    QString Usuario;
};
ClaveSeleccion ClaveDeSeleccion(const QString& programa, const QString& grilla, const QString& usuario);

// The stored select list on the connection given, or nothing when the user
// has no row. A failure reaches the caller.
std::optional<QString> LeeSeleccionGuardada(ClsConexion& c, const ClaveSeleccion& clave);
// Replaces the user's row in one transaction; an empty choice only deletes it.
// A failure undoes both and reaches the caller.
void GrabaSeleccionGuardada(ClsConexion& c, const ClaveSeleccion& clave, const QString& camposSel);

}  // namespace qz
