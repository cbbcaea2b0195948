#pragma once
// The POSIX locks a process holds on a file, as /proc/locks lists them: what
// the engine's locks on a database file come to, and what closing any
// descriptor of that file in the process would drop; and, on the index of a
// file written ahead (its -shm), which of the engine's locks another program
// holds (a checkpoint, say, while it waits for the write lock).
#include <sys/types.h>
#include <QString>

namespace qz::test {

// The lines of /proc/locks of this process on the file (by its inode); -1
// when the system does not tell.
int CerrojosPropios(const QString& archivo);

// Whether process `pid` holds a write lock on the file over byte `byte`.
bool CerrojoDeEscritura(const QString& archivo, pid_t pid, long long byte);

}  // namespace qz::test
