/*
 * Compares what the reader gives now with the texts Marca kept. While any Carga lives, HayCambios
 * reports no change.
 */
#include "platform/services/CambiosSinGrabar.h"

#include <utility>

#include "platform/services/Dialogs.h"

namespace qz {

CambiosSinGrabar::CambiosSinGrabar(std::function<QStringList()> lee) : lee_(std::move(lee)) {}

void CambiosSinGrabar::Marca() {
    marcado_ = lee_();
}

bool CambiosSinGrabar::HayCambios() const {
    return cargas_ == 0 && lee_() != marcado_;
}

CambiosSinGrabar::Carga::Carga(CambiosSinGrabar& cambios) : cambios_(cambios) {
    ++cambios_.cargas_;
}

CambiosSinGrabar::Carga::~Carga() {
    // Only the outermost load's end marks, so nested loads mark once.
    if (--cambios_.cargas_ == 0) cambios_.Marca();
}

bool CambiosSinGrabar::PermiteCerrar() const {
    return !HayCambios() || ConfirmaAbandono();
}

}  // namespace qz
