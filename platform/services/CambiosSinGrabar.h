#pragma once
// What a form's user changed and did not save: the form says what it holds
// whenever it is as stored (shown, saved, cleared), and a close finding
// anything else asks the question of Cancelar before the typing is dropped.
#include <QStringList>
#include <functional>

namespace qz {

class CambiosSinGrabar {
public:
    // `lee` gives, as texts, everything the user can change on the form.
    explicit CambiosSinGrabar(std::function<QStringList()> lee);

    // The form holds nothing unsaved from now on.
    void Marca();
    bool HayCambios() const;
    // Whether the window may close: nothing changed, or the user answered Yes
    // to "¿Realmente desea abandonar la carga de datos?".
    bool PermiteCerrar() const;

private:
    std::function<QStringList()> lee_;
    QStringList marcado_;
};

}  // namespace qz
