#pragma once
// The per-station print table Aux_MV_Cpte: the documents of one type chosen
// by number list, id list or range, and the rows each of them prints.
#include <QString>
#include <cstdint>

namespace qz {

// Empties this station's rows, then writes, for each selected document, its
// header, task, supply, pending-supply, other-concept and footer rows and its
// amount in words. `tc` is replaced by its stored form. With a task id in
// `filtroTarea` only that task prints, without header, own supplies, other
// concepts or footer. Failures are reported as "GeneraAuxiliarComprobantes";
// rows written before a failure stay.
void GeneraAuxiliarComprobantes(QString& tc, QString& sucursalDesde, QString& numeroDesde,
                                QString& letraDesde, QString& idComplementoDesde, std::int16_t& lineasSeccion,
                                QString& sucursalHasta, QString& numeroHasta, QString& letraHasta,
                                QString& idComplementoHasta, QString& listaId, QString& listaIdComprobante,
                                QString& filtroTarea);

// The condition appended to "SELECT * FROM V_MV_CPTE ": the number list,
// else the id list, else the range (type already in its stored form).
QString CondicionSeleccion(const QString& tc, const QString& sucursalDesde, const QString& numeroDesde,
                           const QString& letraDesde, const QString& idComplementoDesde,
                           const QString& sucursalHasta, const QString& numeroHasta,
                           const QString& letraHasta, const QString& idComplementoHasta,
                           const QString& listaId, const QString& listaIdComprobante);

}  // namespace qz
