// The benches' exit code: a missed target is no failure by default, and is one
// under the strict switch, so that a script reading exit codes sees it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bench/RatioReporter.h"

namespace {

struct Caso {
    const char* nombre;
    bool falta;            // a figure asked of a benchmark that did not run
    bool noCumplida;       // a target not met
    const char* estricto;  // QZ_BENCH_ESTRICTO, nullptr when unset
    int salida;
};

// Each case in a process of its own: the missed target is the program's, not
// one reporter's.
class SalidaBench : public testing::TestWithParam<Caso> {};

TEST_P(SalidaBench, ExitCodeDiceLoQueFallo) {
    const Caso c = GetParam();
    EXPECT_EXIT(
        {
            if (c.estricto)
                setenv("QZ_BENCH_ESTRICTO", c.estricto, 1);
            else
                unsetenv("QZ_BENCH_ESTRICTO");
            RatioReporter r;
            RatioReporter::Verdict(1.0, 2.0);
            if (c.noCumplida) RatioReporter::Verdict(3.0, 2.0);
            if (c.falta) r.Cpu("NoCorrio");
            std::exit(r.ExitCode());
        },
        testing::ExitedWithCode(c.salida), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, SalidaBench,
                         testing::Values(Caso{"TodoCumplido", false, false, "1", 0},
                                         Caso{"NoCumplidaSinSwitch", false, true, nullptr, 0},
                                         Caso{"NoCumplidaSwitchEnCero", false, true, "0", 0},
                                         Caso{"NoCumplidaConSwitch", false, true, "1", 2},
                                         Caso{"FaltaUnaCifra", true, false, nullptr, 1},
                                         Caso{"FaltaYNoCumplida", true, true, "1", 1}),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
