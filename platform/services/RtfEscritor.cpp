// The RTF writer: the document's paragraphs and character runs, with its
// font and colour tables, in the form the reader and other RTF readers take.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <vector>

#include "platform/services/CodigoAnsi.h"
#include "platform/services/Rtf.h"

namespace qz {
// The writer's own helpers, apart from the reader's names of the same kind.
namespace rtf_escritor {
namespace {

// Example: a left margin of 40 pixels is written as 600 twips.
constexpr double kTwipsPorPixel = 15.0;  // 1440 twips an inch, 96 pixels an inch
// The left indent of a list item is this value times its level, so level 1 gives 720 and level 2
// gives 1440; a level of 0 or less is written as level 1.
constexpr int kTwipsPorNivel = 720;      // the indent of one list level

// The character state already in force in the output. The defaults equal the state right after the
// header (font 0 from \deff0, colour 0 as automatic), so the first run writes only what differs
// from them.
struct EstiloCaracter {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    int fuente = 0;
    int medioPuntos = 24;  // RTF's own default, 12 points
    int color = 0;
};

// Disc, circle and square lists are written with a drawn bullet in the Symbol font; every other
// style is written as a numbered list.
bool EsVineta(QTextListFormat::Style estilo) {
    return estilo == QTextListFormat::ListDisc || estilo == QTextListFormat::ListCircle ||
           estilo == QTextListFormat::ListSquare;
}

// The RTF text being written. Control words run together; a literal
// character after them is set off with the blank that ends a control word.
class Salida {
public:
    // Appends control words and records that a letter, digit or blank written next would run into
    // the last word's name or parameter.
    void Palabra(const QString& palabra) {
        rtf_ += palabra;
        delimitar_ = true;
    }
    // Appends text that ends itself, such as braces, escapes or a ';', so a literal that follows
    // needs no blank.
    void Crudo(const QString& texto) {
        rtf_ += texto;
        delimitar_ = false;
    }
    void Texto(const QString& texto);
    const QString& Rtf() const { return rtf_; }

private:
    // Example: after Palabra("\\b"), the text "Hi" is written as "\\b Hi". The reader takes
    // exactly that one blank as the end of the word.
    void Literal(QChar c) {
        if (delimitar_) rtf_ += QLatin1Char(' ');
        rtf_ += c;
        delimitar_ = false;
    }
    QString rtf_;
    bool delimitar_ = false;
};

void Salida::Texto(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            Crudo(QStringLiteral("\\") + c);
        else if (u == '\t')
            Palabra(QStringLiteral("\\tab"));
        else if (u == 0x2028 || u == 0x2029)
            Palabra(QStringLiteral("\\line"));
        else if (u < 0x20 || u == QChar::ObjectReplacementCharacter)
            continue;  // control characters and embedded objects are not text
        else if (u < 0x80)
            Literal(c);
        else if (const auto byte = ByteAnsi(c))
            Crudo(QStringLiteral("\\'%1").arg(static_cast<unsigned char>(*byte), 2, 16, QLatin1Char('0')));
        else
            Crudo(QStringLiteral("\\u%1?").arg(static_cast<qint16>(u)));
    }
}

// Writes one QTextDocument in two passes over its blocks. Tablas collects every font and colour
// and writes the header, then Parrafo writes each block and finds the same table indexes again
// through Fuente and Color.
class Escritor {
public:
    explicit Escritor(const QTextDocument& documento) : doc_(documento) {}
    QString Escribe();

private:
    void Tablas();
    void Parrafo(const QTextBlock& bloque);
    void ItemDeLista(const QTextBlock& bloque, const QTextList& lista);
    void Corrida(const QTextCharFormat& formato, const QString& texto);
    int Fuente(const QString& familia);
    int Color(const QTextCharFormat& formato);

