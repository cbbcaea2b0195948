#pragma once
// The capture of reports for tests: every print is recorded with what was
// asked, its destination and printer, and written as a PDF file in a folder;
// no window opens and no program is started.
#include <QString>
#include <vector>

#include "platform/services/ReporteSalida.h"

namespace qz {

class CapturaReporte : public SalidaReporte {
public:
    explicit CapturaReporte(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void Pantalla(const TrabajoReporte& trabajo) override;
    void Impresora(const TrabajoReporte& trabajo, const QString& impresora) override;
    void Correo(const TrabajoReporte& trabajo, const QString& pdf) override;

    const std::vector<LlamadaReporte>& Llamadas() const { return llamadas_; }

private:
    void Registra(const TrabajoReporte& trabajo, const QString& pdf);

    QString carpeta_;
    std::vector<LlamadaReporte> llamadas_;
};

}  // namespace qz
