#include "platform/services/TextoOdbc.h"

namespace qz {

QString ValorOdbc(const QString& valor) {
    const bool bordeEnBlanco = !valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace());
    if (!bordeEnBlanco && !valor.contains(u';') && !valor.contains(u'{') && !valor.contains(u'}'))
        return valor;
    return u'{' + QString(valor).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString TextoOdbcSqlServer(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                           const QString& password) {
    return QStringLiteral(
               "DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4;TDS_Version=7.4;"
               "ClientCharset=UTF-8")
        .arg(ValorOdbc(servidor), ValorOdbc(baseDeDatos), ValorOdbc(usuario), ValorOdbc(password));
}

QString TextoOdbcOracle(const QString& origen, const QString& usuario, const QString& password) {
    return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3")
        .arg(ValorOdbc(origen), ValorOdbc(usuario), ValorOdbc(password));
}

}  // namespace qz
