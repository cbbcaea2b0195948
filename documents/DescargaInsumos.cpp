#include "documents/DescargaInsumos.h"

#include "documents/ColumnasGrillasCpte.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/Stock.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

const QChar kCR(13);

// The code as an input's master row is keyed: trimmed, digit codes right-aligned.
QString Clave(const QString& codigo) {
    return gUtil().FormatoCodigo(codigo.trimmed(), 25);
}

}  // namespace

bool DescargaInsumosCorresponde(const QString& TC) {
    if (CfgSI(QStringLiteral("DescargaInsumosProduccion"))) return false;
    return !gUtil().EstaEnLista(TC.trimmed(), {QStringLiteral("OP"), QStringLiteral("SPL"),
                                               QStringLiteral("AJP"), QStringLiteral("AJN")});
}

// A line whose article has inputs.
struct DescargadorInsumos::Linea {
    std::int32_t fila = 0;
    QString articulo;     // trimmed column 0
    double cantidad = 0;  // the quantity the inputs are computed on
    bool porcentaje = false;
    std::int16_t signo = -1;
    QString deposito;  // literal
};

// One row of the generated document: the line's own article, or an input
// (or one lot share of it).
struct DescargadorInsumos::Renglon {
    bool principal = false;
    QString insumo;  // the input's code as stored, cleaned: its master key
    QString codigo;  // the code written ("*" for a free-text input)
    bool libre = false;
    QString texto;  // a free-text input's description
    QString unidad;
    double cantidad = 0;  // signed
    QString lote;         // "" without lot
};

DescargadorInsumos::DescargadorInsumos(GrillaStock& grilla, const PreparacionStock& prep)
    : grilla_(grilla), prep_(prep) {}

bool DescargadorInsumos::Paso(const ModoInsumos& modo, const std::function<void()>& paso) const {
    if (modo.Paso) return modo.Paso(paso);
    paso();
    return true;
}

bool DescargadorInsumos::Corre(std::int16_t pasada, std::int16_t signo, double& contador,
                               const ModoInsumos& modo, QString& motivo, QString& tcOrigen) {
    bool corresponde = false;
    if (!Paso(modo, [&] { corresponde = DescargaInsumosCorresponde(prep_.TC); })) return false;
    if (!corresponde) return true;
    pasada_ = pasada;
    filas_ = 0;
    if (!comprobante_.isEmpty()) anterior_ = comprobante_;
    comprobante_.clear();
    if (pasada != kPasadaTransferencia) contador = 0;
    const std::int32_t filas = grilla_.Rows();
    for (std::int32_t r = 1; r < filas; ++r)
        if (!Fila(r, signo, contador, modo, motivo, tcOrigen)) return false;
    if (contador <= 0 || comprobante_.trimmed().isEmpty()) return true;
    return Numeracion(modo);
}

bool DescargadorInsumos::LeeLinea(std::int32_t fila, std::int16_t signo, const ModoInsumos& modo, Linea& l,
                                  std::vector<stock::RegistroInsumo>& insumos, bool& tiene) const {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(fila, c); };
    return Paso(modo, [&] {
        tiene = false;
        if (u.TextoAMoneda(celda(colart::Cantidad)) == 0 || celda(colart::IdArticulo).isEmpty()) return;
        l.fila = fila;
        l.signo = signo;
        l.articulo = celda(colart::IdArticulo).trimmed();
        l.cantidad = u.TextoAMoneda(celda(colart::Cantidad));
        const QString porcentaje = celda(colart::InsumosPorcentaje);
        l.porcentaje = !porcentaje.isEmpty() && ValorLogico(porcentaje.trimmed(), true);
        const double enBase = u.TextoAMoneda(celda(colart::CantidadUnidadBase));
        if (l.porcentaje && enBase > 0) l.cantidad = enBase;
        l.deposito = Deposito(fila);
        tiene = stock::IdArticuloTieneInsumos(l.articulo, insumos, false);
    });
}

bool DescargadorInsumos::Fila(std::int32_t fila, std::int16_t signo, double& contador,
                              const ModoInsumos& modo, QString& motivo, QString& tcOrigen) {
    Linea l;
    std::vector<stock::RegistroInsumo> insumos;
    bool tiene = false;
    if (!LeeLinea(fila, signo, modo, l, insumos, tiene)) return false;
    if (!tiene) return true;
    // One generated document holds the inputs of every line of the run.
    if (comprobante_.isEmpty() && !Paso(modo, [&] { comprobante_ = Numero(); })) return false;
    // Without a number (its failure left) no row is written under an empty
    // key; the next line with inputs asks again.
    if (comprobante_.isEmpty()) return true;
    if (l.porcentaje) {
        Renglon r;
        r.principal = true;
        // The article's own row goes the other way, by its quantity as written.
        r.cantidad =
            gUtil().TextoAMoneda(grilla_.TextMatrix(fila, colart::Cantidad)) * (signo == -1 ? 1 : -1);
        if (!Escribe(l, r, contador, modo, motivo, tcOrigen)) return false;
    }
    for (const stock::RegistroInsumo& insumo : insumos)
        if (!Insumo(l, insumo, contador, modo, motivo, tcOrigen)) return false;
    return true;
}

