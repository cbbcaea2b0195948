#pragma once
// A program started alone in a test: its data and temporary folders in a
// fresh folder, no connection open before it starts; afterwards both
// connections are closed, the command line is forgotten and the environment
// is as the test found it.
#include <QString>

#include "common/EntornoPrevio.h"
#include "common/TempDb.h"

namespace qz::test {

class ArranqueAislado {
public:
    ArranqueAislado();
    ~ArranqueAislado();
    ArranqueAislado(const ArranqueAislado&) = delete;
    ArranqueAislado& operator=(const ArranqueAislado&) = delete;

    QString Carpeta() const { return carpeta_.Path(); }

private:
    EntornoPrevio datos_{"QZ_DATA_DIR"};
    EntornoPrevio temp_{"TEMP"};
    TempFolder carpeta_;
};

}  // namespace qz::test
