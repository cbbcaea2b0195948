/*
 * Appends one AUX_ERR row: it opens a one-row recordset on the table for dynamic, optimistic
 * writing, adds a record, copies each FilaAuxErr column into it and updates. Every step runs
 * inside the same silent ErrorAnswer, so a failing column does not stop the ones after it.
 */
#include "startup/ErrorLogAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

void AgregaFilaAuxErr(ClsConexion& cn, const FilaAuxErr& fila) {
    // A row that cannot be written is simply missing: the caller is never disturbed.
    ErrorAnswer pasos(GoOnSilently);
    ado::RecordsetPtr rs;
    pasos.Step([&] {
        cn.AbrirRecordsetSQL(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr,
                             ado::adOpenDynamic, ado::adLockOptimistic, -1, -1);
    });
    // An open that failed leaves rs null, and each later step dereferences it.
    if (!rs) return;  // nothing can be written without it
    pasos.Step([&] { rs->AddNew(); });
    pasos.Step([&] { rs->Fields(QStringLiteral("Proceso")) = fila.Proceso; });
    pasos.Step([&] { rs->Fields(QStringLiteral("Fecha")) = fila.Fecha; });
    pasos.Step([&] { rs->Fields(QStringLiteral("Error")) = static_cast<qlonglong>(fila.Error); });
    pasos.Step([&] { rs->Fields(QStringLiteral("Descripcion")) = fila.Descripcion; });
    pasos.Step([&] { rs->Fields(QStringLiteral("SQL")) = fila.SQL; });
    pasos.Step([&] { rs->Fields(QStringLiteral("PC")) = fila.PC; });
    pasos.Step([&] { rs->Fields(QStringLiteral("Usuario")) = fila.Usuario; });
    pasos.Step([&] { rs->Update(); });
    pasos.Step([&] { cn.CerrarRecordset(rs); });
}

}  // namespace qz
