#include "maintenance/CalculoVisitas.h"

#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

const QString kFuente = QStringLiteral("CalculoVisitas");

}  // namespace

long DiasEntreVisitas(float HorasIntervalo, float HorasSemanales) {
    const float horasDia = HorasSemanales / 7.0F;
    if (horasDia == 0.0F)
        throw HorasIntervalo == 0.0F ? OverflowError(kFuente) : DivisionByZeroError(kFuente);
    const float dias = HorasIntervalo / horasDia;
    return EnteroPar<long>(dias);
}

QString ProximaVisita(const QDateTime& UltimaVisita, long Dias) {
    const QDateTime proxima = UltimaVisita.addDays(Dias);
    if (!proxima.isValid()) throw OverflowError(kFuente);
    return FormateaFecha(proxima, QStringLiteral("dd/mm/yyyy"));
}

void CalculaProximasVisitas(const CajasVisita& cajas, const ErrorReporter& reporte) {
    ErrorAnswer ea(reporte);
    float semanales = 0, intervalo = 0;
    auto horas = [&](const char* columna) {
        return static_cast<float>(gUtil().TextoAMoneda(cajas.Lee(columna)));
    };
    // One set: its last date, its interval and the box of its next date.
    auto calcula = [&](const char* ultima, float intervalo, const char* proxima) {
        QDateTime fecha;
        long dias = 0;
        ea.Step([&] { fecha = LeeFecha(cajas.Lee(ultima)); });
        ea.Step([&] { dias = DiasEntreVisitas(intervalo, semanales); });
        ea.Step([&] { cajas.Escribe(proxima, ProximaVisita(fecha, dias)); });
    };
    auto fechaValida = [&](const char* columna) {
        bool valida = false;
        ea.Step([&] { valida = EsFechaValida(cajas.Lee(columna)); });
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

}  // namespace qz
