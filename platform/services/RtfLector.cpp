// The RTF reader: one forward pass over the text, a stack of group states,
// no recursion, so that no input, however broken, can crash it or make it loop.
#include <QColor>
#include <QHash>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "platform/services/CodigoAnsi.h"
#include "platform/services/Rtf.h"
#include "platform/services/RtfDocumento.h"

namespace qz {
namespace {

// Vineta and Omitir both drop their words and text (see Omitiendo). Vineta differs only in that it
// marks the paragraph as a list item when its group closes.
enum class Destino {
    Texto,       // the document's text
    Fuentes,     // \fonttbl
    Colores,     // \colortbl
    Vineta,      // \pntext, \listtext: the drawn bullet, skipped; the paragraph is a list item
    Numeracion,  // \pn: the paragraph's list style
    Omitir,      // anything else that is not text
};

// Each group holds its own copy, so a closing brace restores the state of the enclosing group.
struct EstiloCaracter {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    int fuente = -1;      // -1: the default font (\deff)
    int medioPuntos = 0;  // 0: not given
    int color = 0;        // 0: automatic

    bool operator==(const EstiloCaracter&) const = default;
};

// One level of the group stack. AbreGrupo pushes a copy of the top, so a group starts with
// everything its parent had.
struct Grupo {
    Destino destino = Destino::Texto;
    EstiloCaracter car;
    ParrafoRtf par;
    int saltoUnicode = 1;  // \ucN: characters after \uN that stand in for it
};

// Returns the value of one hex digit in either case, or -1, which ends a \'hh escape early.
int ValorHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Deeper groups than this are counted but not stacked.
constexpr int kGruposMaximos = 256;

// Destinations that carry no text of the document.
const QHash<QString, Destino>& Destinos() {
    // Built once, on first use. A word that starts a group and is found here opens that
    // destination; any other first word is an ordinary control word unless a \* came before it.
    static const QHash<QString, Destino> d = [] {
        QHash<QString, Destino> h{{"fonttbl", Destino::Fuentes},
                                  {"colortbl", Destino::Colores},
                                  {"pntext", Destino::Vineta},
                                  {"listtext", Destino::Vineta},
                                  {"pn", Destino::Numeracion}};
        const QString omitidos = QStringLiteral(
            "stylesheet info pict object objdata header headerl headerr headerf footer footerl footerr "
            "footerf footnote annotation listtable listoverridetable revtbl rsidtbl filetbl fldinst pntxta "
            "pntxtb xe tc bkmkstart bkmkend author operator title subject keywords comment doccomm company "
            "generator shp nonshppict themedata colorschememapping latentstyles datastore xmlnstbl mmathPr");
        for (const QString& p : omitidos.split(QLatin1Char(' '))) h.insert(p, Destino::Omitir);
        return h;
    }();
    return d;
}

// Control words that stand for one character; looked up for every word, so
// a plain table rather than a hash that would need a string made for the key.
struct Simbolo {
    QLatin1String palabra;
    char16_t caracter;
};
// cell and nestcell become tabs so table cells stay apart in the text; row ends the paragraph in
// PalabraDeParrafo.
constexpr Simbolo kSimbolos[] = {{QLatin1String("tab"), u'\t'},        {QLatin1String("cell"), u'\t'},
                                 {QLatin1String("nestcell"), u'\t'},   {QLatin1String("line"), 0x2028},
                                 {QLatin1String("emdash"), 0x2014},    {QLatin1String("endash"), 0x2013},
                                 {QLatin1String("bullet"), 0x2022},    {QLatin1String("lquote"), 0x2018},
                                 {QLatin1String("rquote"), 0x2019},    {QLatin1String("ldblquote"), 0x201C},
                                 {QLatin1String("rdblquote"), 0x201D}, {QLatin1String("emspace"), 0x2003},
                                 {QLatin1String("enspace"), 0x2002},   {QLatin1String("qmspace"), 0x2005}};

const Simbolo* BuscaSimbolo(QStringView palabra) {
    for (const Simbolo& s : kSimbolos)
        if (palabra == s.palabra) return &s;
    return nullptr;
}

// Within one \pn group a later word overrides an earlier one, so pnlvlbody followed by pnlcltr
// gives lower-case letters.
const QHash<QString, QTextListFormat::Style>& EstilosLista() {
    static const QHash<QString, QTextListFormat::Style> e{
        {"pnlvlblt", QTextListFormat::ListDisc},      {"pnlvlbody", QTextListFormat::ListDecimal},
        {"pndec", QTextListFormat::ListDecimal},      {"pnlcltr", QTextListFormat::ListLowerAlpha},
        {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcrm", QTextListFormat::ListLowerRoman},
        {"pnucrm", QTextListFormat::ListUpperRoman}};
    return e;
}

class Lector {
public:
    // Reads into a document or into plain text through DocumentoRtf. The RTF string is held by
    // reference and must outlive Lee.
    Lector(const QString& rtf, QTextDocument& documento) : t_(rtf), doc_(documento) {}
    Lector(const QString& rtf, QString& plano) : t_(rtf), doc_(plano) {}
    void Lee();

private:
    // Never empty: grupos_ starts with one group, and CierraGrupo never pops below two.
    Grupo& G() { return grupos_.back(); }
    bool EnTexto() const { return grupos_.back().destino == Destino::Texto; }
    bool Omitiendo() const {
        const Destino d = grupos_.back().destino;
        return d == Destino::Omitir || d == Destino::Vineta;
    }

    void AbreGrupo();
    void CierraGrupo();
    void PalabraDeControl();
    void SimboloDeControl();
    void Palabra(QStringView palabra, bool hayParametro, int parametro);
    bool PalabraDeCaracter(QStringView palabra, bool hayParametro, int parametro);
    bool PalabraDeParrafo(QStringView palabra, int parametro);
    void Caracter(QChar c);
    void Vuelca();
    QTextCharFormat Formato(const EstiloCaracter& c) const;
    bool ConsumeSalto();

    const QString& t_;
    DocumentoRtf doc_;
    int pos_ = 0;
    bool fin_ = false;
    // Holds the base group plus the one opened by the document's {\rtf1; deeper groups are pushed
    // up to kGruposMaximos.
    std::vector<Grupo> grupos_{Grupo{}};
    // Counts braces opened past the limit. Their closing braces are matched against this count
    // before anything is popped, so those groups share the state of the last stacked one.
    int excesoGrupos_ = 0;
    bool asterisco_ = false;  // "{\*": an unknown destination that follows is skipped
    // True right after a '{' until the next word or character, so only a group's first word can
    // name a destination.
    bool inicioGrupo_ = false;
    int saltoPendiente_ = 0;
    // Text gathered under one character style, carPendiente_, and handed to doc_ by Vuelca.
    QString pendiente_;
    EstiloCaracter carPendiente_;
    QHash<int, QString> fuentes_;
    // The \fN number that the font name being read belongs to.
    int fuenteTabla_ = 0;
    QString nombreFuente_;
    std::vector<QColor> colores_;
    // Components of the colour entry being read; -1 while not given.
    int rojo_ = -1, verde_ = -1, azul_ = -1;
    int fuenteDefecto_ = 0;
};

// Braces open and close groups. A backslash starts a control word when an ASCII letter follows and
// a control symbol otherwise; everything else is text. Example: "{\rtf1 a}b" stops at the brace
// after "a", so "b" is never read.
void Lector::Lee() {
    const int n = static_cast<int>(t_.size());
    while (pos_ < n && !fin_) {
        const QChar c = t_.at(pos_);
        if (c == QLatin1Char('{')) {
            ++pos_;
            AbreGrupo();
        } else if (c == QLatin1Char('}')) {
            ++pos_;
            CierraGrupo();
        } else if (c == QLatin1Char('\\')) {
            ++pos_;
            // A lone backslash at the end ends the input.
            if (pos_ >= n) break;
            if (t_.at(pos_).isLetter() && t_.at(pos_).unicode() < 0x80)
                PalabraDeControl();
            else
                SimboloDeControl();
        } else {
            ++pos_;
            // Bare line breaks are layout only; paragraphs end with \par.
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) Caracter(c);
        }
    }
    Vuelca();
    doc_.Fin(G().par);  // also when the closing braces are missing
}

void Lector::AbreGrupo() {
    // Text before the brace is flushed with its own style before the new group can change it.
    Vuelca();
    saltoPendiente_ = 0;
    asterisco_ = false;
    // Past the limit nothing is pushed, so deeply nested input cannot grow the stack.
    if (static_cast<int>(grupos_.size()) >= kGruposMaximos) {
        ++excesoGrupos_;
        return;
    }
    grupos_.push_back(grupos_.back());
    inicioGrupo_ = true;
}

void Lector::CierraGrupo() {
    Vuelca();
    saltoPendiente_ = 0;
    asterisco_ = false;
    inicioGrupo_ = false;
    if (excesoGrupos_ > 0) {
        --excesoGrupos_;
        return;
    }
    if (grupos_.size() <= 2) {  // the document's own group closes: the text ends
        fin_ = true;
        return;
    }
    // Copied before the pop, because pop_back destroys the element that G() refers to.
    const Grupo cerrado = grupos_.back();
    grupos_.pop_back();
    // A font entry written without its closing ';' is still stored when its group closes.
    if (cerrado.destino == Destino::Fuentes && !nombreFuente_.trimmed().isEmpty()) {
        fuentes_.insert(fuenteTabla_, nombreFuente_.trimmed());
        nombreFuente_.clear();
    }
    // The bullet and list-style groups describe the paragraph they sit in.
    if (G().destino == Destino::Texto) {
        // A \pn group replaces the style only when it named one, and a bullet group marks the item
        // only when no style is set. So the \pn style wins whether it comes before or after the
        // \pntext.
        if (cerrado.destino == Destino::Numeracion &&
            cerrado.par.lista != QTextListFormat::ListStyleUndefined)
            G().par.lista = cerrado.par.lista;
        else if (cerrado.destino == Destino::Vineta && G().par.lista == QTextListFormat::ListStyleUndefined)
            G().par.lista = QTextListFormat::ListDisc;
    }
}

// Reads the word's ASCII letters, an optional '-' with digits, and then one blank that belongs to
// the word. Digits after the ninth are read but not added, so the value stays within int:
// \fs123456789012 gives 123456789.
void Lector::PalabraDeControl() {
    const int n = static_cast<int>(t_.size());
    const int inicio = pos_;
    while (pos_ < n && t_.at(pos_).isLetter() && t_.at(pos_).unicode() < 0x80) ++pos_;
    const QStringView palabra = QStringView(t_).mid(inicio, pos_ - inicio);
    bool negativo = false;
    if (pos_ < n && t_.at(pos_) == QLatin1Char('-')) {
        negativo = true;
        ++pos_;
    }
    const int inicioNumero = pos_;
    int valor = 0;
    while (pos_ < n && t_.at(pos_).isDigit() && t_.at(pos_).unicode() < 0x80) {
        if (valor < 100000000) valor = valor * 10 + t_.at(pos_).digitValue();  // stays an int
        ++pos_;
    }
    const bool hayParametro = pos_ > inicioNumero;
    if (!hayParametro && negativo) --pos_;  // a lone "-" is text
    // Only one blank ends the word; a second blank is text.
    if (pos_ < n && t_.at(pos_) == QLatin1Char(' ')) ++pos_;
    Palabra(palabra, hayParametro, negativo ? -valor : valor);
}

// Handles a backslash followed by one character that is not an ASCII letter.
void Lector::SimboloDeControl() {
    const QChar c = t_.at(pos_++);
    switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            Caracter(c);
            break;
        case '~':
            Caracter(QChar(0x00A0));
            break;
        case '_':
            Caracter(QChar(0x2011));
            break;
        case '*':
            // A \* counts only right after '{'; anywhere else it is ignored.
            asterisco_ = inicioGrupo_;
            break;
        case '\r':
        case '\n':
            // A backslash before a line break is read as \par.
            Palabra(u"par", false, 0);
            break;
        // Reads up to two hex digits, so "\'4" gives byte 4; a backslash and quote with no hex
        // digit after them give no character.
        case '\'': {
            int byte = 0;
            int digitos = 0;
            for (; digitos < 2 && pos_ < t_.size() && ValorHex(t_.at(pos_)) >= 0; ++digitos)
                byte = byte * 16 + ValorHex(t_.at(pos_++));
            if (digitos > 0) Caracter(CaracterAnsi(static_cast<unsigned char>(byte)));
            break;
        }
        default:  // \- (optional hyphen), \: and symbols no reader needs
            break;
    }
}

// A character written after \uN for readers without Unicode is skipped.
bool Lector::ConsumeSalto() {
    if (saltoPendiente_ <= 0) return false;
    --saltoPendiente_;
    return true;
}

// The group-start and \* flags are taken and cleared first, so only this word can use them. \bin
// is skipped in every destination, even a skipped one.
void Lector::Palabra(QStringView palabra, bool hayParametro, int parametro) {
    const bool primera = inicioGrupo_;
    const bool asterisco = asterisco_;
    inicioGrupo_ = false;
    asterisco_ = false;
    if (palabra == QLatin1String("bin")) {  // binary data: skipped whatever the destination
        // The count is clamped to what is left, so a huge or negative \binN can neither run past
        // the end nor move back.
        pos_ += std::clamp(parametro, 0, static_cast<int>(t_.size()) - pos_);
        return;
    }
    if (Omitiendo()) return;
    // Flushed before the word acts, so a \par gets the text before it and a style change applies
    // only to the text after it.
    Vuelca();
    if (primera) {
        const auto d = Destinos().constFind(palabra.toString());
        if (d != Destinos().constEnd() || asterisco) {
            const Destino nuevo = d != Destinos().constEnd() ? *d : Destino::Omitir;
            // Lists are read in the text only; a destination inside another is skipped.
            G().destino = EnTexto() || nuevo == Destino::Omitir ? nuevo : Destino::Omitir;
            if (nuevo == Destino::Fuentes) nombreFuente_.clear();
            if (nuevo == Destino::Colores) {  // a nested document brings its own table
                colores_.clear();
                rojo_ = verde_ = azul_ = -1;
            }
            return;
        }
    }
    if (ConsumeSalto()) return;
    switch (G().destino) {
        case Destino::Fuentes:
            if (palabra == QLatin1String("f")) fuenteTabla_ = parametro;
            return;
        case Destino::Colores:
            // Each value is clamped to 0 to 255; the entry is stored at its ';' in Caracter.
            if (palabra == QLatin1String("red")) rojo_ = std::clamp(parametro, 0, 255);
            if (palabra == QLatin1String("green")) verde_ = std::clamp(parametro, 0, 255);
            if (palabra == QLatin1String("blue")) azul_ = std::clamp(parametro, 0, 255);
            return;
        case Destino::Numeracion:
            G().par.lista = EstilosLista().value(palabra.toString(), G().par.lista);
            return;
        default:
            break;
    }
    if (palabra == QLatin1String("u")) {
        Caracter(QChar(static_cast<char16_t>(parametro < 0 ? parametro + 65536 : parametro)));
        // Set after the character is added, so the character itself is not skipped.
        saltoPendiente_ = G().saltoUnicode;
        return;
    }
    if (palabra == QLatin1String("uc")) {
        G().saltoUnicode = std::clamp(parametro, 0, 8);
        return;
    }
    if (palabra == QLatin1String("deff")) {
        fuenteDefecto_ = parametro;
        return;
    }
    if (const Simbolo* s = BuscaSimbolo(palabra)) {
        Caracter(QChar(s->caracter));
        return;
    }
    // Words that are neither character nor paragraph words are ignored.
    if (!PalabraDeCaracter(palabra, hayParametro, parametro)) PalabraDeParrafo(palabra, parametro);
}

bool Lector::PalabraDeCaracter(QStringView palabra, bool hayParametro, int parametro) {
    EstiloCaracter& c = G().car;
    const bool activa = !hayParametro || parametro != 0;
    if (palabra == QLatin1String("plain"))
        c = EstiloCaracter{};
    else if (palabra == QLatin1String("b"))
        c.negrita = activa;
    else if (palabra == QLatin1String("i"))
        c.cursiva = activa;
    else if (palabra == QLatin1String("ulnone"))
        c.subrayado = false;
    else if (palabra.startsWith(QLatin1String("ul")) && palabra != QLatin1String("ulc"))
        c.subrayado = activa;  // \ul and its kinds: dotted, double, word...
    else if (palabra == QLatin1String("strike") || palabra == QLatin1String("striked"))
        c.tachado = activa;
    else if (palabra == QLatin1String("f"))
        c.fuente = parametro;
    else if (palabra == QLatin1String("fs"))
        c.medioPuntos = std::clamp(parametro, 0, 3276);
    else if (palabra == QLatin1String("cf"))
        c.color = std::max(parametro, 0);
    else
        return false;
    return true;
}

bool Lector::PalabraDeParrafo(QStringView palabra, int parametro) {
    ParrafoRtf& p = G().par;
    const int twips = std::clamp(parametro, -31680, 31680);
    // par, row, page and sect end the paragraph with its current properties, which are not reset
    // here and stay in force until \pard.
    if (palabra == QLatin1String("par") || palabra == QLatin1String("row") ||
        palabra == QLatin1String("page") || palabra == QLatin1String("sect"))
        doc_.FinParrafo(p);
    else if (palabra == QLatin1String("pard"))
        p = ParrafoRtf{};
    else if (palabra == QLatin1String("ql"))
        p.alineacion = Qt::AlignLeft;
    else if (palabra == QLatin1String("qc"))
        p.alineacion = Qt::AlignHCenter;
    else if (palabra == QLatin1String("qr"))
        p.alineacion = Qt::AlignRight;
    else if (palabra == QLatin1String("qj"))
        p.alineacion = Qt::AlignJustify;
    else if (palabra == QLatin1String("li") || palabra == QLatin1String("lin"))
        p.izquierda = twips;
    else if (palabra == QLatin1String("ri") || palabra == QLatin1String("rin"))
        p.derecha = twips;
    else if (palabra == QLatin1String("fi"))
        p.primeraLinea = twips;
    else
        return false;
    return true;
}

// Clears the group-start flags so a later word is not taken as a destination.
void Lector::Caracter(QChar c) {
    inicioGrupo_ = false;
    asterisco_ = false;
    if (ConsumeSalto()) return;
    switch (G().destino) {
        case Destino::Texto:
            // Control characters and the document's object mark are not text.
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::ObjectReplacementCharacter)
                return;
            // A paragraph separator in the text becomes a line break inside the paragraph; only
            // paragraph words end one.
            if (c == QChar::ParagraphSeparator) c = QChar::LineSeparator;
            // The plain text needs no split where the formatting changes.
            if (!pendiente_.isEmpty() && !doc_.SoloTexto() && !(carPendiente_ == G().car)) Vuelca();
            // The text is gathered under this style, which Vuelca applies to the whole pending
            // run.
            carPendiente_ = G().car;
            pendiente_.append(c);
            return;
        case Destino::Fuentes:
            if (c == QLatin1Char(';')) {
                fuentes_.insert(fuenteTabla_, nombreFuente_.trimmed());
                nombreFuente_.clear();
            } else {
                nombreFuente_.append(c);
            }
            return;
        case Destino::Colores:
            if (c != QLatin1Char(';')) return;
            // An entry with no component, such as the leading ';', becomes an invalid QColor, the
            // automatic colour. A partial entry takes 0 for the missing parts, so "\red255;" gives
            // pure red.
            colores_.push_back(rojo_ < 0 && verde_ < 0 && azul_ < 0
                                   ? QColor()
                                   : QColor(std::max(rojo_, 0), std::max(verde_, 0), std::max(azul_, 0)));
            rojo_ = verde_ = azul_ = -1;
            return;
        default:
            return;
    }
}

