#pragma once
// The POSIX locks this process holds on a file, as /proc/locks lists them:
// what the engine's locks on a database file come to, and what closing any
// descriptor of that file in the process would drop.
#include <QString>

namespace qz::test {

// The lines of /proc/locks of this process on the file (by its inode); -1
// when the system does not tell.
int CerrojosPropios(const QString& archivo);

}  // namespace qz::test
