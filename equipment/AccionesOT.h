#pragma once
// What the work-order grids' popup actions hand over: the programs they start,
// the extra parameter of each, the reply words they act on and the parts of
// an order number.
#include <QString>

namespace qz {

// The suite's work-order and schedule programs, started from the program folder.
inline const QString kProgramaOrdenes = QStringLiteral("ordenes-trabajo");
inline const QString kProgramaCronograma = QStringLiteral("cronograma");
QString ComandoOrdenes();     // "shell:" and the work-order program
QString ComandoCronograma();  // "SHELL:" and the schedule program

// "@Opcion:frmmvotrabajo/modificacion|@NroComprobante" + number + "|".
QString ExtraEditarOrden(const QString& idComprobante);
// "@Opcion:frmmvotrabajo|".
QString ExtraNuevaOrden();

enum class AccionOT { Ninguna, EditarOrden, NuevaOrden, FinalizarOrden, CargarTareasDiarias };
// The action of a reply word of the work-order menu, ignoring case; any other word none.
AccionOT AccionDeRespuesta(const QString& respuesta);

// The key parts of an order number: branch (characters 1-4), number (5-12), letter (13).
struct ClaveOT {
    QString Sucursal, Numero, Letra;
};
ClaveOT PartesOT(const QString& idComprobante);

}  // namespace qz
