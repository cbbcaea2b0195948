/*
 * Holds the process's one DialogService, replaceable through SetDialogService and defaulting to
 * SinPantalla, which answers without a screen. Every Dialogs() call first runs the release
 * callbacks that live SueltaAntesDeEsperar objects registered, so whatever they hold is let go
 * before the user is asked. MsgBox, InputBox and ConfirmaAbandono all route through Dialogs(), and
 * MsgBox also logs the answers of critical boxes.
 */
#include "platform/services/Dialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <map>
#include <utility>
#include <vector>

#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

// Answers without a screen: the default button of a box, no input, no login,
// no choice.
class SinPantalla : public DialogService {
public:
    // The low three bits choose the button set and bits 8 and 9 the default button, counted from
    // 0. With vbYesNo | vbDefaultButton2, set is 4 and boton is 1, giving vbNo; a third default
    // button differs only for the three-button sets.
    int MsgBox(const QString&, int style, const QString&) override {
        static const int primero[] = {vbOK, vbOK, vbAbort, vbYes, vbYes, vbRetry, vbOK, vbOK};
        static const int segundo[] = {vbOK, vbCancel, vbRetry, vbNo, vbNo, vbCancel, vbOK, vbOK};
        const int set = style & 7;
        const int boton = (style >> 8) & 3;
        if (boton == 1) return segundo[set];
        if (boton == 2 && set == vbAbortRetryIgnore) return vbIgnore;
        if (boton == 2 && set == vbYesNoCancel) return vbCancel;
        return primero[set];
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int ShowModal(QObject&) override { return 0; }
    bool PideLogin(SolicitudLogin&) override { return false; }
    QString Busca(const SolicitudBusqueda&) override { return {}; }
};

std::unique_ptr<DialogService>& current() {
    static std::unique_ptr<DialogService> service = std::make_unique<SinPantalla>();
    return service;
}

// The holds to let go before the user is asked anything, by their number.
std::map<unsigned long long, std::function<void()>>& sueltas() {
    static std::map<unsigned long long, std::function<void()>> registradas;
    return registradas;
}

void SueltaTodas() {
    // Each runs from a copy: letting go may end the hold that registered it.
    std::vector<unsigned long long> ids;
    for (const auto& [id, suelta] : sueltas()) ids.push_back(id);
    // The ids are copied first and each is looked up again, because a callback may erase its own
    // entry, or others', while the map is being walked.
    for (unsigned long long id : ids) {
        const auto it = sueltas().find(id);
        if (it == sueltas().end()) continue;
        const std::function<void()> suelta = it->second;
        suelta();
    }
}
}  // namespace

SueltaAntesDeEsperar::SueltaAntesDeEsperar(std::function<void()> suelta) {
    static unsigned long long siguiente = 0;
    // Ids start at 1 and never repeat, so each hold's destructor erases only its own entry.
    id_ = ++siguiente;
    sueltas()[id_] = std::move(suelta);
}

SueltaAntesDeEsperar::~SueltaAntesDeEsperar() {
    sueltas().erase(id_);
}

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service) {
    auto previous = std::move(current());
    // A null service brings back SinPantalla; the previous service is returned so a caller can put
    // it back.
    current() = service ? std::move(service) : std::make_unique<SinPantalla>();
    return previous;
}

DialogService& Dialogs() {
    SueltaTodas();
    return *current();
}

QString TextoBoton(int answer) {
    switch (answer) {
        case vbOK:
            return QStringLiteral("Aceptar");
        case vbCancel:
            return QStringLiteral("Cancelar");
        case vbAbort:
            return QStringLiteral("Anular");
        case vbRetry:
            return QStringLiteral("Reintentar");
        case vbIgnore:
            return QStringLiteral("Omitir");
        case vbYes:
            return QStringLiteral("Sí");
        case vbNo:
            return QStringLiteral("No");
        default:
            return {};
    }
}

int MsgBox(const QString& text, int style, const QString& title) {
    const int answer = Dialogs().MsgBox(text, style, title);
    // The icon bits decide the logging: only a vbCritical box has its answer logged along with its
    // title and text.
    if ((style & 0x70) == vbCritical) LogErrorAnswer(title, text, answer);
    return answer;
}
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return Dialogs().InputBox(prompt, title, defaultText);
}

bool ConfirmaAbandono() {
    // The default button is No, so the headless service answers that the load is not abandoned.
    return MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                  vbQuestion | vbYesNo | vbDefaultButton2, kTituloAviso) == vbYes;
}

QString AppTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Mantenimiento") : name;
}

void PunteroNormal() {
    // Without a GUI application there is no cursor to change; otherwise every stacked override
    // cursor is popped.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void PunteroDeEspera(bool esperando) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // Each wait pushes one override cursor and each end pops one, so nested waits need matching
    // calls; PunteroNormal clears them all.
    if (esperando)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace qz
