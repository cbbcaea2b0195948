/*
 * Keeps one process-wide DialogService, a Qt one made on first use. Callers can swap it out, and
 * every shorthand forwards to whichever service is current.
 */
#include "platform/Dialogs.h"

#include <QCoreApplication>

#include "platform/QtDialogService.h"

namespace qz {
namespace {
std::unique_ptr<DialogService>& current() {
    static std::unique_ptr<DialogService> service = std::make_unique<QtDialogService>();
    return service;
}
}  // namespace

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service) {
    auto previous = std::move(current());
    // A null argument reinstalls a Qt service, so Dialogs() always has an object to dereference.
    current() = service ? std::move(service) : std::make_unique<QtDialogService>();
    return previous;
}

DialogService& Dialogs() {
    return *current();
}

int MsgBox(const QString& text, int style, const QString& title) {
    return Dialogs().MsgBox(text, style, title);
}
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return Dialogs().InputBox(prompt, title, defaultText);
}
int ShowModal(QDialog& dialog) {
    return Dialogs().ShowModal(dialog);
}

QString AppTitle() {
    const QString name = QCoreApplication::applicationName();
    // An empty application name falls back to a fixed title.
    return name.isEmpty() ? QStringLiteral("Mantenimiento") : name;
}

}  // namespace qz
