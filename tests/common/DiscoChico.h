#pragma once
// A small disk of the test's own: a tmpfs of a few megabytes mounted on a
// fresh folder, in a mount namespace of this process's own (nothing outside
// the process sees it, and nothing stays mounted when the process ends).
// Filled to its last byte on request, it refuses a write as a full disk does
// (ENOSPC), and freed again. Mounting needs root: without it, it says why.
#include <QByteArray>
#include <QString>

#include "common/TempDb.h"

namespace qz::test {

class DiscoChico {
public:
    // Given for `megas` or `nodos`: the disk keeps no count of them and sets
    // no limit, as btrfs, vfat or a shared folder keep none of files (the
    // system then says 0 of them are free).
    static constexpr int kSinCuenta = -1;
    // `nodos`, when given, is how many files (inodes) the disk holds in all:
    // once they are taken, a new file is refused as on a full disk (ENOSPC).
    explicit DiscoChico(int megas = 2, int nodos = 0);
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
    // Makes empty files of its own until no file can be made.
    void AgotaNodos();
    // Mounts it again read-only: every write and every new file refused (EROFS).
    void SoloLectura();
    // No file may be made in it or deleted from it any more (its folder made
    // immutable, which stops root too: EPERM), the files it has written as
    // ever: a folder the user may not write into. Empty when done; otherwise
    // why it could not be.
    QString SinArchivosNuevos();

private:
    TempFolder carpeta_;
    QString falla_;
    QByteArray opciones_;  // as mounted, kept when mounted again
    bool montado_ = false;
};

}  // namespace qz::test
