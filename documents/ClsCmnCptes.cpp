/*
 * Reads the engine's configuration when it is built and turns a LenDescripcion text into a
 * description length.
 */
#include "documents/ClsCmnCptes.h"

#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

std::int16_t LongitudDescripcion(const QString& valor) {
    std::int16_t largo = 0;
    try {
        largo = EnteroPar<std::int16_t>(ValorNumerico(valor));
    } catch (const VbError& e) {
        // Only an overflow falls back, to 100, for a value past the 16-bit range; any other
        // failure reaches the caller.
        if (e.Number != kErrOverflow) throw;
    }
    // A zero length, whether read or left by an overflow, becomes 100.
    return largo == 0 ? std::int16_t{100} : largo;
}

ClsCmnCptes::ClsCmnCptes() {
    piva_ = gUtil().TextoAMoneda(Cfg(QStringLiteral("PIVA")));
    pivaRec_ = gUtil().TextoAMoneda(Cfg(QStringLiteral("PIVARec")));
    asientosXStock_ = EsIgual(Cfg(QStringLiteral("AsientosXStock")), "SI");
    gLenDesc = LongitudDescripcion(Cfg(QStringLiteral("LenDescripcion")));
}

}  // namespace qz
