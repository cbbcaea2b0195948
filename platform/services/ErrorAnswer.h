#pragma once
// The error answer every trapped procedure acts on: retry (4) runs the failing
// step again, ignore (5) goes on with the next step, any other answer leaves.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "platform/data/VbError.h"

namespace qz {

// The buttons a box answers with (Dialogs.h), one name each. Of them the
// error answers: vbRetry (4), vbIgnore (5) and vbAbort (3), the answer that
// leaves; any other answer leaves as well.
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

enum class StepResult { Done, Ignored, Leave };

// Asked for the answer to a failure: retry, ignore, anything else leave.
using ErrorReporter = std::function<int(const VbError&)>;

// The configuration readers' variant: only ignore goes on; every other
// answer, retry included, leaves.
ErrorReporter OnlyIgnoreGoesOn(ErrorReporter report);
// For procedures that report nothing and go on with the next step after any failure.
int GoOnSilently(const VbError& error);
// For procedures whose caller answers: a failure no answer was asked for goes on to the caller.
int Relanza(const VbError& error);

// Any failure inside a step, as the error object its reporter receives.
VbError AsVbError(const std::exception_ptr& failure);

// Runs `step`; on a failure asks `report` for the answer and acts on it.
// A reporter may return a different meaning for an answer (for instance the
// configuration readers that act only on ignore): the loop only knows retry and ignore.
template <class Fn>
StepResult RunStep(Fn&& step, const ErrorReporter& report) {
    for (;;) {
        try {
            step();
            return StepResult::Done;
        } catch (...) {
            const int answer = report(AsVbError(std::current_exception()));
            if (answer == vbRetry) continue;
            return answer == vbIgnore ? StepResult::Ignored : StepResult::Leave;
        }
    }
}

// A step whose failure must not stop its caller (an event, a cosmetic touch, a
// log): any failure is passed over without a word and the caller goes on.
template <class Fn>
StepResult PasaPorAlto(Fn&& step) {
    return RunStep(std::forward<Fn>(step), GoOnSilently);
}

// A procedure's steps under one reporter: each Step runs until one leaves;
// after that no further step runs.
class ErrorAnswer {
public:
    explicit ErrorAnswer(ErrorReporter report) : report_(std::move(report)) {}
    template <class Fn>
    bool Step(Fn&& step) {
        if (left_) return false;
        last_ = RunStep(std::forward<Fn>(step), report_);
        left_ = last_ == StepResult::Leave;
        return !left_;
    }
    bool Left() const { return left_; }
    StepResult Last() const { return last_; }

private:
    ErrorReporter report_;
    bool left_ = false;
    StepResult last_ = StepResult::Done;
};

// The texts of the error dialog, shared by every error reporter:
// "Ha ocurrido el Siguiente Error (n) description" under
// "source[ - routine] Aviso al operador!!! ". An empty routine counts as none.
QString ErrorDialogText(const VbError& error);
QString ErrorDialogTitle(const VbError& error, const QString& routine);

// Another station kept the database locked for the whole wait (the server's
// lock time-out): nothing of the refused statement was written.
bool EsEsperaAgotada(const VbError& error);
// The row being written was changed or deleted by another station since it
// was read: writing it again can only be refused again.
bool EsFilaCambiada(const VbError& error);
// A fault of the embedded database file itself (moved, read-only, full,
// damaged, unreadable), or its engine left without memory: its message names
// the file and what to do about it.
bool EsFallaDeArchivo(const VbError& error);
// The process's memory ran out in the program's own code (the engine's own
// want of memory is a fault of the file's): told in Spanish, never in the
// library's words, and what it cut short was left undone.
bool EsSinMemoria(const VbError& error);
// A commit whose session was lost on its way: nobody knows whether it was
// stored, so the save is never run again by itself; its message says to check.
bool EsGrabacionIncierta(const VbError& error);
// A commit the server stored whose session was then lost (the driver did not
// go back to committing each statement by itself): the save is done, the
// connection closed; nothing is to be tried again.
bool EsGrabadaSinConexion(const VbError& error);
// Whether a box has already told the user of a fault of the file (this
// process): the file stays lost, and a later step that meets it again (the
// exit time written at the close) has nothing new to say.
bool FallaDeArchivoAvisada();

// The error dialog of the components (forms, grid control, document engine):
// shows the error with the given style (default 18: stop icon, abort/retry/
// ignore) and returns the button pressed. Number 0 shows nothing and gives 0.
// A lock another station kept past the wait gets its own box, whatever the
// style: "Reintentar" (4, the save is tried again) or "Cancelar" (2, the
// procedure leaves), Cancelar the default. A row changed by another station
// and a fault of the database file, which no retry can mend, memory run out
// (the user frees some first), a commit of
// unknown outcome, which a retry could store twice, and a commit stored with
// its session lost after it get a box with "Aceptar" alone that says what to
// do (1: the procedure leaves; a save told stored goes on as stored, see
// EsGrabadaSinConexion). Every answer goes to the answer log when one is set.
int ComponentErrorDialog(const VbError& error, int style, const QString& routine);

// Where each answer of an error box is recorded (routine, message, answer):
// the error dialog's with its routine, any other box with the stop icon with
// its title in the routine's place. The start-up layer sets its log file here,
// so every program logs alike.
using ErrorAnswerLog = void (*)(const QString& routine, const QString& message, int answer);
void SetErrorAnswerLog(ErrorAnswerLog log);
// Hands one answer to the answer log, when one is set.
void LogErrorAnswer(const QString& routine, const QString& message, int answer);

// A step whose failure must not stop its caller but must be found later (a
// log of its own, a record of an action): the failure is passed over and goes
// to the answer log under `routine` as if answered ignore.
template <class Fn>
StepResult PasaPorAltoAnotando(const QString& routine, Fn&& step) {
    return RunStep(std::forward<Fn>(step), [&routine](const VbError& error) {
        LogErrorAnswer(routine, ErrorDialogText(error), vbIgnore);
        return vbIgnore;
    });
}

}  // namespace qz
