#pragma once
// The literal scan of a batch and its statements' templates fed outside
// T-SQL: the skeleton with its literals put back is the batch; the templates
// written out with the batch's own literals are the dialect's rewrite of it;
// and written out with other literals of the same kinds (texts that are dates
// and texts that are not, other numbers), wherever each template keeps them,
// they are the rewrite of the batch that holds those literals.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "fuzz/entradas/EntradaDialecto.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlDialectShapes.h"
#include "platform/data/SqlLiteralScan.h"

namespace qz::fuzz {

// The batch with literal `i` written as `otro(i, kind, written)` gives it.
template <class Otro>
QString OtrosLiterales(const QString& lote, const sql::BatchSkeleton& s, Otro otro) {
    QString salida;
    qsizetype copiado = 0;
    for (size_t i = 0; i < s.literals.size(); ++i) {
        const sql::BatchLiteral& l = s.literals[i];
        salida += QStringView(lote).mid(copiado, l.from - copiado);
        salida += otro(i, l.kind, QStringView(lote).mid(l.from, l.to - l.from));
        copiado = l.to;
    }
    salida += QStringView(lote).mid(copiado);
    return salida;
}

// Another literal of the same kind: by turns a plain text, a day-first
// date, and a text that looks like one but is none.
inline QString LiteralParecido(size_t i, sql::BatchLiteral::Kind kind, QStringView escrito) {
    switch (kind) {
        case sql::BatchLiteral::Kind::Text: {
            static const char* textos[] = {"'zz'", "'1/2/2003'", "'31/02/2003'", "'it''s'"};
            return QString::fromLatin1(textos[i % 4]);
        }
        case sql::BatchLiteral::Kind::Whole:
            return QString::number(7 + i);
        case sql::BatchLiteral::Kind::Point:
            return QString::number(7 + i) + QStringLiteral(".5");
        default:
            return escrito.toString();
    }
}

// The statements a batch's templates make of its literals; empty when a
// statement of the batch has no template or does not keep its own.
inline std::optional<QStringList> Escritas(const QString& lote, const sql::BatchSkeleton& s,
                                           const std::vector<sql::StatementTemplate>& plantillas) {
    QStringList salida;
    for (const sql::StatementTemplate& t : plantillas) {
        if (t.byDepth) {
            salida << t.texts;
            continue;
        }
        QString texto;
        for (size_t i = 0; i < t.literalCount; ++i) {
            const sql::BatchLiteral& l = s.literals[t.firstLiteral + i];
            const QStringView escrito = QStringView(lote).mid(l.from, l.to - l.from);
            if (!sql::KeepsTemplate(t.uses[i], l.kind, escrito)) return std::nullopt;
            texto += t.pieces[static_cast<qsizetype>(i)];
            texto += t.uses[i] == sql::LiteralUse::TextDate
                         ? sql::QuoteString(sql::ValueForSqlite(t.uses[i], escrito))
                         : escrito.toString();
        }
        salida << texto + t.pieces.back();
    }
    return salida;
}

inline QString EntradaFormas(const QByteArray& datos) {
    const QString lote = QString::fromUtf8(datos);
    sql::BatchSkeleton s;
    if (!sql::ScanLiterals(lote, s)) return {};
    if (OtrosLiterales(lote, s,
                       [](size_t, sql::BatchLiteral::Kind, QStringView e) { return e.toString(); }) != lote)
        return QStringLiteral("el esqueleto con sus literales no es el lote");
    int profundidad = 0;
    sql::DialectContext contexto = ContextoDialecto(profundidad);
    std::vector<sql::StatementTemplate> plantillas;
    const auto hechas = sql::TemplateForSqlite(lote, s, contexto, {}, [&](const sql::StatementTemplate& t) {
        plantillas.push_back(t);
        return true;
    });
    if (!hechas) return {};
    profundidad = 0;
    const QStringList reescritas = sql::RewriteForSqlite(lote, contexto);
    if (Escritas(lote, s, plantillas) != reescritas)
        return QStringLiteral("las plantillas no dan la reescritura del lote");
    // The same templates with other literals, where every statement keeps them.
    const QString otro = OtrosLiterales(lote, s, LiteralParecido);
    sql::BatchSkeleton so;
    if (!sql::ScanLiterals(otro, so) || so.text != s.text) return {};  // another literal changed how it reads
    const std::optional<QStringList> escritas = Escritas(otro, so, plantillas);
    profundidad = 0;
    if (escritas && *escritas != sql::RewriteForSqlite(otro, contexto))
        return QStringLiteral("con otros literales las plantillas no dan la reescritura: ") + otro;
    return {};
}

}  // namespace qz::fuzz
