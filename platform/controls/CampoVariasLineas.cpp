#include "platform/controls/CampoVariasLineas.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace qz {
namespace {

// The editor of the box: what the user brings in (keys, an input method,
// Ctrl+V, the menu's paste, a drop: the last three through
// insertFromMimeData) stops at the box's MaxLength as in a box of one line.
// Its length is the document's count of characters, known without building
// the text, so a key costs one comparison.
class EditorVariasLineas : public QPlainTextEdit {
public:
    explicit EditorVariasLineas(CampoTexto& caja) : QPlainTextEdit(&caja), caja_(caja) {}

    QString Admite(const QString& entrante, qsizetype reemplazados = 0) const {
        return Admitido(entrante, caja_.MaxLength(), document()->characterCount() - 1, [&] {
            const QTextCursor c = textCursor();
            return c.selectionEnd() - c.selectionStart() + reemplazados;
        });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString entrante = caja_.MaxLength() > 0 && !isReadOnly() ? Tecleado(*e) : QString();
        const QString parte = Admite(entrante);
        if (parte.size() == entrante.size()) return QPlainTextEdit::keyPressEvent(e);
        if (!parte.isEmpty()) insertPlainText(parte);
        e->accept();
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        const QString entrante = e->commitString();
        const QString parte = isReadOnly() ? entrante : Admite(entrante, e->replacementLength());
        if (parte.size() == entrante.size()) return QPlainTextEdit::inputMethodEvent(e);
        QInputMethodEvent cortado(e->preeditString(), e->attributes());
        cortado.setCommitString(parte, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cortado);
        e->accept();
    }
    void insertFromMimeData(const QMimeData* datos) override {
        const QString texto = datos && datos->hasText() ? datos->text() : QString();
        const QString parte = Admite(texto);
        if (parte.size() == texto.size()) return QPlainTextEdit::insertFromMimeData(datos);
        cortado_ = true;
        QMimeData cortados;
        cortados.setText(parte);
        QPlainTextEdit::insertFromMimeData(&cortados);
    }
    // A drop cut to the limit is a copy: its source keeps the whole text.
    void dropEvent(QDropEvent* e) override {
        cortado_ = false;
        QPlainTextEdit::dropEvent(e);
        if (cortado_ && e->source() != this && e->source() != viewport()) e->setDropAction(Qt::CopyAction);
    }

private:
    // The text a key types: its printable text, or the new line of Enter.
    static QString Tecleado(const QKeyEvent& e) {
        if ((e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && !(e.modifiers() & Qt::ControlModifier))
            return QStringLiteral("\n");
        const QString texto = e.text();
        if (texto.isEmpty() || texto.at(0).unicode() < 32 || texto.at(0).unicode() == 127) return QString();
        return texto;
    }

    CampoTexto& caja_;
    bool cortado_ = false;
};

}  // namespace

CampoVariasLineas::CampoVariasLineas(QWidget* parent, int lineas)
    : CampoTexto(parent), editor_(new EditorVariasLineas(*this)), lineas_(std::max(1, lineas)) {
    editor_->setObjectName(QStringLiteral("Editor"));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setTabChangesFocus(true);
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    // Opaque: a key's repaint stops at the box, the form's frames and groups
    // under it are not painted again.
    setAutoFillBackground(true);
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
        const QString parte = KeyAscii >= 32 ? static_cast<EditorVariasLineas*>(editor_)->Admite(
                                                   QString(QChar(static_cast<ushort>(KeyAscii))))
                                             : QString();
        if (!parte.isEmpty()) editor_->insertPlainText(parte);
        return true;
    }
    return e.key() == Qt::Key_Escape;
}

}  // namespace qz
