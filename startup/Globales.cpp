/*
 * Storage for the start-up globals, holding these values until IniciaSesion sets them.
 */
#include "startup/Globales.h"

namespace qz {

QString gClaveEstacion;
double gFlatToolbars = 1;
QString gParametroAdicional;
QString gMenu;
QString gUsuario;
QString gCaja;
QString gCadenaODBC;
std::int16_t gTimeOut = 360;
std::int32_t gColorFondo = 0xFFFFFF;
std::int32_t gColorLetra = 0;
QString gArchivoAyuda;

}  // namespace qz
