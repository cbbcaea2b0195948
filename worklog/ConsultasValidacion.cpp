/*
 * Answers the daily entry's field checks with single look-ups on the shared connection. A task or
 * technician is found through the connection's record search. The task's flags come through the
 * work-order store. An order's running hours take two reads: the order's equipment code first,
 * then that equipment's stored hours. Each answer is an optional, empty when the search finds
 * nothing.
 */
#include "worklog/ConsultasValidacion.h"

#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "worklog/EntradasDiarias.h"

namespace qz {

std::optional<TareaCatalogo> LeeTarea(const QString& codigo) {
    ado::RecordsetPtr rs;
    std::optional<TareaCatalogo> tarea;
    if (gConexion().BuscarRegistro(QStringLiteral("V_TA_TAREAS"), codigo, QStringLiteral("IDTAREA"), &rs, 8,
                                   QString(), true))
        tarea = TareaCatalogo{TextoNulable(*rs, "Descripcion").trimmed(),
                              TextoNulable(*rs, "descripcionadicional").trimmed(),
                              rs->Fields(QStringLiteral("PideHs")).Value().toBool(),
                              rs->Fields(QStringLiteral("PideKm")).Value().toBool()};
    // The record set is closed on both paths, whether the task was found or not.
    gConexion().CerrarRecordset(rs);
    return tarea;
}

std::optional<QString> NombreTecnico(const QString& codigo) {
    ado::RecordsetPtr rs;
    if (!gConexion().BuscarRegistro(QStringLiteral("V_TA_TECNICOS"), codigo, QStringLiteral("IdTecnico"), &rs,
                                    8, QString(), true))
        return std::nullopt;
    // A Null name comes back as an empty text, so a technician stored without a name still counts
    // as existing for ExisteTecnico.
    return TextoNulable(*rs, "Nombre");
}

bool ExisteTecnico(const QString& codigo) {
    return NombreTecnico(codigo).has_value();
}

std::optional<std::array<QVariant, 4>> LeeDatosAdicionalesTarea(const QString& codigo) {
    const std::optional<TipoTarea> tipo = OrdenTrabajoAlmacen(gConexion()).LeeTipoTarea(codigo);
    if (!tipo) return std::nullopt;
    return tipo->banderas;
}

std::optional<QString> HorasActualesEquipo(const QString& condicionOT) {
    const QString equipo = OrdenTrabajoAlmacen(gConexion()).LeeEquipo(condicionOT).codigo;
    // An order with no equipment code stops here. Otherwise the code is brought to the master-code
    // width before it is used as the key.
    if (equipo.isEmpty()) return std::nullopt;
    return gConexion().ObtieneDescripcion(
        QStringLiteral("V_MA_MANTENIMIENTOS"), CodigoAlmacenado(equipo, kAnchoCodigoMaestro),
        QStringLiteral("HsActuales"), QStringLiteral("Codigo"), 8, QString(), true, false);
}

}  // namespace qz
