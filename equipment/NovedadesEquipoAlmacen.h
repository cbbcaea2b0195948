#pragma once
// Reads of the equipment's incident list: its incidents (MV_AGENDANOVEDADES)
// by date and time, and the three descriptions a row shows (account, task,
// status), each a query of its own, on the connection it is given. No
// widgets; the form fills its list.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// "SELECT * FROM MV_AGENDANOVEDADES  Where CodigoMant = '<code at 25>' ORDER BY
// FECHAHORA"; the code is trimmed and may be empty.
QString ConsultaNovedadesEquipo(const ClsConexion& cn, const QString& codigo);

class NovedadesEquipoAlmacen {
public:
    explicit NovedadesEquipoAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens it forward-only and read-only; closes it.
    ado::RecordsetPtr AbreNovedadesEquipo(const QString& sql);
    void CierraNovedadesEquipo(ado::RecordsetPtr& rs);

    // The DESCRIPCION of the account, task or status with that code; "" when
    // none has it.
    QString DescripcionCuentaEnLista(const QString& cuenta);
    QString DescripcionTareaEnLista(const QString& idTarea);
    QString DescripcionEstadoEnLista(const QString& codigoEstado);

private:
    QString Descripcion(const char* tabla, const QString& clave, const char* columnaClave);

    ClsConexion& conexion_;
};

}  // namespace qz
