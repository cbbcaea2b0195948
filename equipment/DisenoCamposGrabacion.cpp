// The designer's commands that write: the rule text, the save of a field and
// the table-rebuild script.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "equipment/CamposUsuarioAlmacen.h"
#include "equipment/DisenoCampos.h"
#include "equipment/DisenoCamposLogica.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Aprovisionamiento.h"

namespace qz {

// A number column's rule takes a number only: the box keeps what was typed and the rule is left as it was.
bool DisenoCampos::ValorReglaValido() {
    const QString error = ErrorValorRegla(cboFieldType->currentText(), txtValor->text().trimmed());
    if (error.isEmpty()) return true;
    MsgBox(error, vbExclamation);
    txtValor->setFocus();
    txtValor->selectAll();
    return false;
}

void DisenoCampos::VerificaTrigger() {
    if (!ValorReglaValido()) return;
    const QString nombre = txtFieldName->text().trimmed();
    txtValidationRule->setPlainText(TextoTrigger(gConexion(), txtTableName->currentText().trimmed(),
                                                 CampoNuevo ? QStringLiteral("P_") + nombre : nombre,
                                                 cboFieldType->currentText(), CboOperadores->currentText(),
                                                 txtValor->text().trimmed(), txtValidationText->text()));
}

QString DisenoCampos::ReglaValidacion() const {
    // The box keeps its lines apart with LF alone.
    return txtValidationRule->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

bool DisenoCampos::GrabaCampoPersonalizado() {
    // The rule runs as it stands now, typed or generated; a value typed for it
    // that the column cannot take stops the save before anything is sent.
    if (chkValida->isChecked() && !txtValor->text().trimmed().isEmpty() && !ValorReglaValido()) return false;
    const QString regla = chkValida->isChecked() ? ReglaValidacion() : QString();
    if (CampoNuevo) {
        const QString nombre = txtFieldName->text().trimmed();
        const QString columna = QStringLiteral("P_") + nombre;
        const QString tipo = TipoCampoNuevo(cboFieldType->currentText(), txtFieldSize->text());
        const QString error = ErrorCampoNuevo(nombre, tipo);
        if (!error.isEmpty()) {
            MsgBox(error, vbExclamation);
            return false;
        }
        CamposUsuarioAlmacen(gConexion())
            .GrabaCampoNuevo(txtTableName->currentText().trimmed(), columna, tipo,
                             txtDefaultValue->text().trimmed(), regla, campoSinTerminar_);
    } else {
        const QString campo = lstFields->currentItem() ? lstFields->currentItem()->text() : QString();
        CamposUsuarioAlmacen(gConexion())
            .GrabaReglaCampo(txtTableName->currentText(), campo, regla,
                             reglaLeida_ ? &reglaMostrada_ : nullptr);
    }
    CargaListaCampos();
    LimpiaPropiedadesCampo();
    lstFields_Click();
    return true;
}

void DisenoCampos::GeneraScriptBajaCampo() {
    ErrorAnswer pasos([](const VbError& e) { return gUtil().ManejaError(e); });
    const QString tabla = txtTableName->currentText();
    QStringList lineas;
    QString ruta;
    pasos.Step([&] {
        QListWidgetItem* elegido = lstFields->currentItem();
        if (!elegido) throw InvalidArgumentError(QStringLiteral("lstFields"));
        const QSignalBlocker quieto(lstFields);
        delete lstFields->takeItem(lstFields->row(elegido));
        lstFields->setCurrentRow(-1);
    });
    pasos.Step([&] {
        QStringList restantes;
        for (int i = 0; i < lstFields->count(); ++i) restantes << lstFields->item(i)->text();
        lineas = CamposUsuarioAlmacen(gConexion()).LineasScriptBaja(tabla, restantes);
    });
    pasos.Step([&] { ruta = CarpetaScripts() + NombreScriptBaja(Now().time()); });
    pasos.Step([&] { EscribeScript(ruta, lineas); });
    pasos.Step([&] { ArchivoGenerado(ruta); });
    pasos.Step([&] { lstFields_Click(); });
    pasos.Step([&] { CargaListaCampos(); });
}

}  // namespace qz
