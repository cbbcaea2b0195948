/*
 * Implements the shared stock routines as steps under ErrorAnswer, each reporting under its
 * routine's name. A step the operator passes over or leaves turns into an empty or false result
 * instead of a raised error. The lot and input lists share one layout: an element is filled, then
 * a fresh empty one is prepared for the next. The unit conversions sit on
 * IdArticuloTieneEquivalencias, and RecalculaUnidadesFilaConEquivalencias runs CantidadEnUdEquiv
 * once per fixed unit of a grid row.
 */
#include "documents/Stock.h"

#include "documents/ArticulosAlmacen.h"
#include "documents/ExistenciasAlmacen.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"

namespace qz::stock {

namespace {

// A list whose open was passed over (answer 5) reads as one without rows.
bool SinFilas(const ado::RecordsetPtr& rs) {
    return !rs || rs->EOF_();
}

double Numero(ado::Recordset& rs, const char* campo) {
    return gUtil().TextoADoble(gUtil().ValorATexto(rs.Fields(QLatin1String(campo)).Value()));
}

// The stored number after which the next one of a branch and letter comes.
QString SiguienteGuardado(const QString& TC, const QString& Sucursal, const QString& Letra,
                          ErrorAnswer& pasos) {
    QString numero = QStringLiteral("00000001");
    std::optional<QString> ultimo;
    // If this read fails and is passed over, `ultimo` stays empty and the number stays "00000001".
    pasos.Step(
        [&] { ultimo = MovimientosStockAlmacen(gConexion()).UltimoComprobanteStock(TC, Sucursal, Letra); });
    pasos.Step([&] {
        // Skips the four branch characters and reads the eight-digit number, so a stored key
        // "0001" "00000041" "A" gives "00000042".
        if (ultimo) numero = ast::EnDigitos(ValorNumerico(ultimo->mid(4, 8)) + 1, 8);
    });
    return numero;
}

// Takes what the current lot gives towards the quantity into the last
// element; false when the walk ends here (the quantity is covered).
bool TomaDelLote(const SaldoSerieLote& lote, std::vector<RegistroInsumo>& lotes, double& total,
                 double cantidad) {
    const double stock = lote.cantidad;
    RegistroInsumo& ultimo = lotes.back();
    ultimo.Codigo = lote.lote;
    ultimo.Unidad = QString();
    // Example: with 3 taken, a lot of 5 and a quantity of 6, 3 + 5 exceeds 6, so this lot gives 3,
    // the total becomes 6 and the walk stops.
    if (total + stock > cantidad) {
        ultimo.Cantidad = cantidad - total;
        total = cantidad;
        return false;
    }
    ultimo.Cantidad = stock;
    total += stock;
    // An exact cover ends the walk too: the next lot would only add a share of 0.
    return total < cantidad;
}

double Divide(double cantidad, double coeficiente) {
    // Only the division checks for zero, and multiplying by a coefficient of 0 gives 0.
    if (coeficiente == 0) throw DivisionByZeroError(QStringLiteral("Stock"));
    return cantidad / coeficiente;
}

}  // namespace

QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("AsignarNumeroComprobante")));
    QString numero;
    pasos.Step([&] {
        QString tc = TC, sucursal = Sucursal, letra = Letra, auxiliar, unegocio = gUNegocio;
        bool permite = false, verificar = true;
        ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
        // The key holds eight digits, whatever the book gives ("1" for a type without books).
        numero = ast::EnDigitos(numero, 8);
    });
    bool usado = false;
    pasos.Step([&] {
        usado = MovimientosStockAlmacen(gConexion()).ComprobanteStockUsado(TC, Sucursal + numero + Letra);
    });
    // The stored-number search runs only when the book's key is already used and no earlier step
    // left.
    if (usado && !pasos.Left()) numero = SiguienteGuardado(TC, Sucursal, Letra, pasos);
    // A step that left makes the whole result empty.
    return pasos.Left() ? QString() : Sucursal + numero + Letra;
}

bool ArticuloTieneLotes(QString IdArticulo, const QString& IdDeposito, std::vector<RegistroInsumo>& Lotes,
                        double Cantidad) {
    if (EsIgual(IdDeposito, "ELDELGRID")) return false;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ArticuloTieneLotes")));
    std::vector<SaldoSerieLote> conStock;
    pasos.Step([&] { conStock = ExistenciasAlmacen(gConexion()).LotesConStock(IdArticulo, IdDeposito); });
    if (pasos.Left()) return false;
    // The list is reset to one empty element, which the walk fills first.
    Lotes.assign(1, {});
    double total = 0;
    const bool resultado = !conStock.empty();
    if (resultado) {
        // The walk prepares an element for the next lot; when the lots run out
        // it is dropped, as the posting writes one movement per element.
        bool cubierto = false;
        for (const SaldoSerieLote& lote : conStock) {
            if (!TomaDelLote(lote, Lotes, total, Cantidad)) {
                cubierto = true;
                break;
            }
            Lotes.emplace_back();
        }
        if (!cubierto && Lotes.size() > 1) Lotes.pop_back();
    } else {
        Lotes[0].Cantidad = Cantidad;
    }
    if (Cantidad > total) Lotes.push_back({{}, {}, Cantidad - total});
    return resultado;
}

