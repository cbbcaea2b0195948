#include "grids/CompletaHoras.h"

#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsUtil.h"

namespace qz {

void CompletaHoras(CampoTexto& caja) {
    const QString horas = gUtil().ExtraeToken(caja.Text().trimmed(), QStringLiteral(":"));
    auto esDigito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (horas.size() != 2 || !esDigito(horas[0]) || !esDigito(horas[1])) return;
    caja.SetText(horas + QStringLiteral(":00"));
    caja.SetSelStart(3);
    caja.SetSelLength(3);
}

}  // namespace qz
