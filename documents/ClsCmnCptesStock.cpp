// The engine's stock queries: by lot, by unit, and by lot, series and position.
#include "documents/ClsCmnCptes.h"
#include "documents/Stock.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

bool EsIgnorar(const QString& valor) {
    return EsIgual(valor, ClsCmnCptes::kIgnorar);
}

// A filter of the lot-and-series query is made when its value is given.
bool Filtra(const QString& valor) {
    return !EsIgnorar(valor) && !valor.trimmed().isEmpty();
}

const QString kSaldoLotes = QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ");

QString DelArticulo(const QString& IdArticulo) {
    return QStringLiteral(" WHERE IDARTICULO = ") + CodigoSQL(IdArticulo.trimmed(), 25);
}

QString DelDeposito(const QString& IdDeposito) {
    return QStringLiteral(" AND IdDeposito = ") + CodigoSQL(IdDeposito, 4) + QStringLiteral(" ");
}

// The sum of a balance query; no row or a null sum read as 0.
double Saldo(const QString& sql, const QString& rutina) {
    ErrorAnswer pasos(ast::Reportero(rutina));
    ado::RecordsetPtr rs;
    double saldo = 0;
    pasos.Step([&] { ast::Abre(sql, rs); });
    pasos.Step([&] {
        if (rs && !rs->EOF_())
            saldo =
                gUtil().TextoADoble(gUtil().ValorATexto(rs->Fields(QStringLiteral("SaldoStock")).Value()));
    });
    gConexion().CerrarRecordset(rs);
    return pasos.Left() ? 0 : saldo;
}

struct Banderas {
    bool serie = false;
    bool lote = false;
};

// Whether the article is kept by serial number and by lot. An article that is
// not stored fails; passed over, it gets neither filter.
Banderas BanderasDe(const QString& IdArticulo, ErrorAnswer& pasos) {
    Banderas b;
    ado::RecordsetPtr rs;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                      CodigoSQL(IdArticulo.trimmed(), 25) + QStringLiteral(" "),
                  rs);
    });
    pasos.Step([&] {
        if (!rs) return;
        const auto bandera = [&](const char* campo) {
            const ado::Field f = rs->Fields(QLatin1String(campo));
            if (f.IsNull()) throw InvalidUseOfNullError(QStringLiteral("ClsCmnCptes"));
            return f.Value().toBool();
        };
        b = {bandera("UsaSerie"), bandera("UsaLote")};
    });
    gConexion().CerrarRecordset(rs);
    return b;
}

}  // namespace

void ClsCmnCptes::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo,
                                     const QString& UdBase, const QString& udEquivBuscada,
                                     double& StockUdBase, double& StockEquiv) {
    double stock = 0;
    stock::ControlStock(IdDeposito, IdArticulo, UdBase, stock);
    StockUdBase = stock;
    StockEquiv =
        udEquivBuscada.isEmpty() ? 0 : stock::CantidadEnUdEquiv(IdArticulo, UdBase, stock, udEquivBuscada);
}

double ClsCmnCptes::ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito,
                                     const QString& NroLote) {
    const QString lote = NroLote.isEmpty() ? QStringLiteral(" AND (NroLote = '' OR NROLOTE IS NULL)")
                                           : QStringLiteral(" AND NroLote = ") +
                                                 CodigoSQL(NroLote.trimmed(), 25) + QStringLiteral(" ");
    return Saldo(kSaldoLotes + DelArticulo(IdArticulo) + DelDeposito(IdDeposito) + lote,
                 QStringLiteral("ObtieneStockLOTE"));
}

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, QString* IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString* IdUnidad) {
    QString depositoPropio = kIgnorar, unidadPropia = kIgnorar;
    QString& deposito = IdDeposito ? *IdDeposito : depositoPropio;
    QString& unidad = IdUnidad ? *IdUnidad : unidadPropia;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ObtieneStock")));
    if (EsIgnorar(NroLote) && EsIgnorar(NroSerie)) {
        pasos.Step([&] {
            if (EsIgnorar(deposito))
                deposito = gUtil().FormatoCodigo(Cfg(QStringLiteral("DepositoDefault")).trimmed(), 4);
        });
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
    const Banderas b = BanderasDe(IdArticulo, pasos);
    if (pasos.Left()) return 0;
    QString sql = kSaldoLotes + DelArticulo(IdArticulo);
    if (Filtra(deposito)) sql += DelDeposito(deposito);
    if (Filtra(NroLote))
        sql += QStringLiteral(" AND NroLote = ") + CodigoSQL(NroLote.trimmed(), 25) + QStringLiteral(" ");
    if (Filtra(NroSerie))
        sql += QStringLiteral(" AND NroSerie = ") + CodigoSQL(NroSerie.trimmed(), 25) + QStringLiteral(" ");
    if (Filtra(IdPosicion))
        sql +=
            QStringLiteral(" AND IdPosicion = ") + CodigoSQL(IdPosicion.trimmed(), 15) + QStringLiteral(" ");
    if (b.serie && !b.lote) sql += QStringLiteral(" AND NroLote is NULL ");
    if (b.lote && !b.serie) sql += QStringLiteral(" AND NroSerie is NULL ");
    return Saldo(sql, QStringLiteral("ObtieneStock"));
}

}  // namespace qz
