/*
 * Links field boxes to database columns and to the keyboard. IndiceCampo, MostrarRegistro and
 * PreparaCampos match a control array's elements to columns by DataField, without regard to case.
 * LimpiarControles finds the boxes among the form's children. NavegaTecla moves the focus along
 * the window's tab chain for the keys EsTeclaNavegacion names. FiltraTecla turns a typed character
 * into 0 when the box's Tipo does not take it. PreparaCampos is what sets Tipo, so FiltraTecla
 * filters numbers and dates only after it has run. All of this is reached through the one
 * gControles instance.
 */
#include "platform/controls/ClsControles.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include "platform/controls/ControlVb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/TablasAlmacen.h"

namespace qz {

namespace {

// Texts longer than a box can sensibly hold are not limited.
constexpr long kLargoMaximoCampo = 32767;

// Qt::TabFocus must be in the policy, so a control that takes the focus only by a click is never a
// tab target.
bool PuedeRecibirFoco(const QWidget& w) {
    return (w.focusPolicy() & Qt::TabFocus) && w.isVisible() && w.isEnabled();
}

// The next (or previous) control of the window's tab order that takes the focus.
QWidget* VecinoEnOrden(QWidget& desde, bool siguiente) {
    // The focus chain is circular: coming back to the start means no other control can take the
    // focus. Widgets of other windows are skipped, and so are widgets with a focus proxy.
    QWidget* w = &desde;
    for (;;) {
        w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == &desde) return nullptr;
        if (w->window() == desde.window() && PuedeRecibirFoco(*w) && w->focusProxy() == nullptr) return w;
    }
}

// The text around the selection, which a typed character replaces.
QString TextoSinSeleccion(const CampoTexto& t) {
    // With the text "12.5" and "2." selected (start 1, length 2), this gives "15".
    QString s = t.Text();
    return s.remove(t.SelStart(), t.SelLength());
}

bool EsDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool FiltraNumero(const CampoTexto& t, int& KeyAscii, const QString& separador) {
    const QChar c(static_cast<ushort>(KeyAscii));
    if (EsDigito(c)) return true;
    const QString resto = TextoSinSeleccion(t);
    // A "-" passes only at the start and only if the text outside the selection has none. If "-5"
    // is all selected, another "-" passes, because the rest is "".
    if (c == QLatin1Char('-')) return t.SelStart() == 0 && !resto.contains(c);
    // Both "," and "." are rewritten to the station's separator. With separator "," and text
    // "3,5", a typed "." is dropped.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        if (resto.contains(separador)) return false;
        KeyAscii = separador.at(0).unicode();
        return true;
    }
    return false;
}

bool EnConjunto(int KeyAscii, const char* permitidos) {
    const QChar c(static_cast<ushort>(KeyAscii));
    // Digits always pass; the other allowed characters are compared as Latin-1.
    return EsDigito(c) || QString::fromLatin1(permitidos).contains(c);
}

}  // namespace

// A linear scan: the first match wins, and the result is the element's Index, not its position in
// the array.
int ClsControles::IndiceCampo(const QString& Campo, const ArregloCampos& Arreglo) const {
    for (CampoTexto* c : Arreglo.Elementos())
        if (c->DataField.compare(Campo, Qt::CaseInsensitive) == 0) return c->Index;
    return -1;
}

void ClsControles::LimpiarControles(QWidget& Formulario, std::optional<int> Grupo,
                                    const QString& NombreArreglo) const {
    // findChildren searches the whole tree of children, not only direct ones.
    for (CampoTexto* c : Formulario.findChildren<CampoTexto*>()) {
        if (c->window() != Formulario.window()) continue;  // a dialog the form owns is not the form
        if (Grupo && c->Grupo != *Grupo) continue;
        if (!NombreArreglo.isEmpty() && c->Name().compare(NombreArreglo, Qt::CaseInsensitive) != 0) continue;
        c->SetText(QString());
    }
}

void ClsControles::MostrarRegistro(ArregloCampos& Arreglo, ado::Recordset& Registro) const {
    for (CampoTexto* c : Arreglo.Elementos()) {
        // Unbound elements and columns missing from this record are skipped, so their boxes keep
        // their text.
        if (c->DataField.isEmpty() || !Registro.HasField(c->DataField)) continue;
        c->SetText(gUtil().ValorATexto(Registro.Fields(c->DataField).Value()));
    }
}

