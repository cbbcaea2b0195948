// Loading a stored order of a delivery run (IdReparto -1, partial deliveries
// on) as the origin of an invoice, at 100, 1,000 and 4,000 article lines: each
// line's quantity still to deliver is read from what the order asked for and
// what its stock movements delivered. The lines table holds only the order
// measured, so that no size carries another's lines; the 100-line order is
// loaded again once the table also holds 10,000 lines of 100 other orders of
// the same articles (half of them partly delivered). Targets: the CPU time per
// line at 4,000 over 100 <= 1.3, and the 100-line load with the other orders
// over without them <= 1.3. Every load checks its rows (article, description,
// the quantity still to deliver) and that it showed no box.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "CargaBench.h"
#include "RatioReporter.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr std::array<int, 3> kTamanos = {100, 1000, 4000};
constexpr int kOtrosPedidos = 100;
constexpr int kLineasOtros = 100;  // each other order's lines: articles 1 to 100
constexpr double kMetaPorLinea = 1.3;
constexpr double kMetaOtros = 1.3;

// One order per size (its number tells its lines); the other orders after them.
QString Pedido(int lineas) {
    return QStringLiteral("0001%1A").arg(lineas, 8, 10, QLatin1Char('0'));
}
QString OtroPedido(int n) {
    return QStringLiteral("0002%1A").arg(n, 8, 10, QLatin1Char('0'));
}

void Cabecera(qz::ado::Connection& conn, const QString& pedido) {
    conn.ExecuteParams(QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CONDICIONIVA,"
                                      "COTIZACION,IDREPARTO) VALUES ('NP',?,0,'4',1,-1)"),
                       {pedido});
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    carga::LlenaArticulos(conn, kTamanos.back());
    conn.Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES ('EntregaParcialRemito','SI')"));
    conn.Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES ('DescargaStockRemitos','NO')"));
    for (int lineas : kTamanos) Cabecera(conn, Pedido(lineas));
    for (int n = 1; n <= kOtrosPedidos; ++n) Cabecera(conn, OtroPedido(n));
    tx.Commit();
}

int gSecuenciaStock = 0;

// The order's lines 1 to `lineas`, 2 of each article asked for; 1 delivered
// on each odd line.
void Lineas(qz::ado::Connection& conn, const QString& pedido, int lineas) {
    for (int i = 1; i <= lineas; ++i) {
        conn.ExecuteParams(
            QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                "DESCRIPCION,IDUNIDAD,IDUNIDADBASE,CANTIDAD,CANTIDADUD,IMPORTE,IMPORTE_S_IVA,COSTO,"
                "IMPUESTOS,ITC,TOTAL,TOTALFINAL,IDLISTA,EXENTO,ALICIVA) VALUES ('NP',?,0,?,?,?,"
                "'UN','UN',2,2,10,10,6,0,0,20,24.2,'   1',0,21)"),
            {pedido, i, carga::Articulo(i), carga::Descripcion(i)});
        if (i % 2 == 1)
            conn.ExecuteParams(
                QStringLiteral("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,TC_ORIGEN,"
                               "IDCOMPROBANTE_ORIGEN,IDARTICULO,CANTIDAD) VALUES ('RM','000300000001A',0,?,"
                               "'NP',?,?,-1)"),
                {++gSecuenciaStock, pedido, carga::Articulo(i)});
    }
}

