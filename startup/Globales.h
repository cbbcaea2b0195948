#pragma once
// The start-up values every module reads: set by IniciaSesion.
#include <QString>
#include <cstdint>

namespace qz {

// Machine name and login user, upper case, joined by "|", at most 50 characters.
extern QString gClaveEstacion;
// Flat-button switch of the command bars (INI "FlatToolbars").
extern double gFlatToolbars;
extern QString gParametroAdicional;
extern QString gMenu;
// The logged user; once connected, the user the main connection reports.
extern QString gUsuario;
// Cash-box code; "1" when the parameter string names none.
extern QString gCaja;
// Connection text of the report engine. Holds the password: never log or show it.
extern QString gCadenaODBC;
// Command time-out of the main connection, in seconds.
extern std::int16_t gTimeOut;
extern std::int32_t gColorFondo;
extern std::int32_t gColorLetra;
// The program's help file.
extern QString gArchivoAyuda;

}  // namespace qz
