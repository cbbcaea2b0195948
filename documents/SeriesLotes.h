#pragma once
// Pipe strings of series, lots and positions: "|" followed by each item, each
// item followed by "|" ("|S1|S2|"); no item is the empty text or a lone "|".
// Series and lots of a line run in parallel; a position item is the position,
// "*" and its quantity. Here: the reading rules every reader shares and the
// shared module's two functions (the engine's own readers are methods of
// ClsCmnCptes, in ClsCmnCptesSeries.cpp).
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qz {

// The text a reader walks: trimmed, and without one leading "|".
QString TextoPipe(const QString& pipe);

// Hands each item of a text already through TextoPipe, untrimmed, to `visita`
// (which returns false to stop): each item is the text before the next "|";
// reading ends when no "|" follows or the text left is blank.
template <class Visita>
void RecorreItems(const QString& texto, Visita&& visita) {
    qsizetype desde = 0;
    for (;;) {
        const qsizetype barra = texto.indexOf(QLatin1Char('|'), desde);
        if (barra < 0) return;
        if (!visita(texto.mid(desde, barra - desde))) return;
        desde = barra + 1;
        if (QStringView(texto).mid(desde).trimmed().isEmpty()) return;
    }
}

// Splits a pipe string into `arreglo`: the items trimmed, then one empty
// element, so the last index is the number of items. A text without any "|"
// is one item when `sinBarraEsItem` (and not empty), else no item.
void DividePipe(const QString& pipe, QStringList& arreglo, bool sinBarraEsItem = true);

// The lots whose amount (read as currency) is above zero, each followed by one
// blank. `lotes` is written back without its characters 255; with an empty
// amounts text no lot is listed.
QString Cuenta_Series_Lotes(QString& lotes, const QString& montos);

// The module's own split, the same as DividePipe.
void Cuenta_Series_Y_Lotes(const QString& pipe, QStringList& arreglo);

}  // namespace qz
