#pragma once
// What pdftotext (poppler-utils) reads from a PDF the program wrote: the
// tests compare a print by its text, never by its bytes.
#include <QString>

namespace qz::test {

// The PDF's text: "-layout" keeps each page's columns; "-bbox" gives every
// word in an HTML list with its box.
QString TextoPdf(const QString& pdf, const QString& modo = QStringLiteral("-layout"));

}  // namespace qz::test
