#pragma once
// The system printer: the printer object drawn on the machine's printer
// (QPrinter, high resolution). The program installs it at start; the printer
// dialog (ClsDialogo::MostrarImpresora) sets up the same QPrinter.
#include <QPrinter>

#include "platform/services/ImpresoraPintor.h"

namespace qz {

class ImpresoraQPrinter : public ImpresoraPintor {
public:
    ImpresoraQPrinter();
    ~ImpresoraQPrinter() override;
    QPrinter& Impresor() { return printer_; }

protected:
    QPagedPaintDevice& Dispositivo() const override;

private:
    mutable QPrinter printer_;
};

}  // namespace qz
