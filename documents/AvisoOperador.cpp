/*
 * Shows an operator message in an OK box; sinIcono overrides critico and drops the icon.
 */
#include "documents/AvisoOperador.h"

#include "platform/services/Dialogs.h"

namespace qz {

void MuestraAviso(const AvisoOperador& aviso) {
    const int icono = aviso.sinIcono ? 0 : aviso.critico ? vbCritical : vbInformation;
    MsgBox(aviso.texto, icono | vbOKOnly, aviso.titulo);
}

}  // namespace qz
