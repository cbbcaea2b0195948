#include "maintenance/V_MA_MANT.h"

#include <QDate>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "maintenance/MantenimientoEquipoAlmacen.h"
#include "maintenance/ProgramaAlmacen.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QStringList RegistraMantenimiento(const QString& codigo, const QString& fecha, int horas, bool soloSecuencia,
                                  QString& tipo);
using Paso = PasoPrograma;

// Working values of one computation of the next due dates.
struct Calculo {
    QString codigo, programa;
    double horas = 0;  // running hours reached
    QDate fecha;       // date reached
    std::array<QDate, 3> ranuras;
    QString tipo, distancia, ultimaLeida;
    QString lote;
};

double Numero(const QString& texto) {
    return gUtil().TextoAMoneda(texto);
}
QString NumeroATexto(double numero) {
    return QString::number(numero, 'g', 15);
}

// Halves go to the even number (whole days are rounded that way everywhere).
long long RedondeaPar(double x) {
    return EnteroPar<long long>(x);
}

QString FechaCorta(const QDate& fecha) {
    return FormateaFecha(QDateTime(fecha, QTime(0, 0)), QStringLiteral("dd/mm/yyyy"));
}

// A date text that is none gives the runtime's type mismatch, as date arithmetic would.
QDateTime FechaDe(const QString& texto) {
    const QDateTime fecha = LeeFecha(texto);
    if (!fecha.isValid()) throw TypeMismatchError(QStringLiteral("V_MA_MANT"));
    return fecha;
}

// The scheduler works on the program's connection.
ProgramaAlmacen Programas() {
    return ProgramaAlmacen(gConexion());
}
MantenimientoEquipoAlmacen Equipos() {
    return MantenimientoEquipoAlmacen(gConexion());
}

QString DatoEquipo(const QString& codigo, const QString& columna) {
    return Equipos().Dato(codigo, columna);
}

// Runs a write. A refusal the database reported is shown (its first error)
// and the caller goes on; any other failure reaches the caller. True when stored.
bool EjecutaYMuestraError(const QString& sql) {
    const std::optional<QString> error = Equipos().Envia(sql);
    if (error) MsgBox(*error, vbOKOnly);
    return !error;
}

AvisoDeRegistro& Aviso() {
    static AvisoDeRegistro aviso;
    return aviso;
}

// ---- Recording -------------------------------------------------------------

enum class Examen { Aplica, Sigue, Detiene };

Examen ExaminaPaso(const Paso& paso, const QString& horas, const QString& fechaAnterior) {
    if (!paso.desde.isEmpty() && !paso.hasta.isEmpty() && EnRangoHoras(paso.desde, paso.hasta, horas))
        return Examen::Aplica;
    if (!paso.cadaHs.isEmpty() || !paso.cadaMes.isEmpty()) {
        bool porHoras = false;
        return CumplePeriodicidad(horas, fechaAnterior, paso.cadaHs, paso.cadaMes, porHoras)
                   ? Examen::Aplica
                   : Examen::Detiene;
    }
    if (!paso.alas.isEmpty() && Numero(paso.alas) <= Numero(horas)) return Examen::Aplica;
    return Examen::Sigue;
}

QString FechaDelRegistro(const QString& fecha) {
    const QDateTime leida = LeeFecha(fecha);
    return leida.isValid() ? FormateaFecha(leida, FormatoFecha()) : fecha;
}

// ---- Next due dates --------------------------------------------------------

// The first periodic step after `ultimaLeida`, else the first of the programme.
std::optional<Paso> BuscaPeriodico(const QString& programa, QString& ultimaLeida) {
    std::optional<Paso> paso;
    if (!ultimaLeida.isEmpty()) paso = Programas().PrimerPeriodico(programa, Numero(ultimaLeida));
    if (!paso) {
        ultimaLeida.clear();
        paso = Programas().PrimerPeriodico(programa, std::nullopt);
    }
    return paso;
}

// Days from the date reached to N calendar months after it.
long long DiasPorMeses(const QString& cadaMes, const QString& fechaAlcanzada) {
    const QDate desde = fechaAlcanzada.trimmed().isEmpty() ? Today() : FechaDe(fechaAlcanzada).date();
    // A count of months past 32 bits is an overflow, not a count wrapped round.
    return desde.daysTo(desde.addMonths(EnteroPar<int>(Numero(cadaMes))));
}

// The distance in hours of a step read by its sequence ("" when none).
// A mark already passed falls back on the range's start, never on the period.
QString DistanciaDelPaso(const Paso& paso, double horas) {
    if (!paso.alas.isEmpty() && Numero(paso.alas) >= horas) return NumeroATexto(Numero(paso.alas) - horas);
    if (!paso.desde.isEmpty()) return NumeroATexto(Numero(paso.desde));
    if (paso.alas.isEmpty() && !paso.cadaHs.isEmpty()) return NumeroATexto(Numero(paso.cadaHs));
    return QString();
}

