#pragma once
#include "platform/services/Dialogs.h"

class QDialog;

namespace qz {

// Real Qt dialogs: the service the running program installs at start.
class QtDialogService : public DialogService {
public:
    int MsgBox(const QString& text, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int ShowModal(QObject& dialog) override;
    bool PideLogin(SolicitudLogin& login) override;
    QString Busca(const SolicitudBusqueda& busqueda) override;
    QString PideFecha() override;
    QString PideArchivo(const SolicitudArchivo& solicitud) override;
};

// Shows a form's dialog through the installed service.
int ShowModal(QDialog& dialog);

}  // namespace qz
