// The designer's controls, its lists, the display of a field and the enabling rules.
#include "equipment/DisenoCampos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "equipment/CamposUsuarioAlmacen.h"
#include "equipment/DisenoCamposLogica.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

// The layout that holds `w` among the layouts under `raiz`.
QBoxLayout* LayoutDe(QLayout* raiz, QWidget* w) {
    // Depth-first search for the layout that directly holds `w`; widget items have no layout, so
    // their null `raiz` ends that branch. When the holder is not a box layout the cast yields null
    // and the search goes on with the remaining items.
    if (!raiz) return nullptr;
    if (raiz->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = LayoutDe(raiz->itemAt(i)->layout(), w)) return l;
    return nullptr;
}

// The catch-all answer for the designer's steps: the error goes to ManejaError with no number or
// routine, and its answer is passed back as the step's answer.
int SinRutina(const VbError& e) {
    return gUtil().ManejaError(e);
}

}  // namespace

// Parenting to the form ties the designer's lifetime to it. CreaControles must run first, because
// both the tab order and Conecta use the control pointers it sets.
DisenoCampos::DisenoCampos(frmMa_Equipos& forma) : QObject(&forma), forma_(forma) {
    setObjectName(QStringLiteral("DisenoCampos"));
    CreaControles();
    // Tab goes through the designer as it is seen, then down to the data sheet's
    // query; the designer, made after the page, came last.
    const QWidgetList orden = QWidgetList()
                              << txtTableName << lstFields << txtFieldName << cboFieldType << txtFieldSize
                              << txtDefaultValue << chkValida << txtValidationText << CboOperadores
                              << txtValor << cmdGenerar << txtValidationRule << forma_.TxtConsultaSQL
                              << forma_.CmdProbar << forma_.CmdGuardarSQL;
    // Links each widget to the next one, so the chain runs from txtTableName through to
    // CmdGuardarSQL.
    for (qsizetype i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    Conecta();
}

// Fills the frames the form provides: Frame13 gets the table combo, Frame14 the field list, a new
// group box Frame15 goes inside Frame12, and frmValida gets the rule grid.
void DisenoCampos::CreaControles() {
    QWidget* frame13 = forma_.Frame13;
    auto* tablas = new QVBoxLayout(frame13);
    tablas->addWidget(new QLabel(QStringLiteral("Nombre de la tabla: "), frame13));
    txtTableName = Nombrado(new QComboBox(frame13), "txtTableName");
    tablas->addWidget(txtTableName);
    tablas->addStretch(1);
    auto* campos = new QVBoxLayout(forma_.Frame14);
    lstFields = Nombrado(new QListWidget(forma_.Frame14), "lstFields");
    campos->addWidget(lstFields);

    Frame15 = Nombrado(new QGroupBox(forma_.Frame12), "Frame15");
    auto* g = new QGridLayout(Frame15);
    txtFieldName = Nombrado(new QLineEdit(Frame15), "txtFieldName");
    picFieldProps1 = Nombrado(new QWidget(Frame15), "picFieldProps1");
    auto* props = new QGridLayout(picFieldProps1);
    props->setContentsMargins(0, 0, 0, 0);
    cboFieldType = Nombrado(new QComboBox(picFieldProps1), "cboFieldType");
    // Editable, so a type that is not in the list can be typed; TipoCampoNuevo and ErrorCampoNuevo
    // judge it at save time.
    cboFieldType->setEditable(true);
    cboFieldType->setMinimumContentsLength(12);
    txtFieldSize = Nombrado(new QLineEdit(picFieldProps1), "txtFieldSize");
    txtDefaultValue = Nombrado(new QLineEdit(picFieldProps1), "txtDefaultValue");
    props->addWidget(new QLabel(QStringLiteral("Tipo: "), picFieldProps1), 0, 0);
    props->addWidget(cboFieldType, 0, 1);
    props->addWidget(new QLabel(QStringLiteral("Tamaño: "), picFieldProps1), 1, 0);
    props->addWidget(txtFieldSize, 1, 1);
    props->addWidget(new QLabel(QStringLiteral("Valor predeterminado:"), picFieldProps1), 2, 0);
    props->addWidget(txtDefaultValue, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre: "), Frame15), 0, 0);
    g->addWidget(txtFieldName, 0, 1);
    g->addWidget(picFieldProps1, 1, 0, 1, 2);
    chkValida = Nombrado(new QCheckBox(QStringLiteral("Regla de Validación"), Frame15), "chkValida");
    g->addWidget(chkValida, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    // Frame15 goes into the same box layout as frmValida, just ahead of it; if no box layout under
    // Frame12 holds frmValida, Frame15 stays an unplaced child of Frame12.
    if (QBoxLayout* fila = LayoutDe(forma_.Frame12->layout(), forma_.frmValida))
        fila->insertWidget(fila->indexOf(forma_.frmValida), Frame15);

    QWidget* valida = forma_.frmValida;
    auto* r = new QGridLayout(valida);
    Label25 = Nombrado(
        new QLabel(QStringLiteral("Ingrese la Condición que deben cumplir los valores ingresados:"), valida),
        "Label25");
    Label25->setWordWrap(true);  // the long caption keeps the page inside the window
    txtValidationText = Nombrado(new QLineEdit(valida), "txtValidationText");
    CboOperadores = Nombrado(new QComboBox(valida), "CboOperadores");
    CboOperadores->setEditable(true);
    CboOperadores->addItems(
        {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<>")});
    // Starts blank, so an operator is either picked or typed freely.
    CboOperadores->setEditText(QString());
    txtValor = Nombrado(new QLineEdit(valida), "txtValor");
    cmdGenerar = Nombrado(new QPushButton(QStringLiteral("&Generar"), valida), "cmdGenerar");
    txtValidationRule = Nombrado(new QPlainTextEdit(valida), "txtValidationRule");
    r->addWidget(Label25, 0, 0, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Texto de validación:"), valida), 1, 0);
    r->addWidget(txtValidationText, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("Operadores:"), valida), 2, 0);
    r->addWidget(CboOperadores, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("Valor:"), valida), 3, 0);
    r->addWidget(txtValor, 3, 1);
    r->addWidget(cmdGenerar, 4, 1);
    r->addWidget(txtValidationRule, 5, 0, 1, 2);
    // Stays hidden until the type or name box gains focus.
    forma_.LblHelp->hide();
}

void DisenoCampos::Conecta() {
    // activated fires only on a user's choice, not on setCurrentIndex, which is why
    // CargaListaTablas calls CargaListaCampos itself.
    connect(txtTableName, &QComboBox::activated, this, [this](int) { CargaListaCampos(); });
    // Also fires on changes made by code; CargaListaCampos blocks it while refilling and then
    // calls lstFields_Click once.
    connect(lstFields, &QListWidget::currentRowChanged, this, [this](int) { lstFields_Click(); });
    // editTextChanged follows both typing and setEditText, so the size box's enabling tracks every
    // change of the type.
    connect(cboFieldType, &QComboBox::editTextChanged, this,
            [this](const QString&) { cboFieldType_Change(); });
    connect(cboFieldType, &QComboBox::activated, this, [this](int) { cboFieldType_Click(); });
    connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(forma_.UtilVek2, &UtilVek::Click, this, [this](const QString& b) { UtilVek2_Click(b); });
    txtTableName->installEventFilter(this);
    txtFieldName->installEventFilter(this);
    cboFieldType->installEventFilter(this);
}

bool DisenoCampos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtTableName && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter loads the chosen table's fields and moves to the list; returning true keeps the
        // key from reaching the combo.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CargaListaCampos();
            lstFields->setFocus();
            return true;
        }
    }
    // Help shows on focus-in and hides on focus-out; the base filter is still called at the end,
    // so these events are not swallowed.
    if (evento->type() == QEvent::FocusIn && objeto == cboFieldType)
        MuestraAyuda(
            400, QStringList{QStringLiteral("El tipo de dato depende del dato que se vaya a ingresar : "),
                             QStringLiteral("Nvarchar (Texto)"), QStringLiteral("Bit (1 o 0)"),
                             QStringLiteral("DateTime (Fecha)"), QStringLiteral("Float (Numeros Grandes)"),
                             QStringLiteral("Int (Numeros Pequeños)"), QStringLiteral("Money (Moneda)"),
                             QStringLiteral("nText (Texto e Imagenes)")}
                     .join(QStringLiteral("\r\n")));
    if (evento->type() == QEvent::FocusIn && objeto == txtFieldName)
        MuestraAyuda(
            100, QStringLiteral("El nombre de campo no puede contener espacion ni caracteres especiales"));
    if (evento->type() == QEvent::FocusOut && (objeto == cboFieldType || objeto == txtFieldName))
        forma_.LblHelp->hide();
    return QObject::eventFilter(objeto, evento);
}

// The first argument is not used; the label is resized to the new text and repainted at once.
void DisenoCampos::MuestraAyuda(int, const QString& texto) {
    // The label has its place in the page's layout, below the property boxes.
    forma_.LblHelp->setText(texto);
    forma_.LblHelp->adjustSize();
    forma_.LblHelp->show();
    forma_.LblHelp->repaint();
}

// ---- lists

void DisenoCampos::CargaTiposDato() {
    cboFieldType->clear();
    // The blank first entry lets LimpiaPropiedadesCampo show an empty type by selecting index 0.
    cboFieldType->addItems({QString(), QStringLiteral("bit"), QStringLiteral("datetime"),
                            QStringLiteral("float"), QStringLiteral("int"), QStringLiteral("money"),
                            QStringLiteral("ntext"), QStringLiteral("nvarchar")});
}

void DisenoCampos::CargaListaTablas() {
    // TablasConCampos walks this record set to its end.
    ado::RecordsetPtr esquema = gConexion().EsquemaTablas();
    txtTableName->clear();
    txtTableName->addItems(TablasConCampos(*esquema));
    // Selecting the first table loads its fields; with none there is nothing to show.
    if (txtTableName->count() == 0) return;
    txtTableName->setCurrentIndex(0);
    CargaListaCampos();
}

// The clear and each addition run as separate steps, and any failure goes to ManejaError with 18
// and this routine's name; the loop does not check a step's result.
void DisenoCampos::ListItemNames(const QStringList& rcCollection, QListWidget& rnCtl, bool bClearList) {
    RunStep(
        [&] {
            if (bClearList) rnCtl.clear();
        },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("ListItemNames")); });
    for (const QString& nombre : rcCollection)
        RunStep([&] { rnCtl.addItem(nombre); },
                [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("ListItemNames")); });
}

