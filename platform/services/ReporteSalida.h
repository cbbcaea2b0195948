#pragma once
// Where a finished report goes. The report component lays the report out and
// hands it here as a job that can paint itself on any paged device; the
// program installs the outputs of platform/controls (preview window, printer),
// tests install the capture of ReporteCaptura.h. Until one is installed, every
// report is written as a PDF file in the temporary folder and the file is named
// in a message, so nothing without a screen waits on a window.
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace qz {

// What one print asked for, as the capture records it. The connection text
// is never kept: it carries the password.
struct LlamadaReporte {
    QString Reporte;  // as the caller named it
    QString Archivo;  // the definition file read
    QStringList CamposOrden;
    QString FormulaSeleccion;
    QStringList Formulas;     // the assigned list, then formulas 1 to 5
    QStringList Subreportes;  // three names, blank for none
    int Destino = 0;
    QString Impresora;  // the printer name set in the component
    QString Pdf;        // the file the capture wrote
    int Paginas = 0;
};

struct TrabajoReporte {
    QString Titulo;
    QPageLayout Pagina;  // none: the device's own page (the printer's paper, or A4 for a file)
    // Paints every page on the device (its page layout is set first); returns the pages.
    std::function<int(QPagedPaintDevice&)> Pinta;
    LlamadaReporte Llamada;
};

class SalidaReporte {
public:
    virtual ~SalidaReporte() = default;
    virtual void Pantalla(const TrabajoReporte& trabajo) = 0;
    // A blank or unknown printer name means the default printer.
    virtual void Impresora(const TrabajoReporte& trabajo, const QString& impresora) = 0;
    // The report already written as a PDF file.
    virtual void Correo(const TrabajoReporte& trabajo, const QString& pdf) = 0;
};

std::unique_ptr<SalidaReporte> SetSalidaReporte(std::unique_ptr<SalidaReporte> salida);
SalidaReporte& SalidaReportes();

// Writes the job as a PDF file; returns the pages. Raises VbError when the file cannot be written.
int EscribePdf(const TrabajoReporte& trabajo, const QString& ruta);
// A file name for the job in a folder: the title without characters a file
// name cannot hold, and a number that keeps earlier files.
QString ArchivoPdf(const QString& carpeta, const QString& titulo);
// Hands the PDF to the desktop mail client as an attachment; when no client
// can be started, a message names the file.
void EnviaPorCorreo(const QString& pdf, const QString& asunto);

}  // namespace qz
