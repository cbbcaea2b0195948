#pragma once
// What a form's user changed and did not save: the form says what it holds
// whenever it is as stored (shown, saved, cleared), and a close finding
// anything else asks the question of Cancelar before the typing is dropped.
// While the form loads (a save's clearing and reload, the boxes of an
// equipment called up) what it shows is the load's, not the user's.
#include <QStringList>
#include <functional>

namespace qz {

class CambiosSinGrabar {
public:
    // `lee` gives, as texts, everything the user can change on the form.
    explicit CambiosSinGrabar(std::function<QStringList()> lee);

    // The form holds nothing unsaved from now on.
    void Marca();

    // A load under way while it lives (loads may nest): a close meanwhile
    // asks nothing, and its end marks what the form then holds.
    class Carga {
    public:
        explicit Carga(CambiosSinGrabar& cambios);
        ~Carga();
        Carga(const Carga&) = delete;
        Carga& operator=(const Carga&) = delete;

    private:
        CambiosSinGrabar& cambios_;
    };
    [[nodiscard]] Carga Cargando() { return Carga(*this); }
    bool EnCarga() const { return cargas_ > 0; }

    bool HayCambios() const;
    // Whether the window may close: nothing changed, or the user answered Yes
    // to "¿Realmente desea abandonar la carga de datos?".
    bool PermiteCerrar() const;

private:
    std::function<QStringList()> lee_;
    QStringList marcado_;
    int cargas_ = 0;
};

}  // namespace qz
