#pragma once
// The holder of the order printers' serial port: never shown, created on
// first use and kept for the life of the process.
#include "platform/services/MSComm.h"

namespace qz {

// The station INI section whose keys "COM1", "COM2"... name the device of each port.
inline const QString kSeccionPuertosComandera = QStringLiteral("Comanderas");

class FrmMvVentas {
public:
    FrmMvVentas();

    // 9600 baud, no parity, 8 data bits, 1 stop bit, no handshaking.
    MSComm MSComm1;

    // Kept for callers of the sales form; it does nothing.
    void AgregoRegargo(double& cualquierimporte);
    // Port events are read and discarded: the printers send nothing the program needs.
    void MSComm1_OnComm();
};

FrmMvVentas& FrmMvVentasForm();

}  // namespace qz
