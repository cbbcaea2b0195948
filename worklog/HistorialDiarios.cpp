/*
 * Builds the history statement over VT_MV_DIARIOS_DESCRIP for one work order, narrowed to one
 * technician when one is given, after checking that the complement is a whole number.
 */
#include "worklog/HistorialDiarios.h"

#include <QRegularExpression>

#include "platform/data/VbError.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString SentenciaHistorial(const QString& numero, const QString& complemento,
                           const std::optional<QString>& tecnico) {
    static const QRegularExpression entero(QStringLiteral("^\\s*[0-9]+\\s*$"));
    // The pattern allows blanks around the digits, so " 3 " passes and is trimmed before
    // NumeroSQL, while "3a" or a blank complement raises kErrStatementRefused before any statement
    // is built.
    if (!entero.match(complemento).hasMatch())
        throw VbError(kErrStatementRefused,
                      QStringLiteral("Sintaxis incorrecta: el complemento \"") + complemento +
                          QStringLiteral("\" no es un número"),
                      QStringLiteral("HistorialDiarios"));
    QString sql = QStringLiteral("SELECT * FROM VT_MV_DIARIOS_DESCRIP WHERE TC = 'OT' AND IDCOMPROBANTE = ") +
                  TextoSQL(numero) + QStringLiteral(" AND IDCOMPLEMENTO = ") +
                  NumeroSQL(complemento.trimmed());
    // An engaged optional adds the technician condition even when its text is empty; only nullopt
    // leaves the whole order's history.
    if (tecnico) sql += QStringLiteral(" AND IDTECNICO = ") + TextoSQL(*tecnico);
    return sql + QStringLiteral(" ORDER BY IDDIARIO");
}

}  // namespace qz
