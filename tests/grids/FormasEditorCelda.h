#pragma once
// Small host forms of the in-cell editor, each keeping the members its editor
// relies on: the grid MSFlexGrid1, the edit box, lHayErrorCampo,
// ControlActivo and CampoValida with the checks and messages of the real form.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <set>

#include "grids/EditorCelda.h"

namespace qz::test {

class FormaConEditor : public QWidget, public AnfitrionEditorCelda {
public:
    FormaConEditor(const QString& nombreCaja, int cols, int fixedCols);

    FlexGrid* MSFlexGrid1;
    CampoTexto* Caja;
    QLineEdit* Otro;  // another control of the form, after the grid in the tab order
    EditorCelda* Editor;
    bool lHayErrorCampo = false;
    CampoTexto* ControlActivo = nullptr;

    bool HayErrorCampo() const override { return lHayErrorCampo; }
    void SetControlActivo(CampoTexto& caja) override { ControlActivo = &caja; }

    // The host's public members, as the forms carry them.
    void MsflexGridEdt(FlexGrid& g, CampoTexto& e, int& KeyAscii) { Editor->MsflexGridEdt(g, e, KeyAscii); }
    void EditKeyCode(FlexGrid& g, CampoTexto& e, int& KeyCode, int Shift) {
        Editor->EditKeyCode(g, e, KeyCode, Shift);
    }

    // Shows the form, active, with the grid's current cell at (row, col) and the focus in the grid.
    void Muestra(int row, int col);
    // Fills the data rows: `filas` rows, cell (r, c) = "r.c".
    void Llena(int filas);

protected:
    // A failed check: the message and the flag.
    void Falla(const QString& mensaje, int estilo, const QString& titulo);
};

// frmMVDiarios: 10 columns, none fixed; column 9 the stored entry's id.
class DiariosPrueba : public FormaConEditor {
public:
    DiariosPrueba();
    std::set<QString> tareas{"T01", "T02"};  // the codes V_TA_TAREAS holds
    QStringList datosAdicionales;            // what the additional-data window was given

    PerfilEditorCelda Perfil() const override;
    void CampoValida(CampoTexto& Texto) override;
    void MsflexKeyPropia(FlexGrid& g, int& KeyCode) override;
    // The lookup command with the code the user chose.
    void ConsultarCampo(const QString& elegido);
};

// FrmProgramaMantenimiento: 8 columns, column 0 fixed, one empty step row.
class ProgramaPrueba : public FormaConEditor {
public:
    ProgramaPrueba();
    PerfilEditorCelda Perfil() const override;
    void CampoValida(CampoTexto& Texto) override;
};

// FrmCargaLotesySeries: query mode 4 columns (0 and 1 fixed), entry mode as given.
class LotesySeriesPrueba : public FormaConEditor {
public:
    LotesySeriesPrueba(bool consulta, bool serie, bool serieYLote, int cols);
    bool EsConsultaDeSerieLote, EsSerie, EsSerieYLote;
    PerfilEditorCelda Perfil() const override;
    void CampoValida(CampoTexto& Texto) override;
};

// FrmLoteyPosicion: 5 columns, column 0 fixed, the accept button.
class LoteyPosicionPrueba : public FormaConEditor {
public:
    explicit LoteyPosicionPrueba(bool posicionYLote, int cols = 5);
    bool EsPosicionYLote;
    QPushButton* CmdAceptar;
    PerfilEditorCelda Perfil() const override;
    void CampoValida(CampoTexto& Texto) override;
    QWidget* BotonAceptar() override { return CmdAceptar; }
};

}  // namespace qz::test