void ClsControles::PreparaCampos(ArregloCampos& Arreglo, const QString& NombreTabla, const QString&) const {
    // The structure is read over the main connection and closed once every element is set.
    ado::RecordsetPtr rs = EstructuraTabla(gConexion(), NombreTabla);
    for (CampoTexto* c : Arreglo.Elementos()) {
        // A negative index means the table has no such column.
        const int i = c->DataField.isEmpty() ? -1 : rs->FieldIndex(c->DataField);
        if (i < 0) continue;
        const ado::ColumnInfo& col = rs->Column(i);
        // A box marked Hora keeps its type, whatever the column is.
        if (c->Tipo == TipoCampo::Hora) continue;
        if (ClsConexion::EsFecha(col.Type)) {
            c->Tipo = TipoCampo::Fecha;
        } else if (ClsConexion::EsNumerico(col.Type) || ClsConexion::EsMoneda(col.Type)) {
            c->Tipo = TipoCampo::Numero;
        } else {
            c->Tipo = TipoCampo::Texto;
            // A length the form gave its box is the form's own.
            if (ClsConexion::EsTexto(col.Type) && c->MaxLength() == 0 && col.DefinedSize > 0 &&
                col.DefinedSize <= kLargoMaximoCampo)
                c->SetMaxLength(col.DefinedSize);
        }
    }
    gConexion().CerrarRecordset(rs);
}

// Escape counts as navigation here, but NavegaTecla leaves the focus where it is for it.
bool ClsControles::EsTeclaNavegacion(int KeyCode) const {
    switch (KeyCode) {
        case vbKeyReturn:
        case vbKeyEscape:
        case vbKeyTab:
        case vbKeyUp:
        case vbKeyDown:
        case vbKeyPageUp:
        case vbKeyPageDown:
            return true;
        default:
            return false;
    }
}

void ClsControles::NavegaTecla(int& KeyCode, QWidget* desde) const {
    bool siguiente;
    switch (KeyCode) {
        case vbKeyReturn:
        case vbKeyTab:
        case vbKeyDown:
        case vbKeyPageDown:
            siguiente = true;
            break;
        case vbKeyUp:
        case vbKeyPageUp:
            siguiente = false;
            break;
        // Escape and every other key return with KeyCode unchanged.
        default:
            return;
    }
    // The window's own focus child: the check may have moved the focus on purpose,
    // and it is kept while a message box holds the application's focus.
    QWidget* actual = desde ? desde->window()->focusWidget() : QApplication::focusWidget();
    // Without a focus widget, the control the key came from is the starting point.
    if (!actual) actual = desde;
    if (!actual) return;
    // KeyCode is set to 0 only when a target was found; if no other control can take the focus,
    // the key stays as it was.
    if (QWidget* destino = VecinoEnOrden(*actual, siguiente)) {
        destino->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        KeyCode = 0;
    }
}

void ClsControles::FiltraTecla(CampoTexto& Texto, int& KeyAscii) const {
    // Control characters and DEL always pass, so Backspace and Enter are never dropped.
    if (KeyAscii < 32 || KeyAscii == 127) return;
    // A DataField of only spaces counts as unbound.
    if (Texto.DataField.trimmed().isEmpty()) return;
    bool pasa = true;
    switch (Texto.Tipo) {
        case TipoCampo::Texto:
            return;
        case TipoCampo::Numero:
            pasa = FiltraNumero(Texto, KeyAscii, SeparadorDecimal());
            break;
        case TipoCampo::Hora:
            pasa = EnConjunto(KeyAscii, ":.");
            break;
        case TipoCampo::Fecha:
            pasa = EnConjunto(KeyAscii, "/- :");
            break;
    }
    if (!pasa) KeyAscii = 0;
}

QString ClsControles::SeparadorDecimal() const {
    return QLocale::system().decimalPoint();
}

// A function-local static, built on the first call.
ClsControles& gControles() {
    static ClsControles instancia;
    return instancia;
}

}  // namespace qz
