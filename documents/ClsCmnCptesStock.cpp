// The engine's stock queries: by lot, by unit, and by lot, series and position.
#include <functional>
#include <optional>

#include "documents/ArticulosAlmacen.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ExistenciasAlmacen.h"
#include "documents/Stock.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

bool EsIgnorar(const QString& valor) {
    return EsIgual(valor, ClsCmnCptes::kIgnorar);
}

// A filter of the lot-and-series query is made when its value is given.
std::optional<QString> Filtro(const QString& valor) {
    // Both kIgnorar and blank text mean no filter, so " " adds nothing. A given value is kept
    // untrimmed: " L1" filters on " L1".
    if (EsIgnorar(valor) || valor.trimmed().isEmpty()) return std::nullopt;
    return valor;
}

// A balance read under the routine's error answer; a failure passed over reads as 0.
double Saldo(const std::function<double()>& lee, const QString& rutina) {
    ErrorAnswer pasos(ast::Reportero(rutina));
    double saldo = 0;
    pasos.Step([&] { saldo = lee(); });
    // Once the answer is to leave, the balance is 0 even if the read had set it.
    return pasos.Left() ? 0 : saldo;
}

}  // namespace

void ClsCmnCptes::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo,
                                     const QString& UdBase, const QString& udEquivBuscada,
                                     double& StockUdBase, double& StockEquiv) {
    double stock = 0;
    // The stock is taken in the base unit. The equivalent is 0 when no equivalent unit is asked
    // for.
    stock::ControlStock(IdDeposito, IdArticulo, UdBase, stock);
    StockUdBase = stock;
    StockEquiv =
        udEquivBuscada.isEmpty() ? 0 : stock::CantidadEnUdEquiv(IdArticulo, UdBase, stock, udEquivBuscada);
}

double ClsCmnCptes::ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito,
                                     const QString& NroLote) {
    return Saldo([&] { return ExistenciasAlmacen(gConexion()).SaldoDeLote(IdArticulo, IdDeposito, NroLote); },
                 QStringLiteral("ObtieneStockLOTE"));
}

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, QString* IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString* IdUnidad) {
    // Null pointers are backed by local strings set to kIgnorar, so defaults filled in below are
    // dropped on return; given pointers receive them.
    QString depositoPropio = kIgnorar, unidadPropia = kIgnorar;
    QString& deposito = IdDeposito ? *IdDeposito : depositoPropio;
    QString& unidad = IdUnidad ? *IdUnidad : unidadPropia;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ObtieneStock")));
    // Neither lot nor series is given: this is the plain stock path, which fills a missing deposit
    // from the "DepositoDefault" setting and a missing unit from the article's IdUnidad.
    if (EsIgnorar(NroLote) && EsIgnorar(NroSerie)) {
        pasos.Step([&] {
            if (EsIgnorar(deposito))
                deposito = gUtil().FormatoCodigo(Cfg(QStringLiteral("DepositoDefault")).trimmed(), 4);
        });
        // Each default is its own step, so a failure answered by going on leaves that value as it
        // was.
        pasos.Step([&] {
            if (!EsIgnorar(unidad)) return;
            const QString base = gConexion().ObtieneDescripcion(
                QStringLiteral("v_ma_articulos"), CodigoAlmacenado(IdArticulo, kAnchoCodigoMaestro),
                QStringLiteral("IdUnidad"), QStringLiteral("IdArticulo"), ado::adVarWChar, QString(), true,
                false);
            unidad = gUtil().FormatoCodigo(base.trimmed(), 4);
        });
        double stock = 0;
        pasos.Step([&] { stock::ControlStock(deposito, IdArticulo, unidad, stock); });
        return pasos.Left() ? 0 : stock;
    }
    // An article that is not stored fails; passed over, it gets neither filter.
    SerieYLote b;
    // This path fills no default deposit: a kIgnorar deposit simply adds no deposit filter.
    pasos.Step([&] { b = ArticulosAlmacen(gConexion()).SerieYLoteDe(IdArticulo); });
    if (pasos.Left()) return 0;
    // The last two flags mark an article with only series or only lots; one with both, or with
    // neither, gets both flags false.
    FiltroSaldo filtro{Filtro(deposito),   Filtro(NroLote),    Filtro(NroSerie),
                       Filtro(IdPosicion), b.serie && !b.lote, b.lote && !b.serie};
    return Saldo([&] { return ExistenciasAlmacen(gConexion()).SaldoFiltrado(IdArticulo, filtro); },
                 QStringLiteral("ObtieneStock"));
}

}  // namespace qz
