// Loading a stored invoice of 1,000 article lines (each article in the master,
// each line on a price list that includes VAT) into the document grids,
// against the statements that load sends, captured once and run alone through
// the data layer (every column of every row read); prints the ratio
// load/statements (target <= 2).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QStringList>
#include <cstdio>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kLineas = 1000;
const QString kFactura = QStringLiteral("000100000001B");

QString Articulo(int i) {
    return QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    conn.Execute(
        QStringLiteral("INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA,TIPOLISTA,CONIVA) VALUES ('   1','V',1)"));
    conn.Execute(
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CONDICIONIVA,COTIZACION) "
                       "VALUES ('FC','000100000001B',0,'4',1)"));
    for (int i = 1; i <= kLineas; ++i) {
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDTIPO,IDUNIDAD,"
                           "USASERIE,USALOTE,TASAIVA) VALUES (?,?,'   1','UN',0,1,21)"),
            {Articulo(i), QStringLiteral("Artículo %1").arg(i)});
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,TIPOLISTA,IDARTICULO,IDUNIDAD,PRECIO) "
                           "VALUES ('   1','V',?,'UN',12.1)"),
            {Articulo(i)});
        conn.ExecuteParams(
            QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                "DESCRIPCION,IDUNIDAD,IDUNIDADBASE,CANTIDAD,CANTIDADUD,IMPORTE,IMPORTE_S_IVA,COSTO,"
                "IMPUESTOS,ITC,TOTAL,TOTALFINAL,IDLISTA,EXENTO,ALICIVA) VALUES ('FC',?,0,?,?,?,'UN',"
                "'UN',2,2,10,10,6,0,0,20,24.2,'   1',0,21)"),
            {kFactura, i, Articulo(i), QStringLiteral("Artículo %1").arg(i)});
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

void Carga(qz::ClsCmnCptes& motor, Grillas& g) {
    g.Vacia();
    motor.AsignarDatosComprobante(QStringLiteral("FC"), kFactura, QStringLiteral("0"), &g.tareas,
                                  &g.articulos, &g.otros);
}

void Cargas(benchmark::State& state, Grillas* g) {
    qz::ClsCmnCptes motor;
    for (auto _ : state) Carga(motor, *g);
    if (g->articulos.Rows() != kLineas + 2) state.SkipWithError("the articles grid is short");
}

// The statements of one load, as sent.
QStringList Capturadas(Grillas& g) {
    QStringList enviadas;
    qz::ClsCmnCptes motor;
    qz::gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    Carga(motor, g);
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

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("carga.db"), Llena);
    Grillas grillas;
    const QStringList sentencias = Capturadas(grillas);

    benchmark::RegisterBenchmark("CargaComprobante/Carga", Cargas, &grillas)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CargaComprobante/Sentencias", Sentencias, &sentencias)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("load of %d article lines (%lld statements), load/statements = %.2f (target <= 2.00)\n",
                kLineas, static_cast<long long>(sentencias.size()),
                reporter.Ratio("CargaComprobante/Carga", "CargaComprobante/Sentencias"));
    return 0;
}
