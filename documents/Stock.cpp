#include "documents/Stock.h"

#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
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
    ado::RecordsetPtr rs;
    pasos.Step([&] {
        ast::Abre(
            QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = ") +
                TextoSQL(TC) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") + TextoSQL(Sucursal) +
                QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 13, 1)= ") + TextoSQL(Letra),
            rs);
    });
    pasos.Step([&] {
        if (SinFilas(rs) || rs->Fields(QStringLiteral("Ultimo")).IsNull()) return;
        const QString ultimo = rs->Fields(QStringLiteral("Ultimo")).Text();
        numero = ast::EnDigitos(ValorNumerico(ultimo.mid(4, 8)) + 1, 8);
    });
    gConexion().CerrarRecordset(rs);
    return numero;
}

// Takes what the current lot gives towards the quantity into the last
// element; false when the walk ends here (the quantity is covered).
bool TomaDelLote(ado::Recordset& rs, std::vector<RegistroInsumo>& lotes, double& total, double cantidad) {
    const QString lote = gUtil().ValorATexto(rs.Fields(QStringLiteral("NroLote")).Value());
    const double stock = Numero(rs, "Cantidad");
    RegistroInsumo& ultimo = lotes.back();
    ultimo.Codigo = lote;
    ultimo.Unidad = QString();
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

QString Equivalencia(const QString& IdArticulo, const QString& de, const QString& a) {
    return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") +
           CodigoSQL(IdArticulo.trimmed(), 25) + QStringLiteral(" AND IDUNIDAD = ") +
           CodigoSQL(de.trimmed(), 4) + QStringLiteral(" AND IDUNIDAD_EQUIV = ") + CodigoSQL(a.trimmed(), 4);
}

double Divide(double cantidad, double coeficiente) {
    if (coeficiente == 0) throw DivisionByZeroError(QStringLiteral("Stock"));
    return cantidad / coeficiente;
}

QString SentenciaStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad) {
    const QString articulo = CodigoSQL(IdArticulo, 25), deposito = CodigoSQL(IdDeposito, 4);
    if (!IdDeposito.trimmed().isEmpty()) {
        if (gUsaStockUdKg)
            return QStringLiteral(
                       "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
                   articulo + QStringLiteral(" AND IDDEPOSITO = ") + deposito;
        return QStringLiteral(
                   "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
               articulo + QStringLiteral(" AND EQUIVALENCIA = ") + CodigoSQL(IdUnidad, 4) +
               QStringLiteral(" AND IDDEPOSITO = ") + deposito;
    }
    // Without a warehouse: the total over all warehouses, in either mode.
    if (gUsaStockUdKg)
        return QStringLiteral(
                   "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
               articulo;
    return QStringLiteral(
               "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
           articulo + QStringLiteral(" AND EQUIVALENCIA = ") + CodigoSQL(IdUnidad, 4) + QStringLiteral(" ");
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
    ado::RecordsetPtr rs;
    bool usado = false;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = ") +
                      TextoSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                      TextoSQL(Sucursal + numero + Letra),
                  rs);
        usado = !SinFilas(rs);
    });
    gConexion().CerrarRecordset(rs);
    if (usado && !pasos.Left()) numero = SiguienteGuardado(TC, Sucursal, Letra, pasos);
    return pasos.Left() ? QString() : Sucursal + numero + Letra;
}

bool ArticuloTieneLotes(QString IdArticulo, const QString& IdDeposito, std::vector<RegistroInsumo>& Lotes,
                        double Cantidad) {
    if (EsIgual(IdDeposito, "ELDELGRID")) return false;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ArticuloTieneLotes")));
    ado::RecordsetPtr rs;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") +
                      CodigoSQL(IdArticulo, 25) + QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") +
                      gUtil().FormatoCodigo(IdDeposito.trimmed(), 4) +
                      QStringLiteral(" and not nrolote is null ORDER BY NROLOTE"),
                  rs);
    });
    if (pasos.Left()) return false;
    Lotes.assign(1, {});
    double total = 0;
    const bool resultado = !SinFilas(rs);
    if (resultado) {
        // The walk prepares an element for the next lot; when the lots run out
        // it is dropped, as the posting writes one movement per element.
        bool cubierto = false;
        for (; !rs->EOF_(); rs->MoveNext()) {
            bool sigue = true, tomado = false;
            if (!pasos.Step([&] {
                    sigue = TomaDelLote(*rs, Lotes, total, Cantidad);
                    tomado = true;
                }))
                return resultado;
            if (!sigue) {
                cubierto = true;
                break;
            }
            if (tomado) Lotes.emplace_back();
        }
        if (!cubierto && Lotes.size() > 1) Lotes.pop_back();
    } else {
        Lotes[0].Cantidad = Cantidad;
    }
    if (Cantidad > total) Lotes.push_back({{}, {}, Cantidad - total});
    gConexion().CerrarRecordset(rs);
    return resultado;
}

