/*
 * Splits formula texts into a name and a value and collects them into a map keyed by the
 * upper-cased name.
 */
#include "platform/services/ReporteFormulas.h"

namespace qz::reporte {

std::optional<Formula> LeeFormula(const QString& texto) {
    const int igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0) return std::nullopt;
    Formula f{texto.left(igual).trimmed(), {}};
    if (f.nombre.isEmpty()) return std::nullopt;
    // The first apostrophe is searched for only after "=", the last over the whole text. In
    // "A='x'" they fall at 2 and 4, giving x; with a single apostrophe the two positions are
    // equal.
    const int primero = texto.indexOf(QLatin1Char('\''), igual + 1);
    const int ultimo = texto.lastIndexOf(QLatin1Char('\''));
    // Without a pair of apostrophes the value is the bare text after "=".
    f.valor =
        ultimo > primero ? texto.mid(primero + 1, ultimo - primero - 1) : texto.mid(igual + 1).trimmed();
    return f;
}

Formulas LeeFormulas(const QStringList& textos) {
    Formulas r;
    for (const QString& t : textos)
        if (const auto f = LeeFormula(t)) r.insert(f->nombre.toUpper(), f->valor);
    return r;
}

}  // namespace qz::reporte
