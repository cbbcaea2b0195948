#pragma once
// The work-order history pages without their widgets: the columns of the four
// grids and their widths, the periodicity text of a schedule, the total of
// finished orders, the cell text of a field and the hours-and-minutes text.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qz {

enum class GrillaOT { Pendientes, Finalizadas, Tareas, Insumos };

// A column: its heading, its width as W x porcentaje / 100 + ajuste (W the
// grid's width) or, with porcentaje -1, the Periodicidad button's width,
// whether it takes alignment 2 (left and bottom), whether it holds a date
// (with its time when it has one), and whether it gives the date columns the
// width their share lacks (the concept or description, the widest text).
struct ColumnaOT {
    QString encabezado;
    int porcentaje = 0;
    int ajuste = 0;
    bool alineada = false;
    bool fecha = false;
    bool cede = false;
};
const std::vector<ColumnaOT>& ColumnasOT(GrillaOT grilla);

// The widths in whole twips, halves to the even neighbour. A date column is
// at least `anchoFecha` wide (a date and time as the grid shows it), so that
// a finished order's "Final" is not cut; what it takes beyond its share comes
// out of the column that gives way, which keeps at least half of its own.
std::vector<int> AnchosOT(GrillaOT grilla, double anchoGrilla, double anchoBoton, double anchoFecha = 0);

// "Cada " + cada + the unit of Frecuencia (D, S, M, A in any case; any other
// value none); "Días Laborables" when solodiaslaborables is True.
QString PeriodicidadOT(const QVariant& Frecuencia, const QVariant& cada, const QVariant& soloDiasLaborables);

// The caption of LblTotal: "Total:  " and the count of finished orders.
QString TotalOT(std::int64_t cantidad);

// A field's value as a cell's text. A Null gives "" where the column allows
// it (vacioSiNulo) and raises 94 elsewhere.
QString TextoCeldaOT(const QVariant& valor, bool vacioSiNulo);

// A count of minutes as "hh:mm": at least two digits each part, more hour
// digits when needed; a negative count gives a minus sign on each part
// (-90 gives "-01:-30"). The count is rounded to a whole number first, halves
// to the even one. Horas and lMinutos, when given, receive the two parts.
// A Null raises 94, a text that is no number 13, a count beyond 32 bits 6.
QString ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas = nullptr,
                     std::int32_t* lMinutos = nullptr);

}  // namespace qz