    const QTextDocument& doc_;
    Salida s_;
    // Fonts in order of first use; a run's \fN is its index here. Index 0 is the document's
    // default family, which Tablas adds first.
    QStringList fuentes_;
    // Colours without the leading automatic entry, so the colour at index i is written as
    // \cf(i+1).
    std::vector<QColor> colores_;
    // Stays -1 when no block is in a bullet list; ItemDeLista reads it only for bullet items.
    int simbolo_ = -1;  // the Symbol font of the drawn bullets
    // Carried across paragraphs, because \pard resets only paragraph properties and the character
    // state goes on.
    EstiloCaracter actual_;
};

// Tablas must run first: it fills both tables and opens the {\rtf1 group that the final brace
// closes.
QString Escritor::Escribe() {
    Tablas();
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) Parrafo(b);
    s_.Crudo(QStringLiteral("}"));
    return s_.Rtf();
}

// Returns a family's table index and adds the family on first use. An empty family stands for the
// default font, so runs that name no family share index 0. Example: with [Arial], "Courier" is
// added at 1, and the next call for it finds 1.
int Escritor::Fuente(const QString& familia) {
    const QString nombre = familia.isEmpty() ? doc_.defaultFont().family() : familia;
    int i = static_cast<int>(fuentes_.indexOf(nombre));
    if (i < 0) {
        fuentes_ << nombre;
        i = static_cast<int>(fuentes_.size()) - 1;
    }
    return i;
}

// Returns 0, the automatic colour, when the run has no foreground brush. Otherwise it returns the
// 1-based table index, matching colours by rgb() so colours that differ only in alpha share one
// entry.
int Escritor::Color(const QTextCharFormat& formato) {
    if (!formato.hasProperty(QTextFormat::ForegroundBrush) || formato.foreground().style() == Qt::NoBrush)
        return 0;
    const QColor c = formato.foreground().color();
    for (size_t i = 0; i < colores_.size(); ++i)
        if (colores_[i].rgb() == c.rgb()) return static_cast<int>(i) + 1;
    colores_.push_back(c);
    return static_cast<int>(colores_.size());
}

// The header with the tables of every font and colour the text uses.
void Escritor::Tablas() {
    // Called first so the default family takes index 0, which matches \deff0 below.
    Fuente(QString());
    bool vinetas = false;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
        if (b.textList() && EsVineta(b.textList()->format().style())) vinetas = true;
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            // Only the run's first family is kept; Corrida asks for the same one and so finds the
            // index added here.
            Fuente(f.fragment().charFormat().fontFamilies().toStringList().value(0));
            Color(f.fragment().charFormat());
        }
    }
    // Added after every text family, and only when some block is a bullet item.
    if (vinetas) simbolo_ = Fuente(QStringLiteral("Symbol"));
    s_.Crudo(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl"));
    for (int i = 0; i < fuentes_.size(); ++i) {
        s_.Crudo(QStringLiteral("{"));
        // Charset 2 is written only for the bullet font; every other font gets 0.
        s_.Palabra(QStringLiteral("\\f%1\\fnil\\fcharset%2").arg(i).arg(i == simbolo_ ? 2 : 0));
        // A ';' ends a font entry, so it is removed from the name; the rest is escaped like text.
        s_.Texto(QString(fuentes_[i]).remove(QLatin1Char(';')));
        s_.Crudo(QStringLiteral(";}"));
    }
    s_.Crudo(QStringLiteral("}"));
    // The table is left out when no run has a colour. Its first entry is empty, the automatic
    // colour that \cf0 refers to.
    if (!colores_.empty()) {
        s_.Crudo(QStringLiteral("{\\colortbl ;"));
        for (const QColor& c : colores_)
            s_.Crudo(QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue()));
        s_.Crudo(QStringLiteral("}"));
    }
    s_.Crudo(QStringLiteral("\r\n"));
}

void Escritor::Parrafo(const QTextBlock& bloque) {
    const QTextBlockFormat f = bloque.blockFormat();
    s_.Palabra(QStringLiteral("\\pard"));
    // Only the horizontal flags count. Left alignment writes nothing because \pard already
    // restores it, and a mixed value is checked in the order centre, right, justify.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        s_.Palabra(QStringLiteral("\\qc"));
    else if (a & Qt::AlignRight)
        s_.Palabra(QStringLiteral("\\qr"));
    else if (a & Qt::AlignJustify)
        s_.Palabra(QStringLiteral("\\qj"));
    // A list item takes its indents from ItemDeLista, and the block's own left and first-line
    // indents are not written.
    if (const QTextList* lista = bloque.textList()) {
        ItemDeLista(bloque, *lista);
    } else {
        // Adds the margin and the indent levels at the document's indentWidth. Example: leftMargin
        // 10 and indent 2 with indentWidth 40 give 90 pixels, written as \li1350.
        const auto izquierda =
            std::lround((f.leftMargin() + f.indent() * doc_.indentWidth()) * kTwipsPorPixel);
        const auto primera = std::lround(f.textIndent() * kTwipsPorPixel);
        if (izquierda != 0) s_.Palabra(QStringLiteral("\\li%1").arg(izquierda));
        if (primera != 0) s_.Palabra(QStringLiteral("\\fi%1").arg(primera));
    }
    const auto derecha = std::lround(f.rightMargin() * kTwipsPorPixel);
    if (derecha != 0) s_.Palabra(QStringLiteral("\\ri%1").arg(derecha));
    // Each fragment is one run with a single format; Corrida writes only the changes from the
    // previous run, even across paragraphs.
    for (auto it = bloque.begin(); !it.atEnd(); ++it)
        Corrida(it.fragment().charFormat(), it.fragment().text());
    s_.Palabra(QStringLiteral("\\par"));
    // The line break is only for readability; the reader skips bare line breaks.
    s_.Crudo(QStringLiteral("\r\n"));
}

