/*
 * Pairs nine literals, already made, with kColumnasAccion by position to build one INSERT into
 * V_MV_CPTEACCIONES, and separately runs a finished statement of that kind on the connection given
 * at construction.
 */
#include "documents/AccionesComprobanteAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "startup/SentenciasSQL.h"

namespace qz {

QString SentenciaAccion(const std::array<QString, 9>& valores) {
    ListaCamposValores campos;
    for (std::size_t i = 0; i < valores.size(); ++i)
        campos.push_back(CampoValor{QLatin1String(kColumnasAccion[i]), valores[i]});
    QString sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValuesInsert(sql, campos, true);
    return sql;
}

void AccionesComprobanteAlmacen::Registra(const QString& sentencia) {
    long long afectados = 0;
    conexion_.EjecutarSQL(sentencia, &afectados);
}

}  // namespace qz
