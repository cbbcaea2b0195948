// The incident window's stopwatch: start, stop, pause and the tick, the
// elapsed time kept as the text of lblTimer.
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include "incidents/FrmNovedades.h"
#include "platform/controls/Toolbar.h"
#include "platform/data/Clock.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

const QString kFormatoHora = QStringLiteral("hh:mm:ss");

QString HoraActual() {
    return FormateaFecha(Now(), kFormatoHora);
}

}  // namespace

void FrmNovedades::HabilitaReloj(bool play, bool stop, bool pausa, bool guardar) {
    Boton(*c_.TbarTimer, QStringLiteral("Play"))->setEnabled(play);
    Boton(*c_.TbarTimer, QStringLiteral("Stop"))->setEnabled(stop);
    Boton(*c_.TbarTimer, QStringLiteral("Pausa"))->setEnabled(pausa);
    Boton(*c_.TBar, QStringLiteral("Guardar"))->setEnabled(guardar);
}

void FrmNovedades::TbarTimer_ButtonClick(const QString& Key) {
    if (EsIgual(Key, "Play")) {
        c_.lblInicio->setText(HoraActual());
        c_.lblFin->setText(QStringLiteral("..."));
        HabilitaReloj(false, true, true, false);  // F2 still saves
        lTimerActivo = true;
        c_.lblTimer->setText(QStringLiteral("00:00:00"));
    } else if (EsIgual(Key, "Stop")) {
        // Stopped in the pause's blank phase, the elapsed time would be saved empty.
        if (c_.lblTimer->text().isEmpty()) c_.lblTimer->setText(sTiempoTimer);
        c_.lblFin->setText(HoraActual());
        HabilitaReloj(true, false, false, true);
        lTimerActivo = false;
        lTimerPausa = false;
    } else if (EsIgual(Key, "Pausa")) {
        lTimerPausa = !lTimerPausa;
    }
}

void FrmNovedades::Timer1_Timer() {
    QLabel& reloj = *c_.lblTimer;
    if (lTimerPausa) {
        // The display blinks and the time stands still.
        if (!reloj.text().isEmpty()) {
            sTiempoTimer = reloj.text();
            reloj.clear();
        } else {
            reloj.setText(sTiempoTimer);
        }
        return;
    }
    if (!lTimerActivo) return;
    if (reloj.text().isEmpty()) reloj.setText(sTiempoTimer);
    QTime t = LeeFecha(reloj.text()).time();
    if (!t.isValid()) t = QTime(0, 0);
    // A day on, the time of day starts again.
    reloj.setText(FormateaFecha(QDateTime(QDate(2000, 1, 1), t.addSecs(1)), kFormatoHora));
}

}  // namespace qz
