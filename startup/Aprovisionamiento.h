#pragma once
// Database provisioning for the statistics connection: its login and rights,
// the creation script of its database, and the announcement of every script
// file the program generates.
#include <QString>
#include <QStringList>

namespace qz {

class ClsConexion;

// Creates a login with its rights on SQL Server or Oracle, through `conexion`
// (the main connection when none). On SQL Server an existing login (15025)
// gets nothing again, a missing default database (15010) gets its creation
// script. The embedded engine has no logins: nothing is sent.
void CreaUsuarioLogin(const QString& baseDeDatos, const QString& login, const QString& password,
                      ClsConexion* conexion);

// Writes the creation script "CDB7.SQL" of the database into the temporary
// folder (readable by its owner only: it holds the statistics password) and
// re-opens the statistics connection on it. False when the schema script
// "completoqze.sql" is missing (then nothing is written) or the connection
// does not open. `baseDeDatos` is trimmed in place.
bool CreaBaseDeDatos(const QString& servidor, const QString& sinUso1, const QString& sinUso2,
                     QString& baseDeDatos);

// Receives the full path of every script file the program generates.
void ArchivoGenerado(const QString& ruta);

}  // namespace qz
