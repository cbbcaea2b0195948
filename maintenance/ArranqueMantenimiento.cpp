#include "maintenance/ArranqueMantenimiento.h"

#include "maintenance/FrmProgramaMantenimiento.h"

namespace qz {

// Its Load runs the session, and closing it (the only window) ends the program.
FormularioInicio FormularioProgramas() {
    return {[]() -> QWidget* { return new FrmProgramaMantenimiento; },
            [](QWidget& w) { return static_cast<FrmProgramaMantenimiento&>(w).Form_Load(); }};
}

}  // namespace qz
