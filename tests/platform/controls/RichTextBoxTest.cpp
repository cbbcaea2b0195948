/*
 * Exercises RichTextBox through its accessors: typed or set text, the selection's formatting
 * (bold, italic, underline, colour, font, size, alignment, bullets), and how that formatting reads
 * back after a round trip through TextRTF and setTextRTF into a second box. Text reports each
 * paragraph break as CR LF, while toPlainText uses LF. Other tests cover the clipboard's RTF
 * flavour, locking, and the static TextoPlano, which must agree with what the box shows. They also
 * cover how setText and setTextPorPartes turn breaks into paragraphs. A selection is set by
 * calling setSelStart first and then setSelLength.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "platform/controls/RichTextBox.h"

namespace qz {
namespace {

// Types the text as keys; letters outside ASCII come as the keyboard sends
// them, a key press carrying the character.
void Teclea(RichTextBox& box, const QString& texto) {
    for (const QChar c : texto) {
        // Codes below 0x80 go through keyClick, which takes a char. Any other character is sent as
        // a key event with Qt::Key_unknown and the character as its text, so the ñ of Año reaches
        // the box as text and not as a key code.
        if (c.unicode() < 0x80)
            QTest::keyClick(&box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The box's contents read back into a new box through TextRTF.
void Copia(const RichTextBox& origen, RichTextBox& destino) {
    // Only the RTF string passes between the boxes, so whatever the destination shows must have
    // been written into TextRTF by the source.
    destino.setTextRTF(origen.TextRTF());
}

TEST(RichTextBox, TypedTextAndBoldSurviveRtf) {
    RichTextBox box;
    Teclea(box, QString::fromUtf8("Año "));
    // Bold set with nothing selected applies to what is typed next, so only camión ends up bold.
    box.setSelBold(true);
    Teclea(box, QString::fromUtf8("camión"));
    box.setSelBold(false);
    Teclea(box, QString::fromUtf8(" d'él"));
    ASSERT_EQ(box.Text(), QString::fromUtf8("Año camión d'él"));

    RichTextBox leida;
    Copia(box, leida);
    EXPECT_EQ(leida.Text(), QString::fromUtf8("Año camión d'él"));
    // Año plus its blank is four characters, so positions 4 to 10 cover camión.
    leida.setSelStart(4);
    leida.setSelLength(6);
    EXPECT_EQ(leida.SelText(), QString::fromUtf8("camión"));
    EXPECT_TRUE(leida.SelBold());
    leida.setSelLength(7);  // a plain blank too: not all bold
    EXPECT_FALSE(leida.SelBold());
    // Año was typed before bold was turned on.
    leida.setSelStart(0);
    leida.setSelLength(3);
    EXPECT_FALSE(leida.SelBold());
}

TEST(RichTextBox, PlainTextGivenAsRtfShowsAsItIs) {
    RichTextBox box;
    // Braces, a backslash control word and a CR LF with no RTF header around them must come back
    // unchanged in Text.
    const QString plano = QString::fromUtf8("Cambio {filtro} \\par\r\nrevisar ñ");
    box.setTextRTF(plano);
    EXPECT_EQ(box.Text(), plano);
    box.setTextRTF("");
    EXPECT_EQ(box.Text(), "");
}

TEST(RichTextBox, RemarkInsideAnUnclosedDocumentReads) {
    RichTextBox observaciones;
    observaciones.setText(QString::fromUtf8("Usar aceite 15W40\r\nño"));
    RichTextBox fila;
    // The outer header is never closed by a brace. RTF ignores a raw CR LF, so the blank after it
    // is the only separator between Cambio and the inner document, whose own CR LF stays a
    // paragraph break.
    fila.setTextRTF("{\\rtf1\\ansi\\deff0 Cambio\r\n " + observaciones.TextRTF());
    EXPECT_EQ(fila.Text(), QString::fromUtf8("Cambio Usar aceite 15W40\r\nño"));
}

TEST(RichTextBox, BulletListAndCentredParagraphSurviveRtf) {
    RichTextBox box;
    QTest::keyClicks(&box, "Titulo");
    // Alignment set after typing applies to the paragraph holding the cursor, which is the title.
    box.setSelAlignment(RichTextBox::rtfCenter);
    QTest::keyClick(&box, Qt::Key_Return);
    box.setSelAlignment(RichTextBox::rtfLeft);
    // The new paragraph made by Return gets left alignment and a bullet, and the next Return
    // carries the bullet into Dos.
    box.setSelBullet(true);
    QTest::keyClicks(&box, "Uno");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "Dos");

    RichTextBox leida;
    Copia(box, leida);
    EXPECT_EQ(leida.Text(), "Titulo\r\nUno\r\nDos");
    // The reading box's selection starts in the title, which is centred and has no bullet.
    EXPECT_EQ(leida.SelAlignment(), RichTextBox::rtfCenter);
    EXPECT_FALSE(leida.SelBullet());
    const QTextBlock uno = leida.document()->begin().next();
    ASSERT_NE(uno.textList(), nullptr);
    // Both items share one QTextList rather than one list each.
    EXPECT_EQ(uno.textList(), uno.next().textList());
    EXPECT_EQ(uno.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(uno.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // A paragraph break counts as one position, as TextJoinsParagraphsWithCrLf shows, so position
    // 8 lies inside Uno.
    leida.setSelStart(8);
    EXPECT_TRUE(leida.SelBullet());
    leida.setSelBullet(false);
    EXPECT_FALSE(leida.SelBullet());
    // Clearing the bullet takes Uno out of the list altogether.
    EXPECT_EQ(leida.document()->begin().next().textList(), nullptr);
}

TEST(RichTextBox, FontColourAndSizeOfTheSelectionSurviveRtf) {
    RichTextBox box;
    box.setText("rojo y grande");
    box.setSelStart(0);
    box.setSelLength(4);
    box.setSelColor(Qt::red);
    box.setSelFontName("Courier New");
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelStart(7);
    box.setSelLength(6);
    // The size is set on grande alone.
    box.setSelFontSize(18);

    RichTextBox leida;
    Copia(box, leida);
    leida.setSelStart(0);
    leida.setSelLength(4);
    EXPECT_EQ(leida.SelColor(), QColor(Qt::red));
    EXPECT_EQ(leida.SelFontName(), "Courier New");
    EXPECT_TRUE(leida.SelItalic());
    EXPECT_TRUE(leida.SelUnderline());
    // Position 8 is inside grande, which got no italic.
    leida.setSelStart(8);
    EXPECT_EQ(leida.SelFontSize(), 18);
    EXPECT_FALSE(leida.SelItalic());
}

TEST(RichTextBox, TextJoinsParagraphsWithCrLf) {
    RichTextBox box;
    box.setText("uno\r\ndos");
    EXPECT_EQ(box.toPlainText(), "uno\ndos");
    EXPECT_EQ(box.Text(), "uno\r\ndos");
    // From position 3, a length of 2 takes the break, counted as one position, and the d. SelText
    // writes the break as CR LF.
    box.setSelStart(3);
    box.setSelLength(2);
    EXPECT_EQ(box.SelText(), "\r\nd");
    // The CR LF in the replacement becomes a paragraph break again: uno, then " y", then a break,
    // then os.
    box.setSelText(" y\r\n");
    EXPECT_EQ(box.Text(), "uno y\r\nos");
    // Both \line and \par come out as CR LF, and \~ comes out as the no-break space U+00A0.
    box.setTextRTF(R"({\rtf1 uno\line dos\~tres\par cuatro})");
    EXPECT_EQ(box.Text(), QString::fromUtf8("uno\r\ndos\u00A0tres\r\ncuatro"));
}

TEST(RichTextBox, LockedBoxTakesNoTyping) {
    RichTextBox box;
    box.setText("fijo");
    box.setLocked(true);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "fijo");
    box.setLocked(false);
    // Position 4 is the end of fijo, so the typed x is appended.
    box.setSelStart(4);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "fijox");
}

TEST(RichTextBox, CopyAndPasteKeepBoldThroughTheClipboardsRtf) {
    RichTextBox origen;
    origen.setText(QStringLiteral("uno dos"));
    origen.setSelStart(0);
    origen.setSelLength(3);
    origen.setSelBold(true);
    origen.selectAll();
    // copy puts an RTF flavour on the clipboard beside the plain text.
    origen.copy();
    const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(datos->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(datos->text(), QStringLiteral("uno dos"));

    RichTextBox destino;
    // destino is empty, so the paste fills it from the RTF and brings along the bold of uno.
    destino.paste();
    EXPECT_EQ(destino.Text(), QStringLiteral("uno dos"));
    destino.setSelStart(0);
    destino.setSelLength(3);
    EXPECT_TRUE(destino.SelBold());
    destino.setSelStart(4);
    destino.setSelLength(3);
    EXPECT_FALSE(destino.SelBold());
}

TEST(RichTextBox, PlainTextOfAnRtfIsWhatTheBoxShows) {
    RichTextBox escrito;
    escrito.setText(QString::fromUtf8("Año\r\n\r\ncamión\r\nfin"));
    escrito.selectAll();
    escrito.setSelBold(true);
    escrito.setSelStart(0);
    escrito.setSelBullet(true);
    // The cases are: a formatted document written by the box; plain text; paragraph and line
    // breaks ending in an empty paragraph; a list whose item prefixes use hex escapes; and a
    // Unicode escape with an ignorable destination and an unclosed group.
    const QString casos[] = {
        escrito.TextRTF(),
        QStringLiteral("sin formato\r\notra l\u00ednea"),
        QStringLiteral("{\\rtf1\\ansi uno\\par dos\\line tres\\par\\par }"),
        QStringLiteral("{\\rtf1\\ansi {\\pntext \\'b7\\tab}punto\\par \\'b7\\tab texto\\par}"),
        QStringLiteral("{\\rtf1\\ansi\\uc1 cami\\u243?n {\\*\\oculto x} {\\b fin"),
    };
    RichTextBox caja;
    for (const QString& rtf : casos) {
        caja.setTextRTF(rtf);
        // The RTF is printed on failure so the broken case can be told apart.
        EXPECT_EQ(RichTextBox::TextoPlano(rtf), caja.Text()) << rtf.toStdString();
    }
}

TEST(RichTextBox, ALoneCrBreaksAParagraph) {
    RichTextBox box;
    // A CR with no LF after it still splits paragraphs, and Text writes it back as CR LF.
    box.setText(QStringLiteral("uno\rdos"));
    EXPECT_EQ(box.Text(), QStringLiteral("uno\r\ndos"));
}

// Pieces read as their text given whole, each break of it a line; a
// paragraph begins only where a piece begins with a break.
TEST(RichTextBox, PiecesReadAsTheirTextWithAParagraphPerPieceBeginningWithABreak) {
    const QStringList partes = {QStringLiteral("\r\nuno\r\n\r\ndos"), QStringLiteral("\r\ntres\rcuatro\n"),
                                QStringLiteral("sigue\r\n"), QStringLiteral("\n"), QString()};
    RichTextBox entero, porPartes;
    // The reference is the same pieces joined into one string and given to setText.
    entero.setText(partes.join(QString()));
    porPartes.setTextPorPartes(partes);
    EXPECT_EQ(porPartes.Text(), entero.Text());
    EXPECT_EQ(porPartes.toPlainText(), entero.toPlainText());
    // Only the first, second and fourth pieces begin with a break. That gives four blocks: the
    // empty one before the first break, then one for each such piece. The second block holds uno,
    // two line separators and dos.
    EXPECT_EQ(porPartes.document()->blockCount(), 4);
    EXPECT_EQ(porPartes.document()->findBlockByNumber(1).text(),
              QStringLiteral("uno") + QChar(QChar::LineSeparator) + QChar(QChar::LineSeparator) +
                  QStringLiteral("dos"));
}

// Every CR LF, lone CR and lone LF a plain text holds ends one paragraph.
struct Saltos {
    const char* texto;
    const char* parrafos;  // toPlainText: the paragraphs joined with LF
    // The expected blockCount, which is one more than the number of breaks.
    int bloques;
};
class RichTextBoxSaltos : public ::testing::TestWithParam<Saltos> {};

TEST_P(RichTextBoxSaltos, EachBreakOfThePlainTextEndsOneParagraph) {
    RichTextBox box;
    box.setText(QString::fromLatin1(GetParam().texto));
    EXPECT_EQ(box.toPlainText(), QString::fromLatin1(GetParam().parrafos));
    EXPECT_EQ(box.document()->blockCount(), GetParam().bloques);
}

// a\r\r\nb is a lone CR followed by a CR LF, so two breaks and three blocks. a\n\rb is read as LF
// and then CR, two breaks rather than one pair. A trailing break leaves an empty last paragraph,
// so fin\r has two blocks, while the empty text still has one.
INSTANTIATE_TEST_SUITE_P(Textos, RichTextBoxSaltos,
                         ::testing::Values(Saltos{"sin saltos", "sin saltos", 1}, Saltos{"", "", 1},
                                           Saltos{"a\r\r\nb", "a\n\nb", 3}, Saltos{"a\n\rb", "a\n\nb", 3},
                                           Saltos{"\r\nx\r\n", "\nx\n", 3}, Saltos{"fin\r", "fin\n", 2},
                                           Saltos{"a\r\nb\rc\nd", "a\nb\nc\nd", 4}));

}  // namespace
}  // namespace qz
