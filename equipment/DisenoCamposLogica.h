#pragma once
// The user-field designer's rules without SQL: the tables that take
// user-defined ("P_") columns, a trigger's name, the checks of a rule's value
// and of a new field, and the rebuild script's name, folder and file. Its
// reads and writes are equipment/CamposUsuarioAlmacen.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/data/Ado.h"

namespace qz {

// The seven masters that may get user-defined fields.
const QStringList& TablasPersonalizables();
// The base tables among them in the schema rows (TABLE_NAME, TABLE_TYPE), upper-cased, in row order.
QStringList TablasConCampos(ado::Recordset& esquema);

// "FMT_" + table + "_" + column: the name of a column's validation trigger.
QString NombreTrigger(const QString& tabla, const QString& columna);

// Whether a column of that type is compared with a number: its type name
// (before any "(") is one of the number types. The rule's value then goes
// bare, otherwise as a quoted text (datetime, nvarchar, ntext and the rest).
bool EsTipoNumerico(const QString& tipo);
// Why a rule's value cannot be compared with a column of that type (a number
// column takes only a number), or "" when it can.
QString ErrorValorRegla(const QString& tipo, const QString& valor);

// A new column's type: the typed text, with "(" + size + ")" when it is "nvarchar".
QString TipoCampoNuevo(const QString& tipo, const QString& tamano);
// Why a new field's typed name and type cannot be sent, or "" when they can.
QString ErrorCampoNuevo(const QString& nombre, const QString& tipo);

// "ScriptMant" + hour + minute + second (no leading zeros) + ".TXT".
QString NombreScriptBaja(const QTime& hora);
// TEMP from the environment, else the station's temporary folder, with its final separator.
QString CarpetaScripts();
// Every line followed by CR LF, then an empty line and one more CR LF.
void EscribeScript(const QString& ruta, const QStringList& lineas);

}  // namespace qz
