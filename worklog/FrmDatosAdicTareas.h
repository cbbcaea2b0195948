#pragma once
// The additional data of a task line, opened modally from the entries grid:
// estimated dates, responsible technician and rich-text notes with an editing
// bar. The caller sets the members, shows it, reads them back if it wants,
// and discards it.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qz {

class ArregloCampos;
class CampoTexto;
class RichTextBox;
class Toolbar;

class FrmDatosAdicTareas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    bool PideDescripcionAdic = false;
    bool PideHs = false;
    bool PideKm = false;
    QString CodigoTarea;
    QString Descripcion;
    QString IdTecnico;
    QString DatosAdicionales;  // RTF
    QString FechaEstInicio;
    QString FechaEstFin;
    QString FechaInicioComprobante;
    bool lHayError = false;

    QLabel* lblTarea;
    ArregloCampos* TxtFields;
    QLabel* LblResponsable;
    RichTextBox* TxtRtf;
    Toolbar* tbToolBar;
    QPushButton* CmdConsultar;
    QPushButton* CmdAceptar;
    QCheckBox* chkPri_Alta;
    QCheckBox* chkPri_Intermedia;
    QCheckBox* chkPri_Baja;
    QCheckBox* chkPri_Finalizada;

    // Shows the members; each step that fails is skipped.
    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void CmdAceptar_Click();
    void CmdConsultar_Click();
    void CmdConsultar_GotFocus();
    void Consultar();
    void CampoValida(CampoTexto& Texto);
    // The editing bar's command of that key (compared without regard to case).
    void tbToolBar_ButtonClick(const QString& Key);

    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreaControles();
    void CreaBarra();
    CampoTexto& Campo(const QString& columna) const;
    void ValidaTecnico(CampoTexto& Texto);
    void ValidaFecha(CampoTexto& Texto, const QString& referencia, const QString& mensaje);
    void CambiaFuente();
    void CambiaColor();
    void RevisaOrtografia();

    CampoTexto* CampoActual = nullptr;
    short IndiceActual = 0;
};

}  // namespace qz
