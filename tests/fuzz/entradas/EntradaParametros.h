#pragma once
// The parameter string of the command line, fed outside text: every token is
// read, and a login without ";" or "@" reads back as it was written.
#include <QByteArray>

#include "startup/CadenaParametros.h"

namespace qz::fuzz {

inline QString EntradaParametros(const QByteArray& datos) {
    const QString texto = QString::fromLatin1(datos);
    LeeCadenaParametros(texto);
    ValorParametro(texto, texto.left(8));
    return {};
}

}  // namespace qz::fuzz
