#include "platform/controls/CampoTexto.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

#include "platform/data/VbError.h"

namespace qz {

namespace {
bool EsEnterOEscape(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool EsImprimible(const QString& texto) {
    return !texto.isEmpty() && texto.at(0).unicode() >= 32 && texto.at(0).unicode() != 127;
}
}  // namespace

QString ParteQueCabe(const QString& entrante, qsizetype libres) {
    if (entrante.size() <= libres) return entrante;
    if (libres <= 0) return QString();
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, entrante);
    limites.setPosition(libres);
    const qsizetype corte = limites.isAtBoundary() ? libres : limites.toPreviousBoundary();
    return entrante.left(std::max<qsizetype>(corte, 0));
}

CampoTexto::CampoTexto(QWidget* parent, const QString& Name) : QLineEdit(parent) {
    setObjectName(Name);
    // Qt's own limit cuts between two UTF-16 units and cuts a program's text
    // too: the box keeps MaxLength itself (Admite), where text comes in.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    // A box that takes no input shows the window's colour, not the white of an editable one.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Disabled, QPalette::Window));
    setPalette(p);
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

// A longer text put in by code stays whole: typing cannot make it longer,
// deleting still works.
void CampoTexto::SetText(const QString& s) {
    setText(s);
}

int CampoTexto::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void CampoTexto::SetSelStart(int start) {
    setCursorPosition(std::clamp<int>(start, 0, text().size()));
}

int CampoTexto::SelLength() const {
    return static_cast<int>(selectedText().size());
}

void CampoTexto::SetSelLength(int length) {
    const int start = SelStart();
    const int n = std::clamp<int>(length, 0, static_cast<int>(text().size()) - start);
    if (n == 0)
        setCursorPosition(start);
    else
        setSelection(start, n);
}

void CampoTexto::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
}

void CampoTexto::SetVisible(bool visible) {
    setVisible(visible);
    if (visible) raise();
}

long CampoTexto::BackColor() const {
    return ColorAVb(palette().color(QPalette::Base));
}

void CampoTexto::SetBackColor(long color) {
    // The focus colours are an editable box's: a disabled box keeps its own look.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, ColorDesdeVb(color));
    p.setColor(QPalette::Inactive, QPalette::Base, ColorDesdeVb(color));
    setPalette(p);
}

long CampoTexto::ForeColor() const {
    return ColorAVb(palette().color(QPalette::Text));
}

void CampoTexto::SetForeColor(long color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, ColorDesdeVb(color));
    setPalette(p);
}

double CampoTexto::Left() const {
    return PixelesATwipsX(x(), *this);
}
double CampoTexto::Top() const {
    return PixelesATwipsY(y(), *this);
}
double CampoTexto::Width() const {
    return PixelesATwipsX(width(), *this);
}
double CampoTexto::Height() const {
    return PixelesATwipsY(height(), *this);
}

void CampoTexto::Move(double Left, double Top, double Width, double Height) {
    const int w = Width < 0 ? width() : TwipsAPixelesX(Width, *this);
    const int h = Height < 0 ? height() : TwipsAPixelesY(Height, *this);
    setGeometry(TwipsAPixelesX(Left, *this), TwipsAPixelesY(Top, *this), w, h);
}

void CampoTexto::SetFocus() {
    PideFoco(*this);
}

