// The data grid's page load on the embedded engine: the first, a middle and
// the last page of a 200,000-row table, 100 rows a page, in key order.
// Prints the ratio last/first (target <= 3), and the grid's opening (column
// probe, count, first page) in time and against the first page alone (targets
// <= 150 ms and <= 10x). The same pages read by the grid's
// model alone show what the painting adds. For comparison, the same pages by
// the server's NOT IN statement and by an OFFSET, run on the same table.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "grids/QzDbGrid.h"
#include "grids/QzDbGridModelo.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"

namespace {

constexpr int kFilas = 200000;
constexpr int kTamano = 100;
constexpr int kUltima = kFilas / kTamano;
constexpr int kMedia = kUltima / 2;

void Llena(qz::ado::Connection& conn) {
    conn.Execute(
        QStringLiteral("CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
                       "Importe MONEY, Fecha DATETIME)"));
    qz::ado::TransactionGuard tx(conn);
    for (int i = 1; i <= kFilas; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO T VALUES (?,?,?,?,?)"),
            {i, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Nombre %1").arg(i),
             i * 1.5, QStringLiteral("2024-01-01 10:00:00")});
    tx.Commit();
}

qz::QzDbGrid* gGrilla = nullptr;

void CargaPagina(benchmark::State& state, int pagina) {
    int p = pagina;
    gGrilla->CargarPagina(p);
    if (gGrilla->MsFlexGrid->TextMatrix(1, 1) != QString::number((pagina - 1) * kTamano + 1))
        state.SkipWithError("wrong page");
    for (auto _ : state) gGrilla->CargarGrid();
}

// The grid opened on its query as a host opens it: column probe, count, page
// list, first page.
void Apertura(benchmark::State& state) {
    for (auto _ : state) {
        gGrilla->SetSQL(QStringLiteral("SELECT * FROM T"));
        gGrilla->LoadQzDBGrid();
    }
    if (gGrilla->MsFlexGrid->TextMatrix(1, 1) != QStringLiteral("1")) state.SkipWithError("wrong page");
}

// The same page read by a model of its own, without painting it.
void LeePagina(benchmark::State& state, qz::QzDbGridModelo* modelo, int pagina) {
    const QString texto = QString::number(pagina);
    for (auto _ : state) {
        modelo->ArmaOrden(QString());
        modelo->ArmaCondicionFiltro();
        const qz::PaginaLeida leida =
            modelo->LeePagina(modelo->ArmaSentencia(modelo->ListaColumnas(), texto));
        if (leida.Filas.size() != static_cast<size_t>(kTamano)) state.SkipWithError("wrong page size");
    }
}

// The same page through a statement of another form, run as it is.
void Sentencia(benchmark::State& state, const QString& sql) {
    for (auto _ : state) {
        qz::ado::RecordsetPtr rs;
        qz::gConexion().AbrirRecordsetSQL(sql, rs);
        benchmark::DoNotOptimize(rs->RecordCount());
    }
}

QString NotIn(int pagina) {
    return QStringLiteral(
               "SELECT * FROM (SELECT TOP %1 * FROM T WHERE ID NOT IN (SELECT TOP %2 ID FROM T ORDER BY ID) "
               "ORDER BY ID) AS Paginacion ORDER BY ID")
        .arg(kTamano)
        .arg((pagina - 1) * kTamano);
}

QString Offset(int pagina) {
    return QStringLiteral(
               "SELECT * FROM (SELECT * FROM T ORDER BY ID LIMIT %1 OFFSET %2) AS Paginacion ORDER BY ID")
        .arg(kTamano)
        .arg((pagina - 1) * kTamano);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("bench.db"), Llena);

    auto grilla = std::make_unique<qz::QzDbGrid>();
    gGrilla = grilla.get();
    grilla->ReadProperties(qz::BolsaPropiedades());
    grilla->SetPrimaryKey(QStringLiteral("ID"));
    grilla->SetPagesize(kTamano);
    grilla->SetSQL(QStringLiteral("SELECT * FROM T"));
    QElapsedTimer reloj;
    reloj.start();
    grilla->LoadQzDBGrid();
    std::printf("first load (probe, count of %d rows, first page): %lld ms\n", kFilas,
                static_cast<long long>(reloj.elapsed()));

    qz::QzDbGridModelo modelo;
    modelo.SetPrimaryKey(QStringLiteral("ID"));
    modelo.SetPagesize(kTamano);
    modelo.SetSQL(QStringLiteral("SELECT * FROM T "));
    modelo.Analiza();
    qz::ErrorAnswer pasos(qz::ReportaErrorGrilla);
    modelo.CargarCampos(pasos);
    modelo.Cuenta(pasos);
    modelo.ArmaListaPaginas();

    benchmark::RegisterBenchmark("Grilla/Apertura", Apertura)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Grilla/PaginaPrimera", CargaPagina, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Grilla/PaginaMedia", CargaPagina, kMedia)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Grilla/PaginaUltima", CargaPagina, kUltima)->Unit(benchmark::kMillisecond);
    for (auto [nombre, pagina] : {std::pair{"Primera", 1}, {"Media", kMedia}, {"Ultima", kUltima}}) {
        benchmark::RegisterBenchmark((std::string("Modelo/Pagina") + nombre).c_str(), LeePagina, &modelo,
                                     pagina)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("NotIn/Pagina") + nombre).c_str(), Sentencia, NotIn(pagina))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Offset/Pagina") + nombre).c_str(), Sentencia,
                                     Offset(pagina))
            ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const std::string& forma) {
        return reporter.Ratio(forma + "/PaginaUltima", forma + "/PaginaPrimera");
    };
    std::printf("grid page load, last/first = %.2f (target <= 3.00)\n", ratio("Grilla"));
    std::printf("grid opening over %d rows = %.1f ms wall, %.1f ms CPU (target <= 150 ms)\n", kFilas,
                reporter.perIteration["Grilla/Apertura"], reporter.cpuPerIteration["Grilla/Apertura"]);
    std::printf("grid opening / first page alone = %.1f wall, %.1f CPU (target <= 10)\n",
                reporter.Ratio("Grilla/Apertura", "Grilla/PaginaPrimera"),
                reporter.CpuRatio("Grilla/Apertura", "Grilla/PaginaPrimera"));
    std::printf("model page read, last/first = %.2f\n", ratio("Modelo"));
    std::printf("for comparison: NOT IN last/first = %.2f, OFFSET last/first = %.2f\n", ratio("NotIn"),
                ratio("Offset"));
    grilla.reset();
    return 0;
}
