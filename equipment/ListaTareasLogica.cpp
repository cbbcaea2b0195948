/*
 * Describes the task list's fourteen columns in one static table and turns a row's values into the
 * texts the list shows. EsDisenoRealizadas picks the layout, and with it the caption set each
 * column shows. OrdenPosicionesTareas gives the order in which stored positions are applied. The
 * row helpers build the key, the text, the picture number and the cells. Only TecnicosTarea
 * reaches outside this file, through the name callback it is given.
 */
#include "equipment/ListaTareasLogica.h"

#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"

namespace qz {

const std::array<ColumnaTareas, kColumnasTareas>& ColumnasTareas() {
    // Row 0 has no caption in either layout and stores under the key "Prioridad". Default
    // positions run 1 to 14 in creation order.
    static const std::array<ColumnaTareas, kColumnasTareas> columnas{{
        {"", "", "Prioridad", 500, 1},
        {"Orden Trabajo", "Orden Trabajo", "Orden Trabajo", 1800, 2},
        {"Fh.Est.Inicio", "Fh.Inicio", "Fh.Est.Inicio", 1100, 3},
        {"Fh.Est.Fin", "Fh. Fin", "Fh.Est.Fin", 1100, 4},
        {"Tarea", "Tarea", "Tarea", 800, 5},
        {"Descripcion", "Descripcion", "Descripcion", 2000, 6},
        {"Adicional", "Adicional", "Adicional", 3000, 7},
        {"Responsable", "Responsable", "Responsable", 1100, 8},
        {"Cliente", "Cliente", "Cliente", 2000, 9},
        {"Proyecto", "Proyecto", "Proyecto", 2000, 10},
        {"ID", "ID", "ID", 500, 11},
        {"USUARIO", "USUARIO", "USUARIO", 1500, 12},
        {"Estado", "Estado", "Estado", 1100, 13},
        {"Factura", "Factura", "Factura", 1100, 14},
    }};
    return columnas;
}

bool EsDisenoRealizadas(const OpcionesTareas& o) {
    return !(o.Pendientes || o.Finalizadas);
}

QString CaptionTareas(int columna, bool disenoRealizadas) {
    // at() throws std::out_of_range for a column outside 0 to 13.
    const ColumnaTareas& c = ColumnasTareas().at(static_cast<std::size_t>(columna));
    return QString::fromLatin1(disenoRealizadas ? c.CaptionB : c.CaptionA);
}

const std::array<int, kColumnasTareas>& OrdenPosicionesTareas() {
    // Each index from 0 to 13 appears exactly once. Column 0 is placed after index 10, so the
    // earlier moves do not shift it.
    static const std::array<int, kColumnasTareas> orden{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12, 13};
    return orden;
}

QString ClaveFilaTarea(const QString& tc, const QString& idComprobante, const QString& id) {
    // The true argument truncates: "OT" becomes "  OT", and a longer type is cut to its first four
    // characters. This fixed width is what lets OrdenDeClave find the order's parts at fixed
    // offsets.
    return tc.rightJustified(4, u' ', true) + idComprobante + u' ' + id;
}

QString TextoFilaTarea(const QString& prioridad) {
    return QString(100, u' ') + prioridad;
}

int IconoPrioridad(const QString& prioridad) {
    // The cast drops any fraction toward zero, so "2" gives picture 2.
    return static_cast<int>(ValorNumerico(prioridad));
}

QString SinRetornos(const QString& texto) {
    QString t = texto;
    return t.replace(u'\r', u' ');
}

QString TecnicosTarea(const QString& tecnico, const QString& idTecnico2,
                      const std::function<QString(const QString&)>& nombreTecnico) {
    // The callback runs only when a second name is needed. When both texts are blank, it is called
    // with the blank idTecnico2.
    if (tecnico.trimmed().isEmpty()) return nombreTecnico(idTecnico2);
    if (idTecnico2.trimmed().isEmpty()) return tecnico;
    return tecnico + QStringLiteral(" y ") + nombreTecnico(idTecnico2);
}

QString TextoEstado(const QString& codigo, const QString& descripcion) {
    return codigo.trimmed() + u' ' + descripcion;
}

}  // namespace qz
