#include "maintenance/CalculoVisitas.h"

#include <optional>

#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

const QString kFuente = QStringLiteral("CalculoVisitas");

// The boxes of one set: its last date, its hours between visits, its next date.
struct JuegoVisita {
    const char* ultima;
    const char* intervalo;
    const char* proxima;
};
const JuegoVisita kJuegosVisita[] = {
    {"FhUltimoMantenimiento", "HsMantenimiento", "FhProximoMantenimiento"},
    {"FhUltimoMantenimientoEsp", "HsMantenimientoEsp", "FhProximoMantenimientoEsp"}};

QString RotuloVisita(const CajasVisita& cajas, const char* columna) {
    const QString rotulo = cajas.Rotulo ? cajas.Rotulo(columna) : QString();
    return rotulo.isEmpty() ? QString::fromLatin1(columna) : rotulo;
}

// A value the look-ahead could not work out is left to the calculation, which
// reports its own failures.
template <class Valor, class Funcion>
std::optional<Valor> SiSePuede(Funcion&& f) {
    try {
        return f();
    } catch (...) {
        return std::nullopt;
    }
}

// What the calculation would write that no box may hold: hours between visits
// below zero, or a next date outside the database's dates (days too many for
// any date count as such). The message names the box; nothing when all fit.
std::optional<QString> VisitaImposible(const CajasVisita& cajas, float semanales) {
    for (const JuegoVisita& j : kJuegosVisita) {
        const auto intervalo =
            SiSePuede<double>([&] { return gUtil().TextoAMoneda(cajas.Lee(j.intervalo)); });
        if (intervalo && *intervalo < 0)
            return QStringLiteral("El campo \"%1\" no puede ser negativo; no se cambió nada.")
                .arg(RotuloVisita(cajas, j.intervalo));
        const auto ultima = SiSePuede<QDateTime>([&] { return LeeFecha(cajas.Lee(j.ultima)); });
        if (!intervalo || !ultima || !ultima->isValid()) continue;
        const auto dias =
            SiSePuede<long>([&] { return DiasEntreVisitas(static_cast<float>(*intervalo), semanales); });
        if (dias && EsFechaGuardable(ultima->date().addDays(*dias))) continue;
        return QStringLiteral(
                   "La fecha que resulta para \"%1\" queda fuera de las que se pueden grabar (del "
                   "01/01/1753 al 31/12/9999); no se cambió nada.")
            .arg(RotuloVisita(cajas, j.proxima));
    }
    return std::nullopt;
}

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
    if (const std::optional<QString> motivo = VisitaImposible(cajas, semanales)) {
        MsgBox(*motivo, vbInformation, QStringLiteral("Atencion"));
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
