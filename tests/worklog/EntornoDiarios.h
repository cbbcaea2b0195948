#pragma once
// The daily entry's surroundings in its tests: the data folder, the session's
// outer steps replaced, a fixed working day; on the way out the form is
// unloaded and everything is put back.
#include <QString>
#include <functional>

namespace qz {
class frmMVDiarios;
}

namespace qz::test {

// The shared form with this start parameter, shown and active as the user sees it.
frmMVDiarios& AbreDiarios(const QString& parametro = QString());

class EntornoDiarios {
public:
    // `fin` receives the code the program would end with (none: ignored).
    explicit EntornoDiarios(const QString& carpetaDatos, std::function<void(int)> fin = {});
    ~EntornoDiarios();
    EntornoDiarios(const EntornoDiarios&) = delete;
    EntornoDiarios& operator=(const EntornoDiarios&) = delete;
};

}  // namespace qz::test
