#include "platform/controls/RichTextBox.h"

#include "platform/services/Rtf.h"

namespace qz {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {}

QString RichTextBox::TextRTF() const {
    return EscribeRtf(*document());
}

void RichTextBox::setTextRTF(const QString& rtf) {
    LeeRtf(rtf, *document());
}

QString RichTextBox::Text() const {
    return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void RichTextBox::setText(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}

}  // namespace qz
