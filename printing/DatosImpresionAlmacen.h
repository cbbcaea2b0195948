#pragma once
// The reads a print makes of stored documents: the documents chosen, their
// observations, tasks, daily entries of one task and supplies, the pending
// supplies of an origin order, and the header and lines of an order ticket.
// Each opens a forward-only, read-only list into the record set given,
// closing what it held first, on the connection the store is given; every
// outside value goes in as a literal.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// " WHERE TC = <type at width 4> AND IDCOMPROBANTE = <number trimmed> AND
// IDCOMPLEMENTO = <complement as it stands>": the rows of one document.
QString CondicionDocumento(const ClsConexion& cn, const QString& tc, const QString& comprobante,
                           const QString& complemento);

class DatosImpresionAlmacen {
public:
    explicit DatosImpresionAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The documents (V_MV_CPTE) under `condicion`, appended as it comes.
    void AbreComprobantes(const QString& condicion, ado::RecordsetPtr& rs);
    // The document's header ("EN"), footer ("PP") observations; its other
    // concepts ("OC") in line order.
    void AbreEncabezado(const QString& condicion, ado::RecordsetPtr& rs);
    void AbrePieDePagina(const QString& condicion, ado::RecordsetPtr& rs);
    void AbreOtrosConceptos(const QString& condicion, ado::RecordsetPtr& rs);
    // The document's planned tasks in line order; with `idTarea` only that task.
    void AbreTareas(const QString& condicion, const QString& idTarea, ado::RecordsetPtr& rs);
    // The daily entries of one task of the document, in entry order.
    void AbreDiariosTarea(const QString& condicion, const QString& idTarea, ado::RecordsetPtr& rs);
    // The document's supplies in line order.
    void AbreInsumos(const QString& condicion, ado::RecordsetPtr& rs);
    // The supplies of order ("NP") `pedido`, every complement, in line order.
    void AbreInsumosPedido(const QString& pedido, ado::RecordsetPtr& rs);
    // Whether order `pedido` still owes article `articulo` (VT_V_MV_Insumos_NPPendiente).
    bool InsumoPendienteDelPedido(const QString& pedido, const QString& articulo);
    // An order ticket's document row and its item lines (with the article's
    // weighable mark and default size), in line order.
    void AbreCabeceraTicket(const QString& tc, const QString& id, ado::RecordsetPtr& rs);
    void AbreLineasTicket(const QString& tc, const QString& id, ado::RecordsetPtr& rs);

private:
    void Abre(const QString& sql, ado::RecordsetPtr& rs, int f1 = 1, int f2 = 1);

    ClsConexion& conexion_;
};

}  // namespace qz
