// What a scanned code that matches nothing costs against one found by its
// article code, on 100,000 articles: a miss runs the eight queries of the
// lookup, a hit one. 1,000 lookups each, every one checked; prints the
// miss/hit ratio (target <= 12, which the indexes on the code and every bar
// code give).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <cstdio>

#include "documents/BuscaArticulo.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kArticulos = 100000;
constexpr int kBusquedas = 1000;

QString Codigo(int i) {
    return QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0'));
}
QString Barra(int i, int cual) {
    return QStringLiteral("B%1-%2").arg(cual).arg(i, 6, 10, QLatin1Char('0'));
}

// The business database with its articles.
void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    for (int i = 0; i < kArticulos; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDTIPO,IDUNIDAD,CODIGOBARRA,"
                           "CODIGOBARRADUN,UD_TTE,CODIGOBARRA1,CODIGOBARRA2,CODIGOBARRA3,CODIGOBARRA4) "
                           "VALUES (?,?,'   1','UN',?,?,'CJ',?,?,?,?)"),
            {Codigo(i), QStringLiteral("Articulo %1").arg(i), Barra(i, 0), Barra(i, 9), Barra(i, 1),
             Barra(i, 2), Barra(i, 3), Barra(i, 4)});
    tx.Commit();
}

// `prefijo` "ART-" finds every code; "NO-" none.
void Busca(benchmark::State& state, const QString& prefijo) {
    const int paso = kArticulos / kBusquedas;
    for (auto _ : state) {
        for (int n = 0; n < kBusquedas; ++n) {
            QString codigo = prefijo + Codigo(n * paso).mid(4), descripcion, unidad, lote, tc;
            qz::ado::RecordsetPtr rs;
            bool barraPrimero = false;
            double cantidad = 0, precio = 0;
            std::int16_t modo = 1;
            const bool hallado = qz::BuscaArticulo(codigo, rs, true, barraPrimero, descripcion, QString(),
                                                   unidad, QString(), cantidad, precio, lote, tc, modo);
            if (hallado != (prefijo == QLatin1String("ART-")))
                return state.SkipWithError("unexpected result");
        }
    }
    state.SetItemsProcessed(state.iterations() * kBusquedas);
}

BENCHMARK_CAPTURE(Busca, hit, QStringLiteral("ART-"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Busca, miss, QStringLiteral("NO-"))->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("articulos.db"), Llena);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1,000 lookups on 100,000 articles: miss/hit", "Busca/miss", "Busca/hit", 12.0);
    return reporter.ExitCode();
}
