// The equipment form's maintenance plan: the next visit dates worked out into
// the field boxes, and the completions of customer and last visit over the
// whole equipment table.
#include <QPushButton>

#include "equipment/PlanMantenimiento.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/CalculoVisitas.h"
#include "platform/services/ClsUtil.h"

namespace qz {

void frmMa_Equipos::ConectaPlan() {
    connect(CmdCalcularVisita, &QPushButton::clicked, this, [this] { CmdCalcularVisita_Click(); });
    connect(CmdObtener, &QPushButton::clicked, this, [this] { CmdObtener_Click(); });
    // "Obtener Ultima visita" has no action: the last-visit completion runs from no command.
}

void frmMa_Equipos::CmdCalcularVisita_Click() {
    const CajasVisita cajas{
        [this](const char* columna) { return Campo(QString::fromLatin1(columna)).Text(); },
        [this](const char* columna, const QString& texto) {
            Campo(QString::fromLatin1(columna)).SetText(texto);
        },
        [this](const char* columna) { return RotuloCampo(Campo(QString::fromLatin1(columna)).Index); }};
    CalculaProximasVisitas(cajas, [](const VbError& e) {
        return gUtil().ManejaError(e, 18, QStringLiteral("CmdCalcularVisita_Click"));
    });
}

void frmMa_Equipos::CmdObtener_Click() {
    CompletaClienteEquipos();
}

void frmMa_Equipos::CompletaUltimaVisita() {
    CompletaUltimaVisitaEquipos();
}

}  // namespace qz
