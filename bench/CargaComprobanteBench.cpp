// Loading a stored invoice into the document grids at 100, 1,000 and 4,000
// article lines (each article in the master, each line on a price list that
// includes VAT): the statements a load sends per line (target: a fixed number
// per document, so per line it falls as the lines grow) and the CPU time per
// line, with its ratio from each size to the next (target: flat). Also the
// load of 1,000 lines against the statements it sends, captured once and run
// alone through the data layer (every column of every row read).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QStringList>
#include <array>
#include <cstdio>
#include <string>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr std::array<int, 3> kTamanos = {100, 1000, 4000};
constexpr int kLineasSentencias = 1000;
// Growth of the time per line from one size to the next that still reads as flat.
constexpr double kMetaCrecimiento = 1.2;

QString Articulo(int i) {
    return QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// One invoice per size; its number tells its lines.
QString Factura(int lineas) {
    return QStringLiteral("0001%1B").arg(lineas, 8, 10, QLatin1Char('0'));
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    conn.Execute(
        QStringLiteral("INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA,TIPOLISTA,CONIVA) VALUES ('   1','V',1)"));
    for (int i = 1; i <= kTamanos.back(); ++i) {
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDTIPO,IDUNIDAD,"
                           "USASERIE,USALOTE,TASAIVA) VALUES (?,?,'   1','UN',0,1,21)"),
            {Articulo(i), QStringLiteral("Artículo %1").arg(i)});
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,TIPOLISTA,IDARTICULO,IDUNIDAD,PRECIO) "
                           "VALUES ('   1','V',?,'UN',12.1)"),
            {Articulo(i)});
    }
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
                {Factura(lineas), i, Articulo(i), QStringLiteral("Artículo %1").arg(i),
                 QStringLiteral("|L%1|").arg(i)});
    }
    tx.Commit();
}

struct Grillas {
    qz::FlexGrid tareas, articulos, otros;
    Grillas() {
        tareas.SetCols(qz::coltar::kColumnas);
        articulos.SetCols(qz::colart::kColumnas);
        otros.SetCols(qz::coloc::kColumnas);
    }
    void Vacia() {
        for (qz::FlexGrid* g : {&tareas, &articulos, &otros}) {
            g->SetRows(2);
            g->Clear();
        }
    }
};

void Carga(qz::ClsCmnCptes& motor, Grillas& g, int lineas) {
    g.Vacia();
    motor.AsignarDatosComprobante(QStringLiteral("FC"), Factura(lineas), QStringLiteral("0"), &g.tareas,
                                  &g.articulos, &g.otros);
}

void Cargas(benchmark::State& state, Grillas* g, int lineas) {
    qz::ClsCmnCptes motor;
    for (auto _ : state) Carga(motor, *g, lineas);
    if (g->articulos.Rows() != lineas + 2) state.SkipWithError("the articles grid is short");
}

// The statements of one load, as sent.
QStringList Capturadas(Grillas& g, int lineas) {
    QStringList enviadas;
    qz::ClsCmnCptes motor;
    qz::gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    Carga(motor, g, lineas);
    qz::gConexion().Conexion()->SetStatementTrace({});
    return enviadas;
}

void Sentencias(benchmark::State& state, const QStringList* sentencias) {
    for (auto _ : state)
        for (const QString& sql : *sentencias) {
            qz::ado::RecordsetPtr rs;
            qz::gConexion().AbrirRecordsetSQL(sql, rs);
            for (; !rs->EOF_(); rs->MoveNext())
                for (int c = 0; c < rs->FieldCount(); ++c) benchmark::DoNotOptimize(rs->Fields(c).Value());
            qz::gConexion().CerrarRecordset(rs);
        }
}

std::string NombreCarga(int lineas) {
    return "CargaComprobante/Carga" + std::to_string(lineas);
}

// CPU milliseconds per line of a size's load; 0 when it did not run.
// nan (and a failing exit) when the load of that size did not run.
double CpuPorLinea(RatioReporter& r, int lineas) {
    return r.Cpu(NombreCarga(lineas)) / lineas;
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("carga.db"), Llena);
    Grillas grillas;
    std::array<long long, kTamanos.size()> enviadas{};
    QStringList sentencias;
    for (size_t i = 0; i < kTamanos.size(); ++i) {
        const QStringList una = Capturadas(grillas, kTamanos[i]);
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
        std::printf("%5d lines: %lld statements, %.3f per line (target: the same count at every size)", n,
                    enviadas[i], static_cast<double>(enviadas[i]) / n);
        const double cpu = CpuPorLinea(reporter, n);
        if (cpu > 0)
            std::printf(", CPU %.4f ms per line", cpu);
        else
            std::printf(", CPU per line: the load did not run");
        if (i > 0) {
            const double antes = CpuPorLinea(reporter, kTamanos[i - 1]);
            if (cpu > 0 && antes > 0)
                std::printf(", x%.2f from %d lines (target <= %.2f)", cpu / antes, kTamanos[i - 1],
                            kMetaCrecimiento);
        }
        std::printf("\n");
    }
    std::printf("statements at %d lines over %d: %.2f (target 1.00: none per line)\n", kTamanos.back(),
                kTamanos.front(),
                static_cast<double>(enviadas.back()) / static_cast<double>(enviadas.front()));
    std::printf("load of %d lines / its statements run alone: CPU %.2f\n", kLineasSentencias,
                reporter.CpuRatio(NombreCarga(kLineasSentencias), "CargaComprobante/Sentencias"));
    return reporter.ExitCode();
}
