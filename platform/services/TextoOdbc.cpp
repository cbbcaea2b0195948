/*
 * Builds ODBC connection texts for SQL Server (FreeTDS) and Oracle, and reads items back out of
 * such texts. Every value that goes into a text first passes through ValorOdbc, so that
 * ItemTextoConexion, walking the same grammar, returns it whole. NombraOracle depends on that: it
 * reads only the Provider and Driver items, and sends each one's value to EsProveedorOracle.
 */
#include "platform/services/TextoOdbc.h"

#include <utility>

namespace qz {

QString ValorOdbc(const QString& valor) {
    // An empty value is left as it is, since the isEmpty test keeps front() and back() from being
    // read.
    const bool bordeEnBlanco = !valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace());
    const bool abreComillas = valor.startsWith(u'"') || valor.startsWith(u'\'');
    if (!bordeEnBlanco && !abreComillas && !valor.contains(u';') && !valor.contains(u'{') &&
        !valor.contains(u'}'))
        return valor;
    // Only "}" is doubled, because inside braces only the closing mark ends the value. For
    // example, "a}b" becomes "{a}}b}" and "x;y" becomes "{x;y}".
    return u'{' + QString(valor).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString TextoOdbcSqlServer(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                           const QString& password) {
    // The multi-argument arg fills %1 to %4 in one pass, so a password that itself holds "%2" is
    // not filled in again.
    return QStringLiteral(
               "DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4;TDS_Version=7.4;"
               "ClientCharset=UTF-8")
        .arg(ValorOdbc(servidor), ValorOdbc(baseDeDatos), ValorOdbc(usuario), ValorOdbc(password));
}

QString TextoOdbcOracle(const QString& origen, const QString& usuario, const QString& password) {
    return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3")
        .arg(ValorOdbc(origen), ValorOdbc(usuario), ValorOdbc(password));
}

namespace {

// The value of the item whose "=" is at `igual`, and the position after its ";".
std::pair<QString, qsizetype> ValorDelItem(const QString& t, qsizetype igual) {
    qsizetype i = igual + 1;
    while (i < t.size() && t[i].isSpace()) ++i;
    // A null QChar stands for "no opening mark" when only blanks follow the "=".
    const QChar abre = i < t.size() ? t[i] : QChar();
    if (abre != u'{' && abre != u'"' && abre != u'\'') {
        const qsizetype fin = t.indexOf(u';', i);
        const qsizetype hasta = fin < 0 ? t.size() : fin;
        // The plain value is cut from just after "=" and trimmed. With no ";" the returned
        // position is one past the end, which still ends the caller's loop.
        return {t.mid(igual + 1, hasta - igual - 1).trimmed(), hasta + 1};
    }
    // Up to its closing mark, which doubled stands for itself.
    const QChar cierra = abre == u'{' ? QChar(u'}') : abre;
    QString valor;
    // For "PWD={a}}b};X=1" with "=" at 3, the loop collects "a", then "}" from the doubled pair,
    // then "b". It stops at the "}" before ";" and returns "a}b" and position 11. An unclosed mark
    // takes the rest of the text.
    for (++i; i < t.size(); ++i) {
        if (t[i] != cierra) {
            valor += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == cierra) {
            valor += t[++i];
        } else {
            break;
        }
    }
    // Anything between the closing mark and the next ";" is passed over.
    const qsizetype fin = t.indexOf(u';', i);
    return {valor, fin < 0 ? t.size() : fin + 1};
}

}  // namespace

QString ItemTextoConexion(const QString& texto, const QString& clave) {
    for (qsizetype i = 0; i < texto.size();) {
        // Each pass looks at the item starting at i. The key is the trimmed text up to its "=".
        const qsizetype igual = texto.indexOf(u'=', i);
        const qsizetype corte = texto.indexOf(u';', i);
        if (igual < 0) break;
        if (corte >= 0 && corte < igual) {  // an item without "=": nothing of it is read
            i = corte + 1;
            continue;
        }
        // The value is parsed before the key is compared, because a quoted value may hold ";" or
        // "=". With "PWD={x;Driver=Oracle};Driver=SQL" and key Driver, the first item is skipped
        // whole and "SQL" is returned.
        const auto [valor, siguiente] = ValorDelItem(texto, igual);
        if (texto.mid(i, igual - i).trimmed().compare(clave, Qt::CaseInsensitive) == 0) return valor;
        i = siguiente;
    }
    return {};
}

bool EsProveedorOracle(const QString& proveedorOControlador) {
    // This is a plain substring test, so "OraOLEDB.Oracle" counts; an empty value never does.
    return proveedorOControlador.contains(QLatin1String("oracle"), Qt::CaseInsensitive);
}

bool NombraOracle(const QString& texto) {
    // A missing item comes back as an empty text, which the test rejects.
    for (const char* clave : {"Provider", "Driver"})
        if (EsProveedorOracle(ItemTextoConexion(texto, QLatin1String(clave)))) return true;
    return false;
}

}  // namespace qz
