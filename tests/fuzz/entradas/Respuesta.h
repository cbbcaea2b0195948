#pragma once
// How every reader's body is run, by the fuzz targets and by the normal
// tests' replay alike: a failure the readers document (the program's own
// error, a statement the database layer refuses) is the reader's answer to
// bad input, not a crash. Anything else escapes and libFuzzer keeps the input.
#include <QByteArray>
#include <QString>

#include "platform/data/DbBackend.h"
#include "platform/data/VbError.h"

namespace qz::fuzz {

// `entrada` takes the input's bytes and returns the rule it broke ("" when none).
template <class Entrada>
QString Responde(Entrada&& entrada, const QByteArray& datos) {
    try {
        return entrada(datos);
    } catch (const VbError&) {
        return {};
    } catch (const ado::DbFailure&) {
        return {};
    }
}

}  // namespace qz::fuzz
