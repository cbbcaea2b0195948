#include "platform/controls/CampoTexto.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/data/VbError.h"

namespace qz {

namespace {
constexpr int kSinLimite = 32767;

bool EsEnterOEscape(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// The start of `texto` that takes at most `libres` places (UTF-16 units, as
// the box and the column count them) and ends where a character ends: a
// surrogate pair, a letter with its accents, an emoji with its modifiers are
// never split. The box's own limit would cut between two units.
QString ParteQueCabe(const QString& texto, qsizetype libres) {
    if (texto.size() <= libres) return texto;
    if (libres <= 0) return QString();
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    limites.setPosition(libres);
    const qsizetype corte = limites.isAtBoundary() ? libres : limites.toPreviousBoundary();
    return texto.left(std::max<qsizetype>(corte, 0));
}
}  // namespace

CampoTexto::CampoTexto(QWidget* parent, const QString& Name) : QLineEdit(parent) {
    setObjectName(Name);
    QLineEdit::setMaxLength(kSinLimite);
    // A box that takes no input shows the window's colour, not the white of an editable one.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Disabled, QPalette::Window));
    setPalette(p);
    connect(this, &QLineEdit::textChanged, this, [this] {
        AjustaLimite();
        emit Change();
    });
}

// The box's own limit follows MaxLength but never cuts a longer text that
// code has put in: typing cannot make it longer, deleting still works.
void CampoTexto::AjustaLimite() {
    const int limite = std::max<int>(maxLength_ <= 0 ? kSinLimite : maxLength_, text().size());
    if (QLineEdit::maxLength() != limite) QLineEdit::setMaxLength(limite);
}

void CampoTexto::SetText(const QString& s) {
    QLineEdit::setMaxLength(std::max<int>(maxLength_ <= 0 ? kSinLimite : maxLength_, s.size()));
    setText(s);
    AjustaLimite();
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
    AjustaLimite();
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
        if (KeyAscii >= 32) insert(QString(QChar(static_cast<ushort>(KeyAscii))));
        return;
    }
    if (EsEnterOEscape(e->key())) return;
    if (CortaAlLimite(*e)) return;
    QLineEdit::keyPressEvent(e);
}

qsizetype CampoTexto::Libres(qsizetype reemplazados) const {
    return QLineEdit::maxLength() - (text().size() - selectedText().size() - reemplazados);
}

bool CampoTexto::CortaAlLimite(const QKeyEvent& e) {
    if (isReadOnly()) return false;
    QString entrante;
    if (e.matches(QKeySequence::Paste)) {
        entrante = QGuiApplication::clipboard()->text();
    } else {
        const QString texto = e.text();
        if (texto.isEmpty() || texto.at(0).unicode() < 32 || texto.at(0).unicode() == 127) return false;
        entrante = texto;
    }
    const qsizetype libres = Libres();
    if (entrante.size() <= libres) return false;
    const QString parte = ParteQueCabe(entrante, libres);
    if (!parte.isEmpty()) insert(parte);
    return true;
}

// A text an input method commits (an emoji panel, a dictation) is cut as typing is.
void CampoTexto::inputMethodEvent(QInputMethodEvent* e) {
    const QString entrante = e->commitString();
    const qsizetype libres = Libres(e->replacementLength());
    if (isReadOnly() || entrante.size() <= libres) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent cortado(e->preeditString(), e->attributes());
    cortado.setCommitString(ParteQueCabe(entrante, libres), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&cortado);
    e->accept();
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
