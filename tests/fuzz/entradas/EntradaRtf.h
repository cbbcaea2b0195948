#pragma once
// The rich-text reader fed outside text: into a document and as plain text,
// which must give the same text; the document written back reads the same;
// and a text cut short (a group left open) still ends.
#include <QByteArray>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "platform/services/Rtf.h"

namespace qz::fuzz {

// The document's text as LeeTextoRtf gives it: paragraphs joined by "\n".
inline QString TextoDocumento(const QTextDocument& documento) {
    return documento.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The text the document reads back as once written. Control characters are no
// text of a document: the reader leaves them out. A paragraph out of any list
// that begins with a bullet and a tab is the plain form of a bullet: it reads
// back as a list item, and the mark is no text of it.
inline QString TextoReleido(const QTextDocument& documento) {
    QStringList parrafos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        QString p = b.text();
        p.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
        if (!b.textList() && p.size() >= 2 && p.at(1) == QLatin1Char('\t') &&
            (p.at(0) == QChar(0x00B7) || p.at(0) == QChar(0x2022)))
            p.remove(0, 2);
        parrafos << p;
    }
    return parrafos.join(QLatin1Char('\n'));
}

inline QString EntradaRtf(const QByteArray& datos) {
    const QString texto = QString::fromLatin1(datos);
    QTextDocument documento;
    LeeRtf(texto, documento);
    const QString plano = LeeTextoRtf(texto);
    if (TextoDocumento(documento) != plano) return QStringLiteral("el documento y el texto difieren");
    QTextDocument releido;
    LeeRtf(EscribeRtf(documento), releido);
    if (TextoDocumento(releido) != TextoReleido(documento))
        return QStringLiteral("el texto escrito no se lee igual");
    LeeTextoRtf(texto.left(texto.size() / 2));
    return {};
}

}  // namespace qz::fuzz
