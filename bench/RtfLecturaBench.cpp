// What reading RTF into a document costs as the text grows: each case is read
// at 1,000, 2,000, 4,000 and 8,000 paragraphs and the growth per doubling is
// printed (2 means linear, 4 the square of the length). Cases: plain
// paragraphs of formatted pieces, a run of bullets, a numbered list. Each
// doubling of the bullets has a target (<= 2.3); the plain paragraphs are
// shown beside them. A numbered list cannot be read in linear time: each item
// added to a list makes the list mark all its items again, so one list of n
// items costs the square of n however it is built. Its target is therefore
// the least it can cost, the same document built by Qt alone with a cursor,
// one item after another: where the list's cost rules (4,000 and 8,000
// items), reading it may cost at most 1.3 times that, so a reader that adds
// a square of its own shows. Every case checks the document it read or built
// (each paragraph's text, its list, style, level and number) and stops with
// an error when it is wrong.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <malloc.h>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/services/Rtf.h"

namespace {

enum class Caso { Parrafos, Vinetas, Numeros, NumerosQt };

struct Medida {
    const char* nombre;
    const char* descripcion;
    Caso caso;
    bool conObjetivo;  // per doubling
};

constexpr Medida kMedidas[] = {
    {"Parrafos", "formatted paragraphs", Caso::Parrafos, false},
    {"Vinetas", "bulleted list", Caso::Vinetas, true},
    {"Numeros", "numbered list", Caso::Numeros, false},
    {"NumerosQt", "numbered list built by Qt alone", Caso::NumerosQt, false},
};
constexpr int kTamanos[] = {1000, 2000, 4000, 8000};
constexpr double kObjetivoPorDuplicacion = 2.3;
// Reading the numbered list against Qt's own building of it, from this size
// on (below it the reading of the text weighs more than the list).
constexpr int kDesdeContraQt = 4000;
constexpr double kObjetivoContraQt = 1.3;

// `parrafos` paragraphs of the case, each "Item N" (in bold for plain ones),
// then "Fin" out of any list.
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

// One paragraph as it must read: its text, and for a list its style, level
// and number; a numbered list is one list from its first item to its last.
bool ParrafoBien(const QTextBlock& b, Caso caso, int i, const QTextList* primera) {
    if (b.text() != QStringLiteral("Item %1").arg(i)) return false;
    const QTextList* lista = b.textList();
    if (caso == Caso::Parrafos)
        return !lista && b.begin().fragment().text() == QLatin1String("Item") &&
               b.begin().fragment().charFormat().fontWeight() == QFont::Bold;
    if (!lista || lista->format().indent() != 1) return false;
    if (caso == Caso::Vinetas) return lista->format().style() == QTextListFormat::ListDisc;
    return lista->format().style() == QTextListFormat::ListDecimal && lista == primera &&
           lista->itemText(b) == QStringLiteral("%1.").arg(i);
}

// The numbered list's document without RTF: its text and one decimal list,
// each item inserted into the list as it comes.
void ConstruyeNumeros(QTextDocument& d, int parrafos) {
    QTextCursor c(&d);
    c.beginEditBlock();
    QTextListFormat numeros;
    numeros.setStyle(QTextListFormat::ListDecimal);
    numeros.setIndent(1);
    c.insertText(QStringLiteral("Item 1"));
    QTextBlockFormat item = c.createList(numeros)->item(0).blockFormat();
    for (int i = 2; i <= parrafos; ++i) {
        c.insertBlock(item);
        c.insertText(QStringLiteral("Item %1").arg(i));
    }
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("Fin"));
    c.endEditBlock();
}

bool DocumentoBien(const QTextDocument& d, Caso caso, int parrafos) {
    if (d.blockCount() != parrafos + 1) return false;
    QTextBlock b = d.begin();
    const QTextList* primera = b.textList();
    for (int i = 1; i <= parrafos; ++i, b = b.next())
        if (!ParrafoBien(b, caso, i, primera)) return false;
    if (caso == Caso::Numeros && primera->count() != parrafos) return false;
    return b.text() == QLatin1String("Fin") && !b.textList();
}

