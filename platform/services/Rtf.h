#pragma once
// The one RTF reader and writer of the program: stored remarks, data sheets
// and report values travel as RTF text. Both know character formatting (bold,
// italic, underline, strike, font, size, colour), paragraph alignment and
// indents, bullet and numbered lists, tabs and line breaks; characters outside
// ASCII go as bytes of code page 1252 or as Unicode numbers.
#include <QString>

class QTextDocument;

namespace qz {

// Whether a text is RTF (begins "{\rtf").
bool EsRtf(const QString& texto);
// Fills the document from RTF text; a text that is not RTF is read as plain
// text. Broken RTF reads as far as it makes sense: a missing final brace, a
// document nested in another, unknown destinations (skipped) and stray bytes.
void LeeRtf(const QString& texto, QTextDocument& documento);
// Only the text LeeRtf would put in a document, as its raw text (paragraphs
// joined by "\n", line breaks U+2028, no list marks), without building one.
QString LeeTextoRtf(const QString& texto);
// The document as RTF text.
QString EscribeRtf(const QTextDocument& documento);

}  // namespace qz
