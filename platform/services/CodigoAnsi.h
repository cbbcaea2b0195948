#pragma once
// The Windows ANSI code page (1252), in which the suite's fixed-record files
// and RTF texts carry their non-ASCII characters, one byte each.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace qz {

// The byte of `c` in code page 1252; nothing when the page cannot hold it.
std::optional<char> ByteAnsi(QChar c);
// The character of a byte of code page 1252; the five bytes the page leaves
// undefined give the control character of the same number, as Windows reads them.
QChar CaracterAnsi(unsigned char byte);

// Whole texts; a character the page cannot hold is written as "?".
QByteArray TextoAAnsi(const QString& texto);
QString AnsiATexto(const QByteArray& bytes);

}  // namespace qz
