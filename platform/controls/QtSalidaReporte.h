#pragma once
// The outputs of reports the running program installs: the preview window,
// the system printer and the desktop mail client.
#include "platform/services/ReporteSalida.h"

namespace qz {

class QtSalidaReporte : public SalidaReporte {
public:
    void Pantalla(const TrabajoReporte& trabajo) override;
    void Impresora(const TrabajoReporte& trabajo, const QString& impresora) override;
    void Correo(const TrabajoReporte& trabajo, const QString& pdf) override;
};

// The printer a print goes to: the one named when the system knows it, else
// the default printer ("" when there is none).
QString ImpresoraElegida(const QString& nombre);

}  // namespace qz
