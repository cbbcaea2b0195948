#include "maintenance/Arranque.h"

#include "maintenance/FrmProgramaMantenimiento.h"
#include "startup/IniciaSesion.h"

namespace qz {

// The programme editor is the start-up form: its Load runs the session, and
// closing it (the only window) ends the program.
int ArrancaPrograma(const QString& cadenaParametros) {
    AsignaLineaComandos(cadenaParametros);
    auto* forma = new FrmProgramaMantenimiento;
    forma->setAttribute(Qt::WA_DeleteOnClose);
    if (forma->Form_Load() == ResultadoSesion::SinConexion) {
        delete forma;
        return kSalidaSinConexion;
    }
    forma->show();
    forma->activateWindow();  // keys go to it even where no window manager hands them over
    return 0;
}

}  // namespace qz
