#pragma once
// The dialect rewrite fed outside T-SQL (stored queries, user-designed
// fields): one statement and a whole batch. Within one statement the rewrite
// never changes what a quoted literal holds (dates apart, which it may respell).
#include <QByteArray>
#include <QHash>

#include "platform/data/SqlDialect.h"
#include "platform/data/SqlTokenizer.h"

namespace qz::fuzz {

// Columns by their first letter, so that every kind of column shows up.
inline sql::DialectContext ContextoDialecto(int& profundidad) {
    sql::DialectContext contexto;
    contexto.transactionDepth = &profundidad;
    contexto.columnKind = [](const QStringList&, const QString& columna) {
        const QChar c = columna.isEmpty() ? QChar() : columna.at(0).toUpper();
        if (c == QLatin1Char('F')) return sql::ColumnKind::Date;
        if (c == QLatin1Char('N') || c == QLatin1Char('I')) return sql::ColumnKind::Number;
        if (c == QLatin1Char('T') || c == QLatin1Char('D')) return sql::ColumnKind::Text;
        return sql::ColumnKind::Unknown;
    };
    contexto.tableColumns = [](const QString& tabla) {
        std::vector<std::pair<QString, QString>> columnas;
        if (tabla.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
            columnas = {{"ID", "int"}, {"DESCRIPCION", "varchar(50)"}, {"FECHA", "datetime"}};
        return columnas;
    };
    return contexto;
}

// A literal the rewrite may respell: digits and the separators of dates and times.
inline bool PareceFecha(const QString& valor) {
    for (const QChar c : valor)
        if (!c.isDigit() && !QStringLiteral("-/:. T").contains(c)) return false;
    return true;
}

inline bool Cerrado(const sql::Token& t) {
    return t.text.endsWith(sql::QuoteString(sql::StringValue(t)));
}

// A literal left open swallows whatever the rewrite puts after it; but the
// rewrite adds quotes only in pairs, so what it gives ends inside an open
// literal too, and SQLite refuses it. Such a statement has no rule to keep.
inline bool LiteralAbierto(const QString& sentencia) {
    for (const sql::Token& t : sql::Tokenize(sentencia))
        if (t.kind == sql::TokenKind::String && !Cerrado(t)) return true;
    return false;
}

inline QHash<QString, int> Literales(const QStringList& sentencias) {
    QHash<QString, int> valores;
    for (const QString& s : sentencias) {
        const sql::Tokens tokens = sql::Tokenize(s);
        for (size_t i = 0; i < tokens.size(); ++i) {
            // X'89AB' (how the rewrite spells 0x89AB) is a binary constant, not a quoted text.
            const bool binario = i > 0 && tokens[i - 1].kind == sql::TokenKind::Word &&
                                 tokens[i - 1].text.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
            if (tokens[i].kind == sql::TokenKind::String && Cerrado(tokens[i]) && !binario)
                ++valores[sql::StringValue(tokens[i])];
        }
    }
    return valores;
}

inline QString EntradaSentencia(const QByteArray& datos) {
    const QString sentencia = QString::fromUtf8(datos);
    int profundidad = 0;
    sql::DialectContext contexto = ContextoDialecto(profundidad);
    // Refused with the program's error or as the server refuses (an unknown
    // procedure): an answer (Responde).
    const QStringList salida = sql::RewriteStatementForSqlite(sentencia, contexto);
    // A changed literal shows as a value of the output that is no literal of
    // the statement and holds one of them or a piece of one. (A literal may
    // also go, with a clause the rewrite drops; and the rewrite adds literals
    // of its own.)
    if (LiteralAbierto(sentencia)) return {};
    const QHash<QString, int> entrada = Literales({sentencia});
    for (const QString& valor : Literales(salida).keys()) {
        if (entrada.contains(valor)) continue;
        for (const QString& literal : entrada.keys()) {
            if (PareceFecha(literal) || literal.size() < 3) continue;
            if (valor.contains(literal) || (valor.size() >= 3 && literal.contains(valor)))
                return QStringLiteral("el literal '%1' cambió: %2")
                    .arg(literal, salida.join(QStringLiteral(" ; ")));
        }
    }
    return {};
}

inline QString EntradaLote(const QByteArray& datos) {
    const QString lote = QString::fromUtf8(datos);
    int profundidad = 0;
    sql::DialectContext contexto = ContextoDialecto(profundidad);
    sql::SplitBatch(lote);
    sql::RewriteForSqlite(lote, contexto);
    profundidad = 0;
    sql::RewriteForSqlite(lote, contexto, true, [](const QString&) {});
    return {};
}

}  // namespace qz::fuzz
