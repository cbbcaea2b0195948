#pragma once
// Storage of the stored documents as the document picker lists them: the
// headers of a type (V_MV_CPTE, C_MV_CPTE for purchases, the pending views,
// MV_ASIENTOS for the entry types "NCPE" and "NDPR", V_MV_CPTETERCEROS) and
// the two look-ups one listed row makes; and what the document engine asks
// of stored documents and types: the sign columns of a type (V_TA_CPTE), the
// documents made from one, a document's ordered quantity of an article and
// an account's charges. Every value goes in through the literal makers; the
// statements run on the connection it is given.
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
QString CondicionBusqueda(const ClsConexion& cn, const QString& nombre, const QString& numero);

// Whether a configuration switch is on ("SI", any case), as read on the connection given.
using LectorSwitch = std::function<bool(const QString& clave)>;
bool SwitchCfg(ClsConexion& cn, const QString& clave);

// The query of the run (the choice table) for the type, its pending mode and
// the caller's condition; cleans Filtro of "where" for "OC" and "FP". `cond`
// is the search condition. The switches are read by `activo`, without one on
// the connection given.
QString TextoConsultaCptes(ClsConexion& cn, EstadoConsulta& e, const QString& cond,
                           const LectorSwitch& activo = nullptr);

// The rows of a document's article: "(TC = tc) AND IDCOMPROBANTE = n AND
// IDARTICULO = a", the number trimmed and the article at width 25.
QString FiltroArticuloDeComprobante(const ClsConexion& cn, const QString& TC, const QString& SucNroLetra,
                                    const QString& articulo);

// The "Cantidad" of the first row `sql` reads (a document's article): 0 with
// no row or a Null.
double CantidadDeArticulo(ClsConexion& cn, const QString& sql);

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

    // Whether a document was made from the document and complement given;
    // cancelled ones only when `conAnulados`.
    bool TieneRelacionado(const QString& TC, const QString& SucNroLetra, const QString& complemento,
                          bool conAnulados);
    // The sum of the amounts of the documents made from the document, not cancelled.
    double ImporteRelacionados(const QString& TC, const QString& SucNroLetra);
    // The balance of the account's applied charges (V_MV_CargosAplicados); 0 when none.
    double ImporteCargosAplicados(const QString& cuenta);
    // The quantity of the article the document ordered (the rows of
    // VT_V_MV_CPTEINSUMOS_CONS2, read from its table); 0 when none.
    double CantidadPedida(const QString& TC, const QString& SucNroLetra, const QString& articulo);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
