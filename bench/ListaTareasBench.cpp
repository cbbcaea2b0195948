// The equipment form's task list of 500 pending tasks with rich-text remarks,
// two technicians on half of them and a status movement each, against the same
// statements run bare (the main read, and per row the status look-up, the
// catalogue query and the second technician's name). Both sides check their
// rows; prints the ratio load/statements (target <= 3).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QRadioButton>
#include <cstdio>

#include "equipment/ListaTareasAlmacen.h"
#include "equipment/ListaTareasLogica.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/EstadoTareas.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/ListView.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kOrdenes = 10;
constexpr int kTareas = 500;
const QString kEquipo = QStringLiteral("BENCH-1");
const QString kObservacion = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 Revisar correas, tensores y poleas.\\par "
    "{\\b Cambiar} el filtro de aire si est\\'e1 sucio.\\par Registrar la presi\\'f3n de trabajo.\\par}");

// Builds an order id from its number, zero-padded to eight digits between "0030" and "B"; for
// example Orden(3) is "003000000003B".
QString Orden(int i) {
    return QStringLiteral("0030%1B").arg(i, 8, 10, QLatin1Char('0'));
}

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    qz::ado::TransactionGuard tx(conn);
    for (int i = 1; i <= kOrdenes; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,NOMBRE,"
                           "CODIGOMANT,COMENTARIOS) VALUES ('OT',?,0,'2024-03-01',"
                           "'Cliente de prueba',?,'Service periódico')"),
            {Orden(i), kEquipo});
    for (int i = 1; i <= kTareas; ++i) {
        // The order cycles with i: i = 10 gives Orden(1) and i = 1 gives Orden(2), so each of the
        // ten orders receives 50 of the 500 tasks.
        const QString orden = Orden(1 + i % kOrdenes);
        // Task codes cycle through four values; i = 1 gives "0002" and i = 3 gives "0004".
        const QString tarea = QStringLiteral("%1").arg(1 + i % 4, 4, 10, QLatin1Char('0'));
        // Odd rows get second technician '0002' and even rows a null, so half of the tasks name
        // two technicians; priority cycles 1 to 3.
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,"
                           "DESCRIPCION,DESCRIPCIONADICIONAL,IDTECNICO,IDTECNICO2,PRIORIDAD,USUARIO,"
                           "FECHAESTINICIO) VALUES ('OT',?,0,?,?,'Revisión general',?,'0001',?,?,'bench',"
                           "'2024-03-02')"),
            {orden, i, tarea, kObservacion, i % 2 ? QVariant(QStringLiteral("0002")) : QVariant(),
             1 + i % 3});
        // One status movement per task, numbered i, whose state "0001" to "0003" matches a code in
        // the catalogue inserted below.
        conn.ExecuteParams(QStringLiteral("INSERT INTO V_MV_STATUS (NROMOV,UNEGOCIO,TC,IDCOMPROBANTE,IDTAREA,"
                                          "IDESTADO,FECHAHORA,SECUENCIA) VALUES (?,'   1','OT',?,?,?,"
                                          "'2024-03-03 10:00',?)"),
                           {i, orden, tarea, QStringLiteral("000%1").arg(1 + i % 3), i});
    }
    // The two technicians referenced by IDTECNICO and IDTECNICO2, so the name look-ups find a row.
    conn.Execute(
        QStringLiteral("INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0001','Juan Pérez'), "
                       "('0002','María Gómez')"));
    conn.Execute(
        QStringLiteral("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,COLOR) VALUES "
                       "('0001','Pendiente',''), ('0002','En curso','33023'), "
                       "('0003','Esperando repuestos','255')"));
    tx.Commit();
}

// The load runs repeatedly on the same form; the final check only passes if each load replaces the
// list's rows instead of adding to them.
void Carga(benchmark::State& state, qz::frmMa_Equipos* f) {
    for (auto _ : state) f->CargarListTareas(false);
    if (f->LvwDiario->ItemCount() != kTareas) state.SkipWithError("the list is short");
}

void Sentencias(benchmark::State& state) {
    // The main query is built once, outside the timing, for the same equipment code the form is
    // given.
    const QString sql = qz::SentenciaListaTareas(qz::gConexion(), {true, false, false}, QString(), QString(),
                                                 QString(), kEquipo);
    qz::ListaTareasAlmacen tareas(qz::gConexion());
    for (auto _ : state) {
        qz::ado::RecordsetPtr rs = tareas.AbreListaTareas(sql);
        int filas = 0;
        for (; !rs->EOF_(); rs->MoveNext(), ++filas) {
            // Every column's value is read and kept from being optimised away, matching the cost
            // of a load reading each field.
            for (int c = 0; c < rs->FieldCount(); ++c) benchmark::DoNotOptimize(rs->Fields(c).Value());
            auto texto = [&](const char* campo) {
                return qz::gUtil().ValorATexto(rs->Fields(QString::fromLatin1(campo)).Value());
            };
            const QString estado =
                qz::ObtieneEstadoTarea(qz::gConexion(), texto("TC"), texto("IdComprobante"), texto("IdTarea"),
                                       texto("Secuencia").toFloat());
            benchmark::DoNotOptimize(tareas.LeeEstadoCatalogo(estado));
            // Even rows store a null second technician, so only about 250 of the 500 rows pay for
            // this look-up.
            if (!texto("idtecnico2").isEmpty())
                benchmark::DoNotOptimize(tareas.NombreTecnicoTarea(texto("idtecnico2")));
        }
        // A short read ends the benchmark, so both sides are timed over the same 500 rows.
        if (filas != kTareas) return state.SkipWithError("rows missing");
    }
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("tareas.db"), Llena);

    // The form is built once, shared by all Carga iterations and deleted after the run.
    auto* f = new qz::frmMa_Equipos;
    f->resize(1000, 700);
    // The equipment code on the form is what the load filters its tasks by; it matches the seeded
    // orders' CODIGOMANT.
    f->Campo(QStringLiteral("Codigo")).SetText(kEquipo);
    f->OptTareas[0]->setChecked(true);
    // The list is set up once, before any timed load.
    f->InicializaListTareas();

    benchmark::RegisterBenchmark("ListaTareas/Carga", Carga, f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListaTareas/Sentencias", Sentencias)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Passes when the form's load takes at most three times as long as the bare statements.
    reporter.PrintRatio("task list of 500 tasks: load/statements", "ListaTareas/Carga",
                        "ListaTareas/Sentencias", 3.0);
    delete f;
    return reporter.ExitCode();
}