void Lector::Vuelca() {
    if (pendiente_.isEmpty()) return;
    // Plain text gets an empty format.
    doc_.Texto(pendiente_, doc_.SoloTexto() ? QTextCharFormat() : Formato(carPendiente_));
    pendiente_.truncate(0);  // keeps the buffer for the next run of text
}

QTextCharFormat Lector::Formato(const EstiloCaracter& c) const {
    QTextCharFormat f;
    f.setFontWeight(c.negrita ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.cursiva);
    f.setFontUnderline(c.subrayado);
    f.setFontStrikeOut(c.tachado);
    // A font number with no table entry, or an empty name, leaves the family unset.
    const QString familia = fuentes_.value(c.fuente < 0 ? fuenteDefecto_ : c.fuente);
    if (!familia.isEmpty()) f.setFontFamilies({familia});
    if (c.medioPuntos > 0) f.setFontPointSize(c.medioPuntos / 2.0);
    // Index 0 and indexes past the table are automatic and set no foreground.
    if (c.color > 0 && c.color < static_cast<int>(colores_.size()) && colores_[c.color].isValid())
        f.setForeground(colores_[c.color]);
    return f;
}

// A text that is not RTF, with its paragraphs ended by "\n": CR LF, a lone
// CR and the Unicode paragraph mark all end one, as a document reads them.
QString TextoPlano(QString texto) {
    // CR LF is replaced first so that it gives one paragraph end, not two.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return texto;
}

}  // namespace

bool EsRtf(const QString& texto) {
    // Only text that begins with exactly "{\rtf", with no leading blank, is parsed as RTF.
    return texto.startsWith(QLatin1String("{\\rtf"));
}

void LeeRtf(const QString& texto, QTextDocument& documento) {
    if (!EsRtf(texto)) {
        documento.setPlainText(TextoPlano(texto));
        return;
    }
    Lector(texto, documento).Lee();
}

QString LeeTextoRtf(const QString& texto) {
    if (!EsRtf(texto)) return TextoPlano(texto);
    QString plano;
    plano.reserve(texto.size());  // the text is never longer than its RTF
    Lector(texto, plano).Lee();
    return plano;
}

}  // namespace qz
