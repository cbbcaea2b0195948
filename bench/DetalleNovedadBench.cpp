// Typing into the incident form's "Detalle": N keys for N = 1,000, 2,000,
// 4,000 and 8,000, the event loop run after each key as a user's keys leave
// it; prints the cost per key at each size and its growth per doubling (1.00
// means the same cost per key however long the text, 2.00 a cost that grows
// with it). Two texts: lines of 60 keys, each ended by Enter, and one line
// without a break. The time counted is the typing thread's CPU time; every
// run checks that the box holds what was typed.
// Beside each, the same keys typed into Qt's own editor alone, set up as the
// box's (no wrapping, both scroll bars, the same size): the least a key can
// cost. What the box and the form add to a key (their key events, the length
// limit, Change) is the ratio of the two, with a target; the growth per
// doubling is Qt's own layout of the line and is for information.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>
#include <vector>

#include "incidents/FrmNovedades.h"
#include "platform/controls/CampoVariasLineas.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kTamanos[] = {1000, 2000, 4000, 8000};
constexpr int kLargoLinea = 60;
// What the box and the form may add to a key of Qt's own editor, CPU.
constexpr double kSobreEditor = 1.40;

// One key as the keyboard gives it, to the control that has the focus.
void Tecla(int key, const QString& texto) {
    QWidget* w = QApplication::focusWidget();
    QKeyEvent baja(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &baja);
    QKeyEvent sube(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &sube);
    QCoreApplication::processEvents();
}

// The keys typed into the control that has the focus; the CPU time per key.
double Teclea(bool conSaltos, int teclas) {
    const double antes = ThreadCpuNs();
    for (int i = 1; i <= teclas; ++i) {
        if (conSaltos && i % kLargoLinea == 0) {
            Tecla(Qt::Key_Return, QStringLiteral("\r"));
        } else {
            const char c = i % 6 == 0 ? ' ' : static_cast<char>('a' + i % 26);
            Tecla(c == ' ' ? Qt::Key_Space : Qt::Key_A + i % 26, QString(QLatin1Char(c)));
        }
    }
    return (ThreadCpuNs() - antes) / 1e9 / teclas;  // in seconds
}

// Whether `texto` holds every key typed.
bool TieneLoTecleado(QString texto, bool conSaltos, int teclas) {
    const int saltos = conSaltos ? teclas / kLargoLinea : 0;
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return texto.size() == teclas - saltos;
}

void Escribe(benchmark::State& state, bool conSaltos, int teclas) {
    qz::FrmNovedades f;
    f.show();
    qz::CampoTexto& detalle = f.Campo("Detalle");
    for (auto _ : state) {
        detalle.SetText(QString());
        detalle.SetFocus();
        QCoreApplication::processEvents();
        state.SetIterationTime(Teclea(conSaltos, teclas));
        if (!TieneLoTecleado(detalle.Text(), conSaltos, teclas))
            return state.SkipWithError("the box does not hold the keys typed");
    }
    f.hide();
}

// The same keys into Qt's editor alone, in a window of its own, set up and
// sized as the detail's editor.
void EscribeEditor(benchmark::State& state, bool conSaltos, int teclas) {
    QSize tamano;
    {
        qz::FrmNovedades f;
        f.show();
        tamano = static_cast<qz::CampoVariasLineas&>(f.Campo("Detalle")).Editor().size();
    }
    QWidget ventana;
    auto* editor = new QPlainTextEdit(&ventana);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setTabChangesFocus(true);
    editor->resize(tamano);
    ventana.show();
    for (auto _ : state) {
        editor->clear();
        editor->setFocus();
        QCoreApplication::processEvents();
        state.SetIterationTime(Teclea(conSaltos, teclas));
        if (!TieneLoTecleado(editor->toPlainText(), conSaltos, teclas))
            return state.SkipWithError("the editor does not hold the keys typed");
    }
}

std::string Nombre(bool conSaltos, int teclas, const char* donde = "Detalle") {
    return std::string(donde) + (conSaltos ? "/Lineas/" : "/UnaLinea/") + std::to_string(teclas);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("NOVEDADES.db"),
                   [](qz::ado::Connection& c) { qz::PreparaBaseEmbebida(c, false); });
    qz::gUNegocio = QStringLiteral("   1");
    for (const bool conSaltos : {true, false})
        for (const int n : kTamanos) {
            benchmark::RegisterBenchmark(Nombre(conSaltos, n).c_str(), Escribe, conSaltos, n)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Nombre(conSaltos, n, "Editor").c_str(), EscribeEditor, conSaltos, n)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
        }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const bool conSaltos : {true, false}) {
        std::printf("%s:\n", conSaltos ? "lines of 60 keys" : "one line");
        for (const int n : kTamanos)
            std::printf("  %5d keys: %8.1f us per key (Qt's editor alone: %8.1f)\n", n,
                        reporter.Wall(Nombre(conSaltos, n)), reporter.Wall(Nombre(conSaltos, n, "Editor")));
        // The manual time is the CPU time per key; the four sizes together
        // steady the figure on a busy machine.
        std::vector<std::string> nombres;
        for (const int n : kTamanos)
            nombres.insert(nombres.end(), {Nombre(conSaltos, n), Nombre(conSaltos, n, "Editor")});
        double caja = 0, editor = 0;
        const auto suma = [&] {
            caja = editor = 0;
            for (const int n : kTamanos) {
                caja += reporter.Wall(Nombre(conSaltos, n));
                editor += reporter.Wall(Nombre(conSaltos, n, "Editor"));
            }
            return caja / editor;
        };
        reporter.MideDeNuevo(nombres, [&] { return RatioReporter::Cumple(suma(), kSobreEditor); });
        suma();
        std::printf("  all sizes, the box over Qt's editor alone: %.2f CPU (target <= %.2f CPU: %s)\n",
                    caja / editor, RatioReporter::Meta(kSobreEditor),
                    RatioReporter::Verdict(caja / editor, kSobreEditor));
        for (int i = 1; i < 4; ++i)
            std::printf(
                "  %d -> %d keys: growth per doubling = %.2f CPU (for information; 1.00 is a constant "
                "cost)\n",
                kTamanos[i - 1], kTamanos[i],
                reporter.Ratio(Nombre(conSaltos, kTamanos[i]), Nombre(conSaltos, kTamanos[i - 1])));
    }
    return reporter.ExitCode();
}
