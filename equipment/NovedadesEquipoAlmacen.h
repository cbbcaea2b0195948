#pragma once
// Reads of the equipment's incident list: its incidents (MV_AGENDANOVEDADES)
// by date and time, and the three descriptions a row shows (account, task,
// status), each a query of its own. No widgets; the form fills its list.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

// "SELECT * FROM MV_AGENDANOVEDADES  Where CodigoMant = '<code at 25>' ORDER BY
// FECHAHORA"; the code is trimmed and may be empty.
QString ConsultaNovedadesEquipo(const QString& codigo);

// Opens it forward-only and read-only on the main connection; closes it.
ado::RecordsetPtr AbreNovedadesEquipo(const QString& sql);
void CierraNovedadesEquipo(ado::RecordsetPtr& rs);

// The DESCRIPCION of the account, task or status with that code; "" when
// none has it.
QString DescripcionCuentaEnLista(const QString& cuenta);
QString DescripcionTareaEnLista(const QString& idTarea);
QString DescripcionEstadoEnLista(const QString& codigoEstado);

}  // namespace qz
