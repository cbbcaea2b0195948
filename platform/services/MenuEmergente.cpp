/*
 * Forwards a popup-menu request to the installed dialog service when that service implements
 * ServicioMenuEmergente; otherwise it reports the menu as dismissed.
 */
#include "platform/services/MenuEmergente.h"

#include "platform/services/Dialogs.h"

namespace qz {

std::optional<EleccionMenu> MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) {
    auto* servicio = dynamic_cast<ServicioMenuEmergente*>(&Dialogs());
    if (!servicio) return std::nullopt;
    return servicio->MenuEmergente(menu);
}

}  // namespace qz
