// The print of the work order on screen: its rows of the station's print
// table, then the document print, always with the complement "0".
#include <QStringList>

#include "platform/services/ClsReporte.h"
#include "platform/services/ErrorAnswer.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ImprimirComprobante.h"
#include "worklog/frmMVDiarios.h"

namespace qz {

// Every failing step is passed over and the next one runs: a failed fill of
// the print rows still leads to the print.
void frmMVDiarios::Imprimir() {
    ErrorAnswer pasos(GoOnSilently);
    QString sucursal, numero, letra, tarea;
    pasos.Step([&] { sucursal = (*TxtFields)(2).Text(); });
    pasos.Step([&] { numero = (*TxtFields)(3).Text(); });
    pasos.Step([&] { letra = (*TxtFields)(4).Text(); });
    pasos.Step([&] { tarea = (*TxtFields)(9).Text(); });
    e_.IdComplementoOT = QStringLiteral("0");
    pasos.Step([&] {
        QString tc = QStringLiteral("OT"), suc = sucursal, nro = numero, let = letra;
        QString complemento = e_.IdComplementoOT, vacio1, vacio2, vacio3, vacio4, vacio5, vacio6;
        std::int16_t lineas = 0;
        GeneraAuxiliarComprobantes(tc, suc, nro, let, complemento, lineas, vacio1, vacio2, vacio3, vacio4,
                                   vacio5, vacio6, tarea);
    });
    std::int16_t destino = 0;
    pasos.Step([&] { destino = static_cast<std::int16_t>(gReporte().Destino); });
    pasos.Step([&] {
        QStringList campos{QString()}, formulas{QString()};
        QString seleccion, fecha, formulario;
        bool sinFiltro = false, contable = false, unaCopia = false;
        ImprimirComprobante(QStringLiteral("OT"), sucursal + numero + letra, QStringLiteral("0"),
                            QStringLiteral("OT"), campos, seleccion, formulas, destino, sinFiltro, fecha,
                            formulario, contable, unaCopia);
    });
}

}  // namespace qz
