#pragma once
// Storage of what the scheduler reads and writes of a piece of equipment
// (V_MA_MANTENIMIENTOS, and VT_MANTENIMIENTOS_PRO for its progress): the
// last maintenance recorded and the three next due dates. Statements run on
// the connection the store is given; the writes are built as texts, so that
// the scheduler sends the due dates of one computation as one batch.
#include <QString>
#include <optional>

namespace qz {

class ClsConexion;

// The recording of a maintenance: running hours, kind and date, then the
// step's sequence; with `soloSecuencia` only the sequence.
QString SentenciaRegistraMantenimiento(const ClsConexion& cn, const QString& codigo, const QString& horas,
                                       const QString& tipo, const QString& fecha, const QString& secuencia,
                                       bool soloSecuencia);

// The date ("dd/mm/yyyy") and kind of due-date slot `ranura` (0 to 2).
QString SentenciaProximoMantenimiento(const ClsConexion& cn, const QString& codigo, int ranura,
                                      const QString& fecha, const QString& tipo);

// The running hours and date of the last maintenance, trimmed, as stored.
struct AvanceEquipo {
    QString horas, fecha;
};

class MantenimientoEquipoAlmacen {
public:
    explicit MantenimientoEquipoAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // One column of the equipment ("" when there is no such equipment).
    QString Dato(const QString& codigo, const QString& columna);
    // The equipment's progress; none when it has no row.
    std::optional<AvanceEquipo> LeeAvance(const QString& codigo);
    // Runs a write (one statement or several). A refusal the database
    // reported comes back as its first error's description, none when there
    // was none; any other failure reaches the caller.
    std::optional<QString> Envia(const QString& sentencias);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
