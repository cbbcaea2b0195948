#pragma once
// Lookup conventions of the suite's code tables: the columns a lookup needs
// by the table's name, the search over them, and two record tests.
#include <QString>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

struct CamposConsulta {
    QString Descripcion;
    QString Clave;
    QString Extra;
};

// The description, key and extra columns the naming rules give a table;
// nothing when no rule covers it.
std::optional<CamposConsulta> ReglaCamposConsulta(const QString& tabla);

// Applies the naming rules (columns no rule covers keep what the caller put in
// them) and, with `mostrar`, runs the search dialog over the table; `clave`
// then receives the chosen key ("" when none). `filtro` is ready SQL that the
// caller appends to the search statement.
void ObtieneCamposConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra,
                           bool mostrar = false, const QString& filtro = QString());

// Whether a row of `tabla` has `valor` in `columna` (or meets `condicion`,
// ready SQL, when not empty). Type codes: 8 text, 7 a ready date literal,
// 3/4/5 numbers. With `rs` the open recordset stays with the caller.
bool ExisteRegistro(const QString& tabla, const QString& valor, const QString& columna,
                    ado::RecordsetPtr* rs = nullptr, int tipo = 8, const QString& condicion = QString(),
                    bool soloLectura = true);

// Finds an account of MA_CUENTAS by its code or its optional code (the one
// `porCodigoOpcional` names first); on a hit by optional code `codigo`
// becomes the account's code and `porCodigoOpcional` True. With `rs` the open
// recordset goes back to the caller.
bool ObtieneCuenta(QString& codigo, ado::RecordsetPtr* rs, bool soloLectura, bool& porCodigoOpcional);

}  // namespace qz
