// A sorted list filled as the equipment form fills its incident list: each
// row added, then its nine cells set, the sort column among them. 5,000 rows
// against 500: a sorted insert that compared or moved row by row would grow
// with the square of the rows. Each fill checks its rows; prints the ratio
// 5,000/500 (target <= 15).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QApplication>
#include <cstdio>

#include "platform/controls/ListView.h"

namespace {

void Llena(benchmark::State& state, qz::ListView* l) {
    const int filas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        l->ClearItems();
        for (int i = 0; i < filas; ++i) {
            // Scrambled keys, so that every row lands somewhere in the middle.
            const int clave = static_cast<int>((i * 7919L) % filas);
            qz::ListItem* fila = l->AddItem(
                QString(), QString(100, QLatin1Char(' ')) + QString::number(i % 3 + 1), 0, i % 3 + 1);
            for (int n = 1; n <= 9; ++n)
                fila->setSubItems(n, n == 5 ? QStringLiteral("Detalle %1").arg(clave, 6, 10, QLatin1Char('0'))
                                            : QStringLiteral("celda %1").arg(n));
        }
        // Reading the order places every row.
        if (l->ItemCount() != filas || !l->Item(1)) state.SkipWithError("rows missing");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!RatioReporter::FactorValido()) return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    qz::ListView lista;
    for (int c = 0; c < 10; ++c) lista.AddColumnHeader(QString(), QStringLiteral("C%1").arg(c), 1000);
    lista.setSortKey(5);
    lista.setSortOrder(qz::ListView::lvwDescending);
    lista.setSorted(true);
    lista.resize(800, 400);
    lista.show();
    QApplication::processEvents();

    benchmark::RegisterBenchmark("Lista/500", Llena, &lista)->Arg(500)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Lista/5000", Llena, &lista)->Arg(5000)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("sorted fill, 5,000 rows / 500 rows", "Lista/5000", "Lista/500", 15.0);
    return reporter.ExitCode();
}
