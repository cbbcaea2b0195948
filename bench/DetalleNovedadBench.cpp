// Typing into the incident form's "Detalle": N keys for N = 1,000, 2,000,
// 4,000 and 8,000, the event loop run after each key as a user's keys leave
// it; prints the cost per key at each size and its growth per doubling (1.00
// means the same cost per key however long the text, 2.00 a cost that grows
// with it). Two texts: lines of 60 keys, each ended by Enter, and one line
// without a break. The time counted is the typing thread's CPU time; every
// run checks that the box holds what was typed. The figures are for
// information: they have no target.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <ctime>
#include <string>

#include "incidents/FrmNovedades.h"
#include "platform/controls/CampoTexto.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kTamanos[] = {1000, 2000, 4000, 8000};
constexpr int kLargoLinea = 60;

double SegundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One key as the keyboard gives it, to the control that has the focus.
void Tecla(int key, const QString& texto) {
    QWidget* w = QApplication::focusWidget();
    QKeyEvent baja(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &baja);
    QKeyEvent sube(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &sube);
    QCoreApplication::processEvents();
}

void Escribe(benchmark::State& state, bool conSaltos, int teclas) {
    qz::FrmNovedades f;
    f.show();
    qz::CampoTexto& detalle = f.Campo("Detalle");
    for (auto _ : state) {
        detalle.SetText(QString());
        detalle.SetFocus();
        QCoreApplication::processEvents();
        const double antes = SegundosDeCpu();
        for (int i = 1; i <= teclas; ++i) {
            if (conSaltos && i % kLargoLinea == 0) {
                Tecla(Qt::Key_Return, QStringLiteral("\r"));
            } else {
                const char c = i % 6 == 0 ? ' ' : static_cast<char>('a' + i % 26);
                Tecla(c == ' ' ? Qt::Key_Space : Qt::Key_A + i % 26, QString(QLatin1Char(c)));
            }
        }
        state.SetIterationTime((SegundosDeCpu() - antes) / teclas);
        const int saltos = conSaltos ? teclas / kLargoLinea : 0;
        QString texto = detalle.Text();
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (texto.size() != teclas - saltos)
            return state.SkipWithError("the box does not hold the keys typed");
    }
    f.hide();
}

std::string Nombre(bool conSaltos, int teclas) {
    return std::string(conSaltos ? "Detalle/Lineas/" : "Detalle/UnaLinea/") + std::to_string(teclas);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("NOVEDADES.db"),
                   [](qz::ado::Connection& c) { qz::PreparaBaseEmbebida(c, false); });
    qz::gUNegocio = QStringLiteral("   1");
    for (const bool conSaltos : {true, false})
        for (const int n : kTamanos)
            benchmark::RegisterBenchmark(Nombre(conSaltos, n).c_str(), Escribe, conSaltos, n)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const bool conSaltos : {true, false}) {
        std::printf("%s:\n", conSaltos ? "lines of 60 keys" : "one line");
        for (const int n : kTamanos)
            std::printf("  %5d keys: %8.1f us per key\n", n, reporter.Wall(Nombre(conSaltos, n)));
        for (int i = 1; i < 4; ++i)
            std::printf(
                "  %d -> %d keys: growth per doubling = %.2f CPU (for information; 1.00 is a constant "
                "cost)\n",
                kTamanos[i - 1], kTamanos[i],
                reporter.Ratio(Nombre(conSaltos, kTamanos[i]), Nombre(conSaltos, kTamanos[i - 1])));
    }
    return reporter.ExitCode();
}