// Tab is a key of the box too: the form sees it in KeyDown, and the focus
// moves on by the tab order unless a handler consumed it or moved the focus.
bool CampoTexto::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Sent before the window's focus widget gets the focus back.
        const bool hecho = QLineEdit::event(e);
        if (foco_.AlActivarVentana(window()->focusWidget() == this)) emit LostFocus();
        return hecho;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            int KeyCode = vbKeyTab;
            emit KeyDown(KeyCode, ShiftDe(*k));
            if (KeyCode == 0 || !TieneFoco(*this)) {
                e->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

void CampoTexto::keyPressEvent(QKeyEvent* e) {
    TeclaPresionada(e);
    // Keys stay with the box; Enter and Escape never reach a window's default or cancel button.
    e->accept();
}

void CampoTexto::TeclaPresionada(QKeyEvent* e) {
    int KeyCode = CodigoTeclaDe(*e);
    const int codigo = KeyCode;
    if (codigo != 0) emit KeyDown(KeyCode, ShiftDe(*e));
    int KeyAscii = CodigoCaracterDe(*e);
    const int caracter = KeyAscii;
    // The character comes after the key, as typed, even when the key moved the focus.
    if (caracter != 0) emit KeyPress(KeyAscii);
    if (!TieneFoco(*this) || !Visible()) return;
    if (codigo != 0 && KeyCode == 0) return;
    if (caracter != 0 && KeyAscii != caracter) {
        const QString parte =
            KeyAscii >= 32 ? Admite(QString(QChar(static_cast<ushort>(KeyAscii)))) : QString();
        if (!parte.isEmpty()) insert(parte);
        return;
    }
    if (EsEnterOEscape(e->key())) return;
    if (CortaAlLimite(*e)) return;
    QLineEdit::keyPressEvent(e);
}

QString CampoTexto::Admite(const QString& entrante, qsizetype reemplazados) const {
    return Admitido(entrante, maxLength_, text().size(),
                    [&] { return selectedText().size() + reemplazados; });
}

// A box without a limit, and a key that fits, cost no more than Qt's own key.
bool CampoTexto::CortaAlLimite(const QKeyEvent& e) {
    if (maxLength_ <= 0 || isReadOnly()) return false;
    const QString texto = e.text();
    if (EsImprimible(texto)) {
        const QString parte = Admite(texto);
        if (parte.size() == texto.size()) return false;
        if (!parte.isEmpty()) insert(parte);
        return true;
    }
    if (!e.matches(QKeySequence::Paste)) return false;
    Pega();
    return true;
}

void CampoTexto::Pega() {
    if (isReadOnly()) return;
    const QString parte = Admite(QGuiApplication::clipboard()->text());
    if (!parte.isEmpty()) insert(parte);
}

// A text an input method commits (an emoji panel, a dictation) is cut as typing is.
void CampoTexto::inputMethodEvent(QInputMethodEvent* e) {
    const QString entrante = e->commitString();
    const QString parte = isReadOnly() ? entrante : Admite(entrante, e->replacementLength());
    if (parte.size() == entrante.size()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent cortado(e->preeditString(), e->attributes());
    cortado.setCommitString(parte, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&cortado);
    e->accept();
}

// Qt's menu, its paste through the limit as Ctrl+V's.
void CampoTexto::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // The paste entry is the one Qt connected to paste(): it has no name, and
    // its caption depends on the language. Qt connects it by the slot's
    // name; a later Qt may connect it by the member.
    for (QAction* a : menu->actions())
        if (disconnect(a, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(a, &QAction::triggered, this, &QLineEdit::paste))
            connect(a, &QAction::triggered, this, &CampoTexto::Pega);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// A drop lands at its point with nothing selected. A text that does not fit
// goes in cut and as a copy, so that its source keeps the whole of it; a
// move within the box makes it no longer.
void CampoTexto::dropEvent(QDropEvent* e) {
    const QMimeData* datos = e->mimeData();
    if (maxLength_ <= 0 || isReadOnly() || !datos || !datos->hasText() || e->source() == this)
        return QLineEdit::dropEvent(e);
    const QString texto = datos->text();
    const QString parte = Admitido(texto, maxLength_, text().size(), [] { return 0; });
    if (parte.size() == texto.size()) return QLineEdit::dropEvent(e);
    QMimeData cortados;
    cortados.setText(parte);
    QDropEvent cortado(e->position(), Qt::CopyAction, &cortados, e->buttons(), e->modifiers());
    QLineEdit::dropEvent(&cortado);
    e->setDropAction(Qt::CopyAction);
    e->setAccepted(cortado.isAccepted());
}

void CampoTexto::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    if (e->isAutoRepeat()) return;
    int KeyCode = CodigoTeclaDe(*e);
    if (KeyCode != 0) emit KeyUp(KeyCode, ShiftDe(*e));
}

void CampoTexto::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (foco_.AlRecibir(e->reason())) emit GotFocus();
}

void CampoTexto::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (foco_.AlPerder(e->reason())) emit LostFocus();
}

void CampoTexto::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    emit MouseDown(BotonRaton(e->button()), ShiftRaton(e->modifiers()),
                   PixelesATwipsX(e->position().x(), *this), PixelesATwipsY(e->position().y(), *this));
}

void CampoTexto::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button's paste of the selection (X11) goes through the limit too.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        const QString parte = Admite(QGuiApplication::clipboard()->text(QClipboard::Selection));
        if (!parte.isEmpty()) insert(parte);
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void CampoTexto::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

ArregloCampos::ArregloCampos(const QString& Name, QObject* parent) : QObject(parent) {
    setObjectName(Name);
}

void ArregloCampos::Add(CampoTexto& campo) {
    const int i = campo.Index;
    elementos_[i] = &campo;
    campo.setObjectName(Name());
    connect(&campo, &CampoTexto::GotFocus, this, [this, i] { emit GotFocus(i); });
    connect(&campo, &CampoTexto::LostFocus, this, [this, i] { emit LostFocus(i); });
    connect(&campo, &CampoTexto::Change, this, [this, i] { emit Change(i); });
    connect(&campo, &CampoTexto::KeyDown, this, [this, i](int& k, int s) { emit KeyDown(i, k, s); });
    connect(&campo, &CampoTexto::KeyPress, this, [this, i](int& k) { emit KeyPress(i, k); });
    connect(&campo, &CampoTexto::KeyUp, this, [this, i](int& k, int s) { emit KeyUp(i, k, s); });
    connect(&campo, &CampoTexto::MouseDown, this,
            [this, i](int b, int s, double x, double y) { emit MouseDown(i, b, s, x, y); });
    connect(&campo, &QObject::destroyed, this, [this, i, p = &campo] {
        auto it = elementos_.find(i);
        if (it != elementos_.end() && it->second == p) elementos_.erase(it);
    });
}

CampoTexto& ArregloCampos::operator()(int Index) const {
    auto it = elementos_.find(Index);
    if (it == elementos_.end())
        throw VbError(340, QStringLiteral("El elemento ") + QString::number(Index) +
                               QStringLiteral(" de la matriz de controles no existe"));
    return *it->second;
}

std::vector<CampoTexto*> ArregloCampos::Elementos() const {
    std::vector<CampoTexto*> v;
    v.reserve(elementos_.size());
    for (const auto& [i, c] : elementos_) v.push_back(c);
    return v;
}

}  // namespace qz