int PrimeraRanuraLibre(const Calculo& c) {
    for (int i = 0; i < 3; ++i)
        if (c.ranuras[i].isNull()) return i;
    return 3;
}

// Places one step in the first free slot. False when no step was found:
// the computation ends there and writes what it has.
bool Coloca(Calculo& c, const QString& secuencia) {
    const QString dias = ObtieneProximaSecuencia(c.programa, secuencia, c.tipo, NumeroATexto(c.horas),
                                                 c.ultimaLeida, c.distancia, FechaCorta(c.fecha));
    if (dias.isEmpty()) return false;
    const int ranura = PrimeraRanuraLibre(c);
    if (ranura == 3) return true;
    const QDate fecha = c.fecha.addDays(static_cast<qint64>(Numero(dias)));
    c.ranuras[ranura] = fecha;
    c.lote += QStringLiteral("\r\n ") +
              SentenciaProximoMantenimiento(gConexion(), c.codigo, ranura, FechaCorta(fecha), c.tipo);
    if (ranura < 2) {
        c.horas += Numero(c.distancia);
        c.fecha = fecha;
    }
    return true;
}

bool EsCandidato(const Paso& paso, double horas) {
    if (!paso.desde.isEmpty() && !paso.hasta.isEmpty()) return true;
    if (!paso.alas.isEmpty()) return Numero(paso.alas) >= horas;
    return !paso.cadaHs.isEmpty() || !paso.cadaMes.isEmpty();
}

// Walks the active steps after the last one done, then tops slots 2 and 3
// up with the programme's periodic steps.
void Recorre(Calculo& c, const QString& ultimaSecuencia) {
    for (const Paso& paso : Programas().PasosActivosTras(c.programa, Numero(ultimaSecuencia)))
        if (EsCandidato(paso, c.horas) && !Coloca(c, paso.secuencia)) return;
    if (c.ranuras[1].isNull()) {
        c.ultimaLeida.clear();
        if (!Coloca(c, QString())) return;
    }
    if (c.ranuras[2].isNull()) {
        const double n = Numero(c.ultimaLeida);
        c.ultimaLeida = NumeroATexto(n + 1);
        Coloca(c, NumeroATexto(n - 1));
    }
}

}  // namespace

void ActualizaMantenimiento(const QString& codigo, const QString& fecha, int horas, bool soloSecuencia,
                            QString& tipo) {
    // The recording and the due dates it leads to are stored together or not
    // at all: a half recording would read as not due and never be repaired.
    // Inside the caller's transaction this is a savepoint of it.
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    std::optional<ado::TransactionGuard> transaccion;
    if (conexion) transaccion.emplace(*conexion);
    const QStringList escritas = RegistraMantenimiento(codigo, fecha, horas, soloSecuencia, tipo);
    if (Aviso() && !escritas.isEmpty()) Aviso()(codigo, escritas);
    if (transaccion) transaccion->Commit();
}

EscuchaRegistros::EscuchaRegistros(AvisoDeRegistro aviso)
    : anterior_(std::exchange(Aviso(), std::move(aviso))) {}

EscuchaRegistros::~EscuchaRegistros() {
    Aviso() = std::move(anterior_);
}

namespace {

// The columns of the equipment's row it stored, of those a form shows.
QStringList RegistraMantenimiento(const QString& codigo, const QString& fecha, int horas, bool soloSecuencia,
                                  QString& tipo) {
    const QString horasTexto = QString::number(horas);
    QString coincidente;
    // The step found does not depend on the kind passed in: one search serves
    // both the matched sequence and the applicable one.
    const QString aplicable = ObtieneSecuenciaAplicable(codigo, horasTexto, tipo, true, coincidente);
    const QString secuencia = coincidente.trimmed().isEmpty() ? aplicable : NumeroATexto(Numero(coincidente));
    QStringList escritas;
    if (EjecutaYMuestraError(SentenciaRegistraMantenimiento(
            gConexion(), codigo, horasTexto, tipo, soloSecuencia ? QString() : FechaDelRegistro(fecha),
            secuencia, soloSecuencia)) &&
        !soloSecuencia)
        escritas << QStringLiteral("HsActuales") << QStringLiteral("FhUltimoMantenimiento");
    if (horas > 0) {
        QString programa;
        if (CalculaProximosMantenimientos(codigo, programa))
            escritas << QStringLiteral("FhProximoMantenimiento");
    }
    return escritas;
}

}  // namespace

