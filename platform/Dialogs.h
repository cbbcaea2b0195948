#pragma once
// The one service through which every message box, input box and modal dialog
// is shown. The program uses Qt dialogs; tests install a scripted service.
#include <QString>
#include <memory>

class QDialog;

namespace qz {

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
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int MsgBox(const QString& text, int style, const QString& title) = 0;
    // Returns the typed text, or "" when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int ShowModal(QDialog& dialog) = 0;
};

// Installs a service (the previous one is returned so tests can restore it).
std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service);
DialogService& Dialogs();

// Shorthands used throughout the program.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
int ShowModal(QDialog& dialog);

// The program's title, used when a box gets no title of its own.
QString AppTitle();

}  // namespace qz
