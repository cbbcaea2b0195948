#pragma once
// The configuration store: key-value settings on the main and the statistics connection.
#include <QString>
#include <QVariant>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// Name of the configuration table on both connections.
extern QString gTablaConfiguracion;

// The value stored under a key (untrimmed): " " when the key has no row, "" for
// NULL, and "" while the connection is closed. `valorAux` receives
// VALORAUX ("" when there is no row).
QString Cfg(ClsConexion& cn, const QString& clave, QString* valorAux = nullptr);
QString CfgQz(const QString& clave, QString* valorAux = nullptr);

// Stores a key (trimmed, upper case) with its value; an existing row is
// updated. Return whether the row was stored.
bool GrabaDfg(ClsConexion& cn, const QString& clave, const QVariant& valor,
              const QString& valorAux = QString(), bool politicaNegocio = false,
              const QString& grupo = QString(), bool recorta = true);
bool GrabaCfgQz(const QString& clave, const QVariant& valor, const QString& valorAux = QString(),
                bool politicaNegocio = false, const QString& grupo = QString(), bool recorta = true);

// The same on the main connection: the program's reads and writes of its
// settings, called from everywhere, keep their short form.
QString Cfg(const QString& clave, QString* valorAux = nullptr);
// A setting that is on: its value is "SI", case ignored.
bool CfgSI(const QString& clave);
bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux = QString(),
              bool politicaNegocio = false, const QString& grupo = QString(), bool recorta = true);

// The statements the readers and the writers send for a key.
QString SentenciaLecturaCfg(const QString& clave);
QString SentenciaEscrituraCfg(const QString& clave);

// The user's row of TA_USUARIOS (business unit, pro-forma right), read without
// waiting for locks; no row when the user has none.
ado::RecordsetPtr FilaUsuario(ClsConexion& cn, const QString& nombre);
// Registers a cash box under its stored code with its description.
void RegistraCaja(ClsConexion& cn, const QString& codigo, const QString& descripcion);
}  // namespace qz
