#pragma once
// The field box of the forms: a single-line text box bound to a column by its
// DataField, with its lookup in Tag, and the events the forms handle. The
// boxes of a form make one control array (TxtFields), reached by index.
#include <QLineEdit>
#include <QObject>
#include <map>
#include <vector>

#include "platform/controls/ControlVb.h"

namespace qz {

// What the key filter lets into a box (ClsControles::FiltraTecla).
enum class TipoCampo { Texto, Numero, Fecha, Hora };

class CampoTexto : public QLineEdit {
    Q_OBJECT
    // The binding, also reachable by name (the engines bind any box that has it).
    Q_PROPERTY(QString DataField MEMBER DataField)
    Q_PROPERTY(QString Tag MEMBER Tag)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit CampoTexto(QWidget* parent = nullptr, const QString& Name = QString());

    QString Name() const { return objectName(); }
    QString DataField;  // the bound column
    QString Tag;        // the lookup (a code table or a keyword); empty = none
    int Index = 0;      // place in its control array
    int Grupo = 0;      // the group LimpiarControles clears
    // Set from the column's type by PreparaCampos; a box the form marks Hora keeps it.
    TipoCampo Tipo = TipoCampo::Texto;

    // A box whose text is typed elsewhere (the box of several lines) reads and
    // writes it there.
    virtual QString Text() const { return text(); }
    // Text set by code (this or Qt's setText) is not cut to MaxLength; what
    // the user brings in (keys, an input method, a paste, a drop) is.
    virtual void SetText(const QString& s);
    int SelStart() const;
    void SetSelStart(int start);  // beyond the end: the caret goes to the end
    int SelLength() const;
    void SetSelLength(int length);
    int MaxLength() const { return maxLength_; }  // 0 = no limit
    void SetMaxLength(int length);
    // The menu's paste and Ctrl+V: the clipboard's text, as much as Admite lets in.
    void Pega();
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible);
    long BackColor() const;
    void SetBackColor(long color);
    long ForeColor() const;
    void SetForeColor(long color);
    // Place and size in twips, in the container's coordinates.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void Move(double Left, double Top, double Width = -1, double Height = -1);
    // Like the forms' SetFocus: refused (error 5) while the box cannot take the focus.
    void SetFocus();

signals:
    void GotFocus();
    void LostFocus();
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // What of `entrante` the limit lets in: the selection, and what an input
    // method replaces, count as free places.
    QString Admite(const QString& entrante, qsizetype reemplazados = 0) const;
    // A key that brings more than the places left (a character typed into
    // the last one, a paste): the whole characters that fit go in, and true.
    bool CortaAlLimite(const QKeyEvent& e);
    // KeyDown, KeyPress, then the key's own effect unless a handler consumed it.
    void TeclaPresionada(QKeyEvent* e);

    int maxLength_ = 0;
    SeguimientoFoco foco_;
};

// The one rule of a box's length limit, for every way text gets in (both
// kinds of box): the start of `entrante` that takes at most `libres` places
// (UTF-16 units, as the column counts them) and ends where a character ends:
// a surrogate pair, a letter with its accents, a flag are never split.
QString ParteQueCabe(const QString& entrante, qsizetype libres);
// What of `entrante` a box limited to `limite` places (0: none) that holds
// `largo` takes; `libera()` gives the places that go with it (a selection
// typed over, what an input method replaces). It is asked, and the rule run,
// only when the whole may not fit: a key costs one comparison.
template <class Libera>
QString Admitido(const QString& entrante, int limite, qsizetype largo, Libera libera) {
    if (limite <= 0 || largo + entrante.size() <= limite) return entrante;
    return ParteQueCabe(entrante, limite - (largo - libera()));
}

// A control array of field boxes (TxtFields): elements by their Index, and
// the events of every element with the element's Index first.
class ArregloCampos : public QObject {
    Q_OBJECT
public:
    explicit ArregloCampos(const QString& Name, QObject* parent = nullptr);

    QString Name() const { return objectName(); }
    // Adds a box under its Index; the box takes the array's name.
    void Add(CampoTexto& campo);
    // The element of that index; error 340 when there is none.
    CampoTexto& operator()(int Index) const;
    bool Existe(int Index) const { return elementos_.count(Index) > 0; }
    int Count() const { return static_cast<int>(elementos_.size()); }
    // The elements in index order.
    std::vector<CampoTexto*> Elementos() const;

signals:
    void GotFocus(int Index);
    void LostFocus(int Index);
    void Change(int Index);
    void KeyDown(int Index, int& KeyCode, int Shift);
    void KeyPress(int Index, int& KeyAscii);
    void KeyUp(int Index, int& KeyCode, int Shift);
    void MouseDown(int Index, int Button, int Shift, double X, double Y);

private:
    std::map<int, CampoTexto*> elementos_;
};

}  // namespace qz
