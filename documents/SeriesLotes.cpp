/*
 * Implements the shared pipe readers. DividePipe builds on TextoPipe and RecorreItems, and
 * Cuenta_Series_Lotes pairs the split lots with the split amounts by index.
 */
#include "documents/SeriesLotes.h"

#include "platform/services/ClsUtil.h"

namespace qz {

QString TextoPipe(const QString& pipe) {
    QString texto = pipe.trimmed();
    if (texto.startsWith(QLatin1Char('|'))) texto.remove(0, 1);
    return texto;
}

void DividePipe(const QString& pipe, QStringList& arreglo, bool sinBarraEsItem) {
    // Starts with one empty element that each item fills before appending a fresh one, so
    // "|S1|S2|" gives {"S1","S2",""}.
    arreglo = QStringList{QString()};
    const QString texto = TextoPipe(pipe);
    const auto agrega = [&arreglo](const QString& item) {
        arreglo.back() = item.trimmed();
        arreglo.append(QString());
        return true;
    };
    if (!texto.contains(QLatin1Char('|'))) {
        if (sinBarraEsItem && !texto.isEmpty()) agrega(texto);
        return;
    }
    RecorreItems(texto, agrega);
}

void Cuenta_Series_Y_Lotes(const QString& pipe, QStringList& arreglo) {
    DividePipe(pipe, arreglo);
}

QString Cuenta_Series_Lotes(QString& lotes, const QString& montos) {
    // The lots text is rewritten for the caller before it is split.
    lotes = gUtil().ExtraeToken(lotes, QString(QChar(255)));
    QStringList arrMontos, arrLotes;
    Cuenta_Series_Y_Lotes(montos, arrMontos);
    Cuenta_Series_Y_Lotes(lotes, arrLotes);
    // One blank amount per lot element keeps the indexes aligned, so the loop reads no element
    // past the end.
    if (montos.isEmpty() && !lotes.isEmpty()) arrMontos = QStringList(arrLotes.size(), QString());
    QString resultado;
    for (qsizetype d = 0; d < arrLotes.size(); ++d) {
        // A lot without a matching amount, or with one not above zero, is left out.
        if (d < arrMontos.size() && gUtil().TextoAMoneda(arrMontos[d]) > 0)
            resultado += arrLotes[d] + QLatin1Char(' ');
    }
    return resultado;
}

}  // namespace qz
