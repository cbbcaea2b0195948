/*
 * Compares words without regard to case, and reads numbers that may use a comma as the decimal
 * point.
 */
#include "platform/services/Textos.h"

#include <cmath>

namespace qz {

bool EsIgual(const QString& texto, const QString& otro) {
    return texto.compare(otro, Qt::CaseInsensitive) == 0;
}

bool EsIgual(const QString& texto, const char* palabra) {
    return texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

bool EsUno(const QString& texto, std::initializer_list<const char*> palabras) {
    for (const char* palabra : palabras)
        if (EsIgual(texto, palabra)) return true;
    return false;
}

std::optional<double> LeeNumero(const QString& texto) {
    QString t = texto.trimmed();
    if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

bool EsNumero(const QString& texto) {
    return LeeNumero(texto).has_value();
}

bool EsNULL(const QString& texto) {
    return EsIgual(texto.trimmed(), "NULL");
}

}  // namespace qz
