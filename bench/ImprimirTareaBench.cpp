// The equipment form's print of its task list up to the print itself (the
// headers, every row's line and its stored RTF remark put into the box) on
// 200 and on 2,000 rows; prints the ratio 2,000/200 (target <= 11: no step
// copies or rescans the text once per row or per break), and the growth for
// each doubling of the rows from 250 to 4,000 (2 means linear). After each
// size the box must hold every row's whole text, its remark included, or the
// size stops with an error.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QRadioButton>
#include <cstdio>
#include <iterator>
#include <string>

#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/data/Ado.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kFilasBase = 200, kFilasPrueba = 2000;  // the ratio's two sizes
constexpr int kFilasDuplicadas[] = {250, 500, 1000, 2000, 4000};
constexpr int kFilasMax = 4000;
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

// The box's whole text after the print: each row's line, a blank line and the
// plain text of its remark (two paragraphs, the entry's number in the first).
QString TextoEsperado(int filas) {
    QString texto;
    for (int i = 1; i <= filas; ++i)
        texto += QStringLiteral(
                     "\r\nFECHA: 01/02/2024 08:00 TAREA: 0012 Cambio de correas\r\n\r\n"
                     "Correas cambiadas y tensadas; sin novedad en la entrada %1.\r\n"
                     "Se revisaron poleas y protecciones.")
                     .arg(i);
    return texto;
}

void ImprimirTarea(benchmark::State& state, qz::frmMa_Equipos* f, int filas) {
    LlenaLista(*f, filas);
    for (auto _ : state) {
        // The box as a list load leaves it (empty), not holding the last print.
        state.PauseTiming();
        f->rtxtFields->clear();
        state.ResumeTiming();
        f->ImprimirTarea();
    }
    if (f->rtxtFields->Text() != TextoEsperado(filas))
        state.SkipWithError("the box does not hold every row with its remark");
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("tareas.db"), Llena);

    auto* f = new qz::frmMa_Equipos;
    f->OptTareas[2]->setChecked(true);
    // Up to the print: the page output is the printing class's own matter.
    f->EnlacesTareas.ImprimeTexto = [](qz::PrintRichText&, qz::RichTextBox&) {};

    const auto nombre = [](int filas) { return "ImprimirTarea/" + std::to_string(filas); };
    benchmark::RegisterBenchmark(nombre(kFilasBase).c_str(), ImprimirTarea, f, kFilasBase)
        ->Unit(benchmark::kMillisecond);
    for (int filas : kFilasDuplicadas)
        benchmark::RegisterBenchmark(nombre(filas).c_str(), ImprimirTarea, f, filas)
            ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string que =
        "task list print, " + std::to_string(kFilasPrueba) + " rows against " + std::to_string(kFilasBase);
    reporter.PrintRatio(que.c_str(), nombre(kFilasPrueba), nombre(kFilasBase), 11);
    std::string crecimiento;  // whole before it is printed: a missing size reports on its own line
    for (int i = 1; i < static_cast<int>(std::size(kFilasDuplicadas)); ++i) {
        char paso[64];
        std::snprintf(paso, sizeof paso, " %d->%d %.2f", kFilasDuplicadas[i - 1], kFilasDuplicadas[i],
                      reporter.CpuRatio(nombre(kFilasDuplicadas[i]), nombre(kFilasDuplicadas[i - 1])));
        crecimiento += paso;
    }
    std::printf("growth per doubling of the rows, CPU (linear 2.00):%s\n", crecimiento.c_str());
    delete f;
    return reporter.ExitCode();
}
