#pragma once
#include "platform/Dialogs.h"

namespace qz {

// Real Qt dialogs: the service the running program uses.
class QtDialogService : public DialogService {
public:
    int MsgBox(const QString& text, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int ShowModal(QDialog& dialog) override;
};

}  // namespace qz
