#pragma once
// Storage of the stored documents as the document picker lists them: the
// headers of a type (V_MV_CPTE, C_MV_CPTE for purchases, the pending views,
// MV_ASIENTOS for the entry types "NCPE" and "NDPR", V_MV_CPTETERCEROS) and
// the two look-ups one listed row makes. Every value goes in through the
// literal makers; the statements run on the connection it is given.
#include <QString>
#include <functional>
#include <optional>

#include "documents/ConsultaCptes.h"
#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The search condition of the boxes: the number box wins over the name box;
// a box that is empty or still shows its initial text (any case) adds nothing.
// The typed text goes in trimmed, as a quoted literal; % and _ stay wildcards.
QString CondicionBusqueda(const QString& nombre, const QString& numero);

// Whether a configuration switch is on ("SI", any case).
using LectorSwitch = std::function<bool(const QString& clave)>;
bool SwitchCfg(const QString& clave);

// The query of the run (the choice table) for the type, its pending mode and
// the caller's condition; cleans Filtro of "where" for "OC" and "FP". `cond`
// is the search condition.
QString TextoConsultaCptes(EstadoConsulta& e, const QString& cond, const LectorSwitch& activo = SwitchCfg);

class ComprobantesAlmacen {
public:
    explicit ComprobantesAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens the rows of a query made by TextoConsultaCptes (read only, with
    // an exact count); failures reach the caller.
    void AbreLista(const QString& consulta, ado::RecordsetPtr& rs);
    void CierraLista(ado::RecordsetPtr& rs);
    // The business name of a supplier account (VT_PROVEEDORES); "" when none.
    QString NombreProveedor(const QString& cuenta);
    // The stock receipt ("IR") made from a purchase order, "" when none.
    QString RecepcionDeOrden(const QString& idComprobante);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
