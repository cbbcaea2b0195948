/*
 * Splits the fixed-width start parameter into order key, technician and task, and looks that task
 * up in V_MV_CPTETAREAS with a condition built from those pieces.
 */
#include "worklog/ParametroDiarios.h"

#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

ParametroDiarios CortaParametro(const QString& parametro) {
    // A piece that starts past the end of the text comes out empty, so a 14-character parameter
    // leaves IdTecnico and IdTarea empty.
    return {parametro.mid(0, 4),  parametro.mid(4, 8),  parametro.mid(12, 1),
            parametro.mid(13, 1), parametro.mid(14, 4), parametro.mid(18, 4)};
}

QString CondicionTareaOrden(const ParametroDiarios& p) {
    // The complement is spliced into the condition unquoted, so it must be exactly one digit; an
    // empty piece from a short parameter also raises the type-mismatch error.
    if (p.IdComplemento.size() != 1 || !p.IdComplemento.at(0).isDigit())
        throw TypeMismatchError(QStringLiteral("frmMVDiarios"));
    return QStringLiteral(" WHERE TC = 'OT' AND IDCOMPROBANTE =") +
           TextoSQL(p.Sucursal + p.Numero + p.Letra) + QStringLiteral(" AND IdComplemento = ") +
           p.IdComplemento + QStringLiteral(" AND  IDTAREA = ") + CodigoSQL(p.IdTarea, 4);
}

std::optional<TareaOrden> BuscaTareaOrden(const ParametroDiarios& p) {
    ado::RecordsetPtr rs;
    const bool hallada = gConexion().BuscarRegistro(QStringLiteral("V_MV_CPTETAREAS"), QString(), QString(),
                                                    &rs, 8, CondicionTareaOrden(p), false);
    std::optional<TareaOrden> tarea;
    if (hallada) {
        auto texto = [&](const char* columna) {
            return gUtil().ValorATexto(rs->Fields(QString::fromLatin1(columna)).Value()).trimmed();
        };
        tarea = TareaOrden{texto("Descripcion"), texto("Horas"), texto("descripcionadicional"),
                           texto("FechaREALFin")};
    }
    // The recordset is closed on both paths, after the task's columns were copied into TareaOrden.
    gConexion().CerrarRecordset(rs);
    return tarea;
}

}  // namespace qz
