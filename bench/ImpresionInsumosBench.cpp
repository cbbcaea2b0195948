// The print fill of a work order with 1,000 supply lines against sending the
// same 1,000 supply INSERT statements alone through the data layer. The fill
// also reads two settings per line and walks the lines. Both sides check the
// supply rows they wrote; prints the ratio fill/inserts (target <= 4).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kLineas = 1000;

// Seeding callback handed to BaseBench: prepares the embedded base, then writes one work order
// header and kLineas supply lines, each with its own article ART-i, description "Insumo i" and lot
// "|Li|", all under one transaction committed at the end.
void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    conn.Execute(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IMPORTE) VALUES ('OT','000100000001A',0,0)"));
    for (int i = 1; i <= kLineas; ++i)
        conn.ExecuteParams(
            QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,DESCRIPCION,"
                "IDUNIDAD,CANTIDAD,CANTIDAD_ORIGEN,IMPORTE,IMPORTE_S_IVA,ALICIVA,TOTAL,NRO_LOTE,"
                "NRO_SERIE) VALUES ('OT','000100000001A',0,?,?,'UN',2,2,121,100,21,242,?,'|2|')"),
            {QStringLiteral("ART-%1").arg(i), QStringLiteral("Insumo %1").arg(i),
             QStringLiteral("|L%1|").arg(i)});
    tx.Commit();
}

// Runs the print fill once for order type OT, branch 0001, number 00000001, letter A, complement
// 0; branch, number and letter together spell the seeded id "000100000001A".
void Imprime() {
    QString tc = QStringLiteral("OT"), suc = QStringLiteral("0001"), num = QStringLiteral("00000001"),
            letra = QStringLiteral("A"), complemento = QStringLiteral("0"), vacio, s2, n2, l2, c2, lista,
            listaCpte;
    std::int16_t lineas = 0;
    qz::GeneraAuxiliarComprobantes(tc, suc, num, letra, complemento, lineas, s2, n2, l2, c2, lista, listaCpte,
                                   vacio);
}

// Empties this station's print rows so each Inserciones pass writes into an empty table; without
// it the rows would pile up pass after pass and the final count of exactly kLineas would fail.
void Borra() {
    qz::gConexion().EjecutarSQL(QStringLiteral("DELETE FROM Aux_MV_Cpte WHERE USUARIO = ") +
                                qz::TextoSQL(qz::ContextoImpresion::Estacion()));
}

// The supply rows of the station's print table.
int FilasDeInsumos() {
    qz::ado::RecordsetPtr rs;
    qz::gConexion().EjecutarSQL(QStringLiteral("SELECT COUNT(*) FROM Aux_MV_Cpte WHERE USUARIO = ") +
                                    qz::TextoSQL(qz::ContextoImpresion::Estacion()) +
                                    QStringLiteral(" AND TIPO = 'IN'"),
                                nullptr, &rs);
    // A missing recordset yields -1, which never equals kLineas, so the callers' checks fail
    // instead of passing.
    return rs ? rs->Fields(0).Value().toInt() : -1;
}

void Relleno(benchmark::State& state) {
    // The fill runs again each iteration with no clearing in between, so the final check only
    // passes if a fill leaves exactly kLineas supply rows rather than adding to earlier ones.
    for (auto _ : state) Imprime();
    if (FilasDeInsumos() != kLineas) state.SkipWithError("supply rows missing");
}

// The supply rows' own statements, as the fill wrote them.
void Inserciones(benchmark::State& state, const QStringList* sentencias) {
    for (auto _ : state) {
        Borra();
        for (const QString& sql : *sentencias) {
            long long filas = 0;
            try {
                // Each captured statement must report exactly one affected row; a thrown VbError
                // counts as zero rows, so either failure ends the benchmark through SkipWithError.
                qz::gConexion().EjecutarSQL(sql, &filas);
            } catch (const qz::VbError&) {
                filas = 0;
            }
            if (filas != 1) return state.SkipWithError("a supply row was not written");
        }
    }
    if (FilasDeInsumos() != kLineas) state.SkipWithError("supply rows missing");
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("insumos.db"), Llena);

    QStringList sentencias;
    // Records, during one untimed fill, every statement that inserts a row of type 'IN' into the
    // print table; these are the statements Inserciones replays. The prefix match is
    // case-sensitive.
    base.conn->SetStatementTrace([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO AUX_MV_CPTE ")) && sql.contains(QLatin1String("'IN'")))
            sentencias << sql;
    });
    Imprime();
    // Clearing the trace before the benchmarks run keeps the timed fills from appending to the
    // list.
    base.conn->SetStatementTrace({});
    // The comparison is only fair if exactly kLineas statements were captured; otherwise the
    // program exits with 1 before registering anything.
    if (sentencias.size() != kLineas) {
        std::printf("expected %d supply rows, got %d\n", kLineas, static_cast<int>(sentencias.size()));
        return 1;
    }

    benchmark::RegisterBenchmark("Insumos/Relleno", Relleno)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Insumos/Inserciones", Inserciones, &sentencias)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("filling 1,000 supply lines: fill/inserts", "Insumos/Relleno", "Insumos/Inserciones",
                        4.0);
    return reporter.ExitCode();
}
