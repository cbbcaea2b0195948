/*
 * Holds the grid's read snapshot on the main connection. Empieza opens it, Termina ends it and
 * Sigue asks the engine whether it still stands. Each of these engine calls is made while an
 * ado::ReadingFor for the grid's reader number is alive, so the connection counts it as the grid's
 * own statement. While the snapshot is held, a SueltaAntesDeEsperar guard whose callback calls
 * Termina is kept. The guard captures `this`, so it is rebuilt whenever the object moves.
 */
#include "grids/LecturaGrilla.h"

#include "platform/services/ClsConexion.h"

namespace qz {

// This object's snapshot ends first. The source gets a fresh reader number, and its guard is
// dropped because that guard captured the source's address.
LecturaGrilla& LecturaGrilla::operator=(LecturaGrilla&& otra) noexcept {
    if (this != &otra) {
        Termina();
        lector_ = std::exchange(otra.lector_, ado::ReaderNumber());
        conexion_ = std::exchange(otra.conexion_, nullptr);
        otra.suelta_.reset();
        SueltaConLaEspera();
    }
    return *this;
}

void LecturaGrilla::SueltaConLaEspera() {
    // The guard is recreated here rather than moved because its lambda holds `this`.
    if (conexion_)
        suelta_ = std::make_unique<SueltaAntesDeEsperar>([this] { Termina(); });
    else
        suelta_.reset();
}

bool LecturaGrilla::Empieza() {
    Termina();
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c) return false;
    const ado::ReadingFor propias(c, lector_);
    // The connection is kept only when the begin succeeds. Otherwise it stays null and the guard
    // below is dropped.
    if (c->BeginReadSnapshot()) conexion_ = c;
    SueltaConLaEspera();
    return conexion_ != nullptr;
}

bool LecturaGrilla::Termina() {
    // The connection is taken out before anything else, so a second call finds none and returns
    // false.
    const ado::ConnectionPtr c = std::exchange(conexion_, nullptr);
    suelta_.reset();
    if (!c) return false;
    const ado::ReadingFor propias(c, lector_);
    return c->EndReadSnapshot();
}

bool LecturaGrilla::Sigue() const {
    if (!conexion_) return false;
    const ado::ReadingFor propias(conexion_, lector_);
    return conexion_->ReadSnapshotStands();
}

ado::ReadingFor LecturaGrilla::Propias() const {
    return ado::ReadingFor(gConexion().Conexion(), lector_);
}

ado::ReadingFor LecturaGrilla::Ajenas() const {
    return ado::ReadingFor(gConexion().Conexion(), 0);
}

std::function<void(const std::function<void()>&)> LecturaGrilla::Ajenas(
    std::function<void(const std::function<void()>&)> alrededor) const {
    if (!alrededor) return alrededor;
    // The wrapper keeps Ajenas alive for the whole surrounding call and opens Propias only around
    // `abre`. It captures `this`, so it must not outlive the object.
    return [this, alrededor = std::move(alrededor)](const std::function<void()>& abre) {
        const ado::ReadingFor ajenas = Ajenas();
        alrededor([this, &abre] {
            const ado::ReadingFor propias = Propias();
            abre();
        });
    };
}

}  // namespace qz
