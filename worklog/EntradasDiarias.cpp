#include "worklog/EntradasDiarias.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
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

bool EsNulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

}  // namespace

QString SentenciaEntradasOrden(const QString& clave) {
    return QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE TC='OT' AND IDCOMPROBANTE=") + TextoSQL(clave) +
           QStringLiteral(" order by id");
}

ado::RecordsetPtr AbreEntradasOrden(const QString& clave) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(SentenciaEntradasOrden(clave), rs, nullptr, ado::adOpenForwardOnly,
                                  ado::adLockReadOnly, 1, 1);
    return rs;
}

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

ado::RecordsetPtr AbreEntrada(long id) {
    ado::RecordsetPtr rs;
    gConexion().BuscarRegistro(QStringLiteral("V_MV_DIARIOS"), QString::number(id).trimmed(),
                               QStringLiteral("ID"), &rs, 8, QString(), true);
    return rs;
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
