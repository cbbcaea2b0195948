// The columns of a stock movement after its unit: the signed quantity and
// the base-unit quantity (with the grid cells they normalise), then the
// account, motive, prices, cost, taxes, origins and attributes of the row.
#include <cmath>

#include "documents/ClsCmnCptes.h"
#include "documents/MovimientosStock.h"
#include "documents/MovimientosStockAlmacen.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

constexpr int kColUnidad = 5;
constexpr int kColCantidad = 7;
constexpr int kColCoeficiente = 8;
constexpr int kColUdEquiv = 9;
constexpr int kColCantEquiv = 10;
constexpr int kColDescuento = 11;
constexpr int kColUdPrecio = 12;
constexpr int kColImporteUd = 13;
constexpr int kColImporte = 14;
constexpr int kColExento = 16;
constexpr int kColSinIva = 17;
constexpr int kColIva = 33;
constexpr int kColOrigen = 34;
constexpr int kColLineaOrigen = 35;
constexpr int kColCosto = 38;
constexpr int kColImpuestos = 40;
constexpr int kColUdBase = 41;
constexpr int kColIva2 = 45;
constexpr int kColPideTalle = 61;
constexpr int kColCantidadUdBase = 74;
constexpr int kColPesable = 76;
constexpr int kColIdInsert = 80;
constexpr int kColIdCompulsa = 81;
constexpr int kColOferta = 85;
constexpr int kColMotivo = 86;
constexpr int kColComodato = 88;
constexpr int kColItc = 93;

// An amount of a cell: "" is 0; a text that holds no number is refused
// rather than posted as 0.
double Importe(const QString& celda) {
    bool ok = true;
    const double valor = gUtil().TextoAMoneda(celda, &ok);
    if (!ok) throw TypeMismatchError(QStringLiteral("ActualizaStock"));
    return valor;
}

// A Currency product, kept at four decimals.
double Moneda(double valor) {
    return std::round(valor * 10000.0) / 10000.0;
}

QString CodigoLiteral(const QString& codigo) {
    return TextoSQL(gUtil().FormatoCodigo(codigo, 4));
}

// The word NULL the preparation left stands for no value, not for a code.
bool EsNulo(const QString& valor) {
    return EsIgual(valor.trimmed(), "NULL");
}

bool Marca(const QString& celda) {
    return ValorLogico(celda.trimmed(), true);
}

// Column 8 reads 1: an empty cell counts as 1, a text that is no number as not 1.
bool CoeficienteUno(const QString& celda) {
    if (celda.trimmed().isEmpty()) return true;
    const std::optional<double> n = LeeNumero(celda);
    return n && *n == 1;
}

}  // namespace

void ArmadorMovimientos::Cantidades(std::int32_t fila, std::int32_t cantItems, MovimientoStock& m) {
    auto celda = [&](int c) { return grilla_.TextMatrix(fila, c); };
    const bool conLoteOSerie = !m.nroLote.trimmed().isEmpty() || !m.nroSerie.trimmed().isEmpty();
    m.cantidadFila = gUtil().TextoAMoneda(celda(kColCantidad));
    double cantidad = m.cantidadFila;
    double coeficienteC = 1;  // case C of an exit whose row unit is not the base unit
    if (m.signo > 0) {
        if (Marca(celda(kColPideTalle)))
            cantidad = m.cantidadItem;
        else if (!m.nroSerie.trimmed().isEmpty() && m.nroLote.trimmed().isEmpty())
            cantidad = m.cantidadItem;
        else if (!m.nroLote.trimmed().isEmpty() && cantItems > 1)
            cantidad = 1;
    } else if (conLoteOSerie || m.cantidadItem > 0) {
        const bool mismaUnidad = EsIgual(celda(kColUnidad).trimmed(), celda(kColUdBase).trimmed());
        if (mismaUnidad || CoeficienteUno(celda(kColCoeficiente))) {
            cantidad = m.cantidadItem;
            grilla_.SetTextMatrix(fila, kColCantidadUdBase, QString::number(m.cantidadItem, 'g', 15));
        } else if (conLoteOSerie) {
            // The lot's quantity in the row's unit; its base-unit quantity by the coefficient.
            cantidad = m.cantidadItem;
            coeficienteC = Importe(celda(kColCoeficiente));
        }
    }
    eventos_();
    cantidad *= m.signo;
    m.campos.push_back({QStringLiteral("Cantidad"), NumeroSQL(cantidad)});

    grilla_.SetTextMatrix(fila, kColUdEquiv, gUtil().FormatoCodigo(celda(kColUdEquiv).trimmed(), 4));
    if (celda(kColPesable).isEmpty()) grilla_.SetTextMatrix(fila, kColPesable, QStringLiteral("0"));
    const QString udBase = celda(kColUdBase).trimmed();
    auto agrega = [&](double cantidadUd, const QString& unidad) {
        m.campos.push_back({QStringLiteral("CantidadUD"), NumeroSQL(Moneda(cantidadUd))});
        m.campos.push_back({QStringLiteral("IdUnidadBase"), CodigoLiteral(unidad)});
    };
    if (Marca(celda(kColPesable))) {
        if (!udBase.isEmpty()) agrega(Importe(celda(kColCantidadUdBase)) * m.signo, udBase);
    } else if (prep_.ConfirmaUDEquiv) {
        agrega(Importe(celda(kColCantEquiv)) * m.signo, celda(kColUdEquiv).trimmed());
    } else if (!udBase.isEmpty()) {
        agrega(conLoteOSerie ? cantidad * coeficienteC : Importe(celda(kColCantidadUdBase)) * m.signo,
               udBase);
    } else {
        agrega(conLoteOSerie ? cantidad : Importe(celda(kColCantidad)) * m.signo,
               celda(kColUnidad).trimmed());
    }
}

