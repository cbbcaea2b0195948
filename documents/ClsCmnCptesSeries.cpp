// The engine's readers of pipe strings (see documents/SeriesLotes.h for the
// format and the reading rules they share). Strings and item counts have no
// 16-bit limit: a long serial list is read whole.
#include <QSet>

#include "documents/ClsCmnCptes.h"
#include "documents/SeriesLotes.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"

namespace qz {

QString ClsCmnCptes::StrSerieLote(const QString& Serie_Lote) const {
    QString resultado;
    QSet<QString> vistos{QString()};  // case-folded, as items compare without regard to case
    RecorreItems(TextoPipe(Serie_Lote), [&](const QString& item) {
        const QString limpio = item.trimmed();
        if (!vistos.contains(limpio.toCaseFolded())) {
            resultado += QLatin1Char(' ') + limpio;
            vistos.insert(limpio.toCaseFolded());
        }
        return true;
    });
    return resultado;
}

void ClsCmnCptes::DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo) const {
    DividePipe(Serie_Lote, arreglo);
}

void ClsCmnCptes::DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                                 QStringList& ArrPosiciones, QStringList& ArrCantidades,
                                                 QStringList& ArrLote) const {
    ArrCantidades = QStringList{QString()};
    ArrLote = QStringList{QString()};
    DividePipe(Posicion_Lote, ArrPosiciones, false);
    ErrorAnswer respuesta([](const VbError& e) {
        return gConexion().ControlaError(e, 18, QStringLiteral("DescomponePosicionCantidadLote"));
    });
    for (qsizetype k = 0; k + 1 < ArrPosiciones.size(); ++k) {
        const bool seguir = respuesta.Step([&] {
            const QString item = ArrPosiciones[k];
            const qsizetype asterisco = item.indexOf(QLatin1Char('*'));
            if (asterisco < 0) throw InvalidArgumentError(QStringLiteral("DescomponePosicionCantidadLote"));
            // Not trimmed after the cut: "A1 * 3" is the position "A1 " and the quantity " 3".
            ArrCantidades.back() = item.mid(asterisco + 1);
            ArrPosiciones[k] = item.left(asterisco);
        });
        if (!seguir) return;
        // An item passed over keeps its whole text as the position and no
        // quantity, so the positions and quantities stay parallel.
        ArrCantidades.append(QString());
    }
    DividePipe(PIPELotes, ArrLote);
}

std::int32_t ClsCmnCptes::Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes,
                                              bool SinConsolidar) const {
    QStringList series, lotes;
    DividePipe(PipeSeries, series);
    DividePipe(PIPELotes, lotes);
    // The list that counts: the series when there are any, else the lots.
    if (!PipeSeries.isEmpty()) lotes = QStringList(series.size(), QString());
    if (PipeSeries.isEmpty() && !PIPELotes.isEmpty()) series = QStringList(lotes.size(), QString());
    if (SinConsolidar) return static_cast<std::int32_t>(series.size() - 1);
    QSet<QString> pares;
    for (qsizetype i = 0; i < series.size(); ++i) {
        const QString par = series[i].trimmed() + QLatin1Char('|') + lotes.value(i).trimmed();
        if (gUtil().ExtraeToken(par, QStringLiteral("|")).trimmed().isEmpty()) continue;
        pares.insert(par.toCaseFolded());
    }
    return static_cast<std::int32_t>(pares.size());
}

QString ClsCmnCptes::ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion) const {
    QString texto = TextoPipe(Serie_Lote);
    if (!texto.isEmpty() && !texto.contains(QLatin1Char('|'))) texto += QLatin1Char('|');
    QString hallado;
    int contador = 1;
    RecorreItems(texto, [&](const QString& item) {
        if (contador == QuePosicion) {
            hallado = item;  // as written, untrimmed
            return false;
        }
        ++contador;
        return true;
    });
    return hallado;
}

std::int32_t ClsCmnCptes::Cantidad_Series_Lotes(const QString& Pipes) const {
    if (Pipes.isEmpty()) return 0;
    QStringList items;
    DividePipe(Pipes, items);
    return static_cast<std::int32_t>(items.size() - 1);
}

QString ClsCmnCptes::InsertaCHR255(const QString& iPipe) const {
    // The first character is taken for the format's leading "|" and not copied.
    QString resto = iPipe.mid(1);
    return QLatin1Char('|') + resto.replace(QLatin1Char('|'), QString(QChar(255)) + QLatin1Char('|'));
}

std::int32_t ClsCmnCptes::Busca_Lotes_Series(const QString& PipeSeriesLotes,
                                             const QString& QueSerieLote) const {
    std::int32_t contador = 1, posicion = 0;
    const QString buscado = QueSerieLote.trimmed();
    RecorreItems(TextoPipe(PipeSeriesLotes), [&](const QString& item) {
        if (EsIgual(item.trimmed(), buscado)) {
            posicion = contador;
            return false;
        }
        ++contador;
        return true;
    });
    return posicion;
}

}  // namespace qz
