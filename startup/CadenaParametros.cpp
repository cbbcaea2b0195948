/*
 * Reads and writes the parameter string, which holds items of the form "@Token=value;".
 * ValorParametro finds a token case-insensitively, passing over matches that are the start of a
 * longer token. The value runs to the next ';'. LeeCadenaParametros fills ParametrosSesion from
 * it. ArmaCadenaParametros builds a string whose values read back the same, and
 * MotivoNoTransportable and RevisaLoginParametros reject any value that could not.
 */
#include "startup/CadenaParametros.h"

#include <QStringList>

#include "platform/services/ClsUtil.h"

namespace qz {
namespace {

// LeeCadenaParametros reads by index, so reordering this list changes which field receives which
// value.
const QStringList& Tokens() {
    static const QStringList tokens = {
        QStringLiteral("@ParametroAdicional"),
        QStringLiteral("@Menu"),
        QStringLiteral("@Server"),
        QStringLiteral("@DbName"),
        QStringLiteral("@Usuario"),
        QStringLiteral("@Password"),
        QStringLiteral("@UsuarioLogeado"),
        QStringLiteral("@Caja"),
    };
    return tokens;
}

// True when the text at `at` spells a longer token that begins with `token`
// ("@Usuario" at the start of "@UsuarioLogeado" is not an "@Usuario" item).
bool IsLongerToken(const QString& texto, qsizetype at, const QString& token) {
    // For texto "@UsuarioLogeado=ana;@Usuario=bo" and token "@Usuario", the match at 0 spells
    // "@UsuarioLogeado" and is skipped; the search goes on from the next character and finds the
    // value "bo".
    for (const QString& other : Tokens()) {
        if (other.size() > token.size() && other.startsWith(token, Qt::CaseInsensitive) &&
            QStringView(texto).mid(at).startsWith(other, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

std::optional<QString> ValorParametro(const QString& texto, const QString& token) {
    qsizetype at = texto.indexOf(token, 0, Qt::CaseInsensitive);
    while (at >= 0 && IsLongerToken(texto, at, token)) at = texto.indexOf(token, at + 1, Qt::CaseInsensitive);
    // An absent token gives nullopt, which is told apart from a token present with an empty value.
    if (at < 0) return std::nullopt;
    const qsizetype start = at + token.size();
    const qsizetype end = texto.indexOf(QLatin1Char(';'), start);
    // For "@Caja= 3 ;" the raw text is "= 3 ", which QuitaCaracteres with "=" and trimmed() turn
    // into "3".
    const QString raw = end < 0 ? texto.mid(start) : texto.mid(start, end - start);
    return gUtil().QuitaCaracteres(raw, QStringLiteral("=")).trimmed();
}

ParametrosSesion LeeCadenaParametros(const QString& texto) {
    ParametrosSesion p;
    const auto read = [&texto](const QString& token, QString& target) {
        // An absent token leaves the field as ParametrosSesion made it.
        if (auto value = ValorParametro(texto, token)) target = *value;
    };
    const QStringList& t = Tokens();
    read(t[0], p.ParametroAdicional);
    read(t[1], p.Menu);
    read(t[2], p.Servidor);
    read(t[3], p.BaseDeDatos);
    read(t[4], p.Usuario);
    read(t[5], p.Password);
    read(t[6], p.UsuarioLogeado);
    read(t[7], p.Caja);
    // A string with only the logged user logs in as that user.
    if (!ValorParametro(texto, t[4]) && ValorParametro(texto, t[6])) p.Usuario = p.UsuarioLogeado;
    return p;
}

QString ArmaCadenaParametros(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                             const QString& password) {
    // A value the reader could not give back is sent empty, so it cannot break the items after it.
    const auto valor = [](const QString& v) { return MotivoNoTransportable(v).isEmpty() ? v : QString(); };
    // The tokens' case differs from the reader's list; the reader's case-insensitive search still
    // finds them.
    return QStringLiteral("@server=") + valor(servidor) + QStringLiteral("; @dbname= ") + valor(baseDeDatos) +
           QStringLiteral("; @usuario= ") + valor(usuario) + QStringLiteral("; @Password= ") +
           valor(password) + QStringLiteral("; @ParametroAdicional=; @Caja=1;") + kMarcaParametros;
}

QString MotivoNoTransportable(const QString& valor) {
    // ';' would end the value early, and '=' would be taken out by the reader.
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('=')})
        if (valor.contains(c)) return QStringLiteral("contener \"") + c + u'"';
    // The reader's trimmed() would lose leading and trailing blanks.
    if (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()))
        return QStringLiteral("empezar ni terminar con espacios");
    // The reader's own search; the longest token found is the one named.
    QString hallado;
    for (const QString& token : Tokens())
        if (token.size() > hallado.size() && valor.contains(token, Qt::CaseInsensitive)) hallado = token;
    return hallado.isEmpty() ? QString() : QStringLiteral("contener \"") + hallado + u'"';
}

QString RevisaLoginParametros(const SolicitudLogin& login) {
    // Checked in this order; the message names only the first field that cannot be sent.
    const std::pair<const char*, const QString*> campos[] = {{"El servidor", &login.Servidor},
                                                             {"La base de datos", &login.BaseDeDatos},
                                                             {"El usuario", &login.Usuario},
                                                             {"La contraseña", &login.Password}};
    for (const auto& [nombre, valor] : campos) {
        const QString motivo = MotivoNoTransportable(*valor);
        if (!motivo.isEmpty())
            return QString::fromUtf8(nombre) + QStringLiteral(" no puede ") + motivo +
                   QStringLiteral(": se pasa a los programas del menú en la cadena de parámetros.");
    }
    return {};
}

}  // namespace qz
