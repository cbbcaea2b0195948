// The daily task entry's list of an order with 2,000 entries, each with a
// remark of about 1 KB of RTF, against the bare read of the same rows through
// the data layer. The list also turns every remark into plain text and fills
// ten cells per row. Both sides check their rows; prints the ratio list/read
// (target <= 5).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <cstdio>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/frmMVDiarios.h"

namespace {

constexpr int kEntradas = 2000;
const QString kClave = QStringLiteral("000100000001A");

// About 1 KB of RTF with bold runs and paragraphs.
QString Observacion(int i) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int p = 0; rtf.size() < 1000; ++p)
        rtf +=
            QStringLiteral("Entrada %1: se {\\b revis\\'f3} la correa %2 y el tensor.\\par ").arg(i).arg(p);
    return rtf + QStringLiteral("}");
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    for (int i = 1; i <= kEntradas; ++i)
        conn.ExecuteParams(
            QStringLiteral(
                "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,"
                "OBSERVACIONES,MINUTOS,IDTECNICO,NROEXP) VALUES "
                "(?,'OT',?,0,'0012','Cambio de correas',?,90,'0003','EXP-1')"),
            {i, kClave, Observacion(i)});
    tx.Commit();
}

void Lista(benchmark::State& state, qz::frmMVDiarios* f) {
    for (auto _ : state) f->UtilVek1_Click(QStringLiteral("NUEVO"));
    if (f->MSFlexGrid1->Rows() != kEntradas + 2) state.SkipWithError("the list is short");
}

// Every column of every row read once, as the data layer gives it.
void Lectura(benchmark::State& state) {
    for (auto _ : state) {
        qz::ado::RecordsetPtr rs = qz::DiariosAlmacen(qz::gConexion()).AbreEntradasOrden(kClave);
        int filas = 0;
        for (; !rs->EOF_(); rs->MoveNext(), ++filas)
            for (int c = 0; c < rs->FieldCount(); ++c) benchmark::DoNotOptimize(rs->Fields(c).Value());
        qz::gConexion().CerrarRecordset(rs);
        if (filas != kEntradas) return state.SkipWithError("rows missing");
    }
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("diarios.db"), Llena);

    auto* f = new qz::frmMVDiarios;
    f->InicializaGrids();
    auto campo = [f](const char* c) -> qz::CampoTexto& {
        return (*f->TxtFields)(qz::gControles().IndiceCampo(QString::fromLatin1(c), *f->TxtFields));
    };
    campo("SUCURSAL").SetText(kClave.left(4));
    campo("NUMERO").SetText(kClave.mid(4, 8));
    campo("LETRA").SetText(kClave.right(1));

    benchmark::RegisterBenchmark("Diarios/Lista", Lista, f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Diarios/Lectura", Lectura)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("listing 2,000 entries with 1 KB RTF remarks: list/read", "Diarios/Lista",
                        "Diarios/Lectura", 5.0);
    delete f;
    return reporter.ExitCode();
}
