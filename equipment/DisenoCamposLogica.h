#pragma once
// The user-field designer's database side: the tables that take user-defined
// ("P_") columns, a field's documentation and validation trigger, the
// trigger text, the save of a field and the script that rebuilds a table
// without one column.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

// The seven masters that may get user-defined fields.
const QStringList& TablasPersonalizables();
// The base tables among them in the schema rows (TABLE_NAME, TABLE_TYPE), upper-cased, in row order.
QStringList TablasConCampos(ado::Recordset& esquema);

// A column's row in qz_documentador; nullopt when it documents none.
struct DocumentoCampo {
    QString nombre;
    QString tipo;
    QString tamano;  // character_octet_length, "" when null
    QString defecto;
};
std::optional<DocumentoCampo> LeeDocumento(const QString& tabla, const QString& columna);
// "FMT_" + table + "_" + column, and its stored source (the first row); nullopt when none.
QString NombreTrigger(const QString& tabla, const QString& columna);
std::optional<QString> LeeTrigger(const QString& tabla, const QString& columna);

// Whether a column of that type is compared with a number: its type name
// (before any "(") is one of the number types. The rule's value then goes
// bare, otherwise as a quoted text (datetime, nvarchar, ntext and the rest).
bool EsTipoNumerico(const QString& tipo);
// Why a rule's value cannot be compared with a column of that type (a number
// column takes only a number), or "" when it can.
QString ErrorValorRegla(const QString& tipo, const QString& valor);
// The four lines of a validation trigger, joined with CR LF. The value and
// the message are literals of LiteralesSQL.h; a value ErrorValorRegla
// refuses raises error 13 with its message.
QString TextoTrigger(const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& operador, const QString& valor, const QString& mensaje);

// A new column's type: the typed text, with "(" + size + ")" when it is "nvarchar".
QString TipoCampoNuevo(const QString& tipo, const QString& tamano);
// Why a new field's typed name and type cannot be sent, or "" when they can.
QString ErrorCampoNuevo(const QString& nombre, const QString& tipo);

// The saves of the designer; each step raises its failure and stops there.
void GrabaCampoNuevo(const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& defecto, const QString& regla);
// With `leida` (the rule the designer showed; none when the field had none),
// the rule is replaced only while it is still that one: another station's
// rule since is not overwritten, the row-changed error is raised instead.
void GrabaReglaCampo(const QString& tablaSinRecortar, const QString& columna, const QString& regla,
                     const std::optional<QString>* leida = nullptr);
// SS_MA_CUENTAS re-created from its stored definition, dropped and made again in one transaction.
void RecreaVistaCuentas();

// The lines of the script that rebuilds `tabla` with the remaining columns.
QStringList LineasScriptBaja(const QString& tabla, const QStringList& restantes);
// "ScriptMant" + hour + minute + second (no leading zeros) + ".TXT".
QString NombreScriptBaja(const QTime& hora);
// TEMP from the environment, else the station's temporary folder, with its final separator.
QString CarpetaScripts();
// Every line followed by CR LF, then an empty line and one more CR LF.
void EscribeScript(const QString& ruta, const QStringList& lineas);

}  // namespace qz
