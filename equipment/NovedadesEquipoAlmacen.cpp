#include "equipment/NovedadesEquipoAlmacen.h"

#include "equipment/EquiposLogica.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

namespace {

QString Descripcion(const char* tabla, const QString& clave, const char* columnaClave) {
    return gConexion().ObtieneDescripcion(QString::fromLatin1(tabla), clave, QStringLiteral("DESCRIPCION"),
                                          QString::fromLatin1(columnaClave), kClaveTexto, QString(), true,
                                          false);
}

}  // namespace

QString ConsultaNovedadesEquipo(const QString& codigo) {
    return QStringLiteral("SELECT * FROM MV_AGENDANOVEDADES ") + QStringLiteral(" Where CodigoMant = ") +
           CodigoSQL(codigo.trimmed(), kAnchoCodigoMaestro) + QStringLiteral(" ORDER BY FECHAHORA");
}

ado::RecordsetPtr AbreNovedadesEquipo(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, true, true);
    return rs;
}

void CierraNovedadesEquipo(ado::RecordsetPtr& rs) {
    gConexion().CerrarRecordset(rs);
}

QString DescripcionCuentaEnLista(const QString& cuenta) {
    return Descripcion("MA_CUENTAS", cuenta, "CODIGO");
}

QString DescripcionTareaEnLista(const QString& idTarea) {
    return Descripcion("V_TA_TAREAS", idTarea, "IDTAREA");
}

QString DescripcionEstadoEnLista(const QString& codigoEstado) {
    return Descripcion("V_TA_STATUS", codigoEstado, "CODIGOESTADO");
}

}  // namespace qz
