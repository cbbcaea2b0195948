#pragma once
// Kills a process at each write into one file: the test program starts itself
// again for one test (its gtest filter); the child runs the test's work on the
// file the parent gave and kills itself (SIGKILL) as the engine begins its Nth
// write, truncation, sync or close of a file whose name ends as told. Only the
// engine's file operations are counted (every connection's, through a layer
// put over its file system); what the program does to a file by itself after
// the engine closed it is not.
#include <QString>
#include <functional>

namespace qz::test {

// True in the child: the test body then only calls CorteEnEscrituraHijo.
bool EsHijoDeCorteEnEscritura();

// In the child: runs `trabajo` on the file, then ends the process.
[[noreturn]] void CorteEnEscrituraHijo(const std::function<void(const QString& archivo)>& trabajo);

// In the parent: runs the child on `archivo` (left as the child leaves it),
// killed at operation `en` on a file whose name ends with `terminacion`; with
// `en` 0 nothing is killed. Returns the operations counted (those of the
// whole run when not killed), or -1 when the child did not end as told.
int CorreCortadoEnEscritura(const QString& archivo, const QString& terminacion, int en);

}  // namespace qz::test
