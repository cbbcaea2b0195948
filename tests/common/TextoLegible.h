#pragma once
// A QString shows as its text in a failed assertion, not as its bytes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
