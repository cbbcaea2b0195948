#pragma once
// Reads of the follow-up page's task list: its main statement (built here for
// each choice of the option buttons), a status of the status catalogue
// (V_TA_STATUS) and a technician's name. No widgets; the
// form fills the list. The statements run on the connection it is given.
#include <QString>
#include <optional>

#include "equipment/ListaTareasLogica.h"
#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The largest row limit the task list asks for: the largest whole number of
// 32 bits, which every engine's row limit takes.
inline constexpr double kMaximoFilasTareas = 2147483647;
// " TOP " and the box's leading number (a comma read as the decimal point of a
// text without a point) when that is a whole number from 1 to
// kMaximoFilasTareas; " TOP 500  " for anything else (blank, letters, 0, a
// negative, a fraction, a number beyond the limit), which the engine would
// refuse or misread.
QString ClausulaTop(const QString& top);
// The date bounds, each only for a text that reads as a date, passed as typed.
QString FiltroFechasTareas(const OpcionesTareas& o, const QString& desde, const QString& hasta);
// The whole statement of a load, for the equipment code as typed.
QString SentenciaListaTareas(const OpcionesTareas& o, const QString& top, const QString& desde,
                             const QString& hasta, const QString& codigo);

// The catalogue's query of a status code (trimmed, brought to width 4).
QString ConsultaEstadoTarea(const QString& codigo);
struct EstadoCatalogo {
    QString Descripcion;
    QString Color;  // red + 256 x green + 65536 x blue as text; blank for none
};

class ListaTareasAlmacen {
public:
    explicit ListaTareasAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens the statement forward-only and read-only.
    ado::RecordsetPtr AbreListaTareas(const QString& sql);
    // The catalogued status, none when the code has no row; the query is closed.
    std::optional<EstadoCatalogo> LeeEstadoCatalogo(const QString& codigo);
    // The name of the technician with that code; "" when there is none.
    QString NombreTecnicoTarea(const QString& idTecnico);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
