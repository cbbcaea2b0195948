// Rich-text printing: the page geometry, and whole prints captured as PDF files.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRegularExpression>
#include <limits>

#include "common/TempDb.h"
#include "common/TextoPdf.h"
#include "platform/controls/RichTextBox.h"
#include "platform/data/VbError.h"
#include "platform/services/ReporteCaptura.h"
#include "printing/GeometriaRichText.h"
#include "printing/PrintRichText.h"

namespace qz {
namespace {

using test::TextoPdf;

// The capture's page: A4 with a printable area 10 points (200 twips) in from every edge.
constexpr double kAnchoA4 = 595.0 * 20;
// 842 points less 10 at the top and 10 at the bottom gives 822 points, at 20 twips each: 16440.
constexpr double kAltoImprimible = (842.0 - 20) * 20;

// Expected T1 and T2 (T3 is checked as 3*T1) and the three header centres for one paper offset and
// set of margins.
struct CasoGeometria {
    const char* nombre;
    double offY;
    MargenesTwips margenes;
    qint32 t1, t2;
    double centros[3];
};

TEST(GeometriaRichTextTest, HeaderBandLinesAndBodyFollowTheTopMarginAndOffset) {
    // T1 is the top margin minus the offset (1000 - 200 = 800). T2 is 2*T1 and T3 is 3*T1, and
    // each centre is half of its band: 400, 800, 1200. With zero margins the values go negative
    // (-200, -400, centres -100, -200, -300).
    const CasoGeometria casos[] = {
        {"margins 1000, top offset 200", 200, {1000, 1000, 1000, 1000}, 800, 1600, {400, 800, 1200}},
        {"zero margins, no offset", 0, {}, 0, 0, {0, 0, 0}},
        {"zero margins, top offset 200", 200, {}, -200, -400, {-100, -200, -300}},
    };
    for (const CasoGeometria& c : casos) {
        const PapelImpresora papel{kAnchoA4, kAnchoA4 - 400, kAltoImprimible, 200, c.offY};
        const GeometriaRichText g = CalculaGeometria(papel, c.margenes);
        EXPECT_EQ(g.T1, c.t1) << c.nombre;
        EXPECT_EQ(g.T2, c.t2) << c.nombre;
        EXPECT_EQ(g.T3, 3 * c.t1) << c.nombre;
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(g.CentroEncabezado[k], c.centros[k]) << c.nombre;
    }
}

// Margins are top 1000, left 1500, right 700, bottom 1200. That gives a line width of
// 12000-1500-700 = 9800, L of 1500-200 = 1300, R of 11600-700+200 = 11100 and B of 16000-1200+300
// = 15100. The footer centre is midway between B and 16000, which is 15550.
TEST(GeometriaRichTextTest, TextRectangleLineWidthAndFooterBand) {
    const PapelImpresora papel{12000, 11600, 16000, 200, 300};
    const GeometriaRichText g = CalculaGeometria(papel, {1000, 1500, 700, 1200});
    EXPECT_EQ(g.AnchoLinea, 12000 - 1500 - 700);
    EXPECT_EQ(g.L, 1300);
    EXPECT_EQ(g.R, 11600 - 700 + 200);
    EXPECT_EQ(g.B, 16000 - 1200 + 300);
    EXPECT_DOUBLE_EQ(g.CentroPie, g.B + (16000.0 - g.B) / 2);
}

// A top margin of 1.5e9 makes T3 about 4.5e9, past 2^31. INT32_MIN as the top or left margin goes
// below it once the offset of 200 is subtracted. Each case must throw a VbError with kErrOverflow.
TEST(GeometriaRichTextTest, ValuesBeyondThirtyTwoBitsRaiseOverflow) {
    const qint32 minimo = std::numeric_limits<qint32>::min();
    const MargenesTwips casos[] = {{minimo, 0, 0, 0}, {1'500'000'000, 0, 0, 0}, {0, minimo, 0, 0}};
    for (const MargenesTwips& m : casos) {
        try {
            CalculaGeometria({12000, 11600, 16000, 200, 200}, m);
            ADD_FAILURE() << "no overflow for " << m.Superior << " " << m.Izquierdo;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrOverflow);
        }
    }
}

// Each word of a PDF with the left and top of its box, in points.
struct Palabra {
    QString texto;
    double x, y;
};
// TextoPdf with "-bbox" gives markup with one word element per word. The regex takes xMin, yMin
// and the text of each, in document order.
QList<Palabra> Palabras(const QString& pdf) {
    const QString html = TextoPdf(pdf, QStringLiteral("-bbox"));
    static const QRegularExpression palabra(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    QList<Palabra> palabras;
    for (auto m = palabra.globalMatch(html); m.hasNext();) {
        const auto hallada = m.next();
        palabras.append(
            {hallada.captured(3), hallada.captured(1).toDouble(), hallada.captured(2).toDouble()});
    }
    return palabras;
}

// Each print is captured as a PDF in a temporary folder, and the previous output is restored in
// TearDown. Headers, footer and 1440-twip (one-inch) margins are set for every test.
class PrintRichTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        previa_ =
            SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura_ = new CapturaReporte(pdfs.Path())));
        impresion.setHeader(QStringLiteral("Talleres del Sur"));
        impresion.setHeader1(QStringLiteral("Tareas del equipo INT-0457"));
        impresion.setHeader2(QStringLiteral("Plan de 500 horas"));
        impresion.setFooter(QStringLiteral("Uso interno"));
        impresion.setMarginTop(1440);
        impresion.setMarginLeft(1440);
        impresion.setMarginRight(1440);
        impresion.setMarginBottom(1440);
    }
    void TearDown() override { SetSalidaReporte(std::move(previa_)); }

