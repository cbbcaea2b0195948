#pragma once
// The "&Aceptar" / "&Cancelar" pair of the program's dialogs, wired to the
// dialog's accept and reject.
#include <QDialog>
#include <QDialogButtonBox>

namespace qz {

QDialogButtonBox* BotonesAceptarCancelar(QDialog& dialogo);

}  // namespace qz
