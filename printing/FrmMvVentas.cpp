#include "printing/FrmMvVentas.h"

#include "startup/IniciaSesion.h"

namespace qz {

FrmMvVentas::FrmMvVentas() {
    MSComm1.Settings = QStringLiteral("9600,n,8,1");
    MSComm1.Handshaking = comNone;
    MSComm1.ArchivoPuertos = kArchivoIni;
    MSComm1.SeccionPuertos = kSeccionPuertosComandera;
    MSComm1.OnComm = [this] { MSComm1_OnComm(); };
}

void FrmMvVentas::AgregoRegargo(double&) {}

void FrmMvVentas::MSComm1_OnComm() {
    [[maybe_unused]] const int evento = MSComm1.CommEvent();
}

FrmMvVentas& FrmMvVentasForm() {
    // Never destroyed: the port object must not outlive the application object at exit.
    static FrmMvVentas* const forma = new FrmMvVentas;
    return *forma;
}

}  // namespace qz
