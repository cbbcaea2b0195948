#pragma once
// The look-ups behind the daily entry's field checks: the task a code names,
// whether a technician exists, the additional data a task asks for and the
// running hours of the order's equipment.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace qz {

struct TareaCatalogo {
    QString Descripcion;           // trimmed
    QString DescripcionAdicional;  // trimmed
    bool PideHs = false;
    bool PideKm = false;
};

// The task stored under exactly that code; none when there is no such task.
std::optional<TareaCatalogo> LeeTarea(const QString& codigo);

// The technician's name (Null as ""); none when no technician has that code.
std::optional<QString> NombreTecnico(const QString& codigo);
bool ExisteTecnico(const QString& codigo);

// The task's four additional-data flags, in the order presentation date, issue
// date, file number, delivery date; each as stored (Null kept). None when the
// code, brought to the code width, names no task.
std::optional<std::array<QVariant, 4>> LeeDatosAdicionalesTarea(const QString& codigo);

// The current running hours of the equipment of the order the condition
// selects, as stored; none when there is no order or it names no equipment.
// A failed query (an empty condition among others) is raised.
std::optional<QString> HorasActualesEquipo(const QString& condicionOT);

}  // namespace qz
