#include "equipment/ListaTareasAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

namespace {

constexpr int kAnchoCodigoEstado = 4;

}  // namespace

ado::RecordsetPtr ListaTareasAlmacen::AbreListaTareas(const QString& sql) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, -1);
    return rs;
}

QString ConsultaEstadoTarea(const QString& codigo) {
    return QStringLiteral("select * from v_ta_status (nolock) where codigoestado = ") +
           CodigoSQL(codigo.trimmed(), kAnchoCodigoEstado);
}

std::optional<EstadoCatalogo> ListaTareasAlmacen::LeeEstadoCatalogo(const QString& codigo) {
    ado::RecordsetPtr rs = AbreListaTareas(ConsultaEstadoTarea(codigo));
    std::optional<EstadoCatalogo> estado;
    if (!rs->EOF_()) {
        estado = EstadoCatalogo{gUtil().ValorATexto(rs->Fields(QStringLiteral("Descripcion")).Value()),
                                gUtil().ValorATexto(rs->Fields(QStringLiteral("Color")).Value())};
    }
    conexion_.CerrarRecordset(rs);
    return estado;
}

QString ListaTareasAlmacen::NombreTecnicoTarea(const QString& idTecnico) {
    return conexion_.ObtieneDescripcion(QStringLiteral("v_ta_tecnicos"), idTecnico, QStringLiteral("nombre"),
                                        QStringLiteral("IdTecnico"), 8, QString(), true, false);
}

}  // namespace qz