bool DescargadorInsumos::Insumo(const Linea& l, const stock::RegistroInsumo& insumo, double& contador,
                                const ModoInsumos& modo, QString& motivo, QString& tcOrigen) {
    Renglon r;
    r.insumo = LimpiaTexto(insumo.Codigo);
    if (r.insumo.isEmpty()) return true;
    r.codigo = r.insumo;
    if (r.insumo.size() > 1 && r.insumo.startsWith(QLatin1Char('*'))) {
        r.libre = true;
        r.texto = r.insumo.mid(1);
        r.codigo = QStringLiteral("*");
    }
    r.unidad = insumo.Unidad;
    const double necesaria = l.porcentaje ? l.cantidad * insumo.Cantidad / 100 : l.cantidad * insumo.Cantidad;
    std::vector<stock::RegistroInsumo> lotes;
    bool conLotes = false;
    if (!Paso(modo,
              [&] { conLotes = stock::ArticuloTieneLotes(r.codigo, prep_.IdDeposito, lotes, necesaria); }))
        return false;
    if (!conLotes) {
        r.cantidad = necesaria * l.signo;
        return Escribe(l, r, contador, modo, motivo, tcOrigen);
    }
    // One row per share; what no lot covers goes out like an input without lots.
    for (const stock::RegistroInsumo& parte : lotes) {
        Renglon p = r;
        p.lote = gUtil().LimpiaCadenaFija(parte.Codigo);
        p.cantidad = parte.Cantidad * l.signo;
        if (!Escribe(l, p, contador, modo, motivo, tcOrigen)) return false;
    }
    return true;
}

bool DescargadorInsumos::Escribe(const Linea& l, const Renglon& r, double& contador, const ModoInsumos& modo,
                                 QString& motivo, QString& tcOrigen) {
    QString sentencia;
    bool armada = false;
    if (!Paso(modo, [&] {
            sentencia = SentenciaMovimientoStock(Columnas(l, r, contador + 1, motivo, tcOrigen));
            armada = true;
        }))
        return false;
    if (!armada) return true;  // a failed row passed over
    contador += 1;
    ++filas_;
    if (modo.Recolecta) {
        if (modo.SQLTemp) *modo.SQLTemp += kCR + sentencia;
        return true;
    }
    // A failure here is answered for this row alone: a retry runs it again,
    // not the rows of the run already written.
    bool escrita = true;
    return Paso(modo, [&] { escrita = modo.Ejecuta(sentencia); }) && escrita;
}

ListaCamposValores DescargadorInsumos::Columnas(const Linea& l, const Renglon& r, double secuencia,
                                                QString& motivo, QString& tcOrigen) {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(l.fila, c); };
    ListaCamposValores v;
    auto agrega = [&](const char* columna, const QString& valor) {
        v.push_back({QString::fromLatin1(columna), valor});
    };
    agrega("TC", TextoSQL(gUtil().FormatoCodigo(kTcInsumos, 4)));
    agrega("IdComprobante", TextoSQL(comprobante_));
    if (!prep_.EsCompras) agrega("IdComplemento", QString::number(prep_.IdComplemento));
    agrega("Secuencia", NumeroSQL(static_cast<double>(static_cast<float>(secuencia))));
    agrega("Fecha", TextoONuloSQL(prep_.Fecha));
    agrega("IdDeposito", l.deposito);
    agrega("IdArticulo", TextoSQL(gUtil().FormatoCodigo(r.principal ? l.articulo : r.codigo.trimmed(), 25)));
    QString descripcion;
    if (r.principal)
        descripcion = celda(colart::Descripcion).trimmed();
    else if (r.libre)
        descripcion = r.texto;
    else
        descripcion =
            u.ExtraeToken(MovimientosStockAlmacen(gConexion()).DescripcionArticulo(Clave(r.insumo)).trimmed(),
                          QStringLiteral("'"));
    agrega("Descripcion", TextoSQL(descripcion));
    if (!r.lote.trimmed().isEmpty()) agrega("NroLote", TextoSQL(gUtil().FormatoCodigo(r.lote, 25)));
    QString unidad;
    if (r.principal) {
        unidad = TextoSQL(gUtil().FormatoCodigo(celda(colart::Unidad), 4));
    } else {
        const QString limpia = LimpiaTexto(r.unidad);
        unidad = limpia.isEmpty() ? QStringLiteral("NULL") : TextoSQL(gUtil().FormatoCodigo(limpia, 4));
    }
    agrega("IdUnidad", unidad);
    if (r.principal) BaseUnidad(l, v);
    agrega("Cantidad", NumeroSQL(r.cantidad));
    cuenta_ = Cuenta(l, r);
    if (!EsNULL(cuenta_)) agrega("CuentaProveedor", TextoSQL(cuenta_));
    motivo = u.Reemplazar(motivo, QStringLiteral("'"), QString());
    agrega("IdMotivoStock",
           EsNULL(motivo) ? QStringLiteral("NULL") : TextoSQL(gUtil().FormatoCodigo(motivo.trimmed(), 4)));
    agrega("PrecioVenta", NumeroSQL(0));
    agrega("Importe_S_iva", NumeroSQL(0));
    const QString costo = r.principal ? celda(colart::CostoUnitario)
                                      : MovimientosStockAlmacen(gConexion()).CostoArticulo(Clave(r.insumo));
    agrega("Costo", NumeroSQL(u.TextoAMoneda(costo)));
    // The posting reads the origin type after the run (the kind of movement).
    if (EsDelGrid(prep_.TcOrigen)) tcOrigen = TextoSQL(celda(colart::CpteOrigen).mid(0, 4).trimmed());
    agrega("Tc_Origen", TextoSQL(prep_.TC));
    agrega("IdComprobante_Origen", TextoSQL(prep_.SucNroLetra));
    agrega("ControladoPor", TextoSQL(l.articulo));
    return v;
}

