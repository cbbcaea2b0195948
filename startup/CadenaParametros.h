#pragma once
// The reader of the parameter string: items "@Token=value" closed by ";".
#include <QString>
#include <optional>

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
// The parameter string built from the login kept in the INI file.
QString ArmaCadenaParametros(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                             const QString& password);

}  // namespace qz
