#include "platform/controls/CampoVariasLineas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace qz {

CampoVariasLineas::CampoVariasLineas(QWidget* parent, int lineas)
    : CampoTexto(parent), editor_(new QPlainTextEdit(this)), lineas_(std::max(1, lineas)) {
    editor_->setObjectName(QStringLiteral("Editor"));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setTabChangesFocus(true);
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    // A typed key changes the box: Change, as for any box, without copying the text.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (!copiando_) emit Change();
    });
    // Text put into the single-line box by its own means shows in the editor.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (copiando_) return;
        copiando_ = true;
        editor_->setPlainText(texto);
        copiando_ = false;
    });
}

QString CampoVariasLineas::Text() const {
    return editor_->toPlainText();
}

// Never cut at the single-line box's limit; Change once when the text differs.
void CampoVariasLineas::SetText(const QString& s) {
    const bool cambia = editor_->toPlainText() != s;
    const bool caja = text() != s;
    copiando_ = true;
    CampoTexto::SetText(s);  // raises Change when the single-line box's text differs
    if (cambia) editor_->setPlainText(s);
    copiando_ = false;
    if (cambia && !caja) emit Change();
}

QSize CampoVariasLineas::sizeHint() const {
    const int alto = editor_->fontMetrics().lineSpacing() * lineas_ + 2 * editor_->frameWidth() +
                     static_cast<int>(2 * editor_->document()->documentMargin());
    return {CampoTexto::sizeHint().width(), alto};
}

QSize CampoVariasLineas::minimumSizeHint() const {
    return {CampoTexto::minimumSizeHint().width(), sizeHint().height()};
}

void CampoVariasLineas::resizeEvent(QResizeEvent* e) {
    CampoTexto::resizeEvent(e);
    editor_->setGeometry(rect());
}

// The editor's focus and keys are the box's: the form sees GotFocus,
// LostFocus, KeyDown and KeyPress as for any field box.
bool CampoVariasLineas::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return CampoTexto::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            focusInEvent(static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::FocusOut:
            focusOutEvent(static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::KeyPress:
            return Tecla(*static_cast<QKeyEvent*>(event));
        default:
            return false;
    }
}

// As in any field box: KeyDown, then KeyPress (even when the key moved the
// focus), then the key's own effect unless a handler consumed it. Enter makes
// a new line here. True when the editor must not see the key.
bool CampoVariasLineas::Tecla(QKeyEvent& e) {
    int KeyCode = CodigoTeclaDe(e);
    const int codigo = KeyCode;
    if (codigo != 0) emit KeyDown(KeyCode, ShiftDe(e));
    int KeyAscii = CodigoCaracterDe(e);
    const int caracter = KeyAscii;
    if (caracter != 0) emit KeyPress(KeyAscii);
    if (!TieneFoco(*editor_) || !Visible()) return true;
    if (codigo != 0 && KeyCode == 0) return true;
    if (caracter != 0 && KeyAscii != caracter) {
        if (KeyAscii >= 32) editor_->insertPlainText(QString(QChar(static_cast<ushort>(KeyAscii))));
        return true;
    }
    return e.key() == Qt::Key_Escape;
}

}  // namespace qz
