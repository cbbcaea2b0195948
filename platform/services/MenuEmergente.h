#pragma once
// The dialog service's popup-menu request. A service that shows popup menus
// (the Qt one, the tests' scripted one) also implements ServicioMenuEmergente;
// with any other service, as without a screen, every menu is dismissed.
#include <QString>
#include <optional>
#include <vector>

namespace qz {

// A popup menu's entries in display order. An entry is named by its control
// name and, for an element of a control array, its index (-1 none); "-" as
// caption makes a separator; an entry with entries opens a sub-menu. An entry
// not enabled shows greyed and cannot be chosen.
struct EntradaMenuEmergente {
    QString Nombre;
    int Indice = -1;
    QString Caption;
    bool Visible = true;
    bool Marcada = false;
    std::vector<EntradaMenuEmergente> Entradas;
    bool Habilitada = true;
};
struct EleccionMenu {
    QString Nombre;
    int Indice = -1;
};

class ServicioMenuEmergente {
public:
    virtual ~ServicioMenuEmergente() = default;
    // The menu at the mouse pointer; the chosen entry, nothing when dismissed.
    virtual std::optional<EleccionMenu> MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) = 0;
};

// Asks the installed dialog service (Dialogs.h) for the popup.
std::optional<EleccionMenu> MenuEmergente(const std::vector<EntradaMenuEmergente>& menu);

}  // namespace qz
