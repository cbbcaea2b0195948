// The font and colour dialogs of the dialog component.
#include "platform/controls/ClsDialogo.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/controls/QtDialogService.h"

namespace qz {

// The dialog starts on the default font, changed only by the family and size that are set; a
// TamanoFuente of 0 keeps the default size.
bool ClsDialogo::MostrarFuente() {
    QFont inicial;
    if (!NombreFuente.isEmpty()) inicial.setFamily(NombreFuente);
    if (TamanoFuente > 0) inicial.setPointSizeF(TamanoFuente);
    QFontDialog dialogo(inicial);
    dialogo.setObjectName(QStringLiteral("DialogoFuente"));
    // A cancel returns before the members are touched, so they keep their values.
    if (ShowModal(dialogo) != QDialog::Accepted) return false;
    const QFont elegida = dialogo.currentFont();
    NombreFuente = elegida.family();
    TamanoFuente = elegida.pointSizeF();
    return true;
}

// The dialog starts on Color, which changes only on acceptance.
bool ClsDialogo::MostrarColor() {
    QColorDialog dialogo(Color);
    dialogo.setObjectName(QStringLiteral("DialogoColor"));
    if (ShowModal(dialogo) != QDialog::Accepted) return false;
    Color = dialogo.currentColor();
    return true;
}

}  // namespace qz
