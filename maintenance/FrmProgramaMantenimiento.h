#pragma once
// The maintenance-programme editor, the form the program opens on: a
// programme code, its description, an active flag, the code-table value it is
// tied to (table, column, value) and its numbered steps in a grid edited in
// place. Storage is in ProgramaAlmacen, lookups and checks in ProgramaValidacion.
#include <QMetaObject>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "grids/EditorCelda.h"
#include "maintenance/ProgramaAlmacen.h"
#include "startup/IniciaSesion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStatusBar;

namespace qz {

class UtilVek;
class VistaPreviaTeclas;
struct LineaHoras;

class FrmProgramaMantenimiento : public QWidget, public AnfitrionEditorCelda {
    Q_OBJECT
public:
    explicit FrmProgramaMantenimiento(QWidget* parent = nullptr);
    ~FrmProgramaMantenimiento() override;

    // Controls.
    UtilVek* UtilVek1;
    QGroupBox* Frame1;  // "Filtros Condicion"
    ArregloCampos* TxtFields;
    QCheckBox* ChkActivo;
    QLabel* LblAviso;  // "Dar aviso al cumplirse"
    QRadioButton* Option1;
    QRadioButton* Option2;
    FlexGrid* MSFlexGrid1;
    CampoTexto* txtEdit3;
    QStatusBar* StatusBar1;

    // Start-up: the session (its result tells whether the program goes on),
    // the edit box's colour and an empty form.
    ResultadoSesion Form_Load();

    // Empties every field but the code, unticks Activo and resets the grid.
    void Inicializa();
    // Eight columns with their headers and widths over one empty step line.
    void InicializaGrid();
    // The lookup of the field that last had the focus.
    void CmdConsultar();
    // Saves the programme on the form.
    void ActualizarDatos();
    // Loads the programme of the code in the code field, or marks it new.
    void AsignarDatos();
    // The in-cell editor's members.
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
    void TextPropiedades(CampoTexto& Texto, int Columna);
    void MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode);
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    // Checks a field (or the edit box) by its DataField; the code field loads its programme.
    void CampoValida(CampoTexto& Texto) override;

    // Event handlers.
    void Form_KeyDown(int& KeyCode, int Shift);
    void TxtFields_GotFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void UtilVek1_Click(const QString& Boton);

    // The form's state, read only (for the tests).
    bool EsProgramaNuevo() const { return ProgramaNuevo; }
    bool EsProgramaCargado() const { return ProgramaCargado; }
    bool EsCampoInvalido() const { return CampoInvalido; }
    CampoTexto* ControlActualDe() const { return ControlActual; }

    // The in-cell editor's host.
    PerfilEditorCelda Perfil() const override;
    bool HayErrorCampo() const override { return CampoInvalido; }
    void SetControlActivo(CampoTexto& caja) override { ControlActual = &caja; }

private:
    void CreaControles();
    void Distribuye();
    void Conecta();
    CampoTexto& Campo(const char* dataField) const;
    LineaHoras HorasDeLaLinea() const;
    // An open edit box is checked and written into its cell; false when its check fails.
    bool CierraEdicion();
    // Asks before saving over another stored programme: false when the answer
    // is No; on Yes `borra` is set so that programme's rows go first. For a
    // code other than the one loaded, `filas` takes that code's rows as read here.
    bool ConfirmaReemplazo(const QString& codigo, bool& borra, QStringList& filas);
    // A text longer than its column is refused by name before anything is sent,
    // with the focus on its field or cell: false then.
    bool TextosCaben(const CabeceraPrograma& cabecera, const std::vector<LineaPaso>& lineas);
    void Nuevo();
    void Borrar();
    void Cancelar();

    EditorCelda* editor_ = nullptr;
    VistaPreviaTeclas* vistaPrevia_ = nullptr;
    std::vector<QMetaObject::Connection> conexiones_;

    CampoTexto* ControlActual = nullptr;
    bool CampoInvalido = false;
    bool ProgramaNuevo = false;
    bool ProgramaCargado = false;
    // The code AsignarDatos last loaded or marked new: what GRABAR may overwrite unasked.
    std::int32_t CodigoAsignado = 0;
    // Its rows as read then (none for a new programme): another station's
    // change since makes the save refuse rather than put the older steps back.
    QStringList FilasAsignadas;
};

}  // namespace qz
