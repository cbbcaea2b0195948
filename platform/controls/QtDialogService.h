#pragma once
#include <QFont>
#include "platform/services/Dialogs.h"
#include "platform/services/MenuEmergente.h"

class QDialog;
class QMessageBox;

namespace qz {

// Real Qt dialogs: the service the running program installs at start.
class QtDialogService : public DialogService, public ServicioMenuEmergente {
public:
    int MsgBox(const QString& text, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int ShowModal(QObject& dialog) override;
    bool PideLogin(SolicitudLogin& login) override;
    QString Busca(const SolicitudBusqueda& busqueda) override;
    QString PideFecha() override;
    QString PideArchivo(const SolicitudArchivo& solicitud) override;
    // A QMenu "MenuEmergente" at the pointer; returns once it has closed.
    std::optional<EleccionMenu> MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) override;
};

// The font a box's title is measured with: as a window manager may draw it.
QFont FuenteTitulo();
// The width a box needs for its whole title, its title bar's icon and buttons.
int AnchoTitulo(const QString& titulo);
// Widens a message box so that its whole title shows in the title bar.
void AnchoParaTitulo(QMessageBox& box);

// Shows a form's dialog through the installed service.
int ShowModal(QDialog& dialog);

}  // namespace qz