void ArmadorMovimientos::Cuentas(std::int32_t fila, const QString& articulo, MovimientoStock& m) {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(fila, c); };
    auto agrega = [&](const char* columna, const QString& valor) {
        m.campos.push_back({QString::fromLatin1(columna), valor});
    };
    const QString codigo = u.FormatoCodigo(articulo, 25);
    cuentaMovimiento_ = prep_.Cuenta.trimmed();
    if (EsIgual(cuentaMovimiento_, "PorDefault")) {
        cuentaMovimiento_ = CuentaProveedorArticulo(codigo).trimmed();
        if (cuentaMovimiento_.isEmpty()) cuentaMovimiento_ = QStringLiteral("NULL");
    }
    if (!EsNulo(cuentaMovimiento_)) agrega("CuentaProveedor", TextoSQL(cuentaMovimiento_));

    if (EsDelGrid(prep_.IdMotivoStock)) motivo_ = CodigoLiteral(celda(kColMotivo));
    motivo_ = u.Reemplazar(motivo_, QStringLiteral("'"), QString());
    agrega("IdMotivoStock", EsNulo(motivo_) ? QStringLiteral("NULL") : CodigoLiteral(motivo_.trimmed()));
    agrega("PrecioVenta", NumeroSQL(Importe(celda(kColImporte))));
    agrega("Importe_S_Iva", NumeroSQL(Importe(celda(kColSinIva))));
    const double costo = Importe(celda(kColCosto));
    agrega("Costo", NumeroSQL(costo != 0 ? costo : u.TextoAMoneda(CostoArticulo(codigo))));
    agrega("Impuestos", NumeroSQL(Moneda(Importe(celda(kColImpuestos)) + Importe(celda(kColItc)))));
    agrega("DtoItem", NumeroSQL(Importe(celda(kColDescuento))));

    if (EsDelGrid(prep_.TcOrigen)) tcOrigen_ = celda(kColOrigen).mid(0, 4).trimmed();
    tcOrigen_ = u.Reemplazar(tcOrigen_, QStringLiteral("'"), QString());
    agrega("Tc_Origen", EsNulo(tcOrigen_) ? QStringLiteral("NULL") : TextoSQL(tcOrigen_));
    if (EsDelGrid(prep_.ComprobanteOrigen)) cpteOrigen_ = TextoSQL(celda(kColOrigen).mid(4, 13).trimmed());
    agrega("IdComprobante_Origen", cpteOrigen_);
    agrega("Id_Origen", NumeroSQL(Importe(celda(kColLineaOrigen))));
    const double iva = Importe(celda(kColIva));
    const bool exento = std::nearbyint(u.TextoAMoneda(celda(kColExento))) == -1;
    agrega("IVARI", NumeroSQL(iva == 0 && !exento ? cptes_.PorcentajeIVA() : iva));
    agrega("IVARNI", NumeroSQL(Importe(celda(kColIva2))));
    if (!EsNulo(prep_.IdTecnico)) agrega("IdTecnico", CodigoLiteral(prep_.IdTecnico));
    if (celda(kColCoeficiente).isEmpty()) grilla_.SetTextMatrix(fila, kColCoeficiente, QStringLiteral("1"));
    agrega("EQUIV_UDBASE", NumeroSQL(celda(kColCoeficiente)));
    agrega("IDINSERT", NumeroSQL(celda(kColIdInsert)));
    agrega("IDCOMPULSA", NumeroSQL(celda(kColIdCompulsa)));
    agrega("Oferta", NumeroSQL(celda(kColOferta)));
    agrega("IdVendedor", TextoSQL(prep_.IdVendedor));
    agrega("Importe_Ud", NumeroSQL(celda(kColImporteUd)));
    agrega("Ud_Pr", CodigoLiteral(celda(kColUdPrecio)));
    agrega("UNEGOCIO", CodigoLiteral(gUNegocio.trimmed()));
    agrega("ARTMONEDA", CodigoLiteral(prep_.ArtMoneda));
    agrega("ARTCOTIZACION", NumeroSQL(prep_.ArtCotizacion));
    agrega("EnComodato", NumeroSQL(celda(kColComodato)));
    if (!hayComodato_ && ValorNumerico(celda(kColComodato)) == 1) hayComodato_ = true;
}

}  // namespace qz
