#pragma once
// Which report file (".rpt") prints a report: the mapping of TA_REPORTES, a
// station's own row first, and the fallbacks from the report's name.
#include <QString>
#include <QStringList>

#include "platform/services/ArchivoEnCarpeta.h"
#include "startup/ErrorLog.h"

namespace qz {

// The report file for one configured entry of the report `nombre`: an empty
// entry derives the file from the name (name.rpt, the type's own file, or
// "CpteCompras.RPT" for a purchase type); a bare entry gets the folder and
// ".rpt", one ending in ".rpt" without a folder gets the folder. A missing
// file is reported once and replaced by folder + name + ".rpt", which may be
// missing too. Failures are passed over.
QString ArchivoReporte(QString entrada, const QString& nombre, const QString& carpeta = CarpetaPrograma());

// The report file of `nombre`. With a blank `llaveEstacion` this station's row
// (machine|user|name) is preferred; any other value reads the plain row only.
// `archivos`, when given, receives four files from Archivo to Archivo4; on
// the plain row a blank Archivo2 to Archivo4 repeats the file before it.
// Failures are reported as "NombreReporte$"; a leaving answer returns what was
// resolved so far.
QString NombreReporte(const QString& nombre, const QString& llaveEstacion, QStringList* archivos = nullptr,
                      const QString& carpeta = CarpetaPrograma());

}  // namespace qz
