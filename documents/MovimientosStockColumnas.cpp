// The columns of a stock movement after its unit: the signed quantity and
// the base-unit quantity (with the grid cells they normalise), then the
// account, motive, prices, cost, taxes, origins and attributes of the row.
#include <cmath>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/MovimientosStock.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/NumeroCelda.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// An amount of a cell: one that holds no number is refused rather than posted as 0.
double ValorDeCelda(const QString& celda) {
    // Blank reads 0, but a text holding no number throws TypeMismatchError under "ActualizaStock".
    return MonedaDeCelda(celda, QStringLiteral("ActualizaStock"));
}

// Formats the code at width 4 and then quotes it. Units, motive, technician, price unit, business
// unit and currency all go through here.
QString CodigoLiteral(const QString& codigo) {
    return TextoSQL(gUtil().FormatoCodigo(codigo, 4));
}

// Column 8 reads 1: an empty cell counts as 1, a text that is no number as not 1.
bool CoeficienteUno(const QString& celda) {
    // An empty cell counts as 1, "1" reads true, and "2" or "abc" read false.
    if (celda.trimmed().isEmpty()) return true;
    const std::optional<double> n = LeeNumero(celda);
    return n && *n == 1;
}

}  // namespace

// The row quantity is read as money, then replaced according to direction. On entry, a row that
// asks for size, or a serial without a lot, takes the item's quantity, and a lot among several
// items posts 1 each. On exit with a lot, serial or item quantity, the item's quantity is taken
// when the row is in base unit or has a lot or serial. Any other case keeps the row quantity.
void ArmadorMovimientos::Cantidades(std::int32_t fila, std::int32_t cantItems, MovimientoStock& m) {
    auto celda = [&](int c) { return grilla_.TextMatrix(fila, c); };
    const bool conLoteOSerie = !m.nroLote.trimmed().isEmpty() || !m.nroSerie.trimmed().isEmpty();
    m.cantidadFila = gUtil().TextoAMoneda(celda(colart::Cantidad));
    double cantidad = m.cantidadFila;
    // The row counts as being in base unit when its unit equals the base unit or its coefficient
    // reads 1.
    const bool enUnidadBase = EsIgual(celda(colart::Unidad).trimmed(), celda(colart::UnidadBase).trimmed()) ||
                              CoeficienteUno(celda(colart::Coeficiente));
    // Case C of a lot or serial whose row unit is not the base unit, entry or
    // exit alike: the movement's quantity is in the row's unit, its base-unit
    // quantity by the coefficient.
    const double coeficienteC = conLoteOSerie && !enUnidadBase ? ValorDeCelda(celda(colart::Coeficiente)) : 1;
    if (m.signo > 0) {
        if (MarcaCelda(celda(colart::PideTalle)))
            cantidad = m.cantidadItem;
        else if (!m.nroSerie.trimmed().isEmpty() && m.nroLote.trimmed().isEmpty())
            cantidad = m.cantidadItem;
        else if (!m.nroLote.trimmed().isEmpty() && cantItems > 1)
            cantidad = 1;
    } else if (conLoteOSerie || m.cantidadItem > 0) {
        if (enUnidadBase) {
            cantidad = m.cantidadItem;
            // In base unit the base-unit cell is overwritten with the item's quantity, so the
            // later reads of CantidadUnidadBase see it.
            grilla_.SetTextMatrix(fila, colart::CantidadUnidadBase, NumeroCelda(m.cantidadItem));
        } else if (conLoteOSerie) {
            cantidad = m.cantidadItem;  // the lot's quantity in the row's unit
        }
    }
    eventos_();
    // The sign is applied only after the magnitude is chosen: an exit of 3 posts -3.
    cantidad *= m.signo;
    m.campos.push_back({QStringLiteral("Cantidad"), NumeroSQL(cantidad)});

    // The equivalent unit is rewritten at width 4 before the ConfirmaUDEquiv branch reads it back
    // for IdUnidadBase.
    grilla_.SetTextMatrix(fila, colart::UnidadEquiv,
                          gUtil().FormatoCodigo(celda(colart::UnidadEquiv).trimmed(), 4));
    // A blank weighable cell becomes "0", so MarcaCelda reads it as unmarked.
    if (celda(colart::Pesable).isEmpty()) grilla_.SetTextMatrix(fila, colart::Pesable, QStringLiteral("0"));
    const QString udBase = celda(colart::UnidadBase).trimmed();
    auto agrega = [&](double cantidadUd, const QString& unidad) {
        m.campos.push_back({QStringLiteral("CantidadUD"), NumeroSQL(RedondeaMoneda(cantidadUd))});
        m.campos.push_back({QStringLiteral("IdUnidadBase"), CodigoLiteral(unidad)});
    };
    // Exactly one branch adds CantidadUD and IdUnidadBase, except that a weighable row without a
    // base unit adds neither. Example: a lot exit of 2 boxes with coefficient 12 posts Cantidad -2
    // and CantidadUD -24 in the base unit.
    if (MarcaCelda(celda(colart::Pesable))) {
        if (!udBase.isEmpty()) agrega(ValorDeCelda(celda(colart::CantidadUnidadBase)) * m.signo, udBase);
    } else if (prep_.ConfirmaUDEquiv) {
        agrega(ValorDeCelda(celda(colart::CantidadEquiv)) * m.signo, celda(colart::UnidadEquiv).trimmed());
    } else if (!udBase.isEmpty()) {
        agrega(conLoteOSerie ? cantidad * coeficienteC
                             : ValorDeCelda(celda(colart::CantidadUnidadBase)) * m.signo,
               udBase);
    } else {
        // Without a base unit, the row's own unit is used with the signed lot or serial quantity,
        // or else with the Cantidad cell times the sign.
        agrega(conLoteOSerie ? cantidad : ValorDeCelda(celda(colart::Cantidad)) * m.signo,
               celda(colart::Unidad).trimmed());
    }
}

