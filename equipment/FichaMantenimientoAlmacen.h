#pragma once
// The reads of the printed maintenance sheet: the equipment's row, the
// customer accounts of its work orders, an account's customer and the four
// history sections of an account. Codes, accounts and the typed dates enter
// the statements only as literals; plain values give the statements as the
// sheet has always sent them. The reads run on the connection it is given.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The row of the equipment whose code box holds `codigo` (brought to width 25).
QString SentenciaEquipoFicha(const ClsConexion& cn, const QString& codigo);
// The accounts named on the equipment's work orders, one row each ("cuenta").
QString SentenciaCuentasFicha(const ClsConexion& cn, const QString& codigo);
// The customer of an account with its address, phone, document and province.
QString SentenciaClienteFicha(const ClsConexion& cn, const QString& cuenta);

// The date condition of a section: " and <columna> >= '<desde>'" and
// " and <columna> <= '<hasta>'", each only when its trimmed text is not blank.
QString CondicionFechasFicha(const ClsConexion& cn, const QString& columna, const QString& desde,
                             const QString& hasta);

// The four sections, for the equipment's code box text and the account as read.
QString SentenciaCronogramaFicha(const ClsConexion& cn, const QString& codigo, const QString& cuenta);
QString SentenciaHistorialFicha(const ClsConexion& cn, const QString& codigo, const QString& cuenta,
                                const QString& desde, const QString& hasta);
QString SentenciaTareasFicha(const ClsConexion& cn, const QString& codigo, const QString& cuenta,
                             const QString& desde, const QString& hasta);
QString SentenciaInsumosFicha(const ClsConexion& cn, const QString& codigo, const QString& cuenta,
                              const QString& desde, const QString& hasta);

class FichaMantenimientoAlmacen {
public:
    explicit FichaMantenimientoAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens a statement forward-only and read-only.
    void AbreLecturaFicha(const QString& sql, ado::RecordsetPtr& rs);
    // Closes a recordset that is open; one never opened or already closed is left alone.
    void CierraLecturaFicha(ado::RecordsetPtr& rs);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
