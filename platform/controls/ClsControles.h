#pragma once
// The suite's control-array service: finds a field box by its bound column,
// shows and clears records in the field boxes, prepares them for a table's
// columns, and decides which keys move between fields and which characters a
// field box takes.
#include <QString>
#include <optional>

#include "platform/controls/CampoTexto.h"
#include "platform/data/Ado.h"

class QWidget;

namespace qz {

class ClsControles {
public:
    // The index of the element whose DataField equals the name, without
    // regard to case; -1 when no element is bound to it.
    int IndiceCampo(const QString& Campo, const ArregloCampos& Arreglo) const;

    // Empties the field boxes of the form: all of them, those of one group
    // (CampoTexto::Grupo) or those of the control array of that name. Other
    // kinds of control (check boxes, option buttons, labels) are the form's own.
    void LimpiarControles(QWidget& Formulario, std::optional<int> Grupo = std::nullopt,
                          const QString& NombreArreglo = QString()) const;

    // Every element bound to a column of the current record shows its value
    // (Null as ""); elements bound to no column of the record keep their text.
    void MostrarRegistro(ArregloCampos& Arreglo, ado::Recordset& Registro) const;

    // Sets each element bound to a column of the table to that column: its
    // kind of value (Texto, Numero, Fecha) and, for a text column of fixed
    // size, its MaxLength when the box has none (0). A box the form marks Hora
    // stays a time box. The columns are read over the main connection,
    // whatever connection text is passed.
    void PreparaCampos(ArregloCampos& Arreglo, const QString& NombreTabla,
                       const QString& CadenaConexion) const;

    // The keys that confirm a field and move on: Enter, Esc, Tab, Up, Down,
    // PageUp and PageDown.
    bool EsTeclaNavegacion(int KeyCode) const;

    // Moves the focus as the key asks: Enter, Tab, Down and PageDown to the
    // next control in the tab order, Up and PageUp to the previous one; Esc
    // and other keys leave it. A key that moved the focus is consumed (set to 0).
    // `desde` is the control the key was pressed in: a message box raised by
    // that key's check has taken the window's focus, so the focus widget cannot
    // tell where to move from (the focused one when not given).
    void NavegaTecla(int& KeyCode, QWidget* desde = nullptr) const;

    // The key filter of a field box, by its DataField and its kind:
    // - control characters (Backspace, Enter, Esc...) pass everywhere;
    // - a box without DataField, or a text box, takes anything;
    // - a number box takes digits, a leading "-" and one decimal separator
    //   ("," and "." both become SeparadorDecimal);
    // - a time box takes digits, ":" and "." (decimal hours);
    // - a date box takes digits, "/", "-", " " and ":".
    // A character that is not let through is set to 0 (dropped).
    void FiltraTecla(CampoTexto& Texto, int& KeyAscii) const;

    // The decimal separator of the station's regional settings.
    QString SeparadorDecimal() const;
};

ClsControles& gControles();

}  // namespace qz
