#pragma once
// An embedded file an earlier program made (the business scripts of an
// earlier commit, with a few customer rows): equipment CMP-100 of account
// 000123, its work order 0001-00000042-X with task 0001 of technician 0001
// and one daily entry of 90 minutes, a configuration row, a user and an
// access-log row. Never upgraded: the test opens it as the program would.
#include <QString>

namespace qz::test {

// Writes that file at `archivo` (which must not exist); fails the test when it cannot.
void HazArchivoAnterior(const QString& archivo);

}  // namespace qz::test
