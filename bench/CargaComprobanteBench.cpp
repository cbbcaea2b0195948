// Loading a stored invoice into the document grids at 100, 1,000 and 4,000
// article lines (each article in the master, each line on a price list that
// includes VAT): the statements a load sends per line (target: a fixed number
// per document, so per line it falls as the lines grow) and the CPU time per
// line, with its ratio from each size to the next (target: flat). Also the
// load of 1,000 lines against the statements it sends, captured once and run
// alone through the data layer (every column of every row read). Every load
// checks its rows (article, description, quantity, price, total, lot, VAT
// rate) and that it showed no box; the statements run alone check that each
// opened and that every pass read the same rows, at least one per line.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "CargaBench.h"
#include "RatioReporter.h"

#include <QStringList>
#include <array>
#include <cstdio>
#include <string>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr std::array<int, 3> kTamanos = {100, 1000, 4000};
constexpr int kLineasSentencias = 1000;
// Growth of the time per line from one size to the next that still reads as flat.
constexpr double kMetaCrecimiento = 1.2;

// One invoice per size; its number tells its lines.
QString Factura(int lineas) {
    return QStringLiteral("0001%1B").arg(lineas, 8, 10, QLatin1Char('0'));
}

QString Lote(int i) {
    return QStringLiteral("|L%1|").arg(i);
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    carga::LlenaArticulos(conn, kTamanos.back());
    for (int lineas : kTamanos) {
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CONDICIONIVA,COTIZACION) "
                           "VALUES ('FC',?,0,'4',1)"),
            {Factura(lineas)});
        for (int i = 1; i <= lineas; ++i)
            conn.ExecuteParams(
                QStringLiteral(
                    "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                    "DESCRIPCION,IDUNIDAD,IDUNIDADBASE,CANTIDAD,CANTIDADUD,IMPORTE,IMPORTE_S_IVA,COSTO,"
                    "IMPUESTOS,ITC,TOTAL,TOTALFINAL,IDLISTA,EXENTO,ALICIVA,NRO_LOTE) VALUES ('FC',?,0,?,?,?,"
                    "'UN','UN',2,2,10,10,6,0,0,20,24.2,'   1',0,21,?)"),
                {Factura(lineas), i, carga::Articulo(i), carga::Descripcion(i), Lote(i)});
    }
    tx.Commit();
}

void Carga(qz::ClsCmnCptes& motor, carga::Grillas& g, int lineas) {
    g.Vacia();
    motor.AsignarDatosComprobante(QStringLiteral("FC"), Factura(lineas), QStringLiteral("0"), &g.tareas,
                                  &g.articulos, &g.otros);
}

// Each stored line as the invoice holds it: 2 at 12.10 (VAT included), 24.20
// in all, its lot, VAT at 21%.
bool Revisa(const carga::Grillas& g, int lineas) {
    using namespace qz::colart;
    const auto numero = [](double v) { return [v](int) { return v; }; };
    return carga::Revisa(g.articulos, lineas,
                         {{IdArticulo, carga::Articulo},
                          {Descripcion, carga::Descripcion},
                          {Cantidad, {}, numero(2)},
                          {Importe, {}, numero(12.1)},
                          {TotalVisible, {}, numero(24.2)},
                          {NroLote, Lote},
                          {TasaIVA, {}, numero(21)}});
}

void Cargas(benchmark::State& state, carga::Grillas* g, int lineas) {
    qz::ClsCmnCptes motor;
    carga::Cajas cajas;
    for (auto _ : state) Carga(motor, *g, lineas);
    if (cajas.Mostradas() > 0)
        state.SkipWithError("the load showed a box");
    else if (!Revisa(*g, lineas))
        state.SkipWithError("the articles grid is not the invoice's");
}

// The rows one pass over the statements reads, every column of each read;
// -1 when a statement failed.
long long Pasada(const QStringList& sentencias) {
    long long filas = 0;
    try {
        for (const QString& sql : sentencias) {
            qz::ado::RecordsetPtr rs;
            qz::gConexion().AbrirRecordsetSQL(sql, rs);
            if (!rs) return -1;
            for (; !rs->EOF_(); rs->MoveNext(), ++filas)
                for (int c = 0; c < rs->FieldCount(); ++c) benchmark::DoNotOptimize(rs->Fields(c).Value());
            qz::gConexion().CerrarRecordset(rs);
        }
    } catch (const qz::VbError& e) {
        std::fprintf(stderr, "a statement failed: %s\n", qPrintable(e.Description));
        return -1;
    }
    return filas;
}

void Sentencias(benchmark::State& state, const QStringList* sentencias) {
    carga::Cajas cajas;
    const long long filas = Pasada(*sentencias);
    bool bien = filas >= 0, iguales = true;
    for (auto _ : state) {
        const long long leidas = Pasada(*sentencias);
        bien = bien && leidas >= 0;
        iguales = iguales && leidas == filas;
    }
    if (cajas.Mostradas() > 0 || !bien)
        state.SkipWithError("a statement failed");
    else if (filas < kLineasSentencias || !iguales)
        state.SkipWithError("the statements did not read the invoice's rows");
}

std::string NombreCarga(int lineas) {
    return "CargaComprobante/Carga" + std::to_string(lineas);
}

double CpuPorLinea(RatioReporter& r, int lineas) {
    return carga::CpuPorLinea(r, NombreCarga(lineas), lineas);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("carga.db"), Llena);
    carga::Grillas grillas;
    std::array<long long, kTamanos.size()> enviadas{};
    QStringList sentencias;
    for (size_t i = 0; i < kTamanos.size(); ++i) {
        qz::ClsCmnCptes motor;
        const QStringList una = carga::Enviadas([&] { Carga(motor, grillas, kTamanos[i]); });
        enviadas[i] = una.size();
        if (kTamanos[i] == kLineasSentencias) sentencias = una;
    }

    // One name per size: the reporter keeps times by name, without arguments.
    for (int lineas : kTamanos)
        benchmark::RegisterBenchmark(NombreCarga(lineas).c_str(), [&grillas, lineas](benchmark::State& s) {
            Cargas(s, &grillas, lineas);
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CargaComprobante/Sentencias", Sentencias, &sentencias)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (size_t i = 0; i < kTamanos.size(); ++i) {
        const int n = kTamanos[i];
        std::printf("%5d lines: %lld statements, %.3f per line; CPU %.4f ms per line\n", n, enviadas[i],
                    static_cast<double>(enviadas[i]) / n, CpuPorLinea(reporter, n));
        if (i == 0) continue;
        const std::string que =
            "  CPU per line, " + std::to_string(n) + " lines over " + std::to_string(kTamanos[i - 1]);
        carga::ImprimeMeta(
            reporter, {NombreCarga(n), NombreCarga(kTamanos[i - 1])}, que.c_str(),
            [&] { return CpuPorLinea(reporter, n) / CpuPorLinea(reporter, kTamanos[i - 1]); },
            kMetaCrecimiento);
    }
    // A count, not a time: the same number of statements at every size.
    const double crecen = static_cast<double>(enviadas.back()) / static_cast<double>(enviadas.front());
    std::printf("statements at %d lines over %d = %.2f (target <= %.2f: %s)\n", kTamanos.back(),
                kTamanos.front(), crecen, RatioReporter::Meta(1.0), RatioReporter::Verdict(crecen, 1.0));
    std::printf("load of %d lines / its statements run alone = %.2f CPU (for information)\n",
                kLineasSentencias,
                reporter.CpuRatio(NombreCarga(kLineasSentencias), "CargaComprobante/Sentencias"));
    return reporter.ExitCode();
}
