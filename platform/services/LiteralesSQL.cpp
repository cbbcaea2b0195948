#include "platform/services/LiteralesSQL.h"

#include <cmath>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QString TextoSQL(const ClsConexion& cn, const QString& texto) {
    return cn.FormatoSQL(texto);
}

QString TextoONuloSQL(const ClsConexion& cn, const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(cn, texto);
}

QString NumeroSQL(const ClsConexion& cn, const QVariant& numero) {
    return cn.FormatoSQL(numero, QStringLiteral("@"));
}

QString CodigoSQL(const ClsConexion& cn, const QString& codigo, int ancho) {
    return TextoSQL(cn, gUtil().FormatoCodigo(codigo, ancho));
}

QString FechaSQL(const ClsConexion& cn, const QDate& fecha) {
    return cn.FormatoSQL(fecha);
}

QString FechaSQL(const ClsConexion& cn, const QDateTime& fecha) {
    return cn.FormatoSQL(fecha);
}

QString TextoSQL(const QString& texto) {
    return TextoSQL(gConexion(), texto);
}

QString TextoONuloSQL(const QString& texto) {
    return TextoONuloSQL(gConexion(), texto);
}

QString NumeroSQL(const QVariant& numero) {
    return NumeroSQL(gConexion(), numero);
}

QString NumeroExactoSQL(const QVariant& numero) {
    switch (numero.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return QString::number(numero.toLongLong());
        case QMetaType::ULongLong:
            return QString::number(numero.toULongLong());
        case QMetaType::Double: {
            const double d = numero.toDouble();
            if (std::isfinite(d)) return QString::number(d, 'g', 17);
            break;
        }
        default:
            break;
    }
    return NumeroSQL(numero);
}

QString CodigoSQL(const QString& codigo, int ancho) {
    return CodigoSQL(gConexion(), codigo, ancho);
}

QString FechaSQL(const QDate& fecha) {
    return FechaSQL(gConexion(), fecha);
}

QString FechaSQL(const QDateTime& fecha) {
    return FechaSQL(gConexion(), fecha);
}

}  // namespace qz
