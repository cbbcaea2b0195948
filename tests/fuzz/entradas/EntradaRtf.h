#pragma once
// The rich-text reader fed outside text: into a document and as plain text,
// which must give the same text; the document written back reads the same;
// and a text cut short (a group left open) still ends.
#include <QByteArray>
#include <QTextDocument>

#include "platform/services/Rtf.h"

namespace qz::fuzz {

// The document's text as LeeTextoRtf gives it: paragraphs joined by "\n".
inline QString TextoDocumento(const QTextDocument& documento) {
    return documento.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

inline QString EntradaRtf(const QByteArray& datos) {
    const QString texto = QString::fromLatin1(datos);
    QTextDocument documento;
    LeeRtf(texto, documento);
    const QString plano = LeeTextoRtf(texto);
    if (TextoDocumento(documento) != plano) return QStringLiteral("el documento y el texto difieren");
    // Control characters are no text of a document: the reader leaves them out.
    QString sinControl = plano;
    sinControl.removeIf(
        [](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'); });
    QTextDocument releido;
    LeeRtf(EscribeRtf(documento), releido);
    if (TextoDocumento(releido) != sinControl) return QStringLiteral("el texto escrito no se lee igual");
    LeeTextoRtf(texto.left(texto.size() / 2));
    return {};
}

}  // namespace qz::fuzz
