#pragma once
// The stored remarks of one row of the task list: a work entry's
// (V_MV_DIARIOS.Observaciones) or a work-order task's
// (V_MV_CPTETAREAS.descripcionadicional), both rich text, read by the row's Id
// with the order's account and plate, on the connection it is given.
#include <QString>
#include <QVariant>

namespace qz {

class ClsConexion;

// The statement for a work entry (Realizadas) or a task; the Id goes in as
// the list shows it, unquoted (the list's own number column).
QString SentenciaObservacionesTarea(bool Realizadas, const QString& Id);

class ObservacionesTareaAlmacen {
public:
    explicit ObservacionesTareaAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The remark of the row found, through ValorATexto; false when there is none.
    // The recordset is closed either way; a failure goes to the caller.
    bool LeeObservacionesTarea(bool Realizadas, const QString& Id, QString& Observaciones);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
