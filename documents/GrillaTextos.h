#pragma once
// A document grid read only by its row count and its cell texts: whatever the
// caller holds (a flex grid of a document window, a table of a test) is taken
// as long as it answers Rows() and TextMatrix(row, column). The view borrows
// the grid for the call it is passed to; it never outlives it.
#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/data/VbError.h"

namespace qz {

template <class G>
concept GrillaDeTextos = requires(const G& g, int r, int c) {
    { g.Rows() } -> std::convertible_to<std::int32_t>;
    { g.TextMatrix(r, c) } -> std::convertible_to<QString>;
};

class GrillaTextos {
public:
    // No grid: reading it raises 91, as using an absent object would.
    GrillaTextos() = default;
    template <GrillaDeTextos G>
    GrillaTextos(const G& g)  // NOLINT: taken in place of the grid itself
        : filas_([&g] { return static_cast<std::int32_t>(g.Rows()); }),
          texto_([&g](std::int32_t r, std::int32_t c) { return QString(g.TextMatrix(r, c)); }) {}
    template <GrillaDeTextos G>
    GrillaTextos(const G* g) {  // NOLINT: a null pointer is no grid
        if (g) *this = GrillaTextos(*g);
    }

    std::int32_t Rows() const {
        Requiere();
        return filas_();
    }
    QString TextMatrix(std::int32_t r, std::int32_t c) const {
        Requiere();
        return texto_(r, c);
    }

private:
    void Requiere() const {
        if (!filas_) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
    }
    std::function<std::int32_t()> filas_;
    std::function<QString(std::int32_t, std::int32_t)> texto_;
};

}  // namespace qz
