// The data grid model's value: the one in place, which the control paints
// from, and the draft a load builds beside it, put in place whole or dropped.
#include <utility>

#include "grids/QzDbGridModelo.h"

namespace qz {

void QzDbGridModelo::CopiaEstado(EstadoGrilla& a, const EstadoGrilla& de) {
    const long long antes = AnclasClaves::Guardadas();
    a = de;
    ++copias_.copias;
    copias_.posiciones += AnclasClaves::Guardadas() - antes;
}

void QzDbGridModelo::AbreBorrador() {
    if (enBorrador_) {
        AsientaBorrador();
        return;
    }
    CopiaEstado(borrador_, actual_);
    enBorrador_ = true;
}

void QzDbGridModelo::AsientaBorrador() {
    if (enBorrador_) CopiaEstado(actual_, borrador_);
}

void QzDbGridModelo::PoneBorrador() {
    if (!enBorrador_) return;
    std::swap(actual_, borrador_);
    enBorrador_ = false;
    // The value before is dropped: what the one in place shared with it is
    // its own again, and the positions its step learnt join the others, so
    // that the next draft copies none of them.
    borrador_ = EstadoGrilla();
    actual_.anclas.Asienta();
}

void QzDbGridModelo::DescartaBorrador() {
    if (enBorrador_) CopiaEstado(borrador_, actual_);
    ++generacion_;
    TerminaLectura();
}

void QzDbGridModelo::TerminaLectura() {
    lectura_.Termina();
}

}  // namespace qz
