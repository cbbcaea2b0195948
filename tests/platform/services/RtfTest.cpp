#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <random>

#include "platform/services/Rtf.h"

namespace qz {
namespace {

// The paragraphs of the text read, joined with "|".
QString Parrafos(const QString& rtf) {
    QTextDocument d;
    LeeRtf(rtf, d);
    QStringList p;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) p << b.text();
    return p.join(QLatin1Char('|'));
}

// The format of the character at `pos`.
QTextCharFormat FormatoEn(const QTextDocument& d, int pos) {
    QTextCursor c(const_cast<QTextDocument*>(&d));
    c.setPosition(pos + 1);
    return c.charFormat();
}

struct CasoTexto {
    const char* nombre;
    QString rtf;
    QString esperado;
};

void PrintTo(const CasoTexto& caso, std::ostream* os) {
    *os << caso.nombre;
}

class RtfTexto : public testing::TestWithParam<CasoTexto> {};

TEST_P(RtfTexto, ReadsTheText) {
    EXPECT_EQ(Parrafos(GetParam().rtf).toStdString(), GetParam().esperado.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RtfTexto,
    testing::Values(
        CasoTexto{"plain text", "hola {mundo} \\par\r\nchau", "hola {mundo} \\par|chau"},
        CasoTexto{"empty", "", ""}, CasoTexto{"simple", R"({\rtf1\ansi hola})", "hola"},
        CasoTexto{"code page bytes", R"({\rtf1\ansi Ca\'f1a caf\'E9 \'80})",
                  QString::fromUtf8("Caña café €")},
        CasoTexto{"unicode with its skip", R"({\rtf1\ansi\uc1 \u241?and\u250?})", QString::fromUtf8("ñandú")},
        CasoTexto{"unicode skip of two", R"({\rtf1\uc2\u8364\'80\'80x})", QString::fromUtf8("€x")},
        CasoTexto{"negative unicode, surrogates", R"({\rtf1 \u-10179?\u-8704?})", QString::fromUtf8("😀")},
        CasoTexto{"escaped characters", R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
        CasoTexto{"unknown destination", R"({\rtf1{\*\generator W 1;}{\*\otra {anidado} texto}visible})",
                  "visible"},
        CasoTexto{"tables and ignorable destinations",
                  R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
                  R"({\info{\title T\'edtulo}}{\pict\wmetafile8 0102ff}Texto})",
                  "Texto"},
        CasoTexto{"nested document, final brace missing",
                  "{\\rtf1\\ansi\\deff0 Cambio de aceite\r\n {\\rtf1\\ansi\\ansicpg1252\\deff0"
                  "{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Usar 15W40\\par\r\n}",
                  "Cambio de aceite Usar 15W40"},
        CasoTexto{"final brace missing", R"({\rtf1 uno\par dos)", "uno|dos"},
        CasoTexto{"text after the document", R"({\rtf1 uno}}dos)", "uno"},
        CasoTexto{"tab, line, paragraph", R"({\rtf1 a\tab b\line c\par d})",
                  QString("a\tb") + QChar(0x2028) + "c|d"},
        CasoTexto{"final paragraph mark", R"({\rtf1 a\par})", "a"},
        CasoTexto{"empty last paragraph", R"({\rtf1 a\par\par})", "a|"},
        CasoTexto{"binary data", R"({\rtf1 a{\pict\bin3 {}}}b})", "ab"},
        CasoTexto{"symbols", R"({\rtf1 a\~b\emdash c\rquote})", QString::fromUtf8("a\u00A0b—c’")},
        CasoTexto{"backslash before a line end", "{\\rtf1 a\\\r\nb}", "a|b"},
        CasoTexto{"bad hex", R"({\rtf1 \'zz})", "zz"},
        CasoTexto{"control word parameter", R"({\rtf1 \fs20-5 \li-})", "-5 -"}),
    [](const auto& info) {
        QString n = QString::fromLatin1(info.param.nombre);
        n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return n.toStdString();
    });

TEST(Rtf, CharacterFormatting) {
    QTextDocument d;
    LeeRtf(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;}\f0\fs20 n{\b b}{\i i}{\ul u}{\strike s}\f1 t\fs32 g\cf1 r\plain p})",
        d);
    ASSERT_EQ(d.toPlainText(), "nbiustgrp");
    const QTextCharFormat n = FormatoEn(d, 0);
    EXPECT_EQ(n.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(n.fontPointSize(), 10);
    EXPECT_FALSE(n.fontWeight() > QFont::Medium || n.fontItalic() || n.fontUnderline() || n.fontStrikeOut());
    EXPECT_EQ(FormatoEn(d, 1).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatoEn(d, 2).fontItalic());
    EXPECT_TRUE(FormatoEn(d, 3).fontUnderline());
    EXPECT_TRUE(FormatoEn(d, 4).fontStrikeOut());
    EXPECT_EQ(FormatoEn(d, 4).fontWeight(), QFont::Normal);  // the group ended the bold
    EXPECT_EQ(FormatoEn(d, 5).fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(FormatoEn(d, 6).fontPointSize(), 16);
    EXPECT_EQ(FormatoEn(d, 7).foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat p = FormatoEn(d, 8);
    EXPECT_EQ(p.fontFamilies().toStringList(), QStringList{"Arial"});  // \plain: the default font
    EXPECT_EQ(p.foreground().style(), Qt::NoBrush);
}

TEST(Rtf, NestedDocumentUsesItsOwnColourTable) {
    QTextDocument d;
    LeeRtf(R"({\rtf1{\colortbl;\red0\green255\blue0;}\cf1 a{\rtf1{\colortbl;\red255\green0\blue0;}\cf1 b})",
           d);
    ASSERT_EQ(d.toPlainText(), "ab");
    EXPECT_EQ(FormatoEn(d, 0).foreground().color(), QColor(0, 255, 0));
    EXPECT_EQ(FormatoEn(d, 1).foreground().color(), QColor(255, 0, 0));
}

TEST(Rtf, ParagraphFormatting) {
    QTextDocument d;
    LeeRtf(R"({\rtf1\pard\qc Centro\par\pard\qr Der\par\qj Just\par\pard\li720\ri360\fi-360 Sangria\par)"
           R"({\pard\qc grupo\par}fuera})",
           d);
    const QTextBlock b0 = d.begin(), b1 = b0.next(), b2 = b1.next(), b3 = b2.next(), b4 = b3.next();
    EXPECT_EQ(b0.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(b1.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(b2.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(b3.blockFormat().leftMargin(), 48);
    EXPECT_EQ(b3.blockFormat().rightMargin(), 24);
    EXPECT_EQ(b3.blockFormat().textIndent(), -24);
    EXPECT_EQ(b4.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Paragraph formatting set inside a group ends with it.
    EXPECT_EQ(b4.next().text(), "fuera");
    EXPECT_EQ(b4.next().blockFormat().leftMargin(), 48);
    EXPECT_EQ(b4.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

struct CasoLista {
    const char* nombre;
    QString rtf;
    QTextListFormat::Style estilo;
};

void PrintTo(const CasoLista& caso, std::ostream* os) {
    *os << caso.nombre;
}

class RtfListas : public testing::TestWithParam<CasoLista> {};

// Two items of one list, then a paragraph out of it.
TEST_P(RtfListas, ReadsTheItems) {
    QTextDocument d;
    LeeRtf(GetParam().rtf, d);
    const QTextBlock uno = d.begin(), dos = uno.next(), fin = dos.next();
    EXPECT_EQ(uno.text(), "Uno");
    EXPECT_EQ(dos.text(), "Dos");
    EXPECT_EQ(fin.text(), "Fin");
    ASSERT_NE(uno.textList(), nullptr);
    EXPECT_EQ(uno.textList(), dos.textList());
    EXPECT_EQ(uno.textList()->format().style(), GetParam().estilo);
    EXPECT_EQ(fin.textList(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RtfListas,
    testing::Values(
        CasoLista{"pn",
                  R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\pard{\pntext\f1\'b7\tab})"
                  R"({\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720 Uno\par)"
                  R"({\pntext\f1\'b7\tab}Dos\par\pard Fin\par})",
                  QTextListFormat::ListDisc},
        CasoLista{"plain bullet", R"({\rtf1\pard\'b7\tab Uno\par\'b7\tab Dos\par Fin\par})",
                  QTextListFormat::ListDisc},
        CasoLista{"numbered",
                  R"({\rtf1\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}\fi-360\li720 Uno\par)"
                  R"({\pntext 2.\tab}Dos\par\pard Fin})",
                  QTextListFormat::ListDecimal},
        CasoLista{"listtext",
                  R"({\rtf1\pard{\listtext\f3\'b7\tab}\ls1\fi-360\li720 Uno\par)"
                  R"({\listtext\f3\'b7\tab}Dos\par\pard Fin})",
                  QTextListFormat::ListDisc}),
    [](const auto& info) {
        QString n = QString::fromLatin1(info.param.nombre);
        n.replace(' ', '_');
        return n.toStdString();
    });

TEST(Rtf, WriterEscapesTheText) {
    QTextDocument d;
    d.setPlainText(QString::fromUtf8("a\\b{c}ñé'中\t😀"));
    const QString rtf = EscribeRtf(d);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(R"(a\\b\{c\}\'f1\'e9'\u20013?\tab\u-10179?\u-8704?\par)")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith('}'));
    EXPECT_TRUE(
        rtf.contains(QString("{\\fonttbl{\\f0\\fnil\\fcharset0 %1;}}").arg(d.defaultFont().family())));
    EXPECT_EQ(Parrafos(rtf), d.toPlainText());
}

// A text with every feature the writer knows.
void LlenaMuestra(QTextDocument& d) {
    QTextCursor c(&d);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centrado);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    c.insertText("Orden ", f);
    f.setFontItalic(true);
    f.setFontFamilies({"Times New Roman"});
    f.setFontPointSize(14);
    c.insertText(QString::fromUtf8("Año"), f);
    QTextBlockFormat sangria;
    sangria.setLeftMargin(48);
    sangria.setTextIndent(-24);
    sangria.setRightMargin(12);
    c.insertBlock(sangria);
    QTextCharFormat g;
    g.setFontUnderline(true);
    g.setForeground(QColor(0, 128, 255));
    c.insertText("azul", g);
    g = QTextCharFormat();
    g.setFontStrikeOut(true);
    c.insertText(" tachado", g);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.createList(QTextListFormat::ListDisc);
    c.insertText("Uno");
    c.insertBlock();
    c.insertText("Dos");
    c.insertBlock(QTextBlockFormat());
    QTextListFormat numeros;
    numeros.setStyle(QTextListFormat::ListDecimal);
    c.createList(numeros);
    c.insertText(QString::fromUtf8("Té"));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QString("fin\tcon") + QChar(0x2028) + "salto");
}

// The document as the tests compare it: each paragraph's formatting and runs.
QString Describe(const QTextDocument& d) {
    QString s;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        s += QString("[%1 %2 %3 %4 %5]")
                 .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                 .arg(f.leftMargin())
                 .arg(f.textIndent())
                 .arg(f.rightMargin())
                 .arg(b.textList() ? b.textList()->format().style() : 0);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            const QString familia = c.fontFamilies().toStringList().value(0, d.defaultFont().family());
            const double puntos = c.fontPointSize() > 0 ? c.fontPointSize() : d.defaultFont().pointSizeF();
            s += QString("(%1 b%2i%3u%4s%5 %6 %7 %8)")
                     .arg(it.fragment().text())
                     .arg(c.fontWeight() > QFont::Medium)
                     .arg(c.fontItalic())
                     .arg(c.fontUnderline())
                     .arg(c.fontStrikeOut())
                     .arg(familia)
                     .arg(puntos)
                     .arg(c.foreground().style() == Qt::NoBrush ? QString() : c.foreground().color().name());
        }
        s += '\n';
    }
    return s;
}

TEST(Rtf, RoundTripKeepsEveryFeature) {
    QTextDocument d;
    LlenaMuestra(d);
    const QString rtf = EscribeRtf(d);
    QTextDocument leido;
    LeeRtf(rtf, leido);
    EXPECT_EQ(Describe(leido), Describe(d)) << rtf.toStdString();
    EXPECT_EQ(EscribeRtf(leido), rtf);
}

TEST(Rtf, BrokenTextsNeverCrashOrHang) {
    QTextDocument muestra;
    LlenaMuestra(muestra);
    const QString rtf = EscribeRtf(muestra) + R"({\rtf1{\*\pn{\pntxtb x}}\u-4?\uc3\u1\'0\bin99999999 )";
    for (int largo = 0; largo <= rtf.size(); ++largo) {
        QTextDocument d;
        LeeRtf(rtf.left(largo), d);
    }
    std::mt19937 azar(20);
    const QString piezas = R"({}\'*0123456789abfu -;)";
    for (int i = 0; i < 500; ++i) {
        QString roto = rtf;
        for (int k = 0; k < 6; ++k) {
            const int pos = static_cast<int>(azar() % roto.size());
            if (azar() % 3 == 0)
                roto.remove(pos, 1 + static_cast<int>(azar() % 20));
            else
                roto[pos] = piezas.at(static_cast<int>(azar() % piezas.size()));
        }
        QTextDocument d;
        LeeRtf(roto, d);
        QTextDocument otra;
        LeeRtf(EscribeRtf(d), otra);
        EXPECT_EQ(otra.toPlainText().toStdString(), d.toPlainText().toStdString()) << roto.toStdString();
    }
    QTextDocument hondo;
    LeeRtf("{\\rtf1" + QString(100000, '{') + "x" + QString(3, '}') + "\\b y", hondo);
    EXPECT_EQ(hondo.toPlainText(), "xy");
}

// A text that is not RTF: the plain reader and the document agree on where
// paragraphs end, a lone CR (old line ends) included.
TEST(Rtf, PlainTextEndsParagraphsAlikeInBothReaders) {
    for (const QString& texto :
         {QString("a\rb"), QString("a\r\nb"), QString("a\nb"), QString("a") + QChar(0x2029) + "b"}) {
        QTextDocument d;
        LeeRtf(texto, d);
        EXPECT_EQ(d.blockCount(), 2) << texto.toStdString();
        EXPECT_EQ(LeeTextoRtf(texto).toStdString(), "a\nb") << texto.toStdString();
    }
    EXPECT_EQ(LeeTextoRtf("a\r\rb").toStdString(), "a\n\nb");
}

// A long remark of many formatted pieces reads as one edit of the document:
// an update per piece made the reading grow with the square of their number.
TEST(Rtf, ReadsIntoTheDocumentInOneEdit) {
    QString rtf = "{\\rtf1 ";
    for (int i = 0; i < 2000; ++i) rtf += (i % 10 == 0 ? "{\\b x}y\\par " : "{\\b x}y");
    rtf += "}";
    QTextDocument d;
    int cambios = 0;
    QObject::connect(&d, &QTextDocument::contentsChange, [&](int, int, int) { ++cambios; });
    LeeRtf(rtf, d);
    EXPECT_LE(cambios, 2);  // the emptying and the text
    EXPECT_EQ(d.blockCount(), 201);
    EXPECT_EQ(d.toPlainText().size(), 2000 * 2 + 200);
}

// RTF of `items` list paragraphs ("Item 1", ...) of one list, then "Fin"
// out of it: bulleted or numbered, as the common writers put them.
QString ListaLarga(int items, bool numerada) {
    QString rtf = R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\pard)";
    rtf += numerada ? R"({\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta .}})"
                    : R"({\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}})";
    rtf += R"(\fi-360\li720 )";
    for (int i = 1; i <= items; ++i) {
        rtf += numerada ? QStringLiteral("{\\pntext\\f0 %1.\\tab}").arg(i)
                        : QStringLiteral("{\\pntext\\f1\\'b7\\tab}");
        rtf += QStringLiteral("Item %1\\par\r\n").arg(i);
    }
    return rtf + R"(\pard Fin\par})";
}

// A long run of bullets: every paragraph an item in a disc list of the first
// level, the paragraph after it out of any list, and the document writes
// RTF that reads back to the same RTF.
TEST(RtfListasLargas, TenThousandBulletedParagraphsReadRight) {
    constexpr int kItems = 10000;
    QTextDocument d;
    LeeRtf(ListaLarga(kItems, false), d);
    ASSERT_EQ(d.blockCount(), kItems + 1);
    QTextBlock b = d.begin();
    for (int i = 1; i <= kItems; ++i, b = b.next()) {
        ASSERT_EQ(b.text(), QStringLiteral("Item %1").arg(i));
        ASSERT_NE(b.textList(), nullptr) << i;
        ASSERT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc) << i;
        ASSERT_EQ(b.textList()->format().indent(), 1) << i;
    }
    EXPECT_EQ(b.text(), "Fin");
    EXPECT_EQ(b.textList(), nullptr);
    const QString escrito = EscribeRtf(d);
    EXPECT_EQ(escrito.count(QStringLiteral("\\pnlvlblt")), kItems);
    QTextDocument leido;
    LeeRtf(escrito, leido);
    EXPECT_EQ(EscribeRtf(leido), escrito);
}

// A numbered list longer than a run of bullets is cut into stays one list:
// its numbers go on from the first item to the last, and are written so.
TEST(RtfListasLargas, LongNumberedListCountsOn) {
    constexpr int kItems = 300;
    QTextDocument d;
    LeeRtf(ListaLarga(kItems, true), d);
    ASSERT_EQ(d.blockCount(), kItems + 1);
    const QTextBlock primero = d.begin(), ultimo = d.lastBlock().previous();
    ASSERT_NE(primero.textList(), nullptr);
    EXPECT_EQ(ultimo.textList(), primero.textList());
    EXPECT_EQ(primero.textList()->count(), kItems);
    EXPECT_EQ(ultimo.textList()->itemText(ultimo), QStringLiteral("%1.").arg(kItems));
    EXPECT_TRUE(EscribeRtf(d).contains(QStringLiteral("{\\pntext\\f0 %1.\\tab}").arg(kItems)));
}

// The document the reader has always made of ListaLarga: each paragraph
// inserted, given its formatting, then added to the list of the paragraph
// before it or made the first item of a new list (a new one after every 128
// bullets; a numbered list whole), and "Fin" out of any list.
void ComoSiempre(QTextDocument& d, int items, bool numerada, const QTextCharFormat& letra) {
    QTextCursor c(&d);
    QTextListFormat formatoLista;
    formatoLista.setStyle(numerada ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    formatoLista.setIndent(1);
    QTextList* lista = nullptr;
    for (int i = 1; i <= items + 1; ++i) {
        const bool item = i <= items;
        if (i > 1) c.insertBlock(QTextBlockFormat(), c.charFormat());
        c.insertText(item ? QStringLiteral("Item %1").arg(i) : QStringLiteral("Fin"), letra);
        QTextBlockFormat formato;
        formato.setAlignment(Qt::AlignLeft);
        formato.setRightMargin(0);
        if (!item) {
            formato.setLeftMargin(0);
            formato.setTextIndent(0);
        }
        c.setBlockFormat(formato);
        if (!item) break;
        if (lista && (numerada || lista->count() < 128))
            lista->add(c.block());
        else
            lista = c.createList(formatoLista);
    }
}

// A list's place among the lists met so far (a new one takes the next).
int Orden(QHash<const QTextList*, int>& listas, const QTextList* lista) {
    auto it = listas.constFind(lista);
    if (it == listas.cend()) it = listas.insert(lista, int(listas.size()));
    return it.value();
}

// Each paragraph with everything the document keeps of it: its text, every
// property of its formatting, its list (by order of appearance), the list's
// format, its number there, and each run with its character format.
void ComparaParrafos(const QTextDocument& leido, const QTextDocument& esperado) {
    ASSERT_EQ(leido.blockCount(), esperado.blockCount());
    QHash<const QTextList*, int> listasLeido, listasEsperado;
    QTextBlock a = leido.begin(), b = esperado.begin();
    for (int i = 0; a.isValid(); ++i, a = a.next(), b = b.next()) {
        ASSERT_EQ(a.text(), b.text()) << i;
        QTextBlockFormat fa = a.blockFormat(), fb = b.blockFormat();
        fa.clearProperty(QTextFormat::ObjectIndex);
        fb.clearProperty(QTextFormat::ObjectIndex);
        ASSERT_TRUE(fa == fb) << i;
        const QTextList *la = a.textList(), *lb = b.textList();
        ASSERT_EQ(la == nullptr, lb == nullptr) << i;
        if (la) {
            ASSERT_EQ(Orden(listasLeido, la), Orden(listasEsperado, lb)) << i;
            ASSERT_TRUE(la->format() == lb->format()) << i;
            ASSERT_EQ(la->itemNumber(a), lb->itemNumber(b)) << i;
            ASSERT_EQ(la->itemText(a), lb->itemText(b)) << i;
        }
        auto ra = a.begin(), rb = b.begin();
        for (; !ra.atEnd() && !rb.atEnd(); ++ra, ++rb) {
            ASSERT_EQ(ra.fragment().text(), rb.fragment().text()) << i;
            ASSERT_TRUE(ra.fragment().charFormat() == rb.fragment().charFormat()) << i;
        }
        ASSERT_TRUE(ra.atEnd() && rb.atEnd()) << i;
    }
    EXPECT_EQ(listasLeido.size(), listasEsperado.size());
}

// Long lists read to the very document they always read to: the same text
// and formatting, the same items in the same lists (runs of 128 bullets; the
// numbered list whole), the same numbers; and they write the same RTF.
TEST(RtfListasLargas, ReadToTheDocumentTheyAlwaysReadTo) {
    constexpr int kItems = 1000;
    for (const bool numerada : {false, true}) {
        SCOPED_TRACE(numerada ? "numbered" : "bulleted");
        QTextDocument leido;
        LeeRtf(ListaLarga(kItems, numerada), leido);
        QTextDocument esperado;
        ComoSiempre(esperado, kItems, numerada, leido.begin().begin().fragment().charFormat());
        ComparaParrafos(leido, esperado);
        EXPECT_EQ(EscribeRtf(leido), EscribeRtf(esperado));
    }
}

// A reading is a load, not an edit: nothing is left to undo (an undo record
// per piece and paragraph grew with the text), and the document's undo
// setting is as it was.
TEST(Rtf, AReadingLeavesNothingToUndo) {
    for (const bool deshacer : {true, false}) {
        QTextDocument d;
        d.setUndoRedoEnabled(deshacer);
        LeeRtf(ListaLarga(3, true), d);
        EXPECT_EQ(d.blockCount(), 4);
        EXPECT_FALSE(d.isUndoAvailable()) << deshacer;
        EXPECT_EQ(d.isUndoRedoEnabled(), deshacer);
    }
}

}  // namespace
}  // namespace qz
