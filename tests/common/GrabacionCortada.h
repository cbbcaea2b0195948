#pragma once
// A program killed after its saves: a child process (forked, it runs no test)
// opens the file written ahead, runs the statements, each committed, and is
// killed (SIGKILL) before any checkpoint. The saves then sit only in the
// file's -wal, beside its -shm, as such a program leaves them.
#include <QByteArray>
#include <QString>

namespace qz::test {

// `archivo` must not be open in this process. Fails the test when the child
// did not save and die as told, or left no -wal.
void GrabaYSeCorta(const QString& archivo, const QByteArray& sentencias);

// The file's bytes ("" when it is missing).
QByteArray BytesDe(const QString& archivo);

}  // namespace qz::test