void ArmadorMovimientos::Cuentas(std::int32_t fila, const QString& articulo, MovimientoStock& m) {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(fila, c); };
    auto agrega = [&](const char* columna, const QString& valor) {
        m.campos.push_back({QString::fromLatin1(columna), valor});
    };
    const QString codigo = u.FormatoCodigo(articulo, 25);
    // The account is recomputed from prep_.Cuenta on every row. "PorDefault" takes the article's
    // supplier account, and an article without one becomes "NULL", which leaves out the
    // CuentaProveedor column.
    cuentaMovimiento_ = prep_.Cuenta.trimmed();
    if (EsIgual(cuentaMovimiento_, "PorDefault")) {
        cuentaMovimiento_ = MovimientosStockAlmacen(gConexion()).CuentaProveedorArticulo(codigo).trimmed();
        if (cuentaMovimiento_.isEmpty()) cuentaMovimiento_ = QStringLiteral("NULL");
    }
    if (!EsNULL(cuentaMovimiento_)) agrega("CuentaProveedor", TextoSQL(cuentaMovimiento_));

    // When the motive is not taken from the grid, the value motivo_ already holds is kept. That
    // value may be a literal from CodigoLiteral, so its quotes are stripped before it is quoted
    // once more.
    if (EsDelGrid(prep_.IdMotivoStock)) motivo_ = CodigoLiteral(celda(colart::MotivoStock));
    motivo_ = u.Reemplazar(motivo_, QStringLiteral("'"), QString());
    agrega("IdMotivoStock", EsNULL(motivo_) ? QStringLiteral("NULL") : CodigoLiteral(motivo_.trimmed()));
    agrega("PrecioVenta", NumeroSQL(ValorDeCelda(celda(colart::Importe))));
    agrega("Importe_S_Iva", NumeroSQL(ValorDeCelda(celda(colart::PrecioSinIVA))));
    const double costo = ValorDeCelda(celda(colart::CostoUnitario));
    // A cost cell of 0 falls back to the article's stored cost, read as money.
    agrega(
        "Costo",
        NumeroSQL(costo != 0 ? costo
                             : u.TextoAMoneda(MovimientosStockAlmacen(gConexion()).CostoArticulo(codigo))));
    // Taxes post as Impuestos plus ITC, rounded as money.
    agrega("Impuestos", NumeroSQL(RedondeaMoneda(ValorDeCelda(celda(colart::Impuestos)) +
                                                 ValorDeCelda(celda(colart::ITC)))));
    agrega("DtoItem", NumeroSQL(ValorDeCelda(celda(colart::PorcDto))));

    // The origin type is the first four characters of the origin cell. As with the motive, quotes
    // are stripped because tcOrigen_ may already hold a literal.
    if (EsDelGrid(prep_.TcOrigen)) tcOrigen_ = celda(colart::CpteOrigen).mid(0, 4).trimmed();
    tcOrigen_ = u.Reemplazar(tcOrigen_, QStringLiteral("'"), QString());
    agrega("Tc_Origen", EsNULL(tcOrigen_) ? QStringLiteral("NULL") : TextoSQL(tcOrigen_));
    // The origin key is characters 5–17. For example, "FACT000100001234A" gives type "FACT" and
    // key "000100001234A". When the key is not taken from the grid, cpteOrigen_ is posted as it
    // already stands.
    if (EsDelGrid(prep_.ComprobanteOrigen))
        cpteOrigen_ = TextoSQL(celda(colart::CpteOrigen).mid(4, 13).trimmed());
    agrega("IdComprobante_Origen", cpteOrigen_);
    agrega("Id_Origen", NumeroSQL(ValorDeCelda(celda(colart::IdCpteOrigen))));
    const double iva = ValorDeCelda(celda(colart::TasaIVA));
    // A row is exempt when its exemption cell rounds to -1. A zero rate on a row that is not
    // exempt posts the document's PorcentajeIVA instead.
    const bool exento = std::nearbyint(u.TextoAMoneda(celda(colart::EsExento))) == -1;
    agrega("IVARI", NumeroSQL(iva == 0 && !exento ? cptes_.PorcentajeIVA() : iva));
    agrega("IVARNI", NumeroSQL(ValorDeCelda(celda(colart::TasaIVA2))));
    if (!EsNULL(prep_.IdTecnico)) agrega("IdTecnico", CodigoLiteral(prep_.IdTecnico));
    // A blank coefficient is set to "1", so EQUIV_UDBASE posts 1.
    if (celda(colart::Coeficiente).isEmpty())
        grilla_.SetTextMatrix(fila, colart::Coeficiente, QStringLiteral("1"));
    agrega("EQUIV_UDBASE", NumeroSQL(celda(colart::Coeficiente)));
    agrega("IDINSERT", NumeroSQL(celda(colart::IdInsert)));
    agrega("IDCOMPULSA", NumeroSQL(celda(colart::IdCompulsa)));
    agrega("Oferta", NumeroSQL(celda(colart::Oferta)));
    agrega("IdVendedor", TextoSQL(prep_.IdVendedor));
    agrega("Importe_Ud", NumeroSQL(celda(colart::ImporteUnidad)));
    agrega("Ud_Pr", CodigoLiteral(celda(colart::UnidadPrecio)));
    agrega("UNEGOCIO", CodigoLiteral(gUNegocio.trimmed()));
    agrega("ARTMONEDA", CodigoLiteral(prep_.ArtMoneda));
    agrega("ARTCOTIZACION", NumeroSQL(prep_.ArtCotizacion));
    agrega("EnComodato", NumeroSQL(celda(colart::EnComodato)));
    // hayComodato_ latches true once any row is on loan; nothing here resets it.
    if (!hayComodato_ && ValorNumerico(celda(colart::EnComodato)) == 1) hayComodato_ = true;
}

}  // namespace qz
