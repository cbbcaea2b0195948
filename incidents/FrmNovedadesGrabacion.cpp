// The incident window's save.
#include "incidents/FrmNovedades.h"

namespace qz {

// The save is not built yet: F2 and "Guardar" do nothing.
void FrmNovedades::GrabarNovedad() {}

}  // namespace qz
