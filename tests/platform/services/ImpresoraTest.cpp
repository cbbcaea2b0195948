// The printer object: pages begun only when drawn on, the print position after
// each drawing, and the PDF printer's file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/TempDb.h"
#include "platform/services/ImpresoraPintor.h"
#include "platform/services/ImpresoraRegistro.h"

namespace qz {
namespace {

// A NewPage after printing opens no page by itself; the count grows only when something is drawn
// after it. So the first document has 1 page, and the second, with a line after its NewPage, has
// 2.
TEST(ImpresoraTest, APageStartsOnlyWhenDrawnOn) {
    ImpresoraRegistro p;
    p.Print(QStringLiteral("uno"));
    p.NewPage();
    p.EndDoc();
    EXPECT_TRUE(p.Terminado);
    EXPECT_EQ(p.PaginasImpresas, 1);

    p.Print(QStringLiteral("uno"));
    p.NewPage();
    p.Line(1, 100, 200, 100);
    p.EndDoc();
    EXPECT_EQ(p.PaginasImpresas, 2);
    ASSERT_EQ(p.Trazos.size(), 2u);
    EXPECT_EQ(p.Trazos[0].pagina, 1);
    EXPECT_EQ(p.Trazos[1].pagina, 2);
    // Paginas() is back at 0 after EndDoc, while PaginasImpresas keeps the finished document's
    // count.
    EXPECT_EQ(p.Paginas(), 0);  // ready for the next document
}

// At FontSize 10 a printed line moves CurrentY down 240 twips and sends CurrentX back to 0. "abc"
// measures 300, which is 100 per character.
TEST(ImpresoraTest, ThePrintPositionFollowsEachDrawing) {
    ImpresoraRegistro p;
    p.FontSize = 10;
    p.CurrentX = 400;
    p.CurrentY = 1000;
    p.Print(QStringLiteral("abc"));
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_EQ(p.CurrentY, 1000 + 240);
    EXPECT_EQ(p.TextWidth(QStringLiteral("abc")), 300);
    // A line leaves the position at its end point, and a filled box leaves CurrentY at its second
    // corner's y, here 30. The box records the DrawWidth in force when it was drawn.
    p.Line(1, 1750, p.Width(), 1750);
    EXPECT_EQ(p.CurrentX, p.Width());
    EXPECT_EQ(p.CurrentY, 1750);
    p.DrawWidth = 5;
    p.FilledBox(1, 10, 20, 30, Qt::gray);
    EXPECT_EQ(p.CurrentY, 30);
    const Trazo& caja = p.Trazos.back();
    EXPECT_EQ(caja.tipo, Trazo::CajaLlena);
    EXPECT_EQ(caja.ancho, 5);
    EXPECT_EQ(caja.color, QColor(Qt::gray));
    // KillDoc marks the document discarded and not finished.
    p.KillDoc();
    EXPECT_TRUE(p.Descartado);
    EXPECT_FALSE(p.Terminado);
}

TEST(ImpresoraTest, ThePdfPrinterWritesItsPagesAndADroppedDocumentNoFile) {
    test::TempFolder carpeta;
    const QString ruta = carpeta.File(QStringLiteral("ficha.pdf"));
    ImpresoraPdf pdf(ruta);
    // A4 with a 6.35 mm edge: the printable height is the paper's less 720 twips.
    EXPECT_NEAR(pdf.Width(), 11906, 2);
    EXPECT_NEAR(pdf.Height(), 16838, 2);
    EXPECT_NEAR(pdf.ScaleHeight(), 16838 - 720, 2);
    EXPECT_GT(pdf.TextWidth(QStringLiteral("00:00")), 0);
    EXPECT_GT(pdf.TextHeight(), 0);

    pdf.CurrentX = 400;
    pdf.CurrentY = 1000;
    pdf.Print(QStringLiteral("FICHA DE MANTENIMIENTO"));
    // The PDF printer measures text from a real font, so the step is compared with its own
    // TextHeight and a small tolerance.
    EXPECT_NEAR(pdf.CurrentY, 1000 + pdf.TextHeight(), 0.01);
    pdf.NewPage();
    pdf.FilledBox(1, 2000, pdf.Width(), 2285, QColor(0xF0, 0xF0, 0xF0));
    pdf.NewPage();
    pdf.EndDoc();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    EXPECT_TRUE(contenido.startsWith("%PDF"));
    // Two pages: the page change before the end begins none.
    EXPECT_EQ(QString::fromLatin1(contenido).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
              2);

    // A document killed after drawing must leave no file at its path.
    ImpresoraPdf descartada(carpeta.File(QStringLiteral("descartada.pdf")));
    descartada.Print(QStringLiteral("x"));
    descartada.KillDoc();
    EXPECT_FALSE(QFileInfo::exists(carpeta.File(QStringLiteral("descartada.pdf"))));
}

}  // namespace
}  // namespace qz
