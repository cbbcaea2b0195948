// "Calcular Vst" of the incident window: the equipment's next visits through
// the calculation the equipment form uses too.
#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesValidacion.h"
#include "maintenance/CalculoVisitas.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsUtil.h"

namespace qz {

void FrmNovedades::CmdCalcularVisita_Click() {
    Controles();
    const CajasVisita cajas{
        [this](const char* columna) { return CampoSinCarga(columna).Text(); },
        [this](const char* columna, const QString& texto) { CampoSinCarga(columna).SetText(texto); },
        [](const char* columna) { return NombreCajaNovedad(QString::fromLatin1(columna)); }};
    CalculaProximasVisitas(cajas, [](const VbError& e) { return gUtil().ManejaError(e, 18, QString()); });
}

}  // namespace qz
