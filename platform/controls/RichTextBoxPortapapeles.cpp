// The rich-text box's clipboard: RTF through the program's one RTF writer and reader.
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/controls/RichTextBox.h"
#include "platform/services/Rtf.h"

namespace qz {
namespace {
const QString kMimeRtf = QStringLiteral("text/rtf");
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* datos = new QMimeData;
    const QTextDocumentFragment seleccion = textCursor().selection();
    QTextDocument copia;
    QTextCursor(&copia).insertFragment(seleccion);
    datos->setData(kMimeRtf, EscribeRtf(copia).toLatin1());
    datos->setText(seleccion.toPlainText());
    return datos;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(kMimeRtf) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasFormat(kMimeRtf)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextDocument pegado;
    LeeRtf(QString::fromLatin1(source->data(kMimeRtf)), pegado);
    textCursor().insertFragment(QTextDocumentFragment(&pegado));
    ensureCursorVisible();
}

}  // namespace qz