    // The pages of the one print made, as text.
    QStringList Paginas() {
        // Exactly one print is expected. The text is split into pages on form feeds, and a
        // trailing empty piece is dropped before the count is compared with the capture's page
        // count.
        EXPECT_EQ(captura_->Llamadas().size(), 1u);
        QStringList paginas = TextoPdf(captura_->Llamadas().back().Pdf).split(QLatin1Char('\f'));
        if (!paginas.isEmpty() && paginas.back().trimmed().isEmpty()) paginas.removeLast();
        EXPECT_EQ(paginas.size(), captura_->Llamadas().back().Paginas);
        return paginas;
    }
    // A fixed-width font makes line widths and lines per page predictable.
    void Monoespaciada(int puntos) {
        QFont fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fuente.setPointSize(puntos);
        caja.document()->setDefaultFont(fuente);
    }
    // Every page must carry both headers, the subtitle, the footer and "Página n".
    static void TieneElMarco(const QString& pagina, int numero) {
        for (const char* esperado :
             {"Talleres del Sur", "Tareas del equipo INT-0457", "Plan de 500 horas", "Uso interno"})
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                      << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1").arg(numero))) << pagina.toStdString();
    }

    test::TempFolder pdfs;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
    RichTextBox caja;
    PrintRichText impresion;
};

TEST_F(PrintRichTextTest, PropertiesStartEmptyAndKeepWhatIsSet) {
    const PrintRichText nueva;
    EXPECT_EQ(nueva.MarginTop() + nueva.MarginLeft() + nueva.MarginRight() + nueva.MarginBottom(), 0);
    EXPECT_TRUE((nueva.Header() + nueva.Header1() + nueva.Header2() + nueva.Footer()).isEmpty());
    impresion.setMarginBottom(2345);
    EXPECT_EQ(impresion.MarginBottom(), 2345);
    EXPECT_EQ(impresion.Header2(), QStringLiteral("Plan de 500 horas"));
}

// An empty box still prints one page with its frame, and the header text comes before the footer
// text.
TEST_F(PrintRichTextTest, EmptyBoxPrintsOnePageWithHeadersFooterAndNumber) {
    impresion.Imprimir(caja);
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 1);
    TieneElMarco(paginas[0], 1);
    EXPECT_LT(paginas[0].indexOf(QStringLiteral("Plan de 500 horas")),
              paginas[0].indexOf(QStringLiteral("Uso interno")));
}

TEST_F(PrintRichTextTest, LongTextPrintsNumberedPagesEachWithHeadersAndFooter) {
    Monoespaciada(36);  // some fifteen lines a page
    QStringList renglones;
    // Zero-padded so that "Tarea 1" is not a substring of "Tarea 10" to "Tarea 19", which would
    // break the count-equals-one check.
    for (int i = 1; i <= 36; ++i) renglones << QStringLiteral("Tarea %1").arg(i, 2, 10, QLatin1Char('0'));
    caja.setText(renglones.join(QLatin1String("\r\n")));
    impresion.Imprimir(caja);
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 3);
    for (int n = 0; n < 3; ++n) TieneElMarco(paginas[n], n + 1);
    // Every line once, in order, none cut between pages.
    const QString todo = paginas.join(QString());
    // Starting at -1 lets the first line be found at any position, including 0.
    qsizetype anterior = -1;
    for (const QString& renglon : renglones) {
        const qsizetype donde = todo.indexOf(renglon);
        EXPECT_GT(donde, anterior) << renglon.toStdString();
        EXPECT_EQ(todo.count(renglon), 1) << renglon.toStdString();
        anterior = donde;
    }
}

