#include "worklog/ConsultasValidacion.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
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
    gConexion().CerrarRecordset(rs);
    return tarea;
}

std::optional<QString> NombreTecnico(const QString& codigo) {
    ado::RecordsetPtr rs;
    if (!gConexion().BuscarRegistro(QStringLiteral("V_TA_TECNICOS"), codigo, QStringLiteral("IdTecnico"), &rs,
                                    8, QString(), true))
        return std::nullopt;
    return TextoNulable(*rs, "Nombre");
}

bool ExisteTecnico(const QString& codigo) {
    return NombreTecnico(codigo).has_value();
}

std::optional<std::array<QVariant, 4>> LeeDatosAdicionalesTarea(const QString& codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM V_TA_TAREAS WHERE IDTAREA=") + CodigoSQL(codigo, 4), rs, nullptr,
        ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs->EOF_()) return std::nullopt;
    std::array<QVariant, 4> banderas;
    const char* columnas[] = {"PIDEFHPRESENTACION", "PIDEFHEMISION", "PIDENROEXP", "PIDEFHENTREGA"};
    for (int i = 0; i < 4; ++i) banderas[i] = rs->Fields(QString::fromLatin1(columnas[i])).Value();
    gConexion().CerrarRecordset(rs);
    return banderas;
}

std::optional<QString> HorasActualesEquipo(const QString& condicionOT) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("select * from V_MV_CPTE ") + QStringLiteral(" WHERE ") + condicionOT, rs, nullptr,
        ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    const QString equipo = rs->EOF_() ? QString() : TextoNulable(*rs, "CodigoMant");
    gConexion().CerrarRecordset(rs);
    if (equipo.isEmpty()) return std::nullopt;
    return gConexion().ObtieneDescripcion(
        QStringLiteral("V_MA_MANTENIMIENTOS"), CodigoAlmacenado(equipo, kAnchoCodigoMaestro),
        QStringLiteral("HsActuales"), QStringLiteral("Codigo"), 8, QString(), true, false);
}

}  // namespace qz
