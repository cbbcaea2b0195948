// The equipment form's four work-order history loads for one equipment with
// 200 pending orders (each with a schedule) and 50 finished ones holding 2,000
// daily entries and 500 supply lines, against the same statements run bare
// (every column of every row read, the per-order schedule and per-entry
// technician look-ups included). Both sides check their rows; prints the
// ratio loads/statements (target <= 2).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <cstdio>

#include "equipment/HistorialOTAlmacen.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

// Two hundred pending orders and fifty finished ones; the finished orders are the only ones the
// daily entries and supply lines point to.
constexpr int kPendientes = 200;
constexpr int kFinalizadas = 50;
constexpr int kEntradas = 2000;
constexpr int kInsumos = 500;
const QString kEquipo = QStringLiteral("BENCH-1");

// Order key with the number padded to eight digits: Orden(7) gives "002000000007B", and Orden(250)
// gives "002000000250B".
QString Orden(int i) {
    return QStringLiteral("0020%1B").arg(i, 8, 10, QLatin1Char('0'));
}

// Seeds everything in one transaction, committed once at the end.
void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    for (int i = 1; i <= kPendientes + kFinalizadas; ++i) {
        // Orders 1 to 200 are pending and 201 to 250 are finished.
        const bool finalizada = i > kPendientes;
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,NOMBRE,"
                           "CODIGOMANT,FECHAESTINICIO,FECHAFINALIZACION,FINALIZADA,COMENTARIOS,HS,KM) "
                           "VALUES ('OT',?,0,'2024-03-01','Cliente de prueba',?,'2024-03-02',"
                           "'2024-03-05',?,'Service periódico',120,0)"),
            {Orden(i), kEquipo, finalizada ? 1 : 0});
        // Only pending orders get a schedule, one row each, so the bare side expects exactly 200
        // schedule rows.
        if (!finalizada)
            conn.ExecuteParams(
                QStringLiteral("INSERT INTO V_MV_CPTECRONOGRAMA (TC,IDCOMPROBANTE,IDCOMPLEMENTO,"
                               "FRECUENCIA,CADA,SOLODIASLABORABLES,FECHA_INICIO) "
                               "VALUES ('OT',?,0,'M',6,0,'2024-04-01')"),
                {Orden(i)});
    }
    // The expression kPendientes + 1 + i % kFinalizadas spreads entries over orders 201 to 250: i
    // = 1 goes to order 202 and i = 50 to order 201, so each finished order holds 40 entries.
    for (int i = 1; i <= kEntradas; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,"
                           "FECHA,DESCRIPCION,OBSERVACIONES,MINUTOS,IDTECNICO) "
                           "VALUES (?,'OT',?,0,'2024-03-03','Cambio de correas','Sin novedad',90,"
                           "'0001')"),
            {i, Orden(kPendientes + 1 + i % kFinalizadas)});
    // The same spread as the entries, so each finished order holds 10 supply lines.
    for (int i = 1; i <= kInsumos; ++i)
        conn.ExecuteParams(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,"
                                          "DESCRIPCION,CANTIDAD) VALUES ('OT',?,0,'Filtro de aceite',2)"),
                           {Orden(kPendientes + 1 + i % kFinalizadas)});
    // The single technician that every entry names, so each per-entry look-up finds a row.
    conn.Execute(QStringLiteral("INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0001','Juan Pérez')"));
    tx.Commit();
}

// Runs the form's four loads as one iteration.
void Cargas(benchmark::State& state, qz::frmMa_Equipos* f) {
    for (auto _ : state) {
        f->CargaOTPendientes();
        f->CargaOTFinalizadas();
        f->CargaTareasOT();
        f->CargaInsumosOT();
    }
    // The rows are checked once, after the loop, and only on grids 4 and 2; each must hold one row
    // more than the rows seeded.
    if (f->MSFlexGrid4->Rows() != kEntradas + 1 || f->MSFlexGrid2->Rows() != kPendientes + 1)
        state.SkipWithError("a grid is short");
}

// Reads every column of every row; `porFila` runs once per row. Gives the rows read.
int Lee(const QString& sql, const std::function<void(qz::ado::Recordset&)>& porFila = {}) {
    // Opens and closes through the same store the form's loads use, so both sides share that path.
    qz::HistorialOTAlmacen historial(qz::gConexion());
    qz::ado::RecordsetPtr rs = historial.AbreConsultaOT(sql);
    int filas = 0;
    for (; !rs->EOF_(); rs->MoveNext(), ++filas) {
        for (int c = 0; c < rs->FieldCount(); ++c) benchmark::DoNotOptimize(rs->Fields(c).Value());
        // Runs after the row's columns are read and before MoveNext, so the callback sees the
        // current row.
        if (porFila) porFila(*rs);
    }
    historial.CierraConsultaOT(rs);
    return filas;
}

// The bare side: the same four statements, with the look-ups the loads make per row done here as
// nested reads.
void Sentencias(benchmark::State& state) {
    for (auto _ : state) {
        // Sums the rows of every nested schedule read; with one schedule per pending order it must
        // reach 200.
        int cronogramas = 0;
        const int pendientes =
            Lee(qz::ConsultaOTPendientes(qz::gConexion(), kEquipo), [&](qz::ado::Recordset& r) {
                cronogramas += Lee(qz::ConsultaCronogramaOT(
                    qz::gConexion(), r.Fields(QStringLiteral("idcomprobante")).Value().toString()));
            });
        const int finalizadas = Lee(qz::ConsultaOTFinalizadas(qz::gConexion(), kEquipo));
        const int entradas = Lee(qz::ConsultaTareasOT(qz::gConexion(), kEquipo), [](qz::ado::Recordset& r) {
            // Builds a fresh store for each of the 2,000 entries and looks up its technician's
            // name.
            benchmark::DoNotOptimize(qz::HistorialOTAlmacen(qz::gConexion())
                                         .NombreTecnicoOT(r.Fields(QStringLiteral("idtecnico")).Value()));
        });
        const int insumos = Lee(qz::ConsultaInsumosOT(qz::gConexion(), kEquipo));
        // Any count off its seeded total skips the run, so a short read is never timed as a fast
        // one.
        if (pendientes != kPendientes || cronogramas != kPendientes || finalizadas != kFinalizadas ||
            entradas != kEntradas || insumos != kInsumos)
            return state.SkipWithError("rows missing");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Creates the database file and seeds it through Llena before any form exists.
    BaseBench base(argc, argv, QStringLiteral("historial.db"), Llena);

    auto* f = new qz::frmMa_Equipos;
    f->resize(1000, 700);
    // The four loads select this equipment through the code field, so it is set before any load
    // runs.
    f->Campo(QStringLiteral("Codigo")).SetText(kEquipo);

    benchmark::RegisterBenchmark("HistorialOT/Cargas", Cargas, f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistorialOT/Sentencias", Sentencias)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("history of 200 pending orders and 2,000 entries: loads/statements",
                        "HistorialOT/Cargas", "HistorialOT/Sentencias", 2.0);
    // The form is deleted only after the reporter has printed the ratio.
    delete f;
    return reporter.ExitCode();
}
