#include "equipment/ArranqueEquipos.h"

#include "equipment/frmMa_Equipos.h"

namespace qz {

// Its Load runs the session, and its close ends the process.
FormularioInicio FormularioEquipos() {
    return {[]() -> QWidget* { return new frmMa_Equipos; },
            [](QWidget& w) { return static_cast<frmMa_Equipos&>(w).Form_Load(); }};
}

}  // namespace qz
