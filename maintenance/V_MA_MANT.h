#pragma once
// The scheduler: records a maintenance done on a piece of equipment and works
// out its next three due dates from the equipment's maintenance programme.
// No widgets here: the daily task entry and the closing of a work order call
// it as it is. Nothing is trapped: a failure of a statement or a conversion
// reaches the caller as a VbError; only the database errors of the writes are
// shown (first error's description, OK button) and the work goes on.
#include <QString>
#include <QStringList>
#include <functional>

namespace qz {

// Records the maintenance: running hours, kind, date and the sequence of the
// programme step that applies; with `soloSecuencia` only the sequence. The
// kind comes back replaced by that step's kind (empty when a periodic step is
// not yet due). When `horas` is above zero the next due dates follow.
void ActualizaMantenimiento(const QString& codigo, const QString& fecha, int horas, bool soloSecuencia,
                            QString& tipo);

// Told of each recording, inside its transaction, of the equipment it wrote
// and the columns of its row it stored (hours and last date; the next date
// when its computation wrote the slots): until the recording ends the row is
// its own, so what is read of it then is what the recording left.
using AvisoDeRegistro = std::function<void(const QString& codigo, const QStringList& columnas)>;

// Tells `aviso` of every recording while it lives; the one before is told again after.
class EscuchaRegistros {
public:
    explicit EscuchaRegistros(AvisoDeRegistro aviso);
    ~EscuchaRegistros();
    EscuchaRegistros(const EscuchaRegistros&) = delete;
    EscuchaRegistros& operator=(const EscuchaRegistros&) = delete;

private:
    AvisoDeRegistro anterior_;
};

// The step of the equipment's programme that the running hours (or the time
// since the previous maintenance) make applicable: its sequence, "1" when
// the search stops at a periodic step not yet due (kind set to empty), ""
// when none applies (arguments untouched). A step that applies replaces the
// kind; with `coincidencia` on and its kind equal to the one passed in,
// `secuenciaCoincidente` receives its sequence.
QString ObtieneSecuenciaAplicable(const QString& codigo, const QString& horas, QString& tipo,
                                  bool coincidencia, QString& secuenciaCoincidente);

// From <= horas <= hasta; False when any of the three is empty.
bool EnRangoHoras(const QString& desde, const QString& hasta, const QString& horas);

// Whether a step's period has elapsed since `fechaAnterior`: calendar hours to
// the start of today against `cadaHs`, then months (year x 12 + month)
// against `cadaMes`. `porHoras` tells which one decided; untouched on False.
bool CumplePeriodicidad(const QString& horas, const QString& fechaAnterior, const QString& cadaHs,
                        const QString& cadaMes, bool& porHoras);

// Fills the three next due dates and kinds of the equipment from the active
// steps after its last sequence. An empty `programa` is looked up and handed
// back. Slots the computation does not reach keep their stored values. True
// when it stored the slots it reached (the first one among them).
bool CalculaProximosMantenimientos(const QString& codigo, QString& programa);

// Reads step `secuencia` of the programme (or, when there is none, the first
// periodic step after `ultimaLeida`, else from the start) and gives the days
// to it from the running hours and date reached. Sets the kind, the distance
// in hours ("" when none) and `ultimaLeida` to the sequence read. A step that
// repeats by months only lies that many calendar months after the date
// reached and adds no hours. Returns "" when no step at all was found (the
// distance and `ultimaLeida` then empty, the kind as it was).
QString ObtieneProximaSecuencia(const QString& programa, const QString& secuencia, QString& tipo,
                                const QString& horasAlcanzadas, QString& ultimaLeida, QString& distancia,
                                const QString& fechaAlcanzada);

// Hours as whole days, halves to the even number (36 give 2, 60 give 2).
QString HorasADias(const QString& horas);

}  // namespace qz
