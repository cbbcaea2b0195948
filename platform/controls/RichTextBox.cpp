/*
 * Wraps a rich text editor in the program's conventions: text goes in and out with CR LF breaks,
 * RTF is read and written through the Rtf functions, and selection formatting is read and set as
 * whole-selection properties. Two helpers translate line breaks in single passes. One expands Qt's
 * separators to CR LF in a buffer sized beforehand. The other folds CR LF, a lone CR or a lone LF
 * back to one character in place.
 */
#include "platform/controls/RichTextBox.h"

#include <QFocusEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <utility>

#include "platform/services/Rtf.h"

namespace qz {
namespace {

// Paragraph and line breaks as the program's texts carry them: CR LF.
// One pass into a buffer sized beforehand: lists of many remarks read every one through here.
QString ConCrLf(const QString& texto) {
    const auto esSalto = [](QChar c) {
        return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    // Each break grows by one character, so the output size is known up front: "a\nb" of 3 becomes
    // "a\r\nb" of 4.
    const qsizetype saltos = std::count_if(texto.cbegin(), texto.cend(), esSalto);
    if (saltos == 0) return texto;
    QString salida(texto.size() + saltos, Qt::Uninitialized);
    QChar* d = salida.data();
    for (const QChar c : texto) {
        if (esSalto(c)) {
            *d++ = QLatin1Char('\r');
            *d++ = QLatin1Char('\n');
        } else {
            *d++ = c;
        }
    }
    return salida;
}

// Copies [s, fin) to d, each line break (CR LF, a lone CR - the word
// processor's paragraph mark - or a lone LF) written as `salto`; returns
// where the copy ends. Breaks only shrink, so d may be s itself.
QChar* CopiaConSaltos(const QChar* s, const QChar* fin, QChar* d, QChar salto) {
    for (; s < fin; ++s) {
        const QChar c = *s;  // read before d writes over it
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            *d++ = c;
            continue;
        }
        *d++ = salto;
        // A CR followed by LF is one break: "a\r\nb\rc" becomes three lines, not four.
        if (c == QLatin1Char('\r') && s + 1 < fin && s[1] == QLatin1Char('\n')) ++s;
    }
    return d;
}

// One pass in place: the text never grows, and a whole printed list is
// neither copied again nor moved once per thousand breaks.
QString SinCrLf(QString texto) {
    const qsizetype primero = texto.indexOf(QLatin1Char('\r'));
    // Text without a CR already uses lone LF breaks and is returned untouched.
    if (primero < 0) return texto;
    QChar* const inicio = texto.data();
    QChar* const desde = inicio + primero;
    // The copy starts at the first CR, since everything before it stays as it is.
    texto.truncate(CopiaConSaltos(desde, inicio + texto.size(), desde, QLatin1Char('\n')) - inicio);
    return texto;
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {}

void RichTextBox::focusInEvent(QFocusEvent* e) {
    QTextEdit::focusInEvent(e);
    const Qt::FocusReason razon = e->reason();
    // Only keyboard focus selects everything; a mouse click keeps the caret where it landed.
    if (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::ShortcutFocusReason)
        selectAll();
}

QString RichTextBox::TextRTF() const {
    return EscribeRtf(*document());
}

void RichTextBox::setTextRTF(const QString& rtf) {
    // Turning undo off clears the undo history, so the load cannot be undone back to an empty box.
    document()->setUndoRedoEnabled(false);
    LeeRtf(rtf, *document());
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::Text() const {
    return ConCrLf(document()->toRawText());  // raw: a non-breaking space stays one
}

QString RichTextBox::TextoPlano(const QString& rtf) {
    return ConCrLf(LeeTextoRtf(rtf));
}

void RichTextBox::setText(QString texto) {
    setPlainText(SinCrLf(std::move(texto)));
}

void RichTextBox::setTextPorPartes(const QStringList& partes) {
    qsizetype largo = 0;
    for (const QString& parte : partes) largo += parte.size();
    QString texto(largo, Qt::Uninitialized);  // breaks only shrink
    QChar* d = texto.data();
    for (const QString& parte : partes) {
        const bool abreParrafo = parte.startsWith(QLatin1Char('\r')) || parte.startsWith(QLatin1Char('\n'));
        QChar* const principio = d;
        // Breaks inside a part become line breaks within one paragraph.
        d = CopiaConSaltos(parte.cbegin(), parte.cend(), d, QChar(QChar::LineSeparator));
        // A part that opens with a break starts a new paragraph instead, because its first break
        // is overwritten with LF: {"a", "\r\nb\rc"} gives paragraph "a", then "b" and "c" as two
        // lines of one paragraph.
        if (abreParrafo) *principio = QLatin1Char('\n');
    }
    texto.truncate(d - texto.constData());
    setPlainText(texto);
}

void RichTextBox::AgregaTexto(const QString& texto) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    // A cursor of its own appends at the end without moving the user's caret or selection.
    c.insertText(SinCrLf(texto));
}

// Whether every character of the selection (or the typing format when
// nothing is selected) meets the test.
bool RichTextBox::EnTodaLaSeleccion(bool (*cumple)(const QTextCharFormat&)) const {
    const QTextCursor c = textCursor();
    // With no selection, the format that new typing would get decides.
    if (!c.hasSelection()) return cumple(currentCharFormat());
    const int desde = c.selectionStart();
    const int hasta = c.selectionEnd();
    // Walks every block the selection touches and tests only the fragments overlapping it: with a
    // selection from 3 to 7, a fragment from 0 to 5 is tested and one from 7 to 9 is not.
    for (QTextBlock b = document()->findBlock(desde); b.isValid() && b.position() < hasta; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() > desde && f.position() < hasta && !cumple(f.charFormat()))
                return false;
        }
    return true;
}

bool RichTextBox::SelBold() const {
    // Any weight above Medium, such as DemiBold, counts as bold.
    return EnTodaLaSeleccion([](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; });
}

void RichTextBox::setSelBold(bool activo) {
    QTextCharFormat f;
    f.setFontWeight(activo ? QFont::Bold : QFont::Normal);
    // Merging changes only the weight and keeps the other attributes, on the selection or on the
    // typing format.
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelItalic() const {
    return EnTodaLaSeleccion([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool activo) {
    QTextCharFormat f;
    f.setFontItalic(activo);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelUnderline() const {
    return EnTodaLaSeleccion([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool activo) {
    QTextCharFormat f;
    f.setFontUnderline(activo);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelFontName() const {
    const QStringList familias = currentCharFormat().fontFamilies().toStringList();
    // A format with no family falls back to the widget's font.
    return familias.isEmpty() ? font().family() : familias.first();
}

void RichTextBox::setSelFontName(const QString& nombre) {
    QTextCharFormat f;
    f.setFontFamilies({nombre});
    mergeCurrentCharFormat(f);
}

double RichTextBox::SelFontSize() const {
    const double puntos = currentCharFormat().fontPointSize();
    // A point size of 0 means the format sets none, so the widget font's size is reported.
    return puntos > 0 ? puntos : font().pointSizeF();
}

void RichTextBox::setSelFontSize(double puntos) {
    // Zero or negative sizes are ignored.
    if (puntos > 0) setFontPointSize(puntos);
}

QColor RichTextBox::SelColor() const {
    const QTextCharFormat f = currentCharFormat();
    return f.foreground().style() == Qt::NoBrush ? palette().color(QPalette::Text) : f.foreground().color();
}

void RichTextBox::setSelColor(const QColor& color) {
    setTextColor(color);
}

int RichTextBox::SelAlignment() const {
    const Qt::Alignment a = textCursor().blockFormat().alignment();
    // Centre is checked first; justified or any other alignment reads as left.
    if (a & Qt::AlignHCenter) return rtfCenter;
    return a & Qt::AlignRight ? rtfRight : rtfLeft;
}

void RichTextBox::setSelAlignment(int alineacion) {
    setAlignment(alineacion == rtfCenter  ? Qt::AlignHCenter
                 : alineacion == rtfRight ? Qt::AlignRight
                                          : Qt::AlignLeft);
}

bool RichTextBox::SelBullet() const {
    return textCursor().currentList() != nullptr;
}

void RichTextBox::setSelBullet(bool activo) {
    QTextCursor c = textCursor();
    if (activo) {
        // An existing list is kept as it is, so its style is not replaced.
        if (!c.currentList()) c.createList(QTextListFormat::ListDisc);
        return;
    }
    const QTextBlock ultimo = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        if (QTextList* lista = b.textList()) {
            lista->remove(b);
            QTextBlockFormat f = b.blockFormat();  // the paragraph goes back to the margin
            f.setIndent(0);
            QTextCursor(b).setBlockFormat(f);
        }
        // Stops after the block that holds the selection's end, so only the paragraphs it touches
        // lose their bullets.
        if (b == ultimo) break;
    }
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int inicio) {
    QTextCursor c = textCursor();
    // The document counts one final paragraph separator, so "abc" has 4 characters and positions 0
    // to 3; a start out of range is clamped.
    c.setPosition(std::clamp(inicio, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int largo) {
    QTextCursor c = textCursor();
    const int inicio = c.selectionStart();
    c.setPosition(inicio);
    // Collapses to the start, then extends; a negative length selects backwards, down to position
    // 0.
    c.setPosition(std::clamp(inicio + largo, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    // selectedText marks paragraph breaks with U+2029, and these come back as CR LF.
    return ConCrLf(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString& texto) {
    // Replaces the selection, or inserts at the caret.
    textCursor().insertText(SinCrLf(texto));
}

bool RichTextBox::Locked() const {
    return isReadOnly();
}

void RichTextBox::setLocked(bool bloqueado) {
    setReadOnly(bloqueado);
}

}  // namespace qz
