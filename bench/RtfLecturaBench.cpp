// What reading RTF into a document costs as the text grows: each case is read
// at two sizes, the second twice the first, and the growth per doubling is
// printed (2 means linear, 4 the square of the length). Cases: plain
// paragraphs of formatted pieces, a run of bullets, a numbered list. The time
// counted is the reading thread's CPU time, which a loaded machine leaves alone.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/services/Rtf.h"

namespace {

enum class Caso { Parrafos, Vinetas, Numeros };

struct Medida {
    const char* nombre;
    Caso caso;
    int parrafos;  // of the smaller size
};

constexpr Medida kMedidas[] = {
    {"Parrafos", Caso::Parrafos, 5000},
    {"Vinetas", Caso::Vinetas, 5000},
    {"Numeros", Caso::Numeros, 1000},
};

// `parrafos` paragraphs of the case, each "Item N" (in bold for plain ones).
QString Texto(Caso caso, int parrafos) {
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\pard");
    if (caso == Caso::Vinetas)
        rtf += QStringLiteral("{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 ");
    else if (caso == Caso::Numeros)
        rtf += QStringLiteral(
            "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta .}}\\fi-360\\li720 ");
    else
        rtf += QLatin1Char(' ');
    for (int i = 1; i <= parrafos; ++i) {
        if (caso == Caso::Vinetas)
            rtf += QStringLiteral("{\\pntext\\f1\\'b7\\tab}");
        else if (caso == Caso::Numeros)
            rtf += QStringLiteral("{\\pntext\\f0 %1.\\tab}").arg(i);
        rtf += caso == Caso::Parrafos ? QStringLiteral("{\\b Item} %1\\par\r\n").arg(i)
                                      : QStringLiteral("Item %1\\par\r\n").arg(i);
    }
    return rtf + QStringLiteral("\\pard Fin\\par}");
}

double SegundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Lee(benchmark::State& state, Caso caso, int parrafos) {
    const QString rtf = Texto(caso, parrafos);
    for (auto _ : state) {
        const double antes = SegundosDeCpu();
        {
            QTextDocument d;
            qz::LeeRtf(rtf, d);
            benchmark::DoNotOptimize(d.blockCount());
        }
        state.SetIterationTime(SegundosDeCpu() - antes);
    }
}

std::string Nombre(const Medida& m, int parrafos) {
    return std::string("Rtf/") + m.nombre + "/" + std::to_string(parrafos);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Medida& m : kMedidas)
        for (const int n : {m.parrafos, 2 * m.parrafos})
            benchmark::RegisterBenchmark(Nombre(m, n).c_str(), Lee, m.caso, n)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Medida& m : kMedidas)
        std::printf("%-9s %d -> %d paragraphs: growth per doubling = %.2f (linear 2.00)\n", m.nombre,
                    m.parrafos, 2 * m.parrafos,
                    reporter.Ratio(Nombre(m, 2 * m.parrafos), Nombre(m, m.parrafos)));
    return reporter.ExitCode();
}
