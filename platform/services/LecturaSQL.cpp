/*
 * Thin helpers over ClsConexion that open a query's recordset, read the connection's first error,
 * and run a statement so that its failure comes back as the connection's error text.
 */
#include "platform/services/LecturaSQL.h"

#include "platform/services/ClsConexion.h"

namespace qz {

ado::RecordsetPtr AbreLectura(ClsConexion& conexion, const QString& sql) {
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs);
    return rs;
}

std::optional<ado::ErrorItem> PrimerError(const ClsConexion& conexion) {
    const ado::ConnectionPtr conn = conexion.Conexion();
    if (!conn || conn->errors().Count() == 0) return std::nullopt;
    return conn->errors().Item(0);
}

std::optional<QString> EjecutaLeyendoError(ClsConexion& conexion, const QString& sentencia) {
    // Clearing the list first means that any error read afterwards came from this statement.
    if (const ado::ConnectionPtr conn = conexion.Conexion()) conn->errors().Clear();
    try {
        conexion.EjecutarSQL(sentencia);
    } catch (const VbError&) {
        // The exception is swallowed only when the connection recorded an error to report;
        // otherwise it is rethrown unchanged.
        if (!PrimerError(conexion)) throw;
    }
    if (const auto error = PrimerError(conexion)) return error->Description;
    return std::nullopt;
}

}  // namespace qz
