#pragma once
// The readers of numbers and dates typed by users, and the SQL literals made
// of what they read: a number literal reads back as a number, a text or date
// literal is one quoted literal holding the text.
#include <QByteArray>

#include "fuzz/entradas/Entorno.h"
#include "platform/data/SqlTokenizer.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz::fuzz {

// Empty when `literal` is exactly one quoted literal holding `valor`.
inline QString UnLiteral(const QString& literal, const QString& valor) {
    const sql::Tokens t = sql::Tokenize(literal);
    if (t.size() != 1 || t[0].kind != sql::TokenKind::String || sql::StringValue(t[0]) != valor)
        return QStringLiteral("el literal %1 no guarda %2").arg(literal, valor);
    return {};
}

inline QString EntradaNumeros(const QByteArray& datos) {
    const QList<QByteArray> partes = Partes(datos, 2);
    const QString texto = QString::fromUtf8(partes[0]);
    const QString mascara = QString::fromLatin1(partes[1]);
    bool ok = false;
    const double moneda = gUtil().TextoAMoneda(texto, &ok);
    gUtil().TextoADoble(texto, &ok);
    LeeNumero(texto);
    ValorNumerico(texto);
    FormateaNumero(moneda, mascara);
    try {  // an amount past the currency range raises overflow, as the program's callers expect
        FmtMoneda(texto, 2, true);
    } catch (const VbError&) {
    }
    try {
        NumeroEstricto(texto);
    } catch (const VbError&) {
    }
    try {
        const QString numero = NumeroSQL(texto);
        if (!LeeNumero(numero)) return QStringLiteral("NumeroSQL dio ") + numero;
    } catch (const VbError&) {
    }
    if (QString falla = UnLiteral(TextoSQL(texto), texto); !falla.isEmpty()) return falla;
    const QDateTime fecha = LeeFecha(texto);
    if (fecha.isValid()) {
        const QString literal = FechaSQL(fecha);
        if (literal.size() < 2 || !LeeFecha(literal.mid(1, literal.size() - 2)).isValid())
            return QStringLiteral("FechaSQL dio ") + literal;
        FechaSQL(fecha.date());
    }
    return {};
}

}  // namespace qz::fuzz
