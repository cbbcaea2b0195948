#include "worklog/ArranqueDiarios.h"

#include "platform/services/ClsConexion.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz {

// The daily task entry is the start-up form of its program: its Load runs the
// session, its first activation applies the work order of the parameter, and
// its close ends the process.
int ArrancaDiarios(const QString& cadenaParametros) {
    AsignaLineaComandos(cadenaParametros);
    frmMVDiarios& forma = frmMVDiarios::Instancia();
    // Without a connection the session has already told the process to end.
    if (!gConexion().Conectado()) return kSalidaSinConexion;
    forma.show();
    forma.activateWindow();
    return 0;
}

}  // namespace qz
