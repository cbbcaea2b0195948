#pragma once
// The report and record selection of a document by its type: the report that
// prints it, the conditions that restrict the report to that document and the
// report's sort field.
#include <QString>
#include <QStringList>

#include "startup/ErrorLog.h"

namespace qz {

struct ReporteComprobante {
    QString FormulaSeleccion;  // in and out
    QStringList CamposOrden;   // element 0 may be set; the rest come as the caller gave them
    QString Reporte;           // the working report name: the model first, then what a look-up returns
    QStringList Archivos;      // the four report files; blank until a look-up fills them
};

// Values written between apostrophes in a formula get them doubled, so the
// report's selection reads them back as they are.
QString TextoFormula(const QString& valor);

// The type step of a document print. `IdComprobante` is the 13-character key
// (branch, number, letter); `esStock` tells a stock type. Report files are
// looked for in `carpeta`.
void ReportePorTipo(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                    bool SinFiltroNumero, bool esStock, ReporteComprobante& r,
                    const QString& carpeta = CarpetaPrograma());

}  // namespace qz
