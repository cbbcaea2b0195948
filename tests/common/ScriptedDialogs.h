#pragma once
// Answers message boxes, input boxes and modal dialogs from a script, and
// fails the test on any box nobody expected.
#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/Dialogs.h"

namespace qz::test {

struct ShownBox {
    QString text;
    int style = 0;
    QString title;
};

class ScriptedDialogs : public DialogService {
public:
    // Next message box gets this answer; `textPart` (when given) must be part of its text.
    ScriptedDialogs& ExpectMsgBox(int answer, const QString& textPart = QString());
    // The same, and `meanwhile` runs while the box shows, before it is answered
    // (what the user or another station does then).
    ScriptedDialogs& ExpectMsgBox(int answer, const QString& textPart, std::function<void()> meanwhile);
    ScriptedDialogs& ExpectInputBox(const QString& reply);
    // The next modal dialog is handed to `act`, whose result is the dialog's result.
    ScriptedDialogs& ExpectModal(std::function<int(QDialog&)> act);
    // From now on a message box takes the application's focus as a real one
    // does: the window behind it is left inactive, as it is until the window
    // manager gives it back (a test does that with QApplication::setActiveWindow).
    ScriptedDialogs& TakeFocusLikeAWindow();
    // At the first update of the progress window at which `when` holds, its
    // Cancel button is pressed (once).
    ScriptedDialogs& CancelProgressWhen(std::function<bool()> when);
    // What the user does while the progress window shows (the program stays
    // live): `act` runs at each update until it returns true.
    ScriptedDialogs& DuringProgress(std::function<bool()> act);

    int MsgBox(const QString& text, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int ShowModal(QObject& dialog) override;
    // The login and the search show their real dialogs, which reach ShowModal
    // above: a test answers them with ExpectModal.
    bool PideLogin(SolicitudLogin& login) override;
    QString Busca(const SolicitudBusqueda& busqueda) override;
    // The real calendar "FrmCalendario" (its QCalendarWidget "Calendario").
    QString PideFecha() override;
    // The real open-file dialog "DialogoArchivo", a QFileDialog: a test picks its
    // file with selectFile and accepts.
    QString PideArchivo(const SolicitudArchivo& solicitud) override;
    void ProgresoActualizado(QObject& ventana) override;
    // Updates of the progress window seen so far.
    int ProgressUpdates() const { return progressUpdates_; }

    const std::vector<ShownBox>& Shown() const { return shown_; }
    bool AllAnswered() const {
        return boxes_.empty() && inputs_.empty() && modals_.empty() && !cancelWhen_ && !duringProgress_;
    }

private:
    struct Box {
        int answer;
        QString textPart;
        std::function<void()> meanwhile;
    };
    std::deque<Box> boxes_;
    std::deque<QString> inputs_;
    std::deque<std::function<int(QDialog&)>> modals_;
    std::vector<ShownBox> shown_;
    bool takesFocus_ = false;
    std::function<bool()> cancelWhen_;
    std::function<bool()> duringProgress_;
    int progressUpdates_ = 0;
};

// Installs a scripted service for the life of the object and checks at the
// end that every scripted answer was used.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    ScriptedDialogs& operator*() { return *script_; }
    ScriptedDialogs* operator->() { return script_; }

private:
    ScriptedDialogs* script_;
    std::unique_ptr<DialogService> previous_;
};

}  // namespace qz::test
