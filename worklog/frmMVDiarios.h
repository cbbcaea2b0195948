#pragma once
// "Carga de Tareas Diarias": the work that technicians did on the tasks of a
// work order, one entry per task, technician and day. Header mode takes the
// work-order key; detail mode, once the order is accepted, takes the entries.
// The form's state lives in EstadoDiarios; storage and look-ups in the logic
// files beside it.
#include <QMetaObject>
#include <QWidget>
#include <memory>
#include <vector>

#include "grids/EditorCelda.h"
#include "platform/data/Ado.h"
#include "platform/services/CambiosSinGrabar.h"
#include "startup/IniciaSesion.h"
#include "worklog/EstadoDiarios.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolBar;

namespace qz {

class ClsCmnCptes;
struct ParametroDiarios;
class RichTextBox;
class SSTab;
class UtilVek;
class VistaPreviaTeclas;

class frmMVDiarios : public QWidget, public AnfitrionEditorCelda {
    Q_OBJECT
public:
    explicit frmMVDiarios(QWidget* parent = nullptr);
    ~frmMVDiarios() override;

    // The shared default instance: created and loaded on first use, dropped by
    // the close routine, so that the next use makes a new one.
    static frmMVDiarios& Instancia();
    // The shared instance, made without its Load when there is none: the
    // program's starter loads it.
    static frmMVDiarios& NuevaInstancia();
    static bool HayInstancia();
    // The field box bound to a column, found as every part of the form finds it.
    CampoTexto& Campo(const char* dataField) const;

    // ---- public interface, in slot order
    bool llamadainterna = false;  // another form opened this one
    void Imprimir();
    void CampoValida(CampoTexto& Texto) override;
    bool Datosvalidos();
    void AbrirRecordset(const QString& TablaActiva);
    // Without `conBase` (the connection closed after a save told stored) the
    // boxes are cleared and nothing is read: no table, types or next number.
    void Inicializa(bool conBase = true);
    void DetalleOn(bool Off);
    void InicializaDetalle();
    void VerRelacion();
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
    void TextPropiedades(CampoTexto& Texto, int Columna);
    void InicializaGrids();
    void MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode);

    // ---- controls
    UtilVek* UtilVek1;
    QCheckBox* ChkImprimir;
    QGroupBox* Frame1;
    ArregloCampos* TxtFields;
    QLabel* lbldesc[2];
    QLabel* LblMant;
    QToolBar* Toolbar1;
    SSTab* SSTab1;
    RichTextBox* rtxtFields;
    FlexGrid* MSFlexGrid1;
    CampoTexto* TxtEdit;
    FlexGrid* MSFlexGrid3;
    CampoTexto* TxtEdit3;
    QCheckBox* Chkfinalizada;
    QGroupBox* Frame2;
    QRadioButton* OptComun;
    QRadioButton* OptCompleto;

    // ---- event handlers
    // Runs the session and readies the form; without a connection it says SinConexion.
    ResultadoSesion Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void TxtFields_GotFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void UtilVek1_Click(const QString& Boton);
    void Chkfinalizada_Click();
    // The close routine (Unload and CERRAR).
    void Form_Unload();

signals:
    // Around each save or delete of entries, whose scheduler may record the
    // hours on the order's equipment: a window that shows that equipment
    // reads it before and after.
    void GrabacionIniciada();
    void GrabacionTerminada();

public:
    // The form's state, read only (for the tests).
    const EstadoDiarios& Estado() const { return e_; }
    ado::RecordsetPtr RecordsetActivo() const { return RsTablaActiva; }

    // The in-cell editor's host.
    PerfilEditorCelda Perfil() const override;
    bool HayErrorCampo() const override { return e_.HayError; }
    void SetControlActivo(CampoTexto& caja) override { e_.CampoActual = &caja; }
    // Enter on a stored entry opens its additional data.
    void MsflexKeyPropia(FlexGrid& g, int& KeyCode) override;

    // ---- field checks and the field boxes' events
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_KeyUp(int Index, int& KeyCode, int Shift);
    void TxtFields_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // The additional-data labels "FhPres", "FhEmision", "NroExp", "FhEntrega".
    QLabel* lblLabels[4] = {};

    // ---- listing and selecting the entries
    void MSFlexGrid1_DblClick();
    // Moves the form recordset ("PRIMERO", "ANTERIOR", "SIGUIENTE", "ULTIMO";
    // any other word moves nothing) and shows its record. No command uses it.
    void NavegarRegistros(const QString& Accion);
    // ---- look-ups, histories and the order's print
    void Toolbar1_ButtonClick(int Index);
    // The document engine of the work-order picker, made on its first use.
    std::shared_ptr<ClsCmnCptes> CmnCptes;

private:
    void ConsultaOrden();
    // The value the look-up of a Tag gives; "" when it was left without a choice.
    QString ValorConsultado(const QString& tag);
    void PasaEnter(CampoTexto& caja);
    void CreaBotonesToolbar1();

private:
    void SeleccionarDiario();
    void AsignarDatos();

    QString ChequeaCampo(CampoTexto& Texto);
    QString ValidaOrden(CampoTexto& letra);
    QString ValidaTarea(const QString& codigo);
    QString ValidaHoras(const QString& horas);
    void VaciaTarea();
    void HabilitarDatosAdicionales(const QString& IdTarea);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The shared instance no longer points here once this form is deleted.
    void OlvidaInstancia();
    void CreaControles();
    void CreaCampos();
    void Distribuye();
    void Conecta();
    void AplicaParametro();
    // The order's task the start parameter names, shown in the task fields.
    void CargaTareaParametro(const ParametroDiarios& p);
    void CargarGrillaDiarios();
    // Row `fila` of the entries list from the entry in `rs`.
    void ListaEntrada(int fila, ado::Recordset& rs, const QString& separador);
    void GrabarDiarios();
    void ConsultarCampo();
    void Borrar();
    void Grabar();
    void Cancelar();
    void EnfocaOrden();
    // BORRAR follows what the fields hold: offered while a loaded entry is shown.
    void HabilitaBorrar();

    // Everything the user can change of an entry, as texts: a close compares it.
    QStringList Instantanea() const;

    EditorCelda* editor_ = nullptr;
    VistaPreviaTeclas* vistaPrevia_ = nullptr;
    std::vector<QMetaObject::Connection> conexiones_;
    bool cerrando_ = false;

    EstadoDiarios e_;
    ado::RecordsetPtr RsTablaActiva;
    // Marked when the fields are as stored or as the order gave them.
    CambiosSinGrabar cambios_{[this] { return Instantanea(); }};
};

}  // namespace qz
