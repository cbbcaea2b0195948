// The work-order history pages of the equipment form.
#include "equipment/HistorialOTLogica.h"
#include "equipment/frmMa_Equipos.h"

namespace qz {

QString frmMa_Equipos::ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas,
                                    std::int32_t* lMinutos) const {
    return qz::ObtieneHora2(Minutos, Horas, lMinutos);
}

}  // namespace qz
