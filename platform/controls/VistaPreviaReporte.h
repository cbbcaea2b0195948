#pragma once
// The report preview window: the pages of a report, which the user can print
// or save as a PDF file.
#include <QDialog>
#include <QPrinter>

#include "platform/services/ReporteSalida.h"

class QPrintPreviewWidget;

namespace qz {

class VistaPreviaReporte : public QDialog {
    Q_OBJECT
public:
    explicit VistaPreviaReporte(TrabajoReporte trabajo, QWidget* parent = nullptr);
    QPrintPreviewWidget* Vista() const { return vista_; }
    int Paginas() const;
    // Writes the report to the file without asking (the save command asks for the name).
    void GuardaPdf(const QString& ruta);

private:
    void Imprime();
    void PideArchivo();

    TrabajoReporte trabajo_;
    QPrinter printer_;
    QPrintPreviewWidget* vista_;
};

}  // namespace qz
