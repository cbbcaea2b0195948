#pragma once
// The incident list of the equipment's follow-up page as data: its columns
// with their layout keys, default widths and places, the order in which the
// places are set, and the texts of a row's cells. No widgets, no database.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qz {

struct ColumnaNovedad {
    const char* encabezado;
    const char* clave;  // the layout key of the stored width and place ("De" serves three columns)
    int ancho;          // twips
    int posicion;       // 0: the column gets no place of its own
};

// The fixed first column: the row's text (the priority, out of sight) and picture.
constexpr int kAnchoColumnaPrioridad = 300;
// Columns 2 to 10, in the order they are added (sub-item = index - 1).
const std::vector<ColumnaNovedad>& ColumnasNovedades();
// The headers whose place is set, in the order they are set: each move shifts
// the columns between, so the order decides the final layout.
const QStringList& OrdenPosicionesNovedades();
// The column of that header (nullptr when none).
const ColumnaNovedad* ColumnaNovedadDe(const QString& encabezado);

// A stored place as the 16-bit number the list takes: outside that range
// raises 6 (overflow).
std::int16_t PosicionNovedad(long valor);

// The row's text: 100 blanks, then the priority as stored (Null adds nothing).
QString TextoFilaNovedad(const QVariant& prioridad);
// The picture of a priority: the leading number of its text; Null raises 94.
int IconoPrioridad(const QVariant& prioridad);
// "DD/MM/YYYY HH:MM:SS"; Null gives "", a text that is no date stays as it is.
QString HoraNovedad(const QVariant& fechaHora);
// Each carriage return and line feed pair becomes one blank; a lone one stays.
QString DetalleNovedad(const QVariant& detalle);
// The status cell: the code, one blank, its description.
QString EstadoNovedad(const QVariant& codigo, const QString& descripcion);

}  // namespace qz
