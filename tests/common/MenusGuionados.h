#pragma once
// The scripted dialog service that also answers popup menus by script: the
// next menu chooses an entry by name and index, or is dismissed; an
// unexpected menu, an entry it does not show or one it shows greyed fails the test.
#include <deque>
#include <optional>
#include <vector>

#include "common/ScriptedDialogs.h"
#include "platform/services/MenuEmergente.h"

namespace qz::test {

class MenusGuionados : public ScriptedDialogs, public ServicioMenuEmergente {
public:
    MenusGuionados& ChooseMenuEntry(const QString& nombre, int indice = -1);
    MenusGuionados& DismissMenu();
    std::optional<EleccionMenu> MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) override;
    // The popup menus shown, in order.
    const std::vector<std::vector<EntradaMenuEmergente>>& MenusShown() const { return mostrados_; }
    bool AllMenusAnswered() const { return menus_.empty(); }

private:
    std::deque<std::optional<EleccionMenu>> menus_;
    std::vector<std::vector<EntradaMenuEmergente>> mostrados_;
};

// Installs MenusGuionados for the life of the object; checks at the end that
// every scripted answer was used.
class ScopedMenus {
public:
    ScopedMenus();
    ~ScopedMenus();
    ScopedMenus(const ScopedMenus&) = delete;
    ScopedMenus& operator=(const ScopedMenus&) = delete;
    MenusGuionados* operator->() { return script_; }

private:
    MenusGuionados* script_;
    std::unique_ptr<DialogService> previous_;
};

}  // namespace qz::test
