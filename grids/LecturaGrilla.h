#pragma once
// The grid's read of one moment: the engine's read transaction on the main
// connection (ado::Connection::BeginReadSnapshot), held while the grid reads
// its last count and the page shown with it. It is the grid's alone: the
// connection runs the grid's own reads under it (`Propias`: they run as its
// reader), and any other statement, such as a form's read or save made while
// the grid lets events run (`Ajenas`), ends it first and sees the file as it
// is now. The grid then finds it gone (`Sigue`), and reads again. So does any
// box or dialog shown meanwhile (a host's, at a turn): it is let go before
// the user is asked, never held over the wait.
#include <functional>
#include <memory>
#include <utility>

#include "platform/data/Ado.h"
#include "platform/services/Dialogs.h"

namespace qz {

class LecturaGrilla {
public:
    LecturaGrilla() : lector_(ado::ReaderNumber()) {}
    ~LecturaGrilla() { Termina(); }
    // The one moved from takes a reader number of its own.
    LecturaGrilla(LecturaGrilla&& otra) noexcept
        : lector_(std::exchange(otra.lector_, ado::ReaderNumber())),
          conexion_(std::exchange(otra.conexion_, nullptr)) {
        otra.suelta_.reset();
        SueltaConLaEspera();
    }
    LecturaGrilla& operator=(LecturaGrilla&& otra) noexcept;
    LecturaGrilla(const LecturaGrilla&) = delete;
    LecturaGrilla& operator=(const LecturaGrilla&) = delete;

    // Begins one on the main connection (one held before ends first); false
    // where the connection holds none.
    bool Empieza();
    // Lets it go: true when it stood to its end.
    bool Termina();
    // It is held and still stands, as the engine holds it: no other
    // caller's statement, and no failure the engine rolled back, ended it.
    bool Sigue() const;
    // While it lives, the main connection's statements are the grid's own reads.
    [[nodiscard]] ado::ReadingFor Propias() const;
    // While it lives, they are the connection's other callers' (the grid lets events run).
    [[nodiscard]] ado::ReadingFor Ajenas() const;
    // `turno`, which lets events run, run as Ajenas; null stays null.
    template <class R, class... A>
    std::function<R(A...)> Ajenas(std::function<R(A...)> turno) const {
        if (!turno) return turno;
        return [this, turno = std::move(turno)](A... a) -> R {
            const ado::ReadingFor ajenas = Ajenas();
            return turno(std::forward<A>(a)...);
        };
    }
    // An opening the view wraps in turns of its own (events run around it):
    // the turns as Ajenas, the opening `abre` within them as Propias.
    std::function<void(const std::function<void()>&)> Ajenas(
        std::function<void(const std::function<void()>&)> alrededor) const;

private:
    // While it is held, a box or dialog shown lets it go first.
    void SueltaConLaEspera();
    unsigned long long lector_;
    ado::ConnectionPtr conexion_;
    std::unique_ptr<SueltaAntesDeEsperar> suelta_;
};

}  // namespace qz
