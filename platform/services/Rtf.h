#pragma once
// The one RTF reader and writer of the program: stored remarks, data sheets
// and report values travel as RTF text.
#include <QString>

class QTextDocument;

namespace qz {

// Whether a text is RTF (begins "{\rtf").
bool EsRtf(const QString& texto);
// Fills the document from RTF text; a text that is not RTF is read as plain text.
void LeeRtf(const QString& texto, QTextDocument& documento);
// The document as RTF text.
QString EscribeRtf(const QTextDocument& documento);

}  // namespace qz
