/*
 * Implements the program's dialog service with real Qt widgets: message boxes, input boxes, modal
 * dialogs, login, search, date and file pickers, and popup menus. Message boxes take their
 * buttons, icon and default button from bits of one style word. Message and input boxes are
 * widened so their title fits, measured in a font estimated from the title-bar and program fonts.
 * Each call blocks until the user closes the box, then maps how it closed back to an answer code,
 * a string or an optional menu choice.
 */
#include "platform/controls/QtDialogService.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>
#include <vector>
#include "platform/controls/ClsDialogo.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/FrmCalendario.h"
#include "platform/controls/LoginDialog.h"

namespace qz {
namespace {

struct ButtonDef {
    int answer;
    QMessageBox::ButtonRole role;
};

// Each button's caption is its answer's (TextoBoton), as the error log records it.
std::vector<ButtonDef> buttonsFor(int style) {
    // The low three bits of the style pick the button set; any value not listed, vbOKOnly
    // included, gives a single OK.
    switch (style & 7) {
        case vbOKCancel:
            return {{vbOK, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
        case vbAbortRetryIgnore:
            return {{vbAbort, QMessageBox::RejectRole},
                    {vbRetry, QMessageBox::AcceptRole},
                    {vbIgnore, QMessageBox::ActionRole}};
        case vbYesNoCancel:
            return {{vbYes, QMessageBox::YesRole},
                    {vbNo, QMessageBox::NoRole},
                    {vbCancel, QMessageBox::RejectRole}};
        case vbYesNo:
            return {{vbYes, QMessageBox::YesRole}, {vbNo, QMessageBox::NoRole}};
        case vbRetryCancel:
            return {{vbRetry, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
        default:
            return {{vbOK, QMessageBox::AcceptRole}};
    }
}

QMessageBox::Icon iconFor(int style) {
    // Bits 4 to 6 pick the icon; a value matching none means no icon.
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

QFont FuenteTitulo() {
    // The window manager draws the title, often bold and larger than the
    // program's text: measure it with the larger of the two fonts Qt knows,
    // bold and a quarter larger.
    QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    const QFont texto = QApplication::font();
    // For example, a 9-point title font and a 10-point program font give 10 points, scaled below
    // to 12.5.
    if (texto.pointSizeF() > fuente.pointSizeF()) fuente = texto;
    // A font sized in pixels reports a point size of -1 and is left unscaled.
    if (fuente.pointSizeF() > 0) fuente.setPointSizeF(fuente.pointSizeF() * 1.25);
    fuente.setBold(true);
    return fuente;
}

int AnchoTitulo(const QString& titulo) {
    // The title bar's icon, buttons and margins take about eight lines' height.
    const QFontMetrics fm(FuenteTitulo());
    // E.g. a title 200 pixels wide in a font 16 pixels high needs 200 + 128 = 328.
    return fm.horizontalAdvance(titulo) + 8 * fm.height();
}

void AnchoParaTitulo(QMessageBox& box) {
    // A message box sizes itself by its text alone.
    const int ancho = AnchoTitulo(box.windowTitle());
    // The spacer sits in a new last row spanning every column, so it sets a minimum width without
    // moving the text; a layout that is not a grid is left alone.
    if (auto* grilla = qobject_cast<QGridLayout*>(box.layout()))
        grilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        grilla->rowCount(), 0, 1, grilla->columnCount());
}

int QtDialogService::MsgBox(const QString& text, int style, const QString& title) {
    QMessageBox box(iconFor(style), title.isEmpty() ? AppTitle() : title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& b : buttonsFor(style))
        made.emplace_back(box.addButton(TextoBoton(b.answer), b.role), b.answer);
    // Bits 8 and 9 choose the default button by position: 0x100 makes the second one default; a
    // position beyond the set, such as 0x200 with Yes/No, leaves Qt's own choice.
    const size_t def = static_cast<size_t>((style >> 8) & 3);
    if (def < made.size()) box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
    AnchoParaTitulo(box);
    box.exec();
    // Matches the clicked button back to the answer it was created for.
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button) return answer;
    // Closed with Esc or the title bar: the cancelling answer of the set.
    const int set = style & 7;
    if (set == vbOKOnly) return vbOK;
    if (set == vbYesNo) return vbNo;
    if (set == vbAbortRetryIgnore) return vbAbort;
    // OK/Cancel, Yes/No/Cancel and Retry/Cancel all end here.
    return vbCancel;
}

QString QtDialogService::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? AppTitle() : title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setMinimumWidth(AnchoTitulo(box.windowTitle()));
    // Cancelling returns an empty string, the same as accepting an empty field.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

int QtDialogService::ShowModal(QObject& dialog) {
    auto* d = qobject_cast<QDialog*>(&dialog);
    // Anything that is not a QDialog counts as rejected without being shown.
    return d ? d->exec() : QDialog::Rejected;
}

bool QtDialogService::PideLogin(SolicitudLogin& login) {
    return LoginDialog::Pide(login);
}

QString QtDialogService::Busca(const SolicitudBusqueda& busqueda) {
    return FrmBusqueda::Elige(busqueda);
}

QString QtDialogService::PideFecha() {
    return FrmCalendario::Elige();
}

QString QtDialogService::PideArchivo(const SolicitudArchivo& solicitud) {
    return ClsDialogo::EligeArchivo(solicitud);
}

int ShowModal(QDialog& dialog) {
    // Goes through Dialogs() rather than exec(), so whichever service is installed answers.
    return Dialogs().ShowModal(dialog);
}

namespace {

void LlenaMenu(QMenu& menu, const std::vector<EntradaMenuEmergente>& entradas,
               std::vector<std::pair<QAction*, EleccionMenu>>& acciones) {
    for (const EntradaMenuEmergente& e : entradas) {
        QAction* accion = nullptr;
        if (e.Caption == QLatin1String("-")) {
            accion = menu.addSeparator();
        } else if (!e.Entradas.empty()) {
            QMenu* sub = menu.addMenu(e.Caption);
            // Submenus add their entries to the same list, so a pick at any depth is found.
            LlenaMenu(*sub, e.Entradas, acciones);
            accion = sub->menuAction();
        } else {
            accion = menu.addAction(e.Caption);
            // Only entries marked when the menu is built are checkable.
            accion->setCheckable(e.Marcada);
            accion->setChecked(e.Marcada);
            // Only plain actions are recorded, so separators and submenu titles never count as a
            // choice.
            acciones.emplace_back(accion, EleccionMenu{e.Nombre, e.Indice});
        }
        // With an index the object name reads like Nombre(3); a negative index leaves the bare
        // name.
        accion->setObjectName(e.Indice < 0 ? e.Nombre : QStringLiteral("%1(%2)").arg(e.Nombre).arg(e.Indice));
        accion->setVisible(e.Visible);
        accion->setEnabled(e.Habilitada);
    }
}

}  // namespace

std::optional<EleccionMenu> QtDialogService::MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) {
    QMenu emergente(QApplication::activeWindow());
    emergente.setObjectName(QStringLiteral("MenuEmergente"));
    std::vector<std::pair<QAction*, EleccionMenu>> acciones;
    LlenaMenu(emergente, menu, acciones);
    // exec returns null when the menu is dismissed, which matches no action and gives nullopt.
    QAction* elegida = emergente.exec(QCursor::pos());
    for (const auto& [accion, eleccion] : acciones)
        if (accion == elegida) return eleccion;
    return std::nullopt;
}

}  // namespace qz
