/*
 * The Expect builders push answers onto queues that MsgBox, InputBox and ShowModal take from the
 * front, in the order the code under test shows its boxes. Every box shown is recorded in shown_:
 * a message box with its style, an input box with style -1, and a modal dialog with style -2.
 * Progress updates are counted, and each one runs the one-time cancel and progress actions. Login,
 * search, date and file requests open the real dialogs. ScopedDialogs installs a script for a
 * scope and, at its end, checks that every scripted answer was used.
 */
#include "common/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <utility>

#include <gtest/gtest.h>

#include "platform/controls/ClsDialogo.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/FrmCalendario.h"
#include "platform/controls/LoginDialog.h"

namespace qz::test {

ScriptedDialogs& ScriptedDialogs::ExpectMsgBox(int answer, const QString& textPart) {
    boxes_.push_back({answer, textPart, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectMsgBox(int answer, const QString& textPart,
                                               std::function<void()> meanwhile) {
    boxes_.push_back({answer, textPart, std::move(meanwhile)});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectInputBox(const QString& reply) {
    inputs_.push_back(reply);
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectModal(std::function<int(QDialog&)> act) {
    modals_.push_back(std::move(act));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::TakeFocusLikeAWindow() {
    takesFocus_ = true;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelProgressWhen(std::function<bool()> when) {
    cancelWhen_ = std::move(when);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::DuringProgress(std::function<bool()> act) {
    duringProgress_ = std::move(act);
    return *this;
}

void ScriptedDialogs::ProgresoActualizado(QObject& ventana) {
    ++progressUpdates_;
    // Taken out while it runs: what it does may update the window again.
    if (auto act = std::exchange(duringProgress_, nullptr); act && !act()) duringProgress_ = std::move(act);
    if (!cancelWhen_ || !cancelWhen_()) return;
    // Cleared before the click, so updates caused by the press cannot press again. A missing
    // button also leaves it cleared, so there is no retry.
    cancelWhen_ = nullptr;
    auto* boton = ventana.findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
    if (!boton || !boton->isVisible()) {
        ADD_FAILURE() << "The progress window has no Cancel button to press";
        return;
    }
    boton->click();
}

int ScriptedDialogs::MsgBox(const QString& text, int style, const QString& title) {
    shown_.push_back({text, style, title});
    // No window is left active, as when a real box takes the focus, until the test calls
    // setActiveWindow again.
    if (takesFocus_) QApplication::setActiveWindow(nullptr);
    // With no scripted answer, the test fails and vbCancel is returned, so the code under test can
    // go on.
    if (boxes_.empty()) {
        ADD_FAILURE() << "Unexpected message box: [" << title.toStdString() << "] " << text.toStdString();
        return vbCancel;
    }
    // Popped before meanwhile runs, so a box that meanwhile causes takes the next scripted answer.
    // The text check runs first, then meanwhile, then the answer is returned.
    const Box box = boxes_.front();
    boxes_.pop_front();
    if (!box.textPart.isEmpty()) {
        EXPECT_TRUE(text.contains(box.textPart))
            << "box text: " << text.toStdString() << "\nexpected part: " << box.textPart.toStdString();
    }
    if (box.meanwhile) box.meanwhile();
    return box.answer;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString&) {
    shown_.push_back({prompt, -1, title});
    if (inputs_.empty()) {
        ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
        return {};
    }
    const QString reply = inputs_.front();
    inputs_.pop_front();
    return reply;
}

bool ScriptedDialogs::PideLogin(SolicitudLogin& login) {
    return LoginDialog::Pide(login);
}

QString ScriptedDialogs::Busca(const SolicitudBusqueda& busqueda) {
    return FrmBusqueda::Elige(busqueda);
}

QString ScriptedDialogs::PideFecha() {
    return FrmCalendario::Elige();
}

QString ScriptedDialogs::PideArchivo(const SolicitudArchivo& solicitud) {
    return ClsDialogo::EligeArchivo(solicitud);
}

int ScriptedDialogs::ShowModal(QObject& objeto) {
    auto* d = qobject_cast<QDialog*>(&objeto);
    if (!d) {
        ADD_FAILURE() << "ShowModal given something that is not a dialog";
        return QDialog::Rejected;
    }
    QDialog& dialog = *d;
    // Stored as text = window title and title = object name, which differs from how message boxes
    // are stored.
    shown_.push_back({dialog.windowTitle(), -2, dialog.objectName()});
    if (modals_.empty()) {
        ADD_FAILURE() << "Unexpected modal dialog: " << dialog.objectName().toStdString() << " "
                      << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // Taken off before act runs, so a modal dialog opened from act gets the next entry.
    auto act = std::move(modals_.front());
    modals_.pop_front();
    return act(dialog);
}

ScopedDialogs::ScopedDialogs() {
    auto script = std::make_unique<ScriptedDialogs>();
    // A raw pointer is kept before ownership moves into the service, so operator-> can still reach
    // the script.
    script_ = script.get();
    previous_ = SetDialogService(std::move(script));
}

ScopedDialogs::~ScopedDialogs() {
    // Any message box, input box, modal dialog, cancel condition or progress action still queued
    // fails the test. Then the service that SetDialogService handed back is put back.
    EXPECT_TRUE(script_->AllAnswered()) << "scripted answers left unused";
    SetDialogService(std::move(previous_));
}

}  // namespace qz::test