// The list item in the form of the common RTF writers: the drawn bullet or
// number for readers without lists, then the list style.
void Escritor::ItemDeLista(const QTextBlock& bloque, const QTextList& lista) {
    const QTextListFormat::Style estilo = lista.format().style();
    // A bullet item gets the drawn bullet in a {\pntext} group for readers without lists, and a
    // {\*\pn\pnlvlblt} group with the style. Both use simbolo_, which Tablas set because this
    // block is a bullet item.
    if (EsVineta(estilo)) {
        s_.Crudo(
            QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}")
                .arg(simbolo_));
    } else {
        // Styles without an entry here fall back to decimal numbering.
        static const QHash<int, QString> kNumeros{{QTextListFormat::ListDecimal, "\\pndec"},
                                                  {QTextListFormat::ListLowerAlpha, "\\pnlcltr"},
                                                  {QTextListFormat::ListUpperAlpha, "\\pnucltr"},
                                                  {QTextListFormat::ListLowerRoman, "\\pnlcrm"},
                                                  {QTextListFormat::ListUpperRoman, "\\pnucrm"}};
        // The drawn number is the item text as Qt shows it, in font 0. The group's braces keep
        // that \f0 out of the paragraph's runs.
        s_.Crudo(QStringLiteral("{\\pntext\\f0 "));
        s_.Texto(lista.itemText(bloque));
        s_.Crudo(QStringLiteral("\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"));
        s_.Palabra(kNumeros.value(estilo, QStringLiteral("\\pndec")));
        s_.Crudo(QStringLiteral("{\\pntxta .}}"));
    }
    // A hanging first line of 360 twips under the level's indent: level 1 gives \fi-360\li720, and
    // level 3 gives \li2160.
    s_.Palabra(QStringLiteral("\\fi-360\\li%1").arg(kTwipsPorNivel * std::max(1, lista.format().indent())));
}

// One run of text; only what changed since the run before is written.
void Escritor::Corrida(const QTextCharFormat& formato, const QString& texto) {
    // A run without a point size takes the document default. If that is not in points either, 24
    // half-points are used.
    const double puntos =
        formato.fontPointSize() > 0 ? formato.fontPointSize() : doc_.defaultFont().pointSizeF();
    EstiloCaracter c;
    // Weights above Medium, from DemiBold up, are written as bold.
    c.negrita = formato.fontWeight() > QFont::Medium;
    c.cursiva = formato.fontItalic();
    c.subrayado = formato.fontUnderline();
    c.tachado = formato.fontStrikeOut();
    c.fuente = Fuente(formato.fontFamilies().toStringList().value(0));
    // Example: 10.5 points becomes \fs21.
    c.medioPuntos = puntos > 0 ? static_cast<int>(std::lround(puntos * 2)) : 24;
    c.color = Color(formato);
    // Writes the on or off word only when the flag differs from the state already in force.
    const auto conmuta = [&](bool antes, bool ahora, const char* si, const char* no) {
        if (antes != ahora) s_.Palabra(QString::fromLatin1(ahora ? si : no));
    };
    conmuta(actual_.negrita, c.negrita, "\\b", "\\b0");
    conmuta(actual_.cursiva, c.cursiva, "\\i", "\\i0");
    conmuta(actual_.subrayado, c.subrayado, "\\ul", "\\ulnone");
    conmuta(actual_.tachado, c.tachado, "\\strike", "\\strike0");
    if (actual_.fuente != c.fuente) s_.Palabra(QStringLiteral("\\f%1").arg(c.fuente));
    if (actual_.medioPuntos != c.medioPuntos) s_.Palabra(QStringLiteral("\\fs%1").arg(c.medioPuntos));
    if (actual_.color != c.color) s_.Palabra(QStringLiteral("\\cf%1").arg(c.color));
    actual_ = c;
    s_.Texto(texto);
}

}  // namespace
}  // namespace rtf_escritor

// Uses a fresh Escritor for each call, so no table or character state carries over between
// documents.
QString EscribeRtf(const QTextDocument& documento) {
    return rtf_escritor::Escritor(documento).Escribe();
}

}  // namespace qz
