/*
 * Converts between text and code page 1252 at one byte per character; only the range 0x80 to 0x9F
 * is irregular and is looked up in kAnsi80.
 */
#include "platform/services/CodigoAnsi.h"

#include <array>

namespace qz {
namespace {

// Bytes 0x80 to 0x9F of code page 1252; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kAnsi80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<char> ByteAnsi(QChar c) {
    const char16_t u = c.unicode();
    // Code points below 0x80, and from 0xA0 to 0xFF, are their own byte; any other is searched in
    // the table, whose index plus 0x80 gives the byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < static_cast<int>(kAnsi80.size()); ++i)
        if (kAnsi80[i] == u) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

QChar CaracterAnsi(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? QChar(kAnsi80[byte - 0x80]) : QChar(byte);
}

QByteArray TextoAAnsi(const QString& texto) {
    QByteArray out;
    out.reserve(texto.size());
    // Each character becomes exactly one byte, so the output is exactly as long as the input.
    for (const QChar c : texto) out.append(ByteAnsi(c).value_or('?'));
    return out;
}

QString AnsiATexto(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) out.append(CaracterAnsi(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace qz
