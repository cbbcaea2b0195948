// The document query's fill of 5,000 work orders: the dialog's own run,
// which lets the event loop turn once per row, against the same query walked
// into the same list without those turns. Both on the shown window, both
// checked for every row. Prints the ratio run/walk (target <= 3).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDateTime>
#include <cstdio>

#include "documents/ComprobantesAlmacen.h"
#include "documents/ConsultaCptes.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/controls/ListView.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kOrdenes = 5000;
const QString kFiltro = QStringLiteral(" (FINALIZADA = 0)");

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    for (int i = 1; i <= kOrdenes; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,FECHA,CUENTA,NOMBRE,APROBADO,"
                           "IMPORTE) VALUES ('OT',?,?,'000001',?,?,?)"),
            {QStringLiteral("0010%1X").arg(i, 8, 10, QLatin1Char('0')), QDateTime(QDate(2024, 3, 4), QTime()),
             QStringLiteral("Cliente %1").arg(i), i % 2, i * 10.5});
    tx.Commit();
}

// The dialog's own run (the Buscar button).
void Corrida(benchmark::State& state, qz::FrmConsComprobantes* f) {
    for (auto _ : state) {
        f->CmdBuscar_Click();
        if (f->ListView1->ItemCount() != kOrdenes) state.SkipWithError("rows missing");
    }
}

// The same query into the same list, without the event-loop turns.
void Recorrido(benchmark::State& state, qz::FrmConsComprobantes* f) {
    for (auto _ : state) {
        qz::ListView& l = *f->ListView1;
        l.ClearItems();
        f->Encolumnar();
        qz::EstadoConsulta e{f->TC, kFiltro};
        qz::ado::RecordsetPtr rs;
        qz::ComprobantesAlmacen almacen(qz::gConexion());
        almacen.AbreLista(qz::TextoConsultaCptes(qz::gConexion(), e, QString()), rs);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int icono = f->ObtieneIndiceImagen(qz::EtiquetaIcono(e.TC, *rs));
            qz::ListItem* item = l.AddItem(QString(), QString(), icono, icono);
            for (int c = 1; c <= 6; ++c) {
                const auto texto = qz::TextoColumna(e.TC, c, *rs, almacen);
                if (!texto) continue;
                c == 1 ? item->setText(*texto) : item->setSubItems(c - 1, *texto);
            }
        }
        almacen.CierraLista(rs);
        if (l.ItemCount() != kOrdenes) state.SkipWithError("rows missing");
    }
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("ordenes.db"), Llena);

    qz::FrmConsComprobantes& f = qz::FrmConsComprobantes::Instancia();
    f.TC = QStringLiteral("OT");
    f.Filtro = kFiltro;
    f.Form_Load();
    f.show();
    QApplication::processEvents();

    benchmark::RegisterBenchmark("Consulta/Corrida", Corrida, &f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Consulta/Recorrido", Recorrido, &f)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("listing 5,000 work orders: run/walk", "Consulta/Corrida", "Consulta/Recorrido", 3.0);
    qz::FrmConsComprobantes::Libera();
    return reporter.ExitCode();
}
