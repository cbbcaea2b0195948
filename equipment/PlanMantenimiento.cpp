/*
 * Runs the two table-wide completions of the maintenance plan through one sequence. It confirms
 * with the operator, runs the store's completion on the global connection (directly or inside the
 * caller's wrapper), then reports. Each completion returns no value on success, or the failure
 * text.
 */
#include "equipment/PlanMantenimiento.h"

#include <optional>

#include "equipment/EquiposAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz {

namespace {

// Asks, runs the completion and reports.
template <class Fn>
void CompletaEquipos(const QString& pregunta, const AlrededorDeCompletar& alrededor, Fn&& completa) {
    // Any answer but Yes returns before the store is built or any message is shown.
    if (MsgBox(pregunta, vbYesNo | vbDefaultButton1 | vbInformation, kTituloAviso) != vbYes) return;
    EquiposAlmacen almacen(gConexion());
    std::optional<QString> falla;
    const auto corre = [&] {
        falla = completa(almacen);
        return !falla;
    };
    if (alrededor)
        alrededor(corre);
    else
        corre();
    // A wrapper that never calls corre leaves falla empty, so the report still says the process
    // finished.
    MsgBox(falla ? QStringLiteral("Error ") + *falla : QStringLiteral("Proceso Finalizado"), vbOKOnly);
}

}  // namespace

void CompletaClienteEquipos(const AlrededorDeCompletar& alrededor) {
    CompletaEquipos(
        QStringLiteral("Este proceso completa el Codigo de Cliente, en todos los mantenimientos sin "
                       "cliente informado, buscando en las ultimas OT"),
        alrededor, [](EquiposAlmacen& a) { return a.CompletaClientes(); });
}

void CompletaUltimaVisitaEquipos(const AlrededorDeCompletar& alrededor) {
    CompletaEquipos(QStringLiteral("Este proceso completa la fecha de la Ultima Visita, en todos los "
                                   "mantenimientos, obteniendo la fecha de la ultima OT"),
                    alrededor, [](EquiposAlmacen& a) { return a.CompletaUltimasVisitas(); });
}

}  // namespace qz
