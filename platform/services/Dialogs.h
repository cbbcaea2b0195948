#pragma once
// The one service through which every message box, input box and modal dialog
// is shown. The program installs the Qt service of platform/controls; tests
// install a scripted service. Nothing here needs a widget, so the components
// without widgets (connection, search) ask through it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/ErrorAnswer.h"

namespace qz {

// The titles most of the program's boxes carry: a notice, and a question.
inline const QString kTituloAviso = QStringLiteral("Aviso al Operador");
inline const QString kTituloPregunta = QStringLiteral("Aviso al Operador!!!");

// Message-box style bits and answers, as the program's callers pass and test them.
enum MsgStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
// The answers (MsgAnswer) are those of ErrorAnswer.h, the error answers among them.

// The connection component's login: filled with the current data, changed in
// place when the user accepts. `Revisa`, when set, says why typed data cannot
// be taken ("" when they can): the dialog shows it and asks again.
struct SolicitudLogin {
    QString Servidor;
    QString BaseDeDatos;
    QString Usuario;
    QString Password;
    std::function<QString(const SolicitudLogin&)> Revisa;
};

// The search component's list: rows already read (texts, one per column) and
// the key of each row.
struct SolicitudBusqueda {
    QStringList Columnas;
    std::vector<QStringList> Filas;
    QStringList Claves;
};

// The open-file dialog: its title, its filters ("Name (*.a *.b)", one per
// entry), the filter shown first (0 the first) and whether the file must exist.
struct SolicitudArchivo {
    QString Titulo;
    QStringList Filtros;
    int FiltroInicial = 0;
    bool DebeExistir = true;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int MsgBox(const QString& text, int style, const QString& title) = 0;
    // Returns the typed text, or "" when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Shows a form of the widget layer modally and returns its result code.
    virtual int ShowModal(QObject& dialog) = 0;
    // False when the user cancels the login.
    virtual bool PideLogin(SolicitudLogin& login) = 0;
    // The key of the chosen row; "" when nothing was chosen.
    virtual QString Busca(const SolicitudBusqueda& busqueda) = 0;
    // The calendar: the chosen date as "dd/mm/yyyy", "" when nothing was chosen.
    // Without a screen nothing is chosen.
    virtual QString PideFecha() { return {}; }
    // The open-file dialog: the chosen file's full path, "" when nothing was
    // chosen. Without a screen nothing is chosen.
    virtual QString PideArchivo(const SolicitudArchivo& /*solicitud*/) { return {}; }
    // The non-modal progress window, after each update of its texts, once the
    // event loop has run: a scripted service may press its Cancel button.
    virtual void ProgresoActualizado(QObject& /*ventana*/) {}
};

// A hold on the database that must not outlast the user's wait (a read of
// one moment, which keeps other stations from resetting their log): while
// this lives, `suelta` runs whenever the dialog service is asked for (every
// box, input box, menu and dialog is shown through it), and lets the hold go.
class SueltaAntesDeEsperar {
public:
    explicit SueltaAntesDeEsperar(std::function<void()> suelta);
    ~SueltaAntesDeEsperar();
    SueltaAntesDeEsperar(const SueltaAntesDeEsperar&) = delete;
    SueltaAntesDeEsperar& operator=(const SueltaAntesDeEsperar&) = delete;

private:
    unsigned long long id_;
};

// Installs a service (the previous one is returned so tests can restore it).
// Until one is installed, boxes get their default answer and dialogs are
// cancelled, so nothing without a screen ever waits on one.
std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service);
DialogService& Dialogs();

// The caption of the button that gives each answer ("" for none), as every
// box shows it and the error log records the button pressed.
QString TextoBoton(int answer);

// Shorthands used throughout the program. A box with the stop icon reports an
// error: its answer goes to the answer log, as the error dialog's does.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// The house question before a typed entry is dropped: Yes/No, No the
// default; true when the user answers Yes.
bool ConfirmaAbandono();

// The program's title, used when a box gets no title of its own.
QString AppTitle();

// Puts the screen's mouse pointer back to the default (an hourglass set for a
// long task must not stay over an error box).
void PunteroNormal();

// The wait cursor over the program's windows while a statement waits for
// another station's lock (true), taken away again when the wait is over
// (false). The program installs it as the data layer's lock-wait notice.
void PunteroDeEspera(bool esperando);

}  // namespace qz
