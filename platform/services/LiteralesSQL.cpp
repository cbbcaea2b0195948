#include "platform/services/LiteralesSQL.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QString TextoSQL(const QString& texto) {
    return gConexion().FormatoSQL(texto);
}

QString TextoONuloSQL(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(texto);
}

QString NumeroSQL(const QVariant& numero) {
    return gConexion().FormatoSQL(numero, QStringLiteral("@"));
}

QString CodigoSQL(const QString& codigo, int ancho) {
    return TextoSQL(gUtil().FormatoCodigo(codigo, ancho));
}

QString FechaSQL(const QDate& fecha) {
    return gConexion().FormatoSQL(fecha);
}

QString FechaSQL(const QDateTime& fecha) {
    return gConexion().FormatoSQL(fecha);
}

}  // namespace qz
