#include "grids/CompletaHoras.h"

#include <algorithm>

#include "platform/controls/CampoTexto.h"

namespace qz {

void CompletaHoras(CampoTexto& caja) {
    // The hour digits are what stands before the first ":"; once a minute
    // digit follows it the user is typing minutes ("8:3" is no hour "83").
    // A ":" typed over the selected minutes ("12::") begins none.
    auto esDigito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const QString texto = caja.Text().trimmed();
    const qsizetype separador = texto.indexOf(QLatin1Char(':'));
    if (separador >= 0 && std::any_of(texto.cbegin() + separador + 1, texto.cend(), esDigito)) return;
    const QString horas = separador < 0 ? texto : texto.left(separador);
    if (horas.size() != 2 || !esDigito(horas[0]) || !esDigito(horas[1])) return;
    caja.SetText(horas + QStringLiteral(":00"));
    caja.SetSelStart(3);
    caja.SetSelLength(3);
}

}  // namespace qz