TEST_F(PrintRichTextTest, LinesBreakAtThePrintedWidthAndTheBoxKeepsIt) {
    Monoespaciada(12);
    // A printed line of 3 inches: some thirty characters of 12 points.
    const qint32 lateral = static_cast<qint32>((kAnchoA4 - 3 * 1440) / 2);
    impresion.setMarginLeft(lateral);
    impresion.setMarginRight(lateral);
    QStringList palabras;
    for (int i = 1; i <= 12; ++i) palabras << QStringLiteral("palabra%1").arg(i, 2, 10, QLatin1Char('0'));
    caja.setText(palabras.join(QLatin1Char(' ')));
    impresion.Imprimir(caja);
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 1);
    QStringList renglones;
    // Only the lines holding words are kept, and simplified() drops the spacing the PDF text adds.
    for (const QString& renglon : paginas[0].split(QLatin1Char('\n')))
        if (renglon.contains(QStringLiteral("palabra"))) renglones << renglon.simplified();
    EXPECT_EQ(renglones, (QStringList{QStringLiteral("palabra01 palabra02 palabra03"),
                                      QStringLiteral("palabra04 palabra05 palabra06"),
                                      QStringLiteral("palabra07 palabra08 palabra09"),
                                      QStringLiteral("palabra10 palabra11 palabra12")}));
    // After printing, the box wraps at the same 3 inches in its own pixels, for example 288 at 96
    // dpi.
    EXPECT_EQ(caja.lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(caja.lineWrapColumnOrWidth(), qRound(3.0 * caja.logicalDpiX()));
}

// Bullets print before their items, and indented paragraphs start as far in
// as the box shows them.
TEST_F(PrintRichTextTest, BulletsAndParagraphIndentsArePrinted) {
    // The RTF holds a plain paragraph, a paragraph indented 1440 twips, two bulleted items
    // (\fi-360\li720) with a Symbol \'b7 bullet, and a closing plain paragraph. The bullet is
    // expected in the PDF as U+2022.
    caja.setTextRTF(QStringLiteral(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\pard Plano\par\pard\li1440 Sangrado\par)"
        R"(\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720 Uno\par)"
        R"({\pntext\f1\'b7\tab}Dos\par\pard Fin\par})"));
    impresion.Imprimir(caja);
    ASSERT_EQ(captura_->Llamadas().size(), 1u);
    const QList<Palabra> palabras = Palabras(captura_->Llamadas().back().Pdf);
    // Returns the n-th match, counting from 0. When the word is missing it records a failure and
    // returns position 0 so the remaining checks still run.
    auto Busca = [&](const QString& texto, int n = 0) -> Palabra {
        for (const Palabra& p : palabras)
            if (p.texto == texto && n-- == 0) return p;
        ADD_FAILURE() << "not printed: " << texto.toStdString();
        return {texto, 0, 0};
    };
    const Palabra plano = Busca("Plano"), sangrado = Busca("Sangrado"), fin = Busca("Fin");
    // An inch of indent in the box's pixels, as many points on paper.
    const double pulgada = 72.0 * 96 / caja.logicalDpiX();
    EXPECT_NEAR(sangrado.x - plano.x, pulgada, 1.0);
    EXPECT_NEAR(fin.x, plano.x, 0.5);
    const QString vineta(QChar(0x2022));
    for (int k = 0; k < 2; ++k) {
        const Palabra item = Busca(k == 0 ? "Uno" : "Dos"), marca = Busca(vineta, k);
        EXPECT_GT(item.x, plano.x + 1) << k;  // the list's level
        EXPECT_GE(marca.x, plano.x - 0.5) << k;
        EXPECT_LT(marca.x, item.x) << k;
        EXPECT_NEAR(marca.y, item.y, 3.0) << k;  // on the item's first line
    }
}

// Top and bottom margins of 8000 twips each leave no room for a line between the header and footer
// bands. Only the frame and page number print, on a single page.
TEST_F(PrintRichTextTest, TextRectangleTooSmallForOneLineEndsAfterOnePage) {
    impresion.setMarginTop(8000);  // the body would start below the footer band
    impresion.setMarginBottom(8000);
    caja.setText(QStringLiteral("Una línea\r\nOtra línea"));
    impresion.Imprimir(caja);
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Una línea")));
}

}  // namespace
}  // namespace qz
