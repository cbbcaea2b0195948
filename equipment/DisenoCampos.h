#pragma once
// The user-field designer of the equipment form's page "Configuración": the
// tables that take user-defined ("P_") columns, their fields with each
// field's stored properties and validation rule, the new-field mode, the
// save of a field or of its rule, and the script that rebuilds a table
// without one field. Its controls stand in the frames the form made for it.
#include <QObject>
#include <QStringList>
#include <optional>

#include "equipment/CamposUsuarioAlmacen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qz {

class frmMa_Equipos;

class DisenoCampos : public QObject {
    Q_OBJECT
public:
    explicit DisenoCampos(frmMa_Equipos& forma);

    QComboBox* txtTableName;
    QListWidget* lstFields;
    QGroupBox* Frame15;
    QLineEdit* txtFieldName;
    QWidget* picFieldProps1;
    QComboBox* cboFieldType;
    QLineEdit* txtFieldSize;
    QLineEdit* txtDefaultValue;
    QCheckBox* chkValida;
    QLabel* Label25;
    QLineEdit* txtValidationText;
    QComboBox* CboOperadores;
    QLineEdit* txtValor;
    QPushButton* cmdGenerar;
    QPlainTextEdit* txtValidationRule;

    void CargaTiposDato();
    void CargaListaTablas();
    void CargaListaCampos();
    // Clears the list when asked, then adds every name in order.
    static void ListItemNames(const QStringList& rcCollection, QListWidget& rnCtl, bool bClearList);
    void lstFields_Click();
    void LimpiaPropiedadesCampo();
    void HabilitaPropiedadesCampo(bool on);
    void NuevoCampoPersonalizado();
    void CancelaCampoPersonalizado();
    void cboFieldType_Change();
    void cboFieldType_Click() { cboFieldType_Change(); }
    void UtilVek2_Click(const QString& Boton);
    // Builds the rule text from the operator, value and message into txtValidationRule.
    void VerificaTrigger();
    void cmdGenerar_Click() { VerificaTrigger(); }
    // The rule text as the box holds it, its lines joined with CR LF.
    QString ReglaValidacion() const;
    // Adds the new field, or re-makes the rule of the selected one; failures
    // raise. False when a new field's name or type, or the rule's value, was
    // refused (nothing sent).
    bool GrabaCampoPersonalizado();
    // Writes the script that rebuilds the table without the selected field.
    void GeneraScriptBajaCampo();

    bool CampoNuevo = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaControles();
    void Conecta();
    void MuestraAyuda(int arriba, const QString& texto);
    // False, with the message shown, when the rule's value does not suit the column's type.
    bool ValorReglaValido();

    frmMa_Equipos& forma_;
    // The selected field's rule as lstFields_Click showed it (none: it had
    // none), once read: a save of the rule compares with it.
    bool reglaLeida_ = false;
    std::optional<QString> reglaMostrada_;
    // A new field whose save stopped with its column standing (an engine that
    // commits each schema statement): saving it again completes it.
    std::optional<CampoSinTerminar> campoSinTerminar_;
};

// The form's complements with the designer's lists loaded by the designer.
}  // namespace qz