QString DescargadorInsumos::Deposito(std::int32_t fila) const {
    if (pasada_ == kPasadaTransferencia) return gUtil().FormatoCodigo(prep_.IdDepositoDestino, 4);
    const QString celda = grilla_.TextMatrix(fila, colart::Deposito).trimmed();
    if (!celda.isEmpty()) return TextoSQL(gUtil().FormatoCodigo(celda, 4));
    // The marker itself is no deposit: a line that names none takes the default one.
    return EsDelGrid(prep_.IdDeposito) ? prep_.DepositoDefault : prep_.IdDeposito;
}

QString DescargadorInsumos::Cuenta(const Linea& l, const Renglon& r) {
    const QString cuenta = prep_.Cuenta.trimmed();
    if (!EsIgual(cuenta, "PorDefault")) return cuenta;
    const QString proveedor = MovimientosStockAlmacen(gConexion())
                                  .CuentaProveedorArticulo(Clave(l.porcentaje ? l.articulo : r.insumo))
                                  .trimmed();
    return proveedor.isEmpty() ? QStringLiteral("NULL") : proveedor;
}

void DescargadorInsumos::BaseUnidad(const Linea& l, ListaCamposValores& v) const {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(l.fila, c); };
    auto agrega = [&](int cantidad, int unidad) {
        const double valor = u.TextoAMoneda(celda(cantidad)) * (l.signo == -1 ? 1 : -1);
        v.push_back({QStringLiteral("CantidadUD"), NumeroSQL(valor)});
        v.push_back(
            {QStringLiteral("IdUnidadBase"), TextoSQL(gUtil().FormatoCodigo(celda(unidad).trimmed(), 4))});
    };
    if (ValorLogico(celda(colart::Pesable).trimmed(), true))
        agrega(colart::CantidadUnidadBase, colart::UnidadBase);
    else if (CfgSI(QStringLiteral("ConfirmaUDEquiv")))
        agrega(colart::CantidadEquiv, colart::UnidadEquiv);
}

QString DescargadorInsumos::Numero() {
    QString numero = stock::AsignarNumeroComprobante(kTcInsumos, kSucInsumos, kLetraInsumos);
    // In collected mode the first run's rows are not stored yet when the
    // second run of a transfer asks: the book offers the same number again.
    if (!numero.isEmpty() && numero == anterior_)
        numero =
            anterior_.left(4) + ast::EnDigitos(ValorNumerico(anterior_.mid(4, 8)) + 1, 8) + anterior_.mid(12);
    return numero;
}

bool DescargadorInsumos::Numeracion(const ModoInsumos& modo) {
    QString sentencia;
    if (!Paso(modo, [&] {
            QString tc = kTcInsumos, sistema = QStringLiteral("STOCK"), sucursal = comprobante_.mid(0, 4),
                    letra = comprobante_.mid(12, 1);
            sentencia.clear();
            // The book keeps the next free number, as a plain number.
            QString siguiente =
                QString::number(static_cast<qint64>(ValorNumerico(comprobante_.mid(4, 8))) + 1);
            bool soloSentencia = true, forzar = false, omitir = false;
            ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, siguiente, letra, soloSentencia,
                                                sentencia, forzar, omitir);
        }))
        return false;
    if (modo.Recolecta) {
        if (modo.SQLTemp) *modo.SQLTemp += kCR + sentencia;
        return true;
    }
    // Run at once, the book moves with the document it numbered, in the same
    // transaction: stored without it, the book would offer that number again.
    if (sentencia.trimmed().isEmpty()) return true;
    bool registrada = true;
    return Paso(modo, [&] { registrada = modo.Ejecuta(sentencia); }) && registrada;
}

}  // namespace qz
