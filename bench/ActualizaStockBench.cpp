// The stock posting of a delivery note of 2,000 lines (1,600 plain, 400 with
// four lots each: 3,200 movements), account given, costs filled, entries off,
// no inputs, on a file on disk (WAL, synchronous FULL), against sqlite3
// running the posting's own INSERT texts in one transaction. Collected: the
// build and the run of its script (target <= 4). At once, each movement
// written as it is built, in the posting's one transaction (target <= 3).
// Growth: 4,000 lines collected over 2,000 (target <= 2.3), and the build
// alone at both sizes (no script run). Medians of five; exits non-zero when
// a side did not run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <cstdio>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"
#include "startup/SentenciasSQL.h"

namespace {

const QChar k255(0xFF);

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    conn.Execute(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,ES) VALUES ('RM',1,'S')"));
}

// A delivery note of `lineas` lines; one in five with four lots.
std::unique_ptr<qz::FlexGrid> Grilla(int lineas) {
    auto g = std::make_unique<qz::FlexGrid>();
    g->SetCols(qz::colart::kColumnas);
    g->SetRows(lineas + 1);
    for (int r = 1; r <= lineas; ++r) {
        const bool lotes = r % 5 == 0;
        const QString codigo = QStringLiteral("ART%1").arg(r % 300, 4, 10, QLatin1Char('0'));
        g->SetTextMatrix(r, 0, codigo);
        g->SetTextMatrix(r, 1, QStringLiteral("Articulo ") + codigo);
        g->SetTextMatrix(r, 5, QStringLiteral("UN"));
        g->SetTextMatrix(r, 7, lotes ? QStringLiteral("8") : QStringLiteral("3"));
        g->SetTextMatrix(r, 38, QStringLiteral("12.5"));
        for (int c : {19, 20, 46, 61}) g->SetTextMatrix(r, c, QStringLiteral("0"));
        if (lotes) {
            QString pares = QStringLiteral("|"), cantidades = QStringLiteral("|");
            for (int l = 1; l <= 4; ++l) {
                pares += QStringLiteral("L%1").arg(l) + k255 + QStringLiteral("|");
                cantidades += QStringLiteral("2|");
            }
            g->SetTextMatrix(r, 21, pares);
            g->SetTextMatrix(r, 22, cantidades);
        }
    }
    return g;
}

int gNumero = 0;

// One posting of the grid under a new document number; returns SQLTemp.
QString Postea(qz::FlexGrid& g, bool collected) {
    qz::ClsCmnCptes cptes;
    const QString numero = QStringLiteral("0001%1R").arg(++gNumero, 8, 10, QLatin1Char('0'));
    QString deposito = QStringLiteral("1"), destino, motivo = QStringLiteral("3"), tcOrigen, origen, sql;
    bool error = false;
    cptes.ActualizaStock(&g, QStringLiteral("RM"), numero, QStringLiteral("0"), QStringLiteral("15/03/2024"),
                         &deposito, &destino, &motivo, &tcOrigen, &origen, false, QStringLiteral("1.1.5"),
                         collected, &sql, &error);
    if (error) std::fprintf(stderr, "the posting failed\n");
    return sql;
}

void Limpia() {
    qz::gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MV_STOCK"));
}

void Recogido(benchmark::State& state, int lineas) {
    auto g = Grilla(lineas);
    for (auto _ : state) {
        const QString sql = Postea(*g, true);
        bool fallo = false;
        long nativo = 0;
        QString script, texto;
        qz::GActualizarDatoScript({sql}, fallo, nativo, false, false, script, texto, false);
        if (fallo) state.SkipWithError("the script failed");
        state.PauseTiming();
        Limpia();
        state.ResumeTiming();
    }
}

void Construye(benchmark::State& state, int lineas) {
    auto g = Grilla(lineas);
    for (auto _ : state) benchmark::DoNotOptimize(Postea(*g, true));
}

void Inmediato(benchmark::State& state) {
    auto g = Grilla(2000);
    for (auto _ : state) {
        Postea(*g, false);
        state.PauseTiming();
        Limpia();
        state.ResumeTiming();
    }
}

// The posting's own INSERT texts, as the collected mode gives them, with the
// date as the embedded engine stores it (its statement rewrite does that).
QStringList Textos() {
    auto g = Grilla(2000);
    return Postea(*g, true)
        .replace(QStringLiteral("'15/03/2024'"), QStringLiteral("'2024-03-15 00:00:00'"))
        .split(QChar(13), Qt::SkipEmptyParts);
}

void Crudo(benchmark::State& state, const QString& archivo) {
    const QStringList textos = Textos();
    std::vector<QByteArray> utf8;
    for (const QString& t : textos) utf8.push_back(t.toUtf8());
    sqlite3* db = nullptr;
    // Opened as the data layer opens its file: used by one thread, no mutex.
    sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    qz::RegisterSqliteFunctions(db);  // the schema's collation
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        bool bien = true;
        for (const QByteArray& t : utf8)
            if (bien && sqlite3_exec(db, t.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db), t.left(300).constData());
                bien = false;
            }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM V_MV_STOCK", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (!bien) state.SkipWithError("a statement failed");
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("stock.db"), Llena);
    qz::gUNegocio = QStringLiteral("   1");
    const QString ruta = base.Ruta();

    auto registra = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    registra(benchmark::RegisterBenchmark("Stock/Recogido2000", Recogido, 2000));
    registra(benchmark::RegisterBenchmark("Stock/Recogido4000", Recogido, 4000));
    registra(benchmark::RegisterBenchmark("Stock/Construye2000", Construye, 2000));
    registra(benchmark::RegisterBenchmark("Stock/Construye4000", Construye, 4000));
    registra(benchmark::RegisterBenchmark("Stock/Inmediato", Inmediato));
    registra(benchmark::RegisterBenchmark("Stock/CrudoUnaTransaccion", Crudo, ruta));
    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    r.PrintRatio("collected (build + script) / raw in one transaction", "Stock/Recogido2000",
                 "Stock/CrudoUnaTransaccion", 4.0);
    r.PrintRatio("at once / raw in one transaction", "Stock/Inmediato", "Stock/CrudoUnaTransaccion", 3.0);
    r.PrintRatio("4,000 lines / 2,000 lines, collected", "Stock/Recogido4000", "Stock/Recogido2000", 2.3);
    std::printf("4,000 lines / 2,000 lines, the build alone: wall %.2f, CPU %.2f (for information)\n",
                r.Ratio("Stock/Construye4000", "Stock/Construye2000"),
                r.CpuRatio("Stock/Construye4000", "Stock/Construye2000"));
    return r.ExitCode();
}
