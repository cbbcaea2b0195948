#pragma once
// The start parameter of the daily task entry: the work order and the task it
// opens on, by fixed positions, and the search of that task on the order.
#include <QString>
#include <optional>

namespace qz {

struct ParametroDiarios {
    QString Sucursal;       // characters 1 to 4
    QString Numero;         // 5 to 12
    QString Letra;          // 13
    QString IdComplemento;  // 14
    QString IdTecnico;      // 15 to 18
    QString IdTarea;        // 19 to 22
};

// Cuts the parameter; a shorter one leaves the later pieces short or empty.
ParametroDiarios CortaParametro(const QString& parametro);

// The condition that selects the parameter's task row of the work order. The
// complement goes unquoted, so it must be a digit: anything else raises error 13.
QString CondicionTareaOrden(const ParametroDiarios& p);

// The task row of the work order, as the form shows it.
struct TareaOrden {
    QString Descripcion;
    QString Horas;  // planned minutes
    QString DescripcionAdicional;
    QString FechaRealFin;
};

// The parameter's task row of its work order; none when the order has no such task.
std::optional<TareaOrden> BuscaTareaOrden(const ParametroDiarios& p);

}  // namespace qz
