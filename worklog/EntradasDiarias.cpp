#include "worklog/EntradasDiarias.h"

#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QVariant Valor(ado::Recordset& rs, const char* columna) {
    return rs.Fields(QString::fromLatin1(columna)).Value();
}

// The columns of an entry that its save writes.
constexpr const char* kColumnasGrabadas[] = {"IdDiario",
                                             "TC",
                                             "IdComprobante",
                                             "IdComplemento",
                                             "Fecha",
                                             "Cuenta",
                                             "Matricula",
                                             "IdTecnico",
                                             "FechaInicio",
                                             "FechaFin",
                                             "IdTarea",
                                             "Descripcion",
                                             "Observaciones",
                                             "Minutos",
                                             "Hs",
                                             "km",
                                             "FHPRESENTACION",
                                             "FHEMISION",
                                             "NROEXP",
                                             "FhEntrega"};

}  // namespace

QString TextoRequerido(ado::Recordset& rs, const char* columna) {
    const QVariant v = Valor(rs, columna);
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
    for (const char* columna : kColumnasGrabadas) foto << TextoNulable(rs, columna);
    return foto;
}

}  // namespace qz
