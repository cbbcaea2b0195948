#pragma once
// The pipe strings of series, lots and positions fed outside text, through
// the shared readers and the document engine's own. Positions and quantities
// stay parallel when every position has its quantity.
#include <QByteArray>
#include <algorithm>

#include "documents/ClsCmnCptes.h"
#include "documents/SeriesLotes.h"
#include "fuzz/entradas/Entorno.h"

namespace qz::fuzz {

inline QString EntradaPipes(const QByteArray& datos) {
    const QList<QByteArray> partes = Partes(datos, 2);
    const QString pipe = QString::fromLatin1(partes[0]);
    const QString otro = QString::fromLatin1(partes[1]);
    QStringList arreglo;
    DividePipe(pipe, arreglo);
    DividePipe(pipe, arreglo, false);
    Cuenta_Series_Y_Lotes(pipe, arreglo);
    QString lotes = pipe;
    Cuenta_Series_Lotes(lotes, otro);
    RecorreItems(TextoPipe(pipe), [](const QString&) { return true; });

    static const ClsCmnCptes motor;
    motor.StrSerieLote(pipe);
    motor.DescomponeSerieLote(pipe, arreglo);
    motor.Cuenta_Series_Lotes(pipe, otro);
    motor.Cuenta_Series_Lotes(pipe, otro, true);
    const int cantidad = motor.Cantidad_Series_Lotes(pipe);
    for (int k = -1; k <= std::min(cantidad, 50) + 1; ++k) motor.ExtraeSerieLote(pipe, k);
    motor.InsertaCHR255(pipe);
    motor.Busca_Lotes_Series(pipe, otro);
    QStringList posiciones, cantidades, lotesPos;
    motor.DescomponePosicionCantidadLote(pipe, otro, posiciones, cantidades, lotesPos);
    // An item without "*" is reported, and the default answer stops the reading there.
    QStringList items;
    DividePipe(pipe, items, false);
    const bool completos = std::all_of(items.cbegin(), items.cend() - 1,
                                       [](const QString& p) { return p.contains(QLatin1Char('*')); });
    if (completos && posiciones.size() != cantidades.size())
        return QStringLiteral("%1 posiciones y %2 cantidades").arg(posiciones.size()).arg(cantidades.size());
    return {};
}

}  // namespace qz::fuzz
