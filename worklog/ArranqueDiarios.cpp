#include "worklog/ArranqueDiarios.h"

#include "worklog/frmMVDiarios.h"

namespace qz {

// Its Load runs the session, its first activation applies the work order of
// the parameter, and its close ends the process.
FormularioInicio FormularioDiarios() {
    return {[]() -> QWidget* { return &frmMVDiarios::NuevaInstancia(); },
            [](QWidget& w) { return static_cast<frmMVDiarios&>(w).Form_Load(); }};
}

}  // namespace qz
