#pragma once
// Lookup conventions of the suite's code tables: the columns a lookup needs
// by the table's name, the search over them, and two record tests.
#include <QString>
#include <optional>

#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

class ClsConexion;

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
// ready SQL, when not empty), on the connection given and with its literals.
// Type codes: 8 text, 7 a ready date literal, 3/4/5 numbers. With `rs` the
// open recordset stays with the caller. A failing step goes to `responde`
// (retry, ignore, leave: ErrorAnswer.h); without one the failure reaches the
// caller and nothing is shown.
bool ExisteRegistro(ClsConexion& cn, const QString& tabla, const QString& valor, const QString& columna,
                    ado::RecordsetPtr* rs = nullptr, int tipo = 8, const QString& condicion = QString(),
                    bool soloLectura = true, const ErrorReporter& responde = nullptr);
// The look-up's own answer to a failing step: the error's description in a box
// with the stop icon and Abort, Retry and Ignore, titled "Aviso al Operador".
int RespuestaExisteRegistro(const VbError& error);
// The same on the main connection, each failing step answered by that box.
bool ExisteRegistro(const QString& tabla, const QString& valor, const QString& columna,
                    ado::RecordsetPtr* rs = nullptr, int tipo = 8, const QString& condicion = QString(),
                    bool soloLectura = true);

// Finds an account of MA_CUENTAS by its code or its optional code (the one
// `porCodigoOpcional` names first), on the connection given; on a hit by
// optional code `codigo` becomes the account's code and `porCodigoOpcional`
// True. With `rs` the open recordset goes back to the caller. Traps nothing.
bool ObtieneCuenta(ClsConexion& cn, QString& codigo, ado::RecordsetPtr* rs, bool soloLectura,
                   bool& porCodigoOpcional);
// The same on the main connection.
bool ObtieneCuenta(QString& codigo, ado::RecordsetPtr* rs, bool soloLectura, bool& porCodigoOpcional);

}  // namespace qz
