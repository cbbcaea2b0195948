// The equipment form's print of its task list up to the print itself (the
// headers, every row's line and its stored RTF remark appended to the box) on
// 200 and on 2,000 rows; prints the ratio 2,000/200 (target <= 12: the
// text grows by appending, never by rewriting what the box already holds).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QRadioButton>
#include <cstdio>
#include <string>

#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/data/Ado.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kFilasMax = 2000;
const char* const kColumnas[] = {
    "",        "Orden Trabajo", "Fh.Inicio", "Fh. Fin", "Tarea",  "Descripcion", "Adicional", "Responsable",
    "Cliente", "Proyecto",      "ID",        "USUARIO", "Estado", "Factura"};

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    conn.Execute(
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,MATRICULA) "
                       "VALUES ('OT','003000000001B',0,'000001','INT-0457')"));
    for (int i = 1; i <= kFilasMax; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,"
                           "DESCRIPCION,OBSERVACIONES,MINUTOS) VALUES (?,?,'OT','003000000001B',0,'0012',"
                           "'Cambio de correas',?,90)"),
            {i, i,
             QStringLiteral(
                 "{\\rtf1\\ansi {\\b Correas} cambiadas y tensadas; sin novedad en la entrada %1.\\par "
                 "Se revisaron poleas y protecciones.}")
                 .arg(i)});
    tx.Commit();
}

void LlenaLista(qz::frmMa_Equipos& f, int filas) {
    qz::ListView& l = *f.LvwDiario;
    l.ClearItems();
    if (l.ColumnHeaderCount() == 0)
        for (const char* c : kColumnas) l.AddColumnHeader(QString(), QString::fromLatin1(c));
    for (int i = 1; i <= filas; ++i) {
        qz::ListItem* item = l.AddItem(QStringLiteral("  OT003000000001B %1").arg(i), QString());
        item->setSubItems(2, QStringLiteral("01/02/2024 08:00"));
        item->setSubItems(4, QStringLiteral("0012"));
        item->setSubItems(5, QStringLiteral("Cambio de correas"));
        item->setSubItems(10, QString::number(i));
    }
    l.Item(1)->setSelected(true);
}

void ImprimirTarea(benchmark::State& state, qz::frmMa_Equipos* f, int filas) {
    LlenaLista(*f, filas);
    qsizetype largo = 0;
    for (auto _ : state) {
        // The box as a list load leaves it (empty), not holding the last print.
        state.PauseTiming();
        f->rtxtFields->clear();
        state.ResumeTiming();
        f->ImprimirTarea();
        largo = f->rtxtFields->document()->characterCount();
    }
    if (largo < filas * 40) state.SkipWithError("the box is short");
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("tareas.db"), Llena);

    auto* f = new qz::frmMa_Equipos;
    f->OptTareas[2]->setChecked(true);
    // Up to the print: the page output is the printing class's own matter.
    f->EnlacesTareas.ImprimeTexto = [](qz::PrintRichText&, qz::RichTextBox&) {};

    for (int filas : {200, kFilasMax})
        benchmark::RegisterBenchmark(("ImprimirTarea/" + std::to_string(filas)).c_str(), ImprimirTarea, f,
                                     filas)
            ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("task list print of %d rows against 200: wall %.2f, CPU %.2f (target <= 12.00)\n", kFilasMax,
                reporter.Ratio("ImprimirTarea/2000", "ImprimirTarea/200"),
                reporter.CpuRatio("ImprimirTarea/2000", "ImprimirTarea/200"));
    delete f;
    return 0;
}
