/*
 * Answers popup menus from a queue of scripted choices, each an entry (name and index) or a
 * dismissal, taken front first, one per menu shown, and keeps every menu it was shown. A choice is
 * looked up among visible entries, submenus included, with the name compared case-insensitively.
 * ScopedMenus installs the script as the dialog service and, when it goes, checks that every
 * scripted answer and menu choice was used before putting the previous service back.
 */
#include "common/MenusGuionados.h"

#include <gtest/gtest.h>

namespace qz::test {

namespace {

// Depth-first: a hidden entry is skipped with all its sub-entries, so nothing under a hidden
// submenu is ever found; the index must match exactly.
const EntradaMenuEmergente* EntradaVisible(const std::vector<EntradaMenuEmergente>& menu,
                                           const EleccionMenu& e) {
    for (const EntradaMenuEmergente& m : menu) {
        if (!m.Visible) continue;
        if (m.Nombre.compare(e.Nombre, Qt::CaseInsensitive) == 0 && m.Indice == e.Indice) return &m;
        if (const EntradaMenuEmergente* h = EntradaVisible(m.Entradas, e)) return h;
    }
    return nullptr;
}

}  // namespace

MenusGuionados& MenusGuionados::ChooseMenuEntry(const QString& nombre, int indice) {
    menus_.push_back(EleccionMenu{nombre, indice});
    return *this;
}

MenusGuionados& MenusGuionados::DismissMenu() {
    menus_.push_back(std::nullopt);
    return *this;
}

std::optional<EleccionMenu> MenusGuionados::MenuEmergente(const std::vector<EntradaMenuEmergente>& menu) {
    // Noted before any check, so MenusShown also lists the menus that failed the test.
    mostrados_.push_back(menu);
    if (menus_.empty()) {
        ADD_FAILURE() << "Unexpected popup menu";
        return std::nullopt;
    }
    const std::optional<EleccionMenu> eleccion = menus_.front();
    menus_.pop_front();
    if (!eleccion) return std::nullopt;
    const EntradaMenuEmergente* entrada = EntradaVisible(menu, *eleccion);
    if (!entrada) {
        ADD_FAILURE() << "The popup menu shows no entry " << eleccion->Nombre.toStdString() << "("
                      << eleccion->Indice << ")";
        return std::nullopt;
    }
    if (!entrada->Habilitada) {
        ADD_FAILURE() << "The popup menu shows entry " << eleccion->Nombre.toStdString() << " greyed";
        return std::nullopt;
    }
    // The entry's own spelling is returned: a script asking for "guardar" matches "Guardar" and
    // answers "Guardar".
    return EleccionMenu{entrada->Nombre, entrada->Indice};
}

ScopedMenus::ScopedMenus() {
    auto script = std::make_unique<MenusGuionados>();
    // Raw pointer kept before ownership passes to the dialog service.
    script_ = script.get();
    previous_ = SetDialogService(std::move(script));
}

ScopedMenus::~ScopedMenus() {
    EXPECT_TRUE(script_->AllAnswered() && script_->AllMenusAnswered()) << "scripted answers left unused";
    SetDialogService(std::move(previous_));
}

}  // namespace qz::test
