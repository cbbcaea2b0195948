/*
 * Turns one row of a daily-entry record set into the texts the form shows and compares. Required
 * columns raise on Null, and the rest read a Null as empty text. Every value goes through the
 * shared value-to-text conversion.
 */
#include "worklog/EntradasDiarias.h"

#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"
#include "worklog/GrabacionDiarios.h"

namespace qz {
namespace {

QVariant Valor(ado::Recordset& rs, const char* columna) {
    return rs.Fields(QString::fromLatin1(columna)).Value();
}

}  // namespace

QString TextoRequerido(ado::Recordset& rs, const char* columna) {
    const QVariant v = Valor(rs, columna);
    // The check comes before the conversion, because the conversion would turn a Null into empty
    // text and hide it.
    if (EsNulo(v)) throw InvalidUseOfNullError(QString::fromLatin1(columna));
    return gUtil().ValorATexto(v);
}

QString TextoNulable(ado::Recordset& rs, const char* columna) {
    return gUtil().ValorATexto(Valor(rs, columna));
}

QString TiempoDeEntrada(ado::Recordset& rs, const QString& separador) {
    const QVariant v = Valor(rs, "Minutos");
    if (EsNulo(v)) throw InvalidUseOfNullError(QStringLiteral("Minutos"));
    return MinutosAHoraCon(v.toDouble(), separador);
}

CierreEntrada CierreDe(ado::Recordset& rs) {
    return CierreEntrada{TextoNulable(rs, "FechaFin"), TextoNulable(rs, "Hs"), TextoNulable(rs, "km")};
}

QStringList FotoEntrada(ado::Recordset& rs) {
    QStringList foto;
    // The order follows ColumnasGrabadasDiario, so two snapshots can be compared position by
    // position.
    for (const QString& columna : ColumnasGrabadasDiario())
        foto << TextoNulable(rs, columna.toLatin1().constData());
    return foto;
}

}  // namespace qz
