/*
 * Builds an OK/Cancel button box owned by the dialog, with Spanish captions, whose accepted and
 * rejected signals close the dialog with accept or reject.
 */
#include "platform/controls/BotonesDialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace qz {

QDialogButtonBox* BotonesAceptarCancelar(QDialog& dialogo) {
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // Without these connections the buttons would emit their signals but leave the dialog open.
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    return botones;
}

}  // namespace qz