QString ObtieneSecuenciaAplicable(const QString& codigo, const QString& horas, QString& tipo,
                                  bool coincidencia, QString& secuenciaCoincidente) {
    const QString fechaAnterior = DatoEquipo(codigo, QStringLiteral("FhUltimoMantenimiento"));
    const QString programa = DatoEquipo(codigo, QStringLiteral("IDMantenimiento"));
    for (const Paso& paso : Programas().PasosPrograma(programa)) {
        switch (ExaminaPaso(paso, horas, fechaAnterior)) {
            case Examen::Sigue:
                continue;
            case Examen::Detiene:
                tipo.clear();
                return QStringLiteral("1");
            case Examen::Aplica:
                if (coincidencia &&
                    paso.mantenimiento.trimmed().compare(tipo.trimmed(), Qt::CaseInsensitive) == 0)
                    secuenciaCoincidente = paso.secuencia;
                tipo = paso.mantenimiento;
                return paso.secuencia;
        }
    }
    return QString();
}

bool EnRangoHoras(const QString& desde, const QString& hasta, const QString& horas) {
    if (desde.isEmpty() || hasta.isEmpty() || horas.isEmpty()) return false;
    const double h = Numero(horas);
    return Numero(desde) <= h && h <= Numero(hasta);
}

bool CumplePeriodicidad(const QString& horas, const QString& fechaAnterior, const QString& cadaHs,
                        const QString& cadaMes, bool& porHoras) {
    if ((cadaHs.isEmpty() && cadaMes.isEmpty()) || fechaAnterior.isEmpty() || horas.isEmpty()) return false;
    const QDateTime anterior = FechaDe(fechaAnterior);
    const QDate hoy = Today();
    if (!cadaHs.isEmpty()) {
        // Calendar hours to the start of today, by whole days so that a clock change does not count.
        const double segundos = static_cast<double>(anterior.date().daysTo(hoy)) * 86400.0 -
                                anterior.time().msecsSinceStartOfDay() / 1000.0;
        if (std::floor(segundos / 3600.0) >= Numero(cadaHs)) {
            porHoras = true;
            return true;
        }
    }
    if (!cadaMes.isEmpty()) {
        const int meses =
            (hoy.year() * 12 + hoy.month()) - (anterior.date().year() * 12 + anterior.date().month());
        if (meses >= Numero(cadaMes)) {
            porHoras = false;
            return true;
        }
    }
    return false;
}

bool CalculaProximosMantenimientos(const QString& codigo, QString& programa) {
    if (programa.trimmed().isEmpty())
        programa = DatoEquipo(codigo, QStringLiteral("Idmantenimiento")).trimmed();
    if (programa.trimmed().isEmpty()) return false;
    Calculo c;
    c.codigo = codigo;
    c.programa = programa.trimmed();
    const QString ultimaSecuencia = DatoEquipo(codigo, QStringLiteral("ULTIMASECUENCIA"));
    const std::optional<AvanceEquipo> avance = Equipos().LeeAvance(codigo);
    if (avance && !avance->horas.isEmpty()) {
        c.horas = Numero(avance->horas);
        c.fecha = avance->fecha.isEmpty() ? Today() : FechaDe(avance->fecha).date();
        Recorre(c, ultimaSecuencia);
    }
    // Nothing placed means nothing to write.
    return !c.lote.isEmpty() && EjecutaYMuestraError(c.lote);
}

QString ObtieneProximaSecuencia(const QString& programa, const QString& secuencia, QString& tipo,
                                const QString& horasAlcanzadas, QString& ultimaLeida, QString& distancia,
                                const QString& fechaAlcanzada) {
    std::optional<Paso> leido = Programas().PasoDeSecuencia(programa, Numero(secuencia));
    const bool porSecuencia = leido.has_value();
    if (!porSecuencia) leido = BuscaPeriodico(programa, ultimaLeida);
    distancia.clear();
    if (!leido) {
        ultimaLeida.clear();
        return QString();
    }
    const Paso paso = *leido;
    tipo = paso.mantenimiento;
    ultimaLeida = paso.secuencia;
    if (porSecuencia) {
        distancia = DistanciaDelPaso(paso, Numero(horasAlcanzadas));
    } else if (!paso.cadaHs.isEmpty()) {
        distancia = NumeroATexto(Numero(paso.cadaHs));
    }
    // A step by months only lies that many calendar months ahead and adds no hours.
    const bool soloMeses = paso.cadaHs.isEmpty() && !paso.cadaMes.isEmpty() &&
                           (!porSecuencia || (paso.alas.isEmpty() && paso.desde.isEmpty()));
    if (soloMeses) return QString::number(DiasPorMeses(paso.cadaMes, fechaAlcanzada));
    return HorasADias(distancia);
}

QString HorasADias(const QString& horas) {
    return QString::number(RedondeaPar(Numero(horas) / 24.0));
}

}  // namespace qz
