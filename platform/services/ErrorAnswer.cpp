#include "platform/services/ErrorAnswer.h"

#include <new>

#include "platform/data/DbBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/services/Dialogs.h"

namespace qz {

VbError AsVbError(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const VbError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        // The library's own word for it means nothing to a user.
        return VbError(kErrOutOfMemory,
                       QStringLiteral("No alcanzó la memoria del equipo para terminar este trabajo, que "
                                      "quedó sin hacer. Cierre las ventanas y los programas que no use y "
                                      "vuelva a intentarlo."),
                       AppTitle());
    } catch (const std::exception& e) {
        return VbError(kErrInvalidArgument, QString::fromLocal8Bit(e.what()), AppTitle());
    } catch (...) {
        return VbError(kErrInvalidArgument, QStringLiteral("Error inesperado"), AppTitle());
    }
}

ErrorReporter OnlyIgnoreGoesOn(ErrorReporter report) {
    return [report = std::move(report)](const VbError& error) {
        return report(error) == vbIgnore ? vbIgnore : 0;
    };
}

int GoOnSilently(const VbError&) {
    return vbIgnore;
}

int Relanza(const VbError& error) {
    throw error;
}

QString ErrorDialogText(const VbError& error) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.Number) +
           QStringLiteral(") ") + error.Description.trimmed();
}

QString ErrorDialogTitle(const VbError& error, const QString& routine) {
    const QString part = routine.isEmpty() ? QString() : QStringLiteral(" - ") + routine;
    return error.Source + part + QStringLiteral(" Aviso al operador!!! ");
}

namespace {
ErrorAnswerLog& AnswerLog() {
    static ErrorAnswerLog log = nullptr;
    return log;
}
}  // namespace

void SetErrorAnswerLog(ErrorAnswerLog log) {
    AnswerLog() = log;
}

void LogErrorAnswer(const QString& routine, const QString& message, int answer) {
    if (AnswerLog()) AnswerLog()(routine, message, answer);
}

bool EsEsperaAgotada(const VbError& error) {
    return error.NativeError == ado::kNativeLockTimeout;
}

bool EsFilaCambiada(const VbError& error) {
    return error.Number == kErrRowChanged;
}

bool EsFallaDeArchivo(const VbError& error) {
    // Told by the embedded engine alone: a server's own number may share the low byte.
    return error.Source == QLatin1String("SQLite") &&
           ado::IsSqliteFileFault(static_cast<int>(error.NativeError));
}

bool EsSinMemoria(const VbError& error) {
    return error.Number == kErrOutOfMemory;
}

bool EsGrabacionIncierta(const VbError& error) {
    return error.Number == kErrCommitInDoubt;
}

bool EsGrabadaSinConexion(const VbError& error) {
    return error.Number == kErrStoredSessionLost;
}

namespace {

bool gFallaDeArchivoAvisada = false;

// Only two ways on: the save again, or nothing written. Cancelar is the
// default, so that a program nobody watches never retries for ever.
// The embedded engine's text says who held the file (a station saving, or
// another program holding it whole); a server's words its own wait.
int AvisoEsperaAgotada(const VbError& error, const QString& routine) {
    const QString causa = error.Source == QLatin1String("SQLite") && !error.Description.trimmed().isEmpty()
                              ? error.Description.trimmed()
                              : ado::LockTimeoutMessage();
    const QString text =
        causa +
        QStringLiteral("\r\n\r\nReintentar vuelve a intentar la grabación; Cancelar la deja sin hacer.");
    const int answer = MsgBox(text, vbExclamation | vbRetryCancel | vbDefaultButton2, kTituloAviso);
    const int leaveOrRetry = answer == vbRetry ? vbRetry : vbCancel;
    LogErrorAnswer(routine, text, leaveOrRetry);
    return leaveOrRetry;
}

// Nothing to try again: one button, and the procedure leaves (with nothing
// written, or, for a commit of unknown outcome or one stored, with nothing
// run again). A file fault's text and a commit's already say what to do or
// what stands; a changed row's does not.
int AvisoSinReintento(const VbError& error, const QString& routine) {
    const bool fila = EsFilaCambiada(error);
    QString text = error.Description.trimmed();
    if (fila)
        text += QStringLiteral(
            "\r\n\r\nNo se grabó nada. Vuelva a llamar el registro para verlo como quedó y haga su cambio "
            "de nuevo.");
    const int icono = fila || EsGrabadaSinConexion(error) ? vbExclamation : vbCritical;
    Dialogs().MsgBox(text, icono | vbOKOnly, kTituloAviso);
    if (EsFallaDeArchivo(error)) gFallaDeArchivoAvisada = true;
    LogErrorAnswer(routine, text, vbOK);
    return vbOK;
}

}  // namespace

bool FallaDeArchivoAvisada() {
    return gFallaDeArchivoAvisada;
}

int ComponentErrorDialog(const VbError& error, int style, const QString& routine) {
    if (error.Number == 0) return 0;
    if (EsEsperaAgotada(error)) return AvisoEsperaAgotada(error, routine);
    if (EsFilaCambiada(error) || EsFallaDeArchivo(error) || EsSinMemoria(error) ||
        EsGrabacionIncierta(error) || EsGrabadaSinConexion(error))
        return AvisoSinReintento(error, routine);
    const QString text = ErrorDialogText(error);
    // Logged here with its routine, whatever its icon: not again as a stop-icon box.
    const int answer = Dialogs().MsgBox(text, style < 0 ? 18 : style, ErrorDialogTitle(error, routine));
    LogErrorAnswer(routine, text, answer);
    return answer;
}

}  // namespace qz
