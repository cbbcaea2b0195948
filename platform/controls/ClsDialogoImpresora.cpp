// The dialog component's printer dialog.
#include <QApplication>
#include <QPrintDialog>

#include "platform/controls/ClsDialogo.h"
#include "platform/controls/ImpresoraQPrinter.h"
#include "platform/controls/QtDialogService.h"

namespace qz {

void ClsDialogo::MostrarImpresora() {
    ResultadoDialogo = 0;
    // With a stand-in printer installed (a file, a recorder) the dialog still
    // asks, on a printer of its own that nothing draws on.
    auto* sistema = dynamic_cast<ImpresoraQPrinter*>(&Printer());
    QPrinter propia;
    QPrintDialog dialogo(sistema ? &sistema->Impresor() : &propia, QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("DialogoImpresora"));
    if (ShowModal(dialogo) == QDialog::Accepted) ResultadoDialogo = 1;
}

}  // namespace qz
