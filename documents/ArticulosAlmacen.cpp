/*
 * Turns each kind of article lookup into SELECT text that ends in a literal (width 25 for article
 * codes) and opens it on the connection given at construction. The Abre methods fill a recordset
 * the caller owns and leave it open: forward-only and read-only, or dynamic and optimistic, as
 * asked. UnidadBase, SerieYLoteDe and Insumos copy what they need and close their recordset before
 * returning. Equivalencia hands its open recordset back for the caller to close.
 */
#include "documents/ArticulosAlmacen.h"

#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

namespace {

// Width the price list code goes in at.
constexpr int kAnchoLista = 4;

// Sent as the rest of the suite sends them, double blanks included.
QString ConsultaPorClave(ClaveArticulo clave) {
    // The further bar codes bring their own unit as a second IDUNIDAD column.
    const auto conUnidad = [](const char* unidad, const char* columna) {
        // %1 is the bar code's own unit column and %2 the bar code column. For example, Barra1
        // gives ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD ... WHERE CODIGOBARRA1 = , so a NULL unit falls
        // back to the base unit, which also stays in UDBASE.
        return QStringLiteral(
                   "SELECT *,IDUNIDAD AS UDBASE , ISNULL(%1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
                   "%2 = ")
            .arg(QLatin1String(unidad), QLatin1String(columna));
    };
    // Every query ends at "= ", so the caller appends the key literal directly.
    switch (clave) {
        case ClaveArticulo::Codigo:
            return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ");
        case ClaveArticulo::BarraPrimero:
            return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  ");
        case ClaveArticulo::Barra:
            return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ");
        case ClaveArticulo::BarraDUN:
            return conUnidad("UD_TTE", "CODIGOBARRADUN");
        case ClaveArticulo::Barra1:
            return conUnidad("UMCB1", "CODIGOBARRA1");
        case ClaveArticulo::Barra2:
            return conUnidad("UMCB2", "CODIGOBARRA2");
        case ClaveArticulo::Barra3:
            return conUnidad("UMCB3", "CODIGOBARRA3");
        case ClaveArticulo::Barra4:
            return conUnidad("UMCB4", "CODIGOBARRA4");
    }
    return {};
}

}  // namespace

void ArticulosAlmacen::AbreEn(const QString& sql, ado::RecordsetPtr& rs, bool soloLectura) {
    // Read only gives a forward-only cursor with a read-only lock. Otherwise the cursor is dynamic
    // with optimistic locking, so the caller can change and update the row.
    conexion_.AbrirRecordsetSQL(sql, rs, nullptr, soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                                soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1, 1);
}

void ArticulosAlmacen::AbrePorClave(ClaveArticulo clave, const QString& valor, ado::RecordsetPtr& rs,
                                    bool soloLectura) {
    // For example, Codigo with "A1" runs the IDARTICULO query followed by CodigoSQL("A1", 25).
    AbreEn(ConsultaPorClave(clave) + CodigoSQL(valor, kAnchoCodigoMaestro), rs, soloLectura);
}

void ArticulosAlmacen::AbrePorListaDeCompra(const QString& codigoProveedor, const QString& lista,
                                            ado::RecordsetPtr& rs, bool soloLectura) {
    // Only purchase lists (TIPOLISTA 'C') match. The list code is trimmed before its width-4
    // literal; the supplier code is not trimmed.
    AbreEn(QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE "
                          "IDARTICULOPROVEEDOR = ") +
               CodigoSQL(codigoProveedor, kAnchoCodigoMaestro) + QStringLiteral(" and IDLISTA = ") +
               CodigoSQL(lista.trimmed(), kAnchoLista) + QStringLiteral(" AND TIPOLISTA = 'C'"),
           rs, soloLectura);
}

void ArticulosAlmacen::AbrePorCodigoDeLista(const QString& codigo, ado::RecordsetPtr& rs, bool soloLectura) {
    AbreEn(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = ") +
               CodigoSQL(codigo, kAnchoCodigoMaestro),
           rs, soloLectura);
}

void ArticulosAlmacen::AbrePorCodigoDeProveedor(const QString& codigo, const QString& cuenta,
                                                ado::RecordsetPtr& rs, bool soloLectura) {
    // The account is trimmed and goes in as plain text, not at code width.
    AbreEn(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = ") +
               CodigoSQL(codigo, kAnchoCodigoMaestro) + QStringLiteral(" and CuentaProveedor = ") +
               TextoSQL(cuenta.trimmed()),
           rs, soloLectura);
}

QString ArticulosAlmacen::UnidadBase(const QString& articulo) {
    ado::RecordsetPtr rs =
        AbreLectura(conexion_, QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                   CodigoSQL(articulo, kAnchoCodigoMaestro));
    const QString unidad = rs->Fields(QStringLiteral("IdUnidad")).Text().trimmed();
    conexion_.CerrarRecordset(rs);
    return unidad;
}

SerieYLote ArticulosAlmacen::SerieYLoteDe(const QString& articulo) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_, QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                       CodigoSQL(articulo.trimmed(), kAnchoCodigoMaestro) + QStringLiteral(" "));
    // Each flag is read by name. A Null one throws InvalidUseOfNullError instead of turning into
    // false.
    const auto bandera = [&](const char* campo) {
        const ado::Field f = rs->Fields(QLatin1String(campo));
        if (f.IsNull()) throw InvalidUseOfNullError(QStringLiteral("ClsCmnCptes"));
        return f.Value().toBool();
    };
    SerieYLote b;
    // The recordset is closed before the error is rethrown, so a Null flag does not leave it open.
    // UsaSerie is read first, so it is the one reported when both are Null.
    try {
        b = {bandera("UsaSerie"), bandera("UsaLote")};
    } catch (...) {
        conexion_.CerrarRecordset(rs);
        throw;
    }
    conexion_.CerrarRecordset(rs);
    return b;
}

std::vector<InsumoArticulo> ArticulosAlmacen::Insumos(const QString& articulo) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_, QStringLiteral("SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = ") +
                       CodigoSQL(articulo.trimmed(), kAnchoCodigoMaestro));
    std::vector<InsumoArticulo> insumos;
    // A null or empty recordset yields an empty vector. Cantidad is read as text and converted by
    // TextoADoble.
    for (; rs && !rs->EOF_(); rs->MoveNext())
        insumos.push_back({TextoDeCampo(*rs, "IdArticuloInsumo"), TextoDeCampo(*rs, "IdUnidadInsumo"),
                           gUtil().TextoADoble(TextoDeCampo(*rs, "Cantidad"))});
    conexion_.CerrarRecordset(rs);
    return insumos;
}

ado::RecordsetPtr ArticulosAlmacen::Equivalencia(const QString& articulo, const QString& de,
                                                 const QString& a) {
    // Both units are trimmed and go in at width 4. The caller owns and closes the returned
    // recordset.
    return AbreLectura(conexion_,
                       QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") +
                           CodigoSQL(articulo.trimmed(), kAnchoCodigoMaestro) +
                           QStringLiteral(" AND IDUNIDAD = ") + CodigoSQL(de.trimmed(), 4) +
                           QStringLiteral(" AND IDUNIDAD_EQUIV = ") + CodigoSQL(a.trimmed(), 4));
}

}  // namespace qz
