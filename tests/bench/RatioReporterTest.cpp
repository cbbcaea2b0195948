// The benches' exit code: a missed target is no failure by default, and is one
// under the strict switch, so that a script reading exit codes sees it; under
// it a line that misses is measured again before it fails, and a measure again
// that does not run to its end keeps the figures measured before. Every target
// can be scaled, to make every line miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"

namespace {

struct Caso {
    const char* nombre;
    bool falta;            // a figure asked of a benchmark that did not run
    bool noCumplida;       // a target not met
    const char* estricto;  // QZ_BENCH_ESTRICTO, nullptr when unset
    const char* factor;    // QZ_BENCH_FACTOR_METAS, nullptr when unset
    int salida;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

void Pon(const char* variable, const char* valor) {
    if (valor)
        setenv(variable, valor, 1);
    else
        unsetenv(variable);
}

// Each case in a process of its own: the missed target is the program's, not
// one reporter's.
class SalidaBench : public testing::TestWithParam<Caso> {};

TEST_P(SalidaBench, ExitCodeDiceLoQueFallo) {
    const Caso c = GetParam();
    EXPECT_EXIT(
        {
            Pon("QZ_BENCH_ESTRICTO", c.estricto);
            Pon("QZ_BENCH_FACTOR_METAS", c.factor);
            RatioReporter r;
            RatioReporter::Verdict(1.0, 2.0);
            if (c.noCumplida) RatioReporter::Verdict(3.0, 2.0);
            if (c.falta) r.Cpu("NoCorrio");
            std::exit(r.ExitCode());
        },
        testing::ExitedWithCode(c.salida), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, SalidaBench,
                         testing::Values(Caso{"TodoCumplido", false, false, "1", nullptr, 0},
                                         Caso{"NoCumplidaSinSwitch", false, true, nullptr, nullptr, 0},
                                         Caso{"NoCumplidaSwitchEnCero", false, true, "0", nullptr, 0},
                                         Caso{"NoCumplidaConSwitch", false, true, "1", nullptr, 2},
                                         Caso{"FaltaUnaCifra", true, false, nullptr, nullptr, 1},
                                         Caso{"FaltaYNoCumplida", true, true, "1", nullptr, 1},
                                         // 1.0 against 2.0 times the factor
                                         Caso{"FactorQueNadaCumple", false, false, "1", "0.001", 2},
                                         Caso{"FactorQueTodoCumple", false, true, "1", "10", 0},
                                         Caso{"FactorQueNoEsNumero", false, false, "1", "x", 1}),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// What QZ_BENCH_FACTOR_METAS a bench runs with, asked before it makes or
// measures anything: a finite number greater than 0, or nothing (the targets
// as written); anything else is refused, naming the value.
TEST(FactorMetas, OnlyANumberGreaterThanZeroIsAFactor) {
    const struct {
        const char* valor;  // nullptr: unset
        bool vale;
        double factor;
    } casos[] = {{nullptr, true, 1}, {"", true, 1},       {"0.001", true, 0.001}, {"10", true, 10},
                 {"x", false, 0},    {"-1", false, 0},    {"0", false, 0},        {"nan", false, 0},
                 {"inf", false, 0},  {"1e999", false, 0}, {"2 ", false, 0},       {"2x", false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(unset)");
        Pon("QZ_BENCH_FACTOR_METAS", c.valor);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RatioReporter::FactorValido(), c.vale);
        const std::string dicho = testing::internal::GetCapturedStderr();
        if (c.vale) {
            EXPECT_EQ(dicho, "");
            EXPECT_EQ(RatioReporter::Meta(2.0), 2.0 * c.factor);
        } else {
            EXPECT_NE(dicho.find(std::string("QZ_BENCH_FACTOR_METAS=") + c.valor + " is no factor"),
                      std::string::npos)
                << dicho;
            EXPECT_STREQ(RatioReporter::Verdict(1.0, 2.0), "no target");
        }
    }
    unsetenv("QZ_BENCH_FACTOR_METAS");
}

// A benchmark whose figure (a pair of counters, in ms) is given by a list,
// one value a run; the runs are counted.
struct Medidas {
    static inline std::vector<double> valores;
    static inline int corridas = 0;
    static void Corre(benchmark::State& state) {
        for (auto _ : state) {
        }
        const double v = valores.at(std::min<size_t>(static_cast<size_t>(corridas), valores.size() - 1));
        ++corridas;
        state.counters["espera_cpu"] = v;
        state.counters["espera_wall"] = v;
    }
};

struct CasoOtraVez {
    const char* nombre;
    std::vector<double> valores;  // the figure at each run, against a target of 100
    const char* estricto;
    const char* factor;  // QZ_BENCH_FACTOR_METAS
    int salida;
    int corridas;  // how many times the line was measured
};

void PrintTo(const CasoOtraVez& c, std::ostream* os) {
    *os << c.nombre;
}

class MideOtraVez : public testing::TestWithParam<CasoOtraVez> {};

TEST_P(MideOtraVez, UnaLineaQueNoCumpleSeMideDeNuevo) {
    const CasoOtraVez c = GetParam();
    EXPECT_EXIT(
        {
            Pon("QZ_BENCH_ESTRICTO", c.estricto);
            Pon("QZ_BENCH_FACTOR_METAS", c.factor);
            Medidas::valores = c.valores;
            benchmark::RegisterBenchmark("Linea/Medida", Medidas::Corre)->Iterations(1);
            // Beside it, a name it begins with and one that begins with it: neither runs again.
            benchmark::RegisterBenchmark("Linea", [](benchmark::State& s) {
                for (auto _ : s) {
                }
            })->Iterations(1);
            benchmark::RegisterBenchmark("Linea/Medida/Otra", [](benchmark::State& s) {
                for (auto _ : s) {
                }
                ++Medidas::corridas;
            })->Iterations(1);
            RatioReporter r;
            benchmark::RunSpecifiedBenchmarks(&r);
            Medidas::corridas -= 1;  // the other one's first run
            r.PrintCounters("line", "Linea/Medida", "espera", 100);
            std::fprintf(stderr, "corridas=%d\n", Medidas::corridas);
            std::exit(r.ExitCode());
        },
        testing::ExitedWithCode(c.salida), "corridas=" + std::to_string(c.corridas) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MideOtraVez,
    testing::Values(CasoOtraVez{"CumpleALaPrimera", {50}, "1", nullptr, 0, 1},
                    CasoOtraVez{"CumpleALaSegunda", {200, 50}, "1", nullptr, 0, 2},
                    CasoOtraVez{"CumpleALaTercera", {200, 200, 50}, "1", nullptr, 0, 3},
                    CasoOtraVez{"NuncaCumple", {200}, "1", nullptr, 2, 1 + RatioReporter::kMedidasDeMas},
                    CasoOtraVez{
                        "FactorQueNadaCumple", {50}, "1", "0.001", 2, 1 + RatioReporter::kMedidasDeMas},
                    CasoOtraVez{"SinSwitchNoSeMideDeNuevo", {200, 50}, nullptr, nullptr, 0, 1}),
    [](const testing::TestParamInfo<CasoOtraVez>& i) { return std::string(i.param.nombre); });

// A benchmark that needs what a bench may close before it prints its lines
// (a file, the program's connection): closed, it stops with an error, or
// throws as the data layer does.
struct Cerrable {
    static inline bool abierto = true;
    static inline bool lanza = false;
    static void Corre(benchmark::State& state) {
        for (auto _ : state) {
        }
        if (!abierto) {
            if (lanza) throw std::runtime_error("No se permite la operación si el objeto está cerrado");
            return state.SkipWithError("closed");
        }
        state.counters["espera_cpu"] = 200;  // against a target of 100: measured again
        state.counters["espera_wall"] = 200;
    }
};

class MedidaQueNoCorre : public testing::TestWithParam<bool> {};

// The line is printed whole with the figures measured before, says what did
// not run again, and the run fails: no crash, no "nan".
TEST_P(MedidaQueNoCorre, LaLineaGuardaLasCifrasYLaCorridaFalla) {
    EXPECT_EXIT(
        {
            setenv("QZ_BENCH_ESTRICTO", "1", 1);
            unsetenv("QZ_BENCH_FACTOR_METAS");
            Cerrable::lanza = GetParam();
            benchmark::RegisterBenchmark("Cerrable", Cerrable::Corre)->Iterations(1);
            RatioReporter r;
            benchmark::RunSpecifiedBenchmarks(&r);
            Cerrable::abierto = false;
            r.PrintCounters("line", "Cerrable", "espera", 100);
            std::fprintf(stderr, "cifra=%.0f\n", r.Counter("Cerrable", "espera_cpu"));
            std::exit(r.ExitCode());
        },
        testing::ExitedWithCode(1),
        "FAILED: Cerrable did not run to its end when measured again.*\ncifra=200\n");
}

INSTANTIATE_TEST_SUITE_P(Casos, MedidaQueNoCorre, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Lanza" : "SeDetieneConError");
                         });

}  // namespace
