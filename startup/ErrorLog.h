#pragma once
// The shared module's error dialog and the error logs: QZERR.LOG (each answer
// to the error dialog), the error table AUX_ERR and the event file EVENTVS.LOG.
#include <QString>

#include "platform/data/VbError.h"

namespace qz {

class ClsConexion;

// Shows the error (number 0: nothing) and logs the answer; returns the error answer.
int MensajeError(const VbError& error, int estilo = 18, const QString& rutina = QString());
// A database error raised while a record is written field by field: the common
// ones in plain words (answer 0), any other through MensajeError as
// "Actualizar Datos". Returns 0, 3, 4 or 5.
int MensajeErrorAdo(const VbError& error, const QString& campo);
// The conversion message of a value that does not fit its column, naming the field.
QString MensajeConversion(const QString& campo);
// One AUX_ERR row for a refused script, on the connection given and under
// its user; a blank process name becomes the executable's.
void GrabaAuxErr(ClsConexion& cn, const QString& sql, QString& proceso, long error,
                 const QString& textoError);
// The same on the program's connection.
void GrabaAuxErr(const QString& sql, QString& proceso, long error, const QString& textoError);
// One EVENTVS.LOG line in the program folder.
void GrabaEventoLog(const QString& mensaje);
// Appends one line to QZERR.LOG in its own format (routine, message on one
// line, the caption of the button pressed; answer 0, no box shown, is written
// "(no se mostró aviso)").
void EscribeLineaQzErr(const QString& rutina, const QString& mensaje, int respuesta);
// The text with the value of every password item replaced by "***": "Password=",
// "Pwd=" (any case, blanks allowed before "="; quoted and ODBC braced values whole)
// and the parameter string's "@Password" up to its ";". Every log line passes here.
QString QuitaPassword(const QString& texto);

// The program's executable name, without folder and extension.
QString NombreEjecutable();
// The folder the executable lies in, with its final separator.
QString CarpetaPrograma();

// Where QZERR.LOG lies: the station's temporary folder.
QString RutaQzErr();

}  // namespace qz
