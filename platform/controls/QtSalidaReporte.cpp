/*
 * Sends a report job to a modal preview window, to a printer chosen by name with a fallback to the
 * system default, or to the desktop mail client with its PDF.
 */
#include "platform/controls/QtSalidaReporte.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/controls/VistaPreviaReporte.h"
#include "platform/services/Dialogs.h"

namespace qz {

QString ImpresoraElegida(const QString& nombre) {
    const QString buscado = nombre.trimmed();
    for (const QString& conocida : QPrinterInfo::availablePrinterNames())
        if (!buscado.isEmpty() && conocida.compare(buscado, Qt::CaseInsensitive) == 0) return conocida;
    return QPrinterInfo::defaultPrinterName();
}

void QtSalidaReporte::Pantalla(const TrabajoReporte& trabajo) {
    VistaPreviaReporte vista(trabajo);
    Dialogs().ShowModal(vista);
}

void QtSalidaReporte::Impresora(const TrabajoReporte& trabajo, const QString& impresora) {
    QPrinter printer(QPrinter::HighResolution);
    const QString elegida = ImpresoraElegida(impresora);
    if (!elegida.isEmpty()) printer.setPrinterName(elegida);
    printer.setDocName(trabajo.Titulo);
    if (trabajo.Pagina.isValid()) printer.setPageLayout(trabajo.Pagina);
    // Printing starts at once, with no print dialog.
    trabajo.Pinta(printer);
}

void QtSalidaReporte::Correo(const TrabajoReporte& trabajo, const QString& pdf) {
    EnviaPorCorreo(pdf, trabajo.Titulo);
}

}  // namespace qz
