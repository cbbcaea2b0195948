/*
 * Points the program's data and temporary folders at one fresh folder for a test, and closes the
 * shared connections before and after it.
 */
#include "common/ArranqueAislado.h"

#include "platform/services/ClsConexion.h"
#include "startup/IniciaSesion.h"

namespace qz::test {

ArranqueAislado::ArranqueAislado() {
    qputenv("QZ_DATA_DIR", carpeta_.Path().toUtf8());
    qputenv("TEMP", carpeta_.Path().toUtf8());
    gConexion().Desconectar();
}

ArranqueAislado::~ArranqueAislado() {
    gConexion().Desconectar();
    gConexionEstadisticas().Desconectar();
    AsignaLineaComandos(QString());
}

}  // namespace qz::test
