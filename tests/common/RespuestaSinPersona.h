#pragma once

#include <QString>

#include "platform/services/Dialogs.h"

namespace qz::test {

// Answers every box of a child process that has nobody at its screen: the first button that goes on
// (OK, Abort, Yes); a Retry/Cancel box gets what the caller chose. Input boxes keep their default,
// modal windows and searches are closed unanswered.
class RespuestaSinPersona : public DialogService {
public:
    explicit RespuestaSinPersona(int reintentarOCancelar) : reintentarOCancelar_(reintentarOCancelar) {}

    int MsgBox(const QString&, int style, const QString&) override { return Boton(style); }
    QString InputBox(const QString&, const QString&, const QString& defecto) override { return defecto; }
    int ShowModal(QObject&) override { return 0; }
    bool PideLogin(SolicitudLogin&) override { return false; }
    QString Busca(const SolicitudBusqueda&) override { return {}; }

protected:
    int Boton(int style) const {
        switch (style & 7) {
            case vbAbortRetryIgnore:
                return vbAbort;
            case vbYesNoCancel:
            case vbYesNo:
                return vbYes;
            case vbRetryCancel:
                return reintentarOCancelar_;
            default:
                return vbOK;
        }
    }

private:
    int reintentarOCancelar_;
};

}  // namespace qz::test
