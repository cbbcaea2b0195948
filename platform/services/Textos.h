#pragma once
// The small text tests the whole program shares: one rule each for "the same
// word" and for "a number".
#include <QString>
#include <initializer_list>
#include <optional>

namespace qz {

// Equal without regard to case, as the suite compares names, keys and answers.
bool EsIgual(const QString& texto, const QString& otro);
bool EsIgual(const QString& texto, const char* palabra);  // `palabra` in Latin-1
// Equal, so compared, to any of the words (a document type among several).
bool EsUno(const QString& texto, std::initializer_list<const char*> palabras);
// The word NULL, blanks around it aside, case ignored: a prepared value that
// stands for no value, not for a code.
bool EsNULL(const QString& texto);

// The line break of the files and texts the suite writes.
inline const QString kCrLf = QStringLiteral("\r\n");

// The finite number a text holds, blanks around it allowed; a comma is the
// decimal point of a text without a point. Nothing for any other text, and
// for "inf", "nan" or a number beyond double's range.
std::optional<double> LeeNumero(const QString& texto);
bool EsNumero(const QString& texto);

}  // namespace qz
