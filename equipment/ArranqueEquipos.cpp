#include "equipment/ArranqueEquipos.h"

#include "equipment/frmMa_Equipos.h"
#include "startup/IniciaSesion.h"

namespace qz {

// The equipment master is the start-up form of its program: its Load runs the
// session, and its close ends the process.
int ArrancaEquipos(const QString& cadenaParametros) {
    AsignaLineaComandos(cadenaParametros);
    auto* forma = new frmMa_Equipos;
    if (forma->Form_Load() == ResultadoSesion::SinConexion) {
        delete forma;
        return kSalidaSinConexion;
    }
    forma->show();
    forma->activateWindow();  // keys go to it even where no window manager hands them over
    return 0;
}

}  // namespace qz
