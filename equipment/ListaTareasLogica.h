#pragma once
// The task list of the equipment form's follow-up page without widgets: its
// fourteen columns in two layouts and the texts of a list row (the statement
// of each choice of the option buttons is equipment/ListaTareasAlmacen's).
#include <QString>
#include <array>
#include <functional>

namespace qz {

// The option buttons as they stand at a load ("&Pendientes", "&Finalizadas",
// "&Tareas Realizadas"). They need not hold exactly one choice.
struct OpcionesTareas {
    bool Pendientes = false;
    bool Finalizadas = false;
    bool Realizadas = false;
};

// One column of the list, in creation order: its captions in layout A (tasks)
// and B (work entries), the key of its stored width and position, and the
// defaults (twips; position from 1).
struct ColumnaTareas {
    const char* CaptionA;
    const char* CaptionB;
    const char* Clave;
    int Ancho;
    int Posicion;
};
inline constexpr int kColumnasTareas = 14;
const std::array<ColumnaTareas, kColumnasTareas>& ColumnasTareas();
// Layout B unless the first or the second button is selected.
bool EsDisenoRealizadas(const OpcionesTareas& o);
QString CaptionTareas(int columna, bool disenoRealizadas);  // columna from 0
// The columns (from 0) in the order their positions are set: "Orden
// Trabajo" to "ID", then column 1 (the priority), then the last three.
const std::array<int, kColumnasTareas>& OrdenPosicionesTareas();

// Row key: the type right-aligned in 4, the document number, a blank, the Id.
QString ClaveFilaTarea(const QString& tc, const QString& idComprobante, const QString& id);
// Row text: the priority after 100 blanks, so that only its picture shows.
QString TextoFilaTarea(const QString& prioridad);
// The priority's picture number.
int IconoPrioridad(const QString& prioridad);
// Every carriage return turned into a blank; line feeds stay.
QString SinRetornos(const QString& texto);
// The "Responsable" cell: the joined technician; when it is blank the second
// one's name; else the first, " y " and the second's name when there is one.
QString TecnicosTarea(const QString& tecnico, const QString& idTecnico2,
                      const std::function<QString(const QString&)>& nombreTecnico);
// The "Estado" cell of a catalogued status: the trimmed code, a blank, the description.
QString TextoEstado(const QString& codigo, const QString& descripcion);

}  // namespace qz
