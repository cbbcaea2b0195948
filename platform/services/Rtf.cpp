#include "platform/services/Rtf.h"

#include <QTextDocument>

namespace qz {

bool EsRtf(const QString& texto) {
    return texto.startsWith(QLatin1String("{\\rtf"));
}

// First cut: plain text only; formatting is read and written further on.
void LeeRtf(const QString& texto, QTextDocument& documento) {
    documento.setPlainText(texto);
}

QString EscribeRtf(const QTextDocument& documento) {
    return QStringLiteral("{\\rtf1\\ansi ") + documento.toPlainText() + QStringLiteral("}");
}

}  // namespace qz