void DisenoCampos::CargaListaCampos() {
    // A database without any of the tables: nothing to design, and nothing to report.
    if (txtTableName->currentText().isEmpty()) {
        // Blocked so that clearing the list does not fire lstFields_Click.
        const QSignalBlocker quieto(lstFields);
        lstFields->clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // If any step fails, the list is emptied before the error is handled, so no stale fields from
    // the previous table remain.
    ErrorAnswer pasos([this](const VbError& e) {
        const QSignalBlocker quieto(lstFields);
        lstFields->clear();
        return SinRutina(e);
    });
    QStringList columnas;
    pasos.Step([&] { columnas = gConexion().ColumnasTabla(txtTableName->currentText()); });
    pasos.Step([&] {
        // The blocker keeps setCurrentRow(0) from firing lstFields_Click; the step that follows
        // calls it once explicitly. With no columns, that call returns at once.
        const QSignalBlocker quieto(lstFields);
        ListItemNames(columnas, *lstFields, true);
        if (lstFields->count() > 0) lstFields->setCurrentRow(0);
    });
    pasos.Step([&] { lstFields_Click(); });
    QApplication::restoreOverrideCursor();
}

// ---- a field

void DisenoCampos::lstFields_Click() {
    // Without a selected field there is nothing to show, and the previous display stays as it is.
    if (!lstFields->currentItem()) return;
    ErrorAnswer pasos(SinRutina);
    const QString tabla = txtTableName->currentText();
    const QString campo = lstFields->currentItem()->text();
    // Stays false unless the trigger step completes; while false, a rule save passes no rule to
    // compare with.
    reglaLeida_ = false;
    pasos.Step([&] { LimpiaPropiedadesCampo(); });
    pasos.Step([&] {
        // An undocumented column leaves the cleared boxes empty.
        if (const auto doc = CamposUsuarioAlmacen(gConexion()).LeeDocumento(tabla, campo)) {
            txtFieldName->setText(doc->nombre);
            cboFieldType->setEditText(doc->tipo);
            txtFieldSize->setText(doc->tamano);
            txtDefaultValue->setText(doc->defecto);
        }
    });
    // Rules and saving are enabled only for user fields, judged case-insensitively on the first
    // two characters: "p_Color" qualifies, "Codigo" does not, and an empty name does not.
    pasos.Step([&] {
        HabilitaPropiedadesCampo(
            txtFieldName->text().left(2).compare(QLatin1String("P_"), Qt::CaseInsensitive) == 0);
    });
    pasos.Step([&] {
        const std::optional<QString> regla = CamposUsuarioAlmacen(gConexion()).LeeTrigger(tabla, campo);
        // With no rule, frmValida is disabled even when HabilitaPropiedadesCampo just enabled it;
        // the checkbox stays enabled.
        if (regla) {
            chkValida->setChecked(true);
            txtValidationRule->setPlainText(*regla);
        } else {
            txtValidationRule->clear();
            forma_.frmValida->setEnabled(false);
        }
        // Remembered so that GrabaReglaCampo replaces the rule only while it is still this one;
        // none means the field had no rule.
        reglaMostrada_ = regla;
        reglaLeida_ = true;
    });
}

void DisenoCampos::LimpiaPropiedadesCampo() {
    for (QLineEdit* caja : {txtFieldName, txtFieldSize, txtDefaultValue, txtValidationText, txtValor})
        caja->clear();
    txtValidationRule->clear();
    CboOperadores->setEditText(QString());
    // Index 0 is the blank type; clearing the edit text also fires editTextChanged, which disables
    // the size box.
    cboFieldType->setCurrentIndex(0);
    cboFieldType->setEditText(QString());
    chkValida->setChecked(false);
}

// The four property boxes follow CampoNuevo rather than `on`, so an existing field's name, type,
// size and default stay read-only; `on` governs the rule controls, GRABAR and CANCELAR, and
// REPORTE is always disabled.
void DisenoCampos::HabilitaPropiedadesCampo(bool on) {
    for (QWidget* caja :
         std::initializer_list<QWidget*>{txtFieldName, cboFieldType, txtFieldSize, txtDefaultValue})
        caja->setEnabled(CampoNuevo);
    chkValida->setEnabled(on);
    forma_.frmValida->setEnabled(on);
    forma_.UtilVek2->SetHabilitado(QStringLiteral("GRABAR"), on);
    forma_.UtilVek2->SetHabilitado(QStringLiteral("CANCELAR"), on);
    forma_.UtilVek2->SetHabilitado(QStringLiteral("REPORTE"), false);
}

void DisenoCampos::NuevoCampoPersonalizado() {
    LimpiaPropiedadesCampo();
    HabilitaPropiedadesCampo(true);
    txtFieldName->setFocus();
}

// Reloads the selected field as stored, discarding the edits; the caller clears CampoNuevo first,
// so the property boxes come back disabled.
void DisenoCampos::CancelaCampoPersonalizado() {
    lstFields_Click();
}

void DisenoCampos::cboFieldType_Change() {
    // Size applies only to nvarchar, matching TipoCampoNuevo, which appends "(size)" for that type
    // alone.
    txtFieldSize->setEnabled(
        cboFieldType->currentText().compare(QLatin1String("nvarchar"), Qt::CaseInsensitive) == 0);
}

// ---- command bar

void DisenoCampos::UtilVek2_Click(const QString& Boton) {
    // Button names compare upper-cased; any other name does nothing.
    const QString palabra = Boton.toUpper();
    if (palabra == QLatin1String("NUEVO")) {
        // Set before NuevoCampoPersonalizado, because HabilitaPropiedadesCampo reads it to enable
        // the property boxes.
        CampoNuevo = true;
        NuevoCampoPersonalizado();
    } else if (palabra == QLatin1String("BORRAR")) {
        // Nothing is dropped here: the field is taken out of the list and a script rebuilding the
        // table without it is written to a file.
        GeneraScriptBajaCampo();
        lstFields->setFocus();
    } else if (palabra == QLatin1String("GRABAR")) {
        // Stays false when the name, the type or the rule's value was refused.
        bool enviado = false;
        const StepResult r =
            RunStep([&] { enviado = GrabaCampoPersonalizado(); },
                    [](const VbError& e) {
                        return gUtil().ManejaError(e, 18, QStringLiteral("GrabaCampoPersonalizado"));
                    });
        // A refused or failed save keeps the mode, so that the field can be mended.
        if (r != StepResult::Done || !enviado) return;
        lstFields->setFocus();
        CampoNuevo = false;
    } else if (palabra == QLatin1String("CANCELAR")) {
        // Cleared before the reload, so the reloaded field's property boxes are disabled.
        CampoNuevo = false;
        CancelaCampoPersonalizado();
        lstFields->setFocus();
    }
}

}  // namespace qz
