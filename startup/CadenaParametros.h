#pragma once
// The reader of the parameter string: items "@Token=value" closed by ";".
#include <QString>
#include <optional>

#include "platform/services/Dialogs.h"

namespace qz {

// The fixed five-character item that the launcher writes into every parameter
// string; the reader does not look for it.
inline const QString kMarcaParametros = QStringLiteral("QZMNT");

struct ParametrosSesion {
    QString ParametroAdicional;
    QString Menu;
    QString Servidor;
    QString BaseDeDatos;
    QString Usuario;
    QString Password;
    QString UsuarioLogeado;
    QString Caja = QStringLiteral("1");
};

// The value of one token: its first occurrence in any case, the text after it
// up to the next ";" (or the end), without "=", trimmed. Empty when absent.
std::optional<QString> ValorParametro(const QString& texto, const QString& token);
// The eight tokens of a parameter string.
ParametrosSesion LeeCadenaParametros(const QString& texto);
// The parameter string built from the login kept in the INI file; a value the
// string cannot carry goes in empty.
QString ArmaCadenaParametros(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                             const QString& password);

// Why a value cannot travel in a parameter string, completing "no puede ...";
// "" when the reader gives it back exactly. The format has no quoting: the
// reader cuts a value at ";", drops every "=" and the blanks at its ends, and
// finds a token anywhere, so a value holding one would set that item.
QString MotivoNoTransportable(const QString& valor);
// The login typed in the dialog, checked against the parameter string that
// hands it to the programs started from the menu: the message, "" when it passes.
QString RevisaLoginParametros(const SolicitudLogin& login);

}  // namespace qz
