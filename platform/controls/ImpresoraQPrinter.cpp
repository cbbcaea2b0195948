#include "platform/controls/ImpresoraQPrinter.h"

namespace qz {

ImpresoraQPrinter::ImpresoraQPrinter() : printer_(QPrinter::HighResolution) {}

// A document still in course when the printer goes is dropped, while its device still exists.
ImpresoraQPrinter::~ImpresoraQPrinter() {
    Descarta();
}

QPagedPaintDevice& ImpresoraQPrinter::Dispositivo() const {
    return printer_;
}

}  // namespace qz
