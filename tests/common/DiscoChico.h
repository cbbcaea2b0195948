#pragma once
// A small disk of the test's own: a tmpfs of a few megabytes mounted on a
// fresh folder, in a mount namespace of this process's own (nothing outside
// the process sees it, and nothing stays mounted when the process ends).
// Filled to its last byte on request, it refuses a write as a full disk does
// (ENOSPC), and freed again. Mounting needs root: without it, it says why.
#include <QString>

#include "common/TempDb.h"

namespace qz::test {

class DiscoChico {
public:
    explicit DiscoChico(int megas = 2);
    ~DiscoChico();
    DiscoChico(const DiscoChico&) = delete;
    DiscoChico& operator=(const DiscoChico&) = delete;

    // Empty when mounted; otherwise why it could not be.
    QString Falla() const { return falla_; }
    QString File(const QString& name) const { return carpeta_.File(name); }
    // Writes a file of its own until the disk has no byte left, then gives
    // back `libres` bytes of it (whole pages of the disk: a multiple of 4,096).
    void Llena(long libres = 0);
    // Deletes what Llena wrote.
    void Libera();

private:
    TempFolder carpeta_;
    QString falla_;
    bool montado_ = false;
};

}  // namespace qz::test