// The lines and stock movements of the order of `lineas` lines alone, or with
// those of the other orders.
void Prepara(int lineas, bool otros) {
    qz::ado::Connection& conn = *qz::gConexion().Conexion();
    qz::ado::TransactionGuard tx(conn);
    conn.Execute(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS"));
    conn.Execute(QStringLiteral("DELETE FROM V_MV_STOCK"));
    Lineas(conn, Pedido(lineas), lineas);
    if (otros)
        for (int n = 1; n <= kOtrosPedidos; ++n) Lineas(conn, OtroPedido(n), kLineasOtros);
    tx.Commit();
}

void Carga(qz::ClsCmnCptes& motor, carga::Grillas& g, int lineas) {
    g.Vacia();
    std::int16_t reparto = 0;
    QString letra = QStringLiteral("A");
    motor.AsignarDatosComprobante(QStringLiteral("NP"), Pedido(lineas), QStringLiteral("0"), &g.tareas,
                                  &g.articulos, &g.otros, false, nullptr, false, QString(), &reparto, false,
                                  QString(), QStringLiteral("FC"), &letra);
}

// Each line comes with what is still to deliver of it: 1 on odd lines, 2 on even ones.
bool Revisa(const carga::Grillas& g, int lineas) {
    using namespace qz::colart;
    return carga::Revisa(g.articulos, lineas,
                         {{IdArticulo, carga::Articulo},
                          {Descripcion, carga::Descripcion},
                          {Cantidad, {}, [](int i) { return i % 2 == 1 ? 1.0 : 2.0; }}});
}

// The statements one load sent, by size (without the other orders).
std::map<int, long long> gEnviadas;

void Cargas(benchmark::State& state, carga::Grillas* g, int lineas, bool otros) {
    Prepara(lineas, otros);
    qz::ClsCmnCptes motor;
    carga::Cajas cajas;
    // An untimed load first, its statements counted: only the sizes run pay for it.
    const long long enviadas = carga::Enviadas([&] { Carga(motor, *g, lineas); }).size();
    if (!otros) gEnviadas[lineas] = enviadas;
    for (auto _ : state) Carga(motor, *g, lineas);
    if (cajas.Mostradas() > 0)
        state.SkipWithError("the load showed a box");
    else if (!Revisa(*g, lineas))
        state.SkipWithError("the articles grid is not the order's");
}

std::string NombreCarga(int lineas, bool otros = false) {
    return "CargaReparto/Carga" + std::to_string(lineas) + (otros ? "ConOtros" : "");
}

// One name per case: the reporter keeps times by name, without arguments.
void Registra(carga::Grillas* g, int lineas, bool otros) {
    const auto cargas = [g, lineas, otros](benchmark::State& s) { Cargas(s, g, lineas, otros); };
    benchmark::RegisterBenchmark(NombreCarga(lineas, otros).c_str(), cargas)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("reparto.db"), Llena);
    carga::Grillas grillas;

    // The 100-line order with the other orders runs right after it runs
    // alone, so that a change in the machine's load between them tells less.
    const int menor = kTamanos.front();
    Registra(&grillas, menor, false);
    Registra(&grillas, menor, true);
    for (size_t i = 1; i < kTamanos.size(); ++i) Registra(&grillas, kTamanos[i], false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (size_t i = 0; i < kTamanos.size(); ++i) {
        const int n = kTamanos[i];
        const double cpu = carga::CpuPorLinea(reporter, NombreCarga(n), n);
        const long long enviadas = gEnviadas.count(n) ? gEnviadas[n] : 0;
        std::printf("%5d lines: %lld statements, %.3f per line; CPU %.4f ms per line", n, enviadas,
                    static_cast<double>(enviadas) / n, cpu);
        if (i > 0)
            std::printf(", x%.2f from %d lines (for information)",
                        cpu / carga::CpuPorLinea(reporter, NombreCarga(kTamanos[i - 1]), kTamanos[i - 1]),
                        kTamanos[i - 1]);
        std::printf("\n");
    }
    const int mayor = kTamanos.back();
    const std::string que = "delivery-run load, CPU per line at " + std::to_string(mayor) + " lines over " +
                            std::to_string(menor);
    carga::ImprimeMeta(
        reporter, {NombreCarga(mayor), NombreCarga(menor)}, que.c_str(),
        [&] {
            return carga::CpuPorLinea(reporter, NombreCarga(mayor), mayor) /
                   carga::CpuPorLinea(reporter, NombreCarga(menor), menor);
        },
        kMetaPorLinea);
    const std::string otros = "delivery-run load of " + std::to_string(menor) + " lines, with " +
                              std::to_string(kOtrosPedidos * kLineasOtros) +
                              " lines of other orders in the table over without";
    carga::ImprimeMeta(
        reporter, {NombreCarga(menor, true), NombreCarga(menor)}, otros.c_str(),
        [&] { return reporter.CpuRatio(NombreCarga(menor, true), NombreCarga(menor)); }, kMetaOtros);
    return reporter.ExitCode();
}
