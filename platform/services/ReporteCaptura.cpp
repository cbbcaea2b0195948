/*
 * Captures reports for tests. Each job is written as a PDF in the capture folder, named by
 * ArchivoPdf from its title, and the job's call, with its page count and file path, is appended to
 * llamadas_.
 */
#include "platform/services/ReporteCaptura.h"

#include <QFile>

namespace qz {

void CapturaReporte::Pantalla(const TrabajoReporte& trabajo) {
    Registra(trabajo, ArchivoPdf(carpeta_, trabajo.Titulo));
}

// The printer name is not recorded; a print is captured the same way as a screen view.
void CapturaReporte::Impresora(const TrabajoReporte& trabajo, const QString&) {
    Registra(trabajo, ArchivoPdf(carpeta_, trabajo.Titulo));
}

// The mail's file is kept in the capture folder instead of being sent.
void CapturaReporte::Correo(const TrabajoReporte& trabajo, const QString& pdf) {
    const QString copia = ArchivoPdf(carpeta_, trabajo.Titulo);
    // The mail's PDF is only copied, not written here, so the call keeps the Paginas value it
    // arrived with.
    QFile::copy(pdf, copia);
    LlamadaReporte llamada = trabajo.Llamada;
    llamada.Pdf = copia;
    llamadas_.push_back(llamada);
}

void CapturaReporte::Registra(const TrabajoReporte& trabajo, const QString& pdf) {
    LlamadaReporte llamada = trabajo.Llamada;
    llamada.Paginas = EscribePdf(trabajo, pdf);
    llamada.Pdf = pdf;
    llamadas_.push_back(llamada);
}

}  // namespace qz
