#pragma once
// The rich-text box: a text editor whose contents are read and written as
// RTF (TextRTF) or as plain text (Text, paragraphs joined with CR LF), with
// the selection members the forms' editing bars use. Positions count a
// paragraph break as one character.
#include <QColor>
#include <QTextEdit>

class QMimeData;

namespace qz {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    // Paragraph alignments as the forms give them.
    enum Alineacion { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };

    explicit RichTextBox(QWidget* parent = nullptr);

    QString TextRTF() const;
    // RTF text; any other text shows as it is.
    void setTextRTF(const QString& rtf);
    QString Text() const;
    // Taken by value: a text handed over is turned into paragraphs in place.
    void setText(QString texto);
    // The pieces' text as setText shows it, with a paragraph begun only where
    // a piece begins with a line break: its other breaks stay inside its
    // paragraph as line separators. A long list costs the box a paragraph per
    // piece instead of one per line (its document grows worse than linearly
    // with its paragraphs); Text and the print read the same lines.
    void setTextPorPartes(const QStringList& partes);
    // Plain text added at the end; what the box shows, formatting included,
    // and its own cursor stay as they are.
    void AgregaTexto(const QString& texto);
    // The plain text (as Text gives it) of an RTF text, read without a box:
    // a list of stored remarks converts without laying each one out on screen.
    static QString TextoPlano(const QString& rtf);

    // Character formatting of the selection; with nothing selected, of what
    // typing writes next. A Boolean is true only when the whole selection has it.
    bool SelBold() const;
    void setSelBold(bool activo);
    bool SelItalic() const;
    void setSelItalic(bool activo);
    bool SelUnderline() const;
    void setSelUnderline(bool activo);
    QString SelFontName() const;
    void setSelFontName(const QString& nombre);
    double SelFontSize() const;
    void setSelFontSize(double puntos);
    QColor SelColor() const;
    void setSelColor(const QColor& color);

    // Paragraph formatting of the paragraphs the selection touches.
    int SelAlignment() const;
    void setSelAlignment(int alineacion);
    bool SelBullet() const;
    void setSelBullet(bool activo);

    // Setting the start leaves nothing selected; the length selects from the start.
    int SelStart() const;
    void setSelStart(int inicio);
    int SelLength() const;
    void setSelLength(int largo);
    QString SelText() const;
    void setSelText(const QString& texto);

    // A locked box shows and selects its text but takes no typing.
    bool Locked() const;
    void setLocked(bool bloqueado);

protected:
    // Entered from the keyboard (Tab, Enter on the box before, a shortcut) the
    // box selects its whole text, as a line box does: typing replaces it, End
    // or an arrow continues it. A click puts the caret where it points.
    void focusInEvent(QFocusEvent* e) override;
    // The clipboard carries the selection as RTF ("text/rtf") beside its plain
    // text, so a cut or copy pasted back keeps its formatting.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool EnTodaLaSeleccion(bool (*cumple)(const QTextCharFormat&)) const;
};

}  // namespace qz
