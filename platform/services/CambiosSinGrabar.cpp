#include "platform/services/CambiosSinGrabar.h"

#include <utility>

#include "platform/services/Dialogs.h"

namespace qz {

CambiosSinGrabar::CambiosSinGrabar(std::function<QStringList()> lee) : lee_(std::move(lee)) {}

void CambiosSinGrabar::Marca() {
    marcado_ = lee_();
}

bool CambiosSinGrabar::HayCambios() const {
    return lee_() != marcado_;
}

bool CambiosSinGrabar::PermiteCerrar() const {
    return !HayCambios() || ConfirmaAbandono();
}

}  // namespace qz
