#include "startup/ArranquePrograma.h"

namespace qz {

ArranquePrograma::~ArranquePrograma() {
    delete ventana_.data();
}

int ArranquePrograma::Arranca(const QString& cadenaParametros) {
    AsignaLineaComandos(cadenaParametros);
    ventana_ = forma_.Crea();
    if (forma_.Carga(*ventana_) == ResultadoSesion::SinConexion) {
        delete ventana_.data();
        return kSalidaSinConexion;
    }
    ventana_->show();
    ventana_->activateWindow();  // keys go to it even where no window manager hands them over
    return 0;
}

}  // namespace qz
