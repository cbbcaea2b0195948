#pragma once
// Fixes the default locale for the life of the object: separators, currency
// digits and number reading follow it.
#include <QLocale>

namespace qz::test {

class ConLocale {
public:
    explicit ConLocale(const QLocale& l) : previo_(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(previo_); }
    ConLocale(const ConLocale&) = delete;
    ConLocale& operator=(const ConLocale&) = delete;

private:
    QLocale previo_;
};

}  // namespace qz::test
