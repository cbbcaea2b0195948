/*
 * Rewrites each "ROWNUM <= n" term of a SQL text so that an engine without ROWNUM can run it.
 * ConRownum finds the first such term and takes the parenthesized query block around it with
 * Bloque. It locates that block's own FROM, WHERE and ORDER with EnSuNivel, splits the WHERE on
 * its top-level ANDs, and splices the rebuilt block back into the text. It repeats until no term
 * is left, and returns a message in place of the SQL when a term cannot be placed.
 */
#include "RownumOracle.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace qz::test {
namespace {

// Where `palabra` (a whole word, any case) stands in `bloque` outside every
// parenthesis, from `desde`; -1 when it does not.
qsizetype EnSuNivel(const QString& bloque, const QString& palabra, qsizetype desde) {
    // Depth of parentheses seen so far; a match counts only at depth 0, so a FROM or WHERE inside
    // a subquery or a function call is skipped.
    int nivel = 0;
    const auto letra = [&](qsizetype i) {
        return i >= 0 && i < bloque.size() && (bloque[i].isLetterOrNumber() || bloque[i] == QLatin1Char('_'));
    };
    // Clamping lets a caller pass the -1 of an earlier failed search, so a missing FROM still lets
    // WHERE be sought from the start.
    for (qsizetype i = std::max<qsizetype>(0, desde); i < bloque.size(); ++i) {
        if (bloque[i] == QLatin1Char('('))
            ++nivel;
        else if (bloque[i] == QLatin1Char(')'))
            --nivel;
        else if (nivel == 0 && bloque.mid(i, palabra.size()).compare(palabra, Qt::CaseInsensitive) == 0 &&
                 !letra(i - 1) && !letra(i + palabra.size()))
            return i;
    }
    return -1;
}

// The query block around position `p` of `s`: from past the parenthesis that
// opens it (the statement's start) to the one that closes it (its end).
std::pair<qsizetype, qsizetype> Bloque(const QString& s, qsizetype p) {
    qsizetype inicio = 0, fin = s.size();
    // Walking back, each ')' opens a nested level, and the '(' that finds the count at 0 is the
    // block's opener; the post-decrement closes the other levels. With no opener the block starts
    // at 0.
    for (qsizetype i = p - 1, nivel = 0; i >= 0; --i) {
        if (s[i] == QLatin1Char(')')) ++nivel;
        if (s[i] == QLatin1Char('(') && nivel-- == 0) {
            inicio = i + 1;
            break;
        }
    }
    // The same walk forward for the closing parenthesis; with none, the block runs to the end of
    // the text.
    for (qsizetype i = p, nivel = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('(')) ++nivel;
        if (s[i] == QLatin1Char(')') && nivel-- == 0) {
            fin = i;
            break;
        }
    }
    return {inicio, fin};
}

}  // namespace

QString ConRownum(QString s) {
    static const QRegularExpression rownum(QStringLiteral("^\\s*ROWNUM\\s*<=\\s*(-?\\d+)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression termino(QStringLiteral("\\bROWNUM\\s*<="),
                                            QRegularExpression::CaseInsensitiveOption);
    // The loop ends because the rewritten term reads QZ_ROWNUM<=, and \b finds no boundary between
    // the underscore and ROWNUM.
    for (QRegularExpressionMatch m; (m = termino.match(s)).hasMatch();) {
        const auto [inicio, fin] = Bloque(s, m.capturedStart());
        const QString b = s.mid(inicio, fin - inicio);
        const qsizetype desde = EnSuNivel(b, QStringLiteral("FROM"), 0);
        const qsizetype donde = EnSuNivel(b, QStringLiteral("WHERE"), desde);
        qsizetype orden = EnSuNivel(b, QStringLiteral("ORDER"), donde);
        if (desde < 0 || donde < 0) return QStringLiteral("ROWNUM outside a WHERE: ") + b;
        if (orden < 0) orden = b.size();
        QStringList otros;
        QString tope;
        // The 5 skips the word WHERE; the conditions run to ORDER, or to the block's end.
        QString condiciones = b.mid(donde + 5, orden - donde - 5);
        // Cuts at each top-level AND until nothing is left. For example, " A=1 AND ROWNUM<=5 "
        // gives " A=1 " and " ROWNUM<=5 ", so tope becomes "5" and otros holds " A=1 ".
        for (qsizetype y;
             (y = EnSuNivel(condiciones, QStringLiteral("AND"), 0)) >= 0 || !condiciones.isEmpty();) {
            const QString t = y < 0 ? condiciones : condiciones.left(y);
            condiciones = y < 0 ? QString() : condiciones.mid(y + 3);
            const QRegularExpressionMatch r = rownum.match(t);
            // Anchored, so a term counts only when it is wholly ROWNUM<=n; with several such
            // terms, the last one's n is kept.
            if (r.hasMatch())
                tope = r.captured(1);
            else
                otros << t;
        }
        if (tope.isEmpty()) return QStringLiteral("ROWNUM not one of the WHERE's terms: ") + b;
        const QString resto = otros.join(QStringLiteral(" AND "));
        // ROW_NUMBER() OVER () numbers the rows as the inner query yields them, after the other
        // terms filter them and before the outer ORDER BY; the 4 skips the word FROM.
        const QString numeradas =
            QStringLiteral("(SELECT *, ROW_NUMBER() OVER () AS QZ_ROWNUM FROM ") +
            b.mid(desde + 4, donde - desde - 4) +
            (resto.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + resto) + QLatin1Char(')');
        // The block keeps its select list and everything from ORDER on. For example, "SELECT a
        // FROM T WHERE ROWNUM<=5 ORDER BY a" becomes "SELECT a FROM (SELECT *, ROW_NUMBER() OVER
        // () AS QZ_ROWNUM FROM  T ) WHERE QZ_ROWNUM<=5 ORDER BY a".
        s.replace(inicio, fin - inicio,
                  b.left(desde) + QStringLiteral("FROM ") + numeradas + QStringLiteral(" WHERE QZ_ROWNUM<=") +
                      tope + QLatin1Char(' ') + b.mid(orden));
    }
    return s;
}

}  // namespace qz::test