void Lee(benchmark::State& state, Caso caso, int parrafos) {
    const bool soloQt = caso == Caso::NumerosQt;
    const QString rtf = soloQt ? QString() : Texto(caso, parrafos);
    bool comprobado = false;
    for (auto _ : state) {
        QTextDocument d;
        if (soloQt) {
            d.setUndoRedoEnabled(false);  // as the reader builds its document
            ConstruyeNumeros(d, parrafos);
        } else {
            qz::LeeRtf(rtf, d);
        }
        if (!comprobado) {  // the first reading, outside the time counted
            state.PauseTiming();
            comprobado = true;
            const bool bien = DocumentoBien(d, soloQt ? Caso::Numeros : caso, parrafos);
            state.ResumeTiming();
            if (!bien) {
                state.SkipWithError("the document read is not the text's");
                break;
            }
        }
    }
}

std::string Nombre(const char* medida, int parrafos) {
    return std::string("Rtf/") + medida + "/" + std::to_string(parrafos);
}

void Informa(RatioReporter& reporter, const Medida& m) {
    for (int i = 1; i < static_cast<int>(std::size(kTamanos)); ++i) {
        const std::string a = Nombre(m.nombre, kTamanos[i]), b = Nombre(m.nombre, kTamanos[i - 1]);
        const std::string que = std::string(m.descripcion) + ", " + std::to_string(kTamanos[i - 1]) + " -> " +
                                std::to_string(kTamanos[i]) + " paragraphs, growth per doubling";
        if (m.conObjetivo)
            reporter.PrintRatio(que.c_str(), a, b, kObjetivoPorDuplicacion);
        else
            std::printf("%s: %.2f wall, %.2f CPU (for comparison, no target)\n", que.c_str(),
                        reporter.Ratio(a, b), reporter.CpuRatio(a, b));
    }
}

void InformaContraQt(RatioReporter& reporter) {
    for (const int n : kTamanos) {
        const std::string a = Nombre("Numeros", n), b = Nombre("NumerosQt", n);
        const std::string que =
            "numbered list read against the same built by Qt alone, " + std::to_string(n) + " paragraphs";
        if (n >= kDesdeContraQt)
            reporter.PrintRatio(que.c_str(), a, b, kObjetivoContraQt);
        else
            std::printf("%s: %.2f wall, %.2f CPU (for comparison, no target)\n", que.c_str(),
                        reporter.Ratio(a, b), reporter.CpuRatio(a, b));
    }
}

}  // namespace

// Each reading frees its document and the next one takes the same memory
// again. glibc gives the pages of the 8,000-paragraph document back to the
// system between readings and faults them in again, those of the smaller ones
// it keeps: the growth to 8,000 would count page faults the smaller sizes never
// pay (a first reading pays them at every size). Keep what is freed.
void GuardaLoLiberado() {
    constexpr int kMaxMmap = 32 << 20;  // the most glibc takes on 64 bits
    if (!mallopt(M_TRIM_THRESHOLD, 1 << 30) || !mallopt(M_MMAP_THRESHOLD, kMaxMmap)) {
        std::fprintf(stderr, "the allocator refused to keep freed memory\n");
        std::exit(1);
    }
}

int main(int argc, char** argv) {
    if (!RatioReporter::FactorValido()) return 1;
    GuardaLoLiberado();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Medida& m : kMedidas)
        for (const int n : kTamanos)
            benchmark::RegisterBenchmark(Nombre(m.nombre, n).c_str(), Lee, m.caso, n)
                ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Medida& m : kMedidas) Informa(reporter, m);
    InformaContraQt(reporter);
    return reporter.ExitCode();
}
