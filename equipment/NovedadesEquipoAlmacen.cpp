/*
 * Reads one equipment's incident rows, and the descriptions each row shows, on the held
 * connection. ConsultaNovedadesEquipo builds the query text, and the caller opens it and later
 * closes it through the two recordset methods. Each description call creates a temporary
 * EquiposAlmacen on the same connection and asks it for one table's entry. A list of rows can
 * therefore issue up to three lookups per row.
 */
#include "equipment/NovedadesEquipoAlmacen.h"

#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString NovedadesEquipoAlmacen::Descripcion(const char* tabla, const QString& clave,
                                            const char* columnaClave) {
    // A fresh EquiposAlmacen on this connection answers each lookup, with the table and key column
    // turned from Latin-1 text.
    return EquiposAlmacen(conexion_).Descripcion(QString::fromLatin1(tabla), clave,
                                                 QString::fromLatin1(columnaClave));
}

QString ConsultaNovedadesEquipo(const ClsConexion& cn, const QString& codigo) {
    // The code is trimmed before CodigoSQL widens it to kAnchoCodigoMaestro. Rows come back in
    // FECHAHORA order.
    return QStringLiteral("SELECT * FROM MV_AGENDANOVEDADES ") + QStringLiteral(" Where CodigoMant = ") +
           CodigoSQL(cn, codigo.trimmed(), kAnchoCodigoMaestro) + QStringLiteral(" ORDER BY FECHAHORA");
}

ado::RecordsetPtr NovedadesEquipoAlmacen::AbreNovedadesEquipo(const QString& sql) {
    return AbreLectura(conexion_, sql);
}

void NovedadesEquipoAlmacen::CierraNovedadesEquipo(ado::RecordsetPtr& rs) {
    conexion_.CerrarRecordset(rs);
}

QString NovedadesEquipoAlmacen::DescripcionCuentaEnLista(const QString& cuenta) {
    // Each of the three public lookups differs only in its table and key column.
    return Descripcion("MA_CUENTAS", cuenta, "CODIGO");
}

QString NovedadesEquipoAlmacen::DescripcionTareaEnLista(const QString& idTarea) {
    return Descripcion("V_TA_TAREAS", idTarea, "IDTAREA");
}

QString NovedadesEquipoAlmacen::DescripcionEstadoEnLista(const QString& codigoEstado) {
    return Descripcion("V_TA_STATUS", codigoEstado, "CODIGOESTADO");
}

}  // namespace qz
