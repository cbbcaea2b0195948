// The equipment form's maintenance plan: the next visit dates worked out into
// the field boxes, and the completions of customer and last visit over the
// whole equipment table.
#include <QPushButton>

#include "equipment/PlanMantenimiento.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {

void frmMa_Equipos::ConectaPlan() {
    connect(CmdCalcularVisita, &QPushButton::clicked, this, [this] { CmdCalcularVisita_Click(); });
    connect(CmdObtener, &QPushButton::clicked, this, [this] { CmdObtener_Click(); });
    // "Obtener Ultima visita" has no action: the last-visit completion runs from no command.
}

void frmMa_Equipos::CmdCalcularVisita_Click() {
    ErrorAnswer ea([](const VbError& e) {
        return gUtil().ManejaError(e, 18, QStringLiteral("CmdCalcularVisita_Click"));
    });
    float semanales = 0, intervalo = 0;
    auto horas = [this](const char* columna) {
        return static_cast<float>(gUtil().TextoAMoneda(Campo(QString::fromLatin1(columna)).Text()));
    };
    // One set: its last date, its interval and the box of its next date.
    auto calcula = [&](const char* ultima, float intervalo, const char* proxima) {
        QDateTime fecha;
        long dias = 0;
        ea.Step([&] { fecha = LeeFecha(Campo(QString::fromLatin1(ultima)).Text()); });
        ea.Step([&] { dias = DiasEntreVisitas(intervalo, semanales); });
        ea.Step([&] { Campo(QString::fromLatin1(proxima)).SetText(ProximaVisita(fecha, dias)); });
    };
    auto fechaValida = [&](const char* columna) {
        bool valida = false;
        ea.Step([&] { valida = EsFechaValida(Campo(QString::fromLatin1(columna)).Text()); });
        return valida && !ea.Left();
    };
    ea.Step([&] { semanales = horas("HsSemanales"); });
    if (ea.Left()) return;
    // Without weekly hours there is no visit to work out: said by the box's name, nothing changes.
    if (!(semanales > 0.0F)) {
        MsgBox(QStringLiteral("Debe informar las Horas de uso semanal (mayores que cero)"), vbInformation,
               QStringLiteral("Atencion"));
        return;
    }
    ea.Step([&] { intervalo = horas("HsMantenimiento"); });
    if (fechaValida("FhUltimoMantenimiento")) {
        calcula("FhUltimoMantenimiento", intervalo, "FhProximoMantenimiento");
    } else {
        ea.Step([] {
            MsgBox(QStringLiteral("debe informar la fecha de la ultima visita, o fecha inicial"),
                   vbInformation, QStringLiteral("Atencion"));
        });
    }
    // The complete maintenance: worked out silently, or not at all.
    if (fechaValida("FhUltimoMantenimientoEsp")) {
        float intervaloEsp = 0;
        ea.Step([&] { intervaloEsp = horas("HsMantenimientoEsp"); });
        calcula("FhUltimoMantenimientoEsp", intervaloEsp, "FhProximoMantenimientoEsp");
    }
}

void frmMa_Equipos::CmdObtener_Click() {
    CompletaClienteEquipos();
}

void frmMa_Equipos::CompletaUltimaVisita() {
    CompletaUltimaVisitaEquipos();
}

}  // namespace qz
