#pragma once
// The rich-text box: a text editor whose contents are read and written as
// RTF (TextRTF) or as plain text (Text, paragraphs joined with CR LF).
#include <QTextEdit>

namespace qz {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    QString Text() const;
    void setText(const QString& texto);
};

}  // namespace qz
