#pragma once
// Puts an environment variable back as the test found it (set or unset) when
// the object goes out of scope.
#include <QByteArray>
#include <QtGlobal>

namespace qz::test {

class EntornoPrevio {
public:
    explicit EntornoPrevio(const char* nombre)
        : nombre_(nombre), valor_(qgetenv(nombre)), habia_(qEnvironmentVariableIsSet(nombre)) {}
    ~EntornoPrevio() {
        if (habia_)
            qputenv(nombre_, valor_);
        else
            qunsetenv(nombre_);
    }
    EntornoPrevio(const EntornoPrevio&) = delete;
    EntornoPrevio& operator=(const EntornoPrevio&) = delete;

private:
    const char* nombre_;
    QByteArray valor_;
    bool habia_;
};

}  // namespace qz::test
