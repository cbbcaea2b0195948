#pragma once
// Reads of the work-order history pages: an equipment's pending and finished
// orders (V_MV_CPTE), the schedule of an order (V_MV_CRONOGRAMA), the daily
// entries (V_MV_DIARIOS) and supply lines (V_MV_CPTEINSUMOS) of its finished
// orders, and a technician's name, on the connection it is given. No
// widgets; the form fills its grids.
#include <QString>
#include <QVariant>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// Each query ends in the equipment code (brought to 25 characters) as a
// literal; none sorts. Pending: open, not cancelled work orders.
QString ConsultaOTPendientes(const ClsConexion& cn, const QString& codigo);
// Finished: every document of the equipment with finalizada = 1, whatever its
// type, cancelled ones included.
QString ConsultaOTFinalizadas(const ClsConexion& cn, const QString& codigo);
// The daily entries of the equipment's finished work orders, with the order's customer.
QString ConsultaTareasOT(const ClsConexion& cn, const QString& codigo);
// The supply lines of the equipment's finished work orders, with the order's date.
QString ConsultaInsumosOT(const ClsConexion& cn, const QString& codigo);
// The schedule row of an order, at most one.
QString ConsultaCronogramaOT(const ClsConexion& cn, const QString& idComprobante);

class HistorialOTAlmacen {
public:
    explicit HistorialOTAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens a query forward-only and read-only; closes it.
    ado::RecordsetPtr AbreConsultaOT(const QString& sql);
    void CierraConsultaOT(ado::RecordsetPtr& rs);
    // The technician's name; "" for a Null code, without asking the database.
    QString NombreTecnicoOT(const QVariant& idTecnico);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
