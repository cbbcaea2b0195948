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

// The completions run over the whole table, the equipment on show among them:
// what they store in it is the form's own write.
void frmMa_Equipos::CmdObtener_Click() {
    CompletaClienteEquipos([this](const std::function<bool()>& completa) {
        EscribePropio(ColumnasCompletaCliente(), completa);
    });
}

void frmMa_Equipos::CompletaUltimaVisita() {
    CompletaUltimaVisitaEquipos([this](const std::function<bool()>& completa) {
        EscribePropio(ColumnasCompletaUltimaVisita(), completa);
    });
}

}  // namespace qz
