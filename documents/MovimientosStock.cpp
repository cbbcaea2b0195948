/*
 * Pasada walks the grid rows, reads each row into a Fila with LeeFila, and has MovimientosDeFila
 * produce that row's movements, numbered from 1. Each movement runs inside the caller's
 * PorMovimiento wrapper. Movimiento works out the lot, the serial and the item quantity through
 * Entrada (positive sign) or Salida, and Columnas then builds the movement's field list. contador_
 * carries Secuencia across rows and passes: a kept movement takes contador_ + 1, a cut movement
 * uses up its number, and a dropped movement leaves the counter as it was. When SignoRemota is not
 * 1, Deposito stores depositoFila_ on pass 1, and Primeras reads it in a transfer's later passes.
 */
#include "documents/MovimientosStock.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"

namespace qz {

namespace {

// This character splits a lot item: the part before it is used as the lot, and the part after it,
// where it is read, as the serial.
const QChar k255(0xFF);

double Doble(const QString& texto) {
    return gUtil().TextoADoble(texto);
}

QString SinApostrofos(const QString& texto) {
    return gUtil().ExtraeToken(texto, QStringLiteral("'"));
}

}  // namespace

bool MarcaCelda(const QString& celda) {
    return ValorLogico(celda.trimmed(), true);
}

bool EsDelGrid(const QString& valor) {
    return valor.trimmed().compare(kDelGrid, Qt::CaseInsensitive) == 0;
}

// Holds one grid row as a pass reads it: the row index, the trimmed article, the quantity, the
// four flags, and the item count from CantItems.
struct ArmadorMovimientos::Fila {
    std::int32_t fila = 0;
    QString articulo;
    double cantidad = 0;
    bool talle = false, serie = false, lote = false, perecedero = false;
    std::int32_t cantItems = 0;
};

ArmadorMovimientos::ArmadorMovimientos(const ClsCmnCptes& cptes, GrillaStock& grilla,
                                       const PreparacionStock& prep, double contador,
                                       std::function<void()> eventos)
    : cptes_(cptes),
      grilla_(grilla),
      prep_(prep),
      contador_(contador),
      eventos_(std::move(eventos)),
      motivo_(prep.IdMotivoStock),
      tcOrigen_(prep.TcOrigen),
      cpteOrigen_(prep.ComprobanteOrigen) {
    // Without a caller hook, each call pumps the Qt event loop while the posting runs.
    if (!eventos_) eventos_ = [] { QCoreApplication::processEvents(); };
}

std::int32_t ArmadorMovimientos::CantItems(const Fila& f, std::int16_t signo) const {
    const QString lotes = grilla_.TextMatrix(f.fila, colart::NroLote);
    const QString series = grilla_.TextMatrix(f.fila, colart::NroSerie);
    // Exits and size rows count only lot items. Serial rows count lots on a transfer, and
    // otherwise count serials against lots.
    if (signo < 0 || f.talle) return cptes_.Cuenta_Series_Lotes(lotes, QString(), false);
    if (f.serie) {
        return prep_.EsTransferencia ? cptes_.Cuenta_Series_Lotes(lotes, QString(), false)
                                     : cptes_.Cuenta_Series_Lotes(series, lotes, true);
    }
    // The distinct pairs of quantity (or series) item and lot item: lots L1,
    // L2, L3 at 1, 1, 1 are three movements, not one of L1.
    const std::int32_t items =
        std::max(cptes_.Cantidad_Series_Lotes(series), cptes_.Cantidad_Series_Lotes(lotes));
    QSet<QString> pares;
    for (std::int32_t i = 1; i <= items; ++i) {
        const QString s = cptes_.ExtraeSerieLote(series, i).trimmed();
        const QString l = cptes_.ExtraeSerieLote(lotes, i).trimmed();
        // An item with neither a serial nor a lot adds nothing. Pairs are compared case-folded, so
        // "a|L1" and "A|l1" count as one.
        if (s.isEmpty() && l.isEmpty()) continue;
        pares.insert((s + QLatin1Char('|') + l).toCaseFolded());
    }
    return static_cast<std::int32_t>(pares.size());
}

bool ArmadorMovimientos::Entrada(const Fila& f, std::int32_t n, MovimientoStock& m,
                                 bool& faltaCantidad) const {
    const QString lotes = grilla_.TextMatrix(f.fila, colart::NroLote);
    const QString itemLote = cptes_.ExtraeSerieLote(lotes, n);
    const QString itemSerie = cptes_.ExtraeSerieLote(grilla_.TextMatrix(f.fila, colart::NroSerie), n);
    m.nroLote = gUtil().FormatoCodigo(itemLote.trimmed(), 25);
    m.nroSerie = gUtil().FormatoCodigo(itemSerie.trimmed(), 25);
    // A perishable row takes the whole lot cell as its lot, not the nth item.
    if (f.perecedero) {
        m.nroLote = gUtil().FormatoCodigo(lotes.trimmed(), 25);
        return true;
    }
    // For a size row, an empty item keeps the movement without a lot. Otherwise the lot is the
    // part before the separator and the quantity is the nth serial item; a quantity of zero drops
    // the movement.
    if (f.talle) {
        if (itemLote.trimmed().isEmpty()) return true;
        m.nroLote = gUtil().FormatoCodigo(itemLote.section(k255, 0, 0).trimmed(), 25);
        m.nroSerie.clear();
        m.cantidadItem = Doble(itemSerie);
        return m.cantidadItem != 0;
    }
    // A lot that still contains the separator loses its last character.
    if (!m.nroLote.trimmed().isEmpty() && m.nroLote.contains(k255))
        m.nroLote = gUtil().FormatoCodigo(m.nroLote.trimmed().chopped(1).trimmed(), 25);
    // The fixed lot is used only when the item gave no lot.
    if (m.nroLote.trimmed().isEmpty() && !prep_.LoteFijo.trimmed().isEmpty())
        m.nroLote = gUtil().FormatoCodigo(prep_.LoteFijo.trimmed(), 25);
    // For a serial row, the item comes from the lot column on a transfer, and a separator splits
    // it into lot and serial. Outside transfers, each serial is one unit.
    if (MarcaCelda(grilla_.TextMatrix(f.fila, colart::PideSerie))) {
        const QString item = prep_.EsTransferencia ? itemLote : itemSerie;
        if (item.trimmed().isEmpty()) return true;
        if (item.contains(k255)) {
            m.nroLote = gUtil().FormatoCodigo(item.section(k255, 0, 0).trimmed(), 25);
            m.nroSerie = gUtil().FormatoCodigo(item.section(k255, 1).trimmed(), 25);
        }
        m.cantidadItem = prep_.EsTransferencia ? Doble(itemSerie) : 1;
        return m.cantidadItem != 0;
    }
    // Returning here keeps the cantidadItem that Movimiento set, which is the row's Cantidad cell.
    if (!prep_.LoteFijo.isEmpty()) return true;
    m.cantidadItem = Doble(itemSerie);
    // Otherwise the quantity is the nth item of the serial column. A zero quantity drops the
    // movement only for size, serial or lot rows.
    if (m.cantidadItem != 0 || !(f.talle || f.serie || f.lote)) return true;
    // A lot row whose item has no quantity at all: not a movement of 0, a missing one.
    faltaCantidad = f.lote && itemSerie.trimmed().isEmpty();
    return false;
}

bool ArmadorMovimientos::Salida(const Fila& f, std::int32_t n, MovimientoStock& m) {
    m.nroLote.clear();
    m.nroSerie.clear();
    // An empty size flag is written back to the grid as "0", so the change stays visible to later
    // reads of that cell.
    if (grilla_.TextMatrix(f.fila, colart::PideTalle).trimmed().isEmpty())
        grilla_.SetTextMatrix(f.fila, colart::PideTalle, QStringLiteral("0"));
    const QString itemLote = cptes_.ExtraeSerieLote(grilla_.TextMatrix(f.fila, colart::NroLote), n);
    const QString itemCantidad = cptes_.ExtraeSerieLote(grilla_.TextMatrix(f.fila, colart::NroSerie), n);
    if (MarcaCelda(grilla_.TextMatrix(f.fila, colart::PideTalle))) {
        m.nroLote = gUtil().FormatoCodigo(itemLote.trimmed(), 25);
        // A lot that is not empty loses its last character.
        if (!m.nroLote.trimmed().isEmpty()) m.nroLote.chop(1);
        m.cantidadItem = Doble(itemCantidad);
        return m.cantidadItem != 0;
    }
    // When the lot item is empty, the movement is kept with the Cantidad cell as its quantity.
    if (itemLote.trimmed().isEmpty()) return true;
    m.nroLote = gUtil().FormatoCodigo(itemLote.section(k255, 0, 0).trimmed(), 25);
    if (itemLote.contains(k255)) m.nroSerie = gUtil().FormatoCodigo(itemLote.section(k255, 1).trimmed(), 25);
    m.cantidadItem = Doble(itemCantidad);
    return m.cantidadItem != 0;
}

QString ArmadorMovimientos::Deposito(const Fila& f, std::int16_t pasada) {
    // Under "ELDELGRID" a row without its own deposit takes the default one:
    // the marker itself is no deposit.
    auto propio = [&] {
        const QString celda = grilla_.TextMatrix(f.fila, colart::Deposito).trimmed();
        if (!celda.isEmpty()) return TextoSQL(gUtil().FormatoCodigo(celda, 4));
        return EsDelGrid(prep_.IdDeposito) ? prep_.DepositoDefault : prep_.IdDeposito;
    };
    // Later passes use the destination deposit, except for an order under ELDELGRID, which uses
    // the row's own deposit.
    if (pasada != 1) {
        if (prep_.EsOP && EsDelGrid(prep_.IdDeposito)) return propio();
        return prep_.IdDepositoDestino;
    }
    // When SignoRemota is 1, the deposit is returned without being recorded; only the other case
    // stores depositoFila_ for Primeras.
    if (prep_.SignoRemota == 1) return EsDelGrid(prep_.IdDeposito) ? propio() : prep_.IdDeposito;
    depositoFila_ = propio();
    return depositoFila_;
}

void ArmadorMovimientos::Columnas(const Fila& f, std::int16_t pasada, MovimientoStock& m) {
    Primeras(f, pasada, m);
    Cantidades(f.fila, f.cantItems, m);
    Cuentas(f.fila, f.articulo, m);
}

void ArmadorMovimientos::Primeras(const Fila& f, std::int16_t pasada, MovimientoStock& m) {
    const ClsUtil& u = gUtil();
    auto celda = [&](int c) { return grilla_.TextMatrix(f.fila, c).trimmed(); };
    ListaCamposValores& v = m.campos;
    v.clear();
    v.push_back({QStringLiteral("TC"), TextoSQL(gUtil().FormatoCodigo(prep_.TC, 4))});
    v.push_back({QStringLiteral("IdComprobante"), TextoSQL(prep_.SucNroLetra)});
    if (!prep_.EsCompras)
        v.push_back({QStringLiteral("IdComplemento"), QString::number(prep_.IdComplemento)});
    v.push_back({QStringLiteral("Secuencia"), NumeroSQL(m.secuencia)});
    v.push_back({QStringLiteral("Fecha"), TextoONuloSQL(prep_.Fecha)});
    if (!gCaja.trimmed().isEmpty()) {
        // gCaja is overwritten with the result of SinApostrofos, so the change lasts beyond this
        // movement.
        gCaja = SinApostrofos(gCaja);
        v.push_back({QStringLiteral("IdCaja"), TextoSQL(gUtil().FormatoCodigo(gCaja, 4))});
    }
    v.push_back({QStringLiteral("IdDeposito"), Deposito(f, pasada)});
    if (prep_.EsTransferencia) {
        // On a transfer, pass 1 writes the preparation's destination. A later pass writes the
        // deposit that pass 1 last recorded, or null if it recorded none.
        const QString destino = pasada == 1 ? gUtil().FormatoCodigo(prep_.IdDepositoDestino, 4)
                                : depositoFila_.trimmed().isEmpty() ? QStringLiteral("null")
                                                                    : gUtil().FormatoCodigo(depositoFila_, 4);
        v.push_back({QStringLiteral("IDDEPOSITO_DESTINO"), destino});
    }
    v.push_back({QStringLiteral("IdArticulo"), TextoSQL(gUtil().FormatoCodigo(f.articulo, 25))});
    QString descripcion = celda(colart::Descripcion);
    // The description is cut to cptes_.gLenDesc characters. For example, with a limit of 40, a
    // 50-character text keeps its first 40 characters.
    if (descripcion.size() > cptes_.gLenDesc) descripcion = descripcion.left(cptes_.gLenDesc);
    v.push_back({QStringLiteral("Descripcion"), TextoSQL(SinApostrofos(descripcion))});
    eventos_();
    v.push_back({QStringLiteral("NroLote"), TextoONuloSQL(m.nroLote)});
    // ControladoPor takes the wood-metres cell first, then the customs-lot cell, and finally the
    // preparation's customs value.
    const QString controlado = !celda(colart::MetrosMadera).isEmpty() ? celda(colart::MetrosMadera)
                               : celda(colart::LoteAduana).isEmpty()
                                   ? SinApostrofos(prep_.Aduana.trimmed())
                                   : SinApostrofos(celda(colart::LoteAduana));
    v.push_back({QStringLiteral("ControladoPor"), TextoSQL(controlado)});
    const QString origen =
        !celda(colart::LoteOrigen).isEmpty() ? celda(colart::LoteOrigen) : prep_.LoteOrigen.trimmed();
    // IdOrigen is written only when either the row or the preparation gives an origin.
    if (!origen.isEmpty())
        v.push_back({QStringLiteral("IdOrigen"), TextoSQL(gUtil().FormatoCodigo(origen, 4))});
    v.push_back({QStringLiteral("NroSerie"), TextoONuloSQL(m.nroSerie)});
    const QString unidad = celda(colart::Unidad);
    v.push_back({QStringLiteral("IdUnidad"),
                 unidad.isEmpty() ? QStringLiteral("NULL") : TextoSQL(u.FormatoCodigo(unidad, 4))});
}

bool ArmadorMovimientos::Otro(const Fila& f, std::int16_t signo, std::int32_t n,
                              std::int32_t cantItems) const {
    // This decides whether movement n + 1 follows movement n. A single item never repeats. Exits
    // and size or serial rows repeat up to cantItems, and other rows repeat up to the row's
    // quantity; for example, a lot row with quantity 3 and 2 items gets movements 1, 2 and 3.
    if (cantItems <= 1) return false;
    if (signo < 0) return n < cantItems;
    if (MarcaCelda(grilla_.TextMatrix(f.fila, colart::PideTalle)) ||
        MarcaCelda(grilla_.TextMatrix(f.fila, colart::PideSerie)))
        return n < cantItems;
    return n < f.cantidad;
}

bool ArmadorMovimientos::LeeFila(std::int32_t r, std::int16_t pasada, std::int16_t signo, Fila& f) const {
    const ClsUtil& u = gUtil();
    f.fila = r;
    f.cantidad = u.TextoAMoneda(grilla_.TextMatrix(r, colart::Cantidad));
    // A row with zero quantity or an empty article is skipped in every pass.
    if (f.cantidad == 0 || grilla_.TextMatrix(r, colart::IdArticulo).isEmpty()) return false;
    // For an order, rows whose CantidadInsumo is "-1" move only on pass 1, and all other rows move
    // only on later passes.
    if (prep_.EsOP &&
        ((grilla_.TextMatrix(r, colart::CantidadInsumo) == QLatin1String("-1")) != (pasada == 1)))
        return false;
    f.articulo = grilla_.TextMatrix(r, colart::IdArticulo).trimmed();
    f.talle = MarcaCelda(grilla_.TextMatrix(r, colart::PideTalle));
    f.serie = MarcaCelda(grilla_.TextMatrix(r, colart::PideSerie));
    f.lote = MarcaCelda(grilla_.TextMatrix(r, colart::PideLote));
    const QString perecedero = grilla_.TextMatrix(r, colart::Perecedero).trimmed();
    // An empty perishable cell is read as "0".
    f.perecedero = ValorLogico(perecedero.isEmpty() ? QStringLiteral("0") : perecedero, true);
    f.cantItems = CantItems(f, signo);
    return true;
}

ArmadorMovimientos::FinMovimiento ArmadorMovimientos::Movimiento(const Fila& f, std::int16_t pasada,
                                                                 std::int16_t signo, std::int32_t n,
                                                                 MovimientoStock& m, bool& faltaron) {
    m = MovimientoStock{};
    m.fila = f.fila;
    m.pasada = pasada;
    m.signo = signo;
    m.numero = n;
    // This Secuencia is tentative. MovimientosDeFila commits it to contador_ only when the
    // movement is kept.
    m.secuencia = contador_ + 1;
    m.cantidadFila = f.cantidad;
    m.cantidadItem = Doble(grilla_.TextMatrix(f.fila, colart::Cantidad));
    eventos_();
    bool falta = false;
    const bool conserva = signo > 0 ? Entrada(f, n, m, falta) : Salida(f, n, m);
    faltaron = faltaron || falta;
    if (!conserva) return FinMovimiento::Caido;
    eventos_();
    if (m.cantidadItem < 0 && prep_.EsOP && prep_.OPConSPNL) return FinMovimiento::Corta;
    Columnas(f, pasada, m);
    m.motivo = motivo_;
    return FinMovimiento::Hecho;
}

bool ArmadorMovimientos::MovimientosDeFila(const Fila& f, std::int16_t pasada, std::int16_t signo,
                                           std::vector<MovimientoStock>& salida, const PorMovimiento& una) {
    bool faltaron = false, alguno = false;
    for (std::int32_t n = 1;; ++n) {
        FinMovimiento fin = FinMovimiento::Ninguno;
        MovimientoStock m;
        // The step runs inside `una` so that the caller handles any failure. Because fin is reset
        // first, a step that fails before Movimiento returns leaves Ninguno, which neither keeps
        // nor cuts the movement.
        const bool sigue = una([&] {
            fin = FinMovimiento::Ninguno;
            fin = Movimiento(f, pasada, signo, n, m, faltaron);
        });
        // If the caller's wrapper returns false, the whole pass stops.
        if (!sigue) return false;
        if (fin == FinMovimiento::Corta) {
            contador_ += 1;  // its number stays unused
            break;
        }
        if (fin == FinMovimiento::Hecho) {
            contador_ = m.secuencia;
            alguno = true;
            salida.push_back(std::move(m));
        }
        // A dropped or failed movement still moves on to the next n for as long as Otro allows.
        if (!Otro(f, signo, n, f.cantItems)) break;
    }
    // A row stops the pass only when some movement was missing its quantity and no movement was
    // kept.
    if (!faltaron || alguno) return true;
    sinCantidades_ = f.articulo;
    return false;
}

void ArmadorMovimientos::Pasada(std::int16_t pasada, std::int16_t signo, std::vector<MovimientoStock>& salida,
                                const PorMovimiento& una) {
    // The row count is taken once at the start, and row 0, the header, is skipped.
    const std::int32_t filas = grilla_.Rows();
    for (std::int32_t r = 1; r < filas; ++r) {
        Fila f;
        if (!LeeFila(r, pasada, signo, f)) continue;
        if (!MovimientosDeFila(f, pasada, signo, salida, una)) return;
    }
}

}  // namespace qz
