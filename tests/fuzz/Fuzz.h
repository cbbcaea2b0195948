#pragma once
// What every fuzz target shares: a Qt application (offscreen) made once, the
// input handed to one reader, and a broken rule reported as a crash so that
// libFuzzer keeps the input. The readers' bodies live in entradas/, where the
// normal tests replay the saved inputs through them.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/entradas/Entorno.h"
#include "fuzz/entradas/Respuesta.h"

namespace qz::fuzz {

inline void PreparaAplicacion() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PreparaEntorno();
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication app(argc, argv);
}

inline void Informa(const QString& falla) {
    if (falla.isEmpty()) return;
    std::fprintf(stderr, "Regla rota: %s\n", falla.toUtf8().constData());
    std::abort();
}

}  // namespace qz::fuzz

// One target: `funcion` takes the input's bytes and returns the rule it broke ("" when none);
// a documented failure is an answer (Responde).
#define QZ_FUZZ_TARGET(funcion)                                                                         \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                \
        qz::fuzz::PreparaAplicacion();                                                                  \
        return 0;                                                                                       \
    }                                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {               \
        qz::fuzz::Informa(qz::fuzz::Responde(                                                           \
            funcion, QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)))); \
        return 0;                                                                                       \
    }
