/*
 * Reads and stores the data sheet's query under a configuration key built from the current user,
 * so each user keeps their own.
 */
#include "equipment/PlanillaEquipos.h"

#include "equipment/EquiposLogica.h"
#include "startup/Configuracion.h"
#include "startup/Globales.h"

namespace qz {

QString ConsultaGuardada() {
    return Cfg(ClaveConsultaPlanilla(gUsuario));
}

void GuardaConsultaPlanilla(const QString& texto) {
    GrabaDfg(ClaveConsultaPlanilla(gUsuario), texto, QString(), false, QStringLiteral("DATOS"), true);
}

}  // namespace qz