bool IdArticuloTieneInsumos(QString IdArticulo, std::vector<RegistroInsumo>& Insumos, bool SoloVerifica) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("IdArticuloTieneInsumos")));
    ado::RecordsetPtr rs;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = ") +
                      CodigoSQL(IdArticulo.trimmed(), 25),
                  rs);
    });
    if (pasos.Left()) return false;
    Insumos.assign(1, {});
    const bool resultado = !SinFilas(rs);
    if (!resultado || SoloVerifica) return resultado;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const bool leido = pasos.Step([&] {
            const ClsUtil& u = gUtil();
            RegistroInsumo insumo{u.ValorATexto(rs->Fields(QStringLiteral("IdArticuloInsumo")).Value()),
                                  u.ValorATexto(rs->Fields(QStringLiteral("IdUnidadInsumo")).Value()),
                                  Numero(*rs, "Cantidad")};
            Insumos.back() = insumo;
            Insumos.emplace_back();
        });
        if (!leido) break;
    }
    gConexion().CerrarRecordset(rs);
    return resultado;
}

QString ObtieneUnidadArticulo(const QString& IdArticulo) {
    ado::RecordsetPtr rs;
    ast::Abre(
        QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + CodigoSQL(IdArticulo, 25),
        rs);
    return rs->Fields(QStringLiteral("IdUnidad")).Text().trimmed();
}

bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& OtraUnidad, QString& Operador,
                                  QString& Unidad, double& Coeficiente, bool& SinUnidad,
                                  const EquivalenciaLeida& leida) {
    Coeficiente = 0;
    SinUnidad = false;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("IdArticuloTieneEquivalencias")));
    QString unidad;
    pasos.Step([&] { unidad = Unidad.isEmpty() ? ObtieneUnidadArticulo(IdArticulo) : Unidad; });
    if (pasos.Left()) return false;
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
            if (leida) previa = leida(IdArticulo, s.de, s.a);
            if (previa)
                rs = *previa;
            else
                ast::Abre(Equivalencia(IdArticulo, s.de, s.a), rs);
            hay = !SinFilas(rs);
        });
        if (pasos.Left()) return false;
        if (!hay) continue;
        pasos.Step([&] { Coeficiente = Numero(*rs, "Coeficiente"); });
        Operador = s.operador;
        return !pasos.Left();
    }
    return false;
}

double CantidadEnUdEquiv(const QString& IdArticulo, const QString& UdBase, double Cantidad,
                         const QString& UdDestino, const EquivalenciaLeida& leida) {
    if (Cantidad == 0) return 0;
    if (EsIgual(UdBase, UdDestino)) return Cantidad;
    QString operador, unidad = UdBase;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(IdArticulo, UdDestino, operador, unidad, coeficiente, sinUnidad, leida))
        return 0;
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
    if (IdArticulo.trimmed().isEmpty()) return;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ControlStock")));
    ado::RecordsetPtr rs;
    pasos.Step([&] { ast::Abre(SentenciaStock(IdDeposito, IdArticulo, IdUnidad), rs); });
    pasos.Step([&] { Stock = SinFilas(rs) ? 0 : Numero(*rs, "Stock"); });
    gConexion().CerrarRecordset(rs);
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
        const QString texto = EsIgual(grilla.TextMatrix(fila, 9), r.unidad)
                                  ? grilla.TextMatrix(fila, 10)
                                  : gUtil().ValorATexto(CantidadEnUdEquiv(
                                        grilla.TextMatrix(fila, 0), grilla.TextMatrix(fila, 5).trimmed(),
                                        gUtil().TextoAMoneda(grilla.TextMatrix(fila, 7)), r.unidad, leida));
        grilla.SetTextMatrix(fila, r.columna, texto);
    }
}

}  // namespace qz::stock
