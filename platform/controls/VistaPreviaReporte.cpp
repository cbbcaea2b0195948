/*
 * Shows a report job in a preview dialog whose toolbar prints it, saves it as PDF, zooms and
 * closes. The preview draws the pages by calling the job's Pinta on printer_ whenever it asks for
 * them. Printing uses a new printer with the job's page layout, and saving goes through
 * EscribePdf. Each call made from a signal or command runs inside Avisando, so a VbError becomes a
 * message box instead of leaving the handler.
 */
#include "platform/controls/VistaPreviaReporte.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/data/VbError.h"
#include "platform/services/Dialogs.h"

namespace qz {
namespace {

// The window's commands run from Qt's signal delivery, which an error must not
// cross: a failure is told to the user and the window stays as it was.
template <class F>
void Avisando(F&& paso) {
    // Only VbError is caught; any other exception passes through.
    try {
        paso();
    } catch (const VbError& e) {
        MsgBox(e.Description, vbExclamation | vbOKOnly, kTituloAviso);
    }
}

}  // namespace

VistaPreviaReporte::VistaPreviaReporte(TrabajoReporte trabajo, QWidget* parent)
    : QDialog(parent), trabajo_(std::move(trabajo)), printer_(QPrinter::HighResolution) {
    setWindowTitle(trabajo_.Titulo);
    printer_.setPageLayout(trabajo_.Pagina);
    vista_ = new QPrintPreviewWidget(&printer_, this);
    connect(vista_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { Avisando([&] { trabajo_.Pinta(*p); }); });
    auto* barra = new QToolBar(this);
    barra->addAction(QStringLiteral("Imprimir"), this, &VistaPreviaReporte::Imprime);
    barra->addAction(QStringLiteral("Guardar PDF"), this, &VistaPreviaReporte::PideArchivo);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Acercar"), vista_, [this] { vista_->zoomIn(); });
    barra->addAction(QStringLiteral("Alejar"), vista_, [this] { vista_->zoomOut(); });
    barra->addAction(QStringLiteral("Página completa"), vista_, &QPrintPreviewWidget::fitInView);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Cerrar"), this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(vista_);
    resize(900, 1000);
}

int VistaPreviaReporte::Paginas() const {
    // updatePreview draws the job again now, so the count reflects it even before the window has
    // been shown.
    vista_->updatePreview();
    return vista_->pageCount();
}

void VistaPreviaReporte::GuardaPdf(const QString& ruta) {
    EscribePdf(trabajo_, ruta);
}

void VistaPreviaReporte::Imprime() {
    // This printer is separate, so the choices made in the print dialog leave the preview's
    // printer_ as it was.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(trabajo_.Pagina);
    QPrintDialog dialogo(&printer, this);
    if (Dialogs().ShowModal(dialogo) == QDialog::Accepted) Avisando([&] { trabajo_.Pinta(printer); });
}

void VistaPreviaReporte::PideArchivo() {
    QFileDialog dialogo(this, QStringLiteral("Guardar el reporte"), QString(),
                        QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    // The report's title is offered as the file name, and setDefaultSuffix adds .pdf when the name
    // typed has no suffix.
    dialogo.selectFile(trabajo_.Titulo + QStringLiteral(".pdf"));
    // Nothing is written unless the dialog is accepted with a file chosen. The first file chosen
    // is the one used.
    if (Dialogs().ShowModal(dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        Avisando([&] { GuardaPdf(dialogo.selectedFiles().constFirst()); });
}

}  // namespace qz