bool IdArticuloTieneInsumos(QString IdArticulo, std::vector<RegistroInsumo>& Insumos, bool SoloVerifica) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("IdArticuloTieneInsumos")));
    std::vector<InsumoArticulo> leidos;
    pasos.Step([&] { leidos = ArticulosAlmacen(gConexion()).Insumos(IdArticulo); });
    if (pasos.Left()) return false;
    Insumos.assign(1, {});
    const bool resultado = !leidos.empty();
    // With SoloVerifica, the list stays at its one empty element even when inputs exist.
    if (!resultado || SoloVerifica) return resultado;
    // Each input fills the last element and prepares the next, left empty at the end.
    for (const InsumoArticulo& insumo : leidos) {
        Insumos.back() = {insumo.codigo, insumo.unidad, insumo.cantidad};
        Insumos.emplace_back();
    }
    return resultado;
}

QString ObtieneUnidadArticulo(const QString& IdArticulo) {
    return ArticulosAlmacen(gConexion()).UnidadBase(IdArticulo);
}

bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& OtraUnidad, QString& Operador,
                                  QString& Unidad, double& Coeficiente, bool& SinUnidad,
                                  const EquivalenciaLeida& leida) {
    // Both outputs are reset first, so every early return leaves the coefficient at 0.
    Coeficiente = 0;
    SinUnidad = false;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("IdArticuloTieneEquivalencias")));
    QString unidad;
    pasos.Step([&] { unidad = Unidad.isEmpty() ? ObtieneUnidadArticulo(IdArticulo) : Unidad; });
    if (pasos.Left()) return false;
    // A blank base unit stops before any equivalence query, and `Unidad` is not written back.
    if (unidad.trimmed().isEmpty()) {
        SinUnidad = true;
        return false;
    }
    Unidad = unidad;
    // A row from the unit to the other one divides; a row the other way multiplies.
    const struct {
        QString de, a, operador;
    } sentidos[] = {{unidad, OtraUnidad, QStringLiteral("/")}, {OtraUnidad, unidad, QStringLiteral("*")}};
    for (const auto& s : sentidos) {
        ado::RecordsetPtr rs;
        bool hay = false;
        pasos.Step([&] {
            std::optional<ado::RecordsetPtr> previa;
            // The callback may return nullopt to send the query, or a null pointer, which SinFilas
            // reads as no row.
            if (leida) previa = leida(IdArticulo, s.de, s.a);
            if (previa)
                rs = *previa;
            else
                rs = ArticulosAlmacen(gConexion()).Equivalencia(IdArticulo, s.de, s.a);
            hay = !SinFilas(rs);
        });
        if (pasos.Left()) return false;
        if (!hay) continue;
        // `Operador` is set even when this read is passed over, and the result is then false.
        pasos.Step([&] { Coeficiente = Numero(*rs, "Coeficiente"); });
        Operador = s.operador;
        return !pasos.Left();
    }
    return false;
}

double CantidadEnUdEquiv(const QString& IdArticulo, const QString& UdBase, double Cantidad,
                         const QString& UdDestino, const EquivalenciaLeida& leida) {
    // Zero returns before any lookup, so no query runs for an empty line.
    if (Cantidad == 0) return 0;
    if (EsIgual(UdBase, UdDestino)) return Cantidad;
    QString operador, unidad = UdBase;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(IdArticulo, UdDestino, operador, unidad, coeficiente, sinUnidad, leida))
        return 0;
    // "/" means a row from the base unit to the destination, so the quantity is multiplied: 2 with
    // coefficient 12 gives 24.
    return operador == QLatin1String("/") ? Cantidad * coeficiente : Divide(Cantidad, coeficiente);
}

double CantidadEnUdDestino(const QString& IdArticulo, const QString& UdOrigen, double Cantidad,
                           const QString& UdDestino) {
    if (Cantidad == 0) return 0;
    if (EsIgual(UdOrigen, UdDestino)) return Cantidad;
    QString operador, unidad = UdOrigen;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(IdArticulo, UdDestino, operador, unidad, coeficiente, sinUnidad))
        return Cantidad;
    return operador == QLatin1String("*") ? Cantidad * coeficiente : Divide(Cantidad, coeficiente);
}

void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad,
                  double& Stock) {
    // A blank article returns before any step, so `Stock` keeps its value.
    if (IdArticulo.trimmed().isEmpty()) return;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ControlStock")));
    // A failure passed over reads as no stock.
    double leido = 0;
    pasos.Step([&] {
        leido =
            ExistenciasAlmacen(gConexion()).StockEnUnidad(IdDeposito, IdArticulo, IdUnidad, gUsaStockUdKg);
    });
    // A passed-over read leaves `leido` at 0, which is written as no stock. Only a leave keeps the
    // old value.
    if (!pasos.Left()) Stock = leido;
}

void RecalculaUnidadesFila(FlexGrid& grilla) {
    RecalculaUnidadesFilaConEquivalencias(grilla, {});
}

void RecalculaUnidadesFilaConEquivalencias(FlexGrid& grilla, const EquivalenciaLeida& leida) {
    const int fila = grilla.Row();
    const struct {
        const QString& unidad;
        int columna;
    } referencias[] = {{gUnidadMedidaBL, 63}, {gUnidadMedidaM3, 62}, {gUnidadMedidaKG, 64}};
    for (const auto& r : referencias) {
        // When the line's unit in column 9 is the reference unit, the quantity in column 10 is
        // copied. Otherwise the quantity in column 7 is converted from the unit in column 5, and 0
        // is written when no equivalence exists.
        const QString texto = EsIgual(grilla.TextMatrix(fila, 9), r.unidad)
                                  ? grilla.TextMatrix(fila, 10)
                                  : gUtil().ValorATexto(CantidadEnUdEquiv(
                                        grilla.TextMatrix(fila, 0), grilla.TextMatrix(fila, 5).trimmed(),
                                        gUtil().TextoAMoneda(grilla.TextMatrix(fila, 7)), r.unidad, leida));
        grilla.SetTextMatrix(fila, r.columna, texto);
    }
}

}  // namespace qz::stock
