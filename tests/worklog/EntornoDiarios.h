#pragma once
// The daily entry's surroundings in its tests: the data folder, the session's
// outer steps replaced, a fixed working day; on the way out the form is
// unloaded and everything is put back.
#include <QString>
#include <functional>

namespace qz::test {

class EntornoDiarios {
public:
    // `fin` receives the code the program would end with (none: ignored).
    explicit EntornoDiarios(const QString& carpetaDatos, std::function<void(int)> fin = {});
    ~EntornoDiarios();
    EntornoDiarios(const EntornoDiarios&) = delete;
    EntornoDiarios& operator=(const EntornoDiarios&) = delete;
};

}  // namespace qz::test
