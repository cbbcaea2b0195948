#pragma once
// Keeps each benchmark's time per iteration so a program can print ratios
// between its benchmarks after the run. With --benchmark_repetitions the
// median of the repetitions counts (it shrugs off a noisy run). Both the wall
// time and the CPU time are kept: on a loaded machine the CPU time is the
// steadier of the two.
//
// A figure asked of a benchmark that did not run (filtered out, skipped with
// an error, or misnamed) has no value: the reporter prints a line saying so,
// the figure reads "nan", and ExitCode() turns non-zero, so that a missing
// side never reads as a target met.
//
// A target not met is printed "NOT MET" and leaves the exit code at 0: on a
// shared machine a slow run is no failure. With QZ_BENCH_ESTRICTO=1 in the
// environment it makes ExitCode() 2, for whatever reads exit codes; a line
// that misses is first measured again (its benchmarks run once more), up to
// kMedidasDeMas times, and fails only when it misses every time: a strict run
// on a shared machine fails for a miss that holds, not for one slow run. What
// a line's benchmarks need (files, the program's connection, forms) must stay
// open until the program's last line is printed: a line is measured again
// when it is printed. A measure again that does not run to its end is a
// failure (exit 1); the line keeps the figures measured before it.
//
// QZ_BENCH_FACTOR_METAS multiplies every target (1 when unset or empty): a
// factor no run can meet (0.001) makes every line miss, to see each one
// measured again. One that is no number greater than 0 is refused before
// anything is made or measured (FactorValido, the first thing each bench does).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// This thread's CPU time, in nanoseconds, for a bench that times its own work.
inline double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred) {
                failedRuns_.insert(r.run_name.function_name);
            } else if (median || r.run_type == Run::RT_Iteration) {
                perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpuPerIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
                for (const auto& [nombre, contador] : r.counters)
                    counters_[r.run_name.function_name][nombre] = contador.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Time of `a` over time of `b`.
    double Ratio(const std::string& a, const std::string& b) { return Of(perIteration, a, b); }
    double CpuRatio(const std::string& a, const std::string& b) { return Of(cpuPerIteration, a, b); }
    // One benchmark's time per iteration, in its unit.
    double Wall(const std::string& name) { return Time(perIteration, name); }
    double Cpu(const std::string& name) { return Time(cpuPerIteration, name); }
    // Prints "what: a/b = W wall, C CPU (target <= T CPU: met)"; the target is
    // read against the CPU ratio, the steadier on a shared machine.
    void PrintRatio(const char* what, const std::string& a, const std::string& b, double target) {
        const int otra = MideDeNuevo({a, b}, [&] { return Cumple(CpuRatio(a, b), target); });
        const double cpu = CpuRatio(a, b);
        std::printf("%s: %.2f wall, %.2f CPU (target <= %.2f CPU: %s)%s\n", what, Ratio(a, b), cpu,
                    Meta(target), Verdict(cpu, target), OtraVez(otra).c_str());
    }
    // Prints "what: W wall, C CPU ms (target <= T ms CPU: met)" for one
    // benchmark's own time per iteration, in its unit (milliseconds here).
    void PrintTime(const char* what, const std::string& name, double target) {
        const int otra = MideDeNuevo({name}, [&] { return Cumple(Cpu(name), target); });
        const double cpu = Cpu(name);
        std::printf("%s: %.1f wall, %.1f CPU ms (target <= %.1f ms CPU: %s)%s\n", what, Wall(name), cpu,
                    Meta(target), Verdict(cpu, target), OtraVez(otra).c_str());
    }
    // A counter a benchmark set (the median of its repetitions); a benchmark
    // that did not run, or did not set it, counts as missing.
    double Counter(const std::string& name, const std::string& counter) {
        if (std::isnan(Time(cpuPerIteration, name))) return std::nan("");
        const auto it = counters_.find(name);
        if (it != counters_.end() && it->second.count(counter)) return it->second.at(counter);
        missing_ = true;
        std::printf("FAILED: %s gave no %s\n", name.c_str(), counter.c_str());
        return std::nan("");
    }
    // Prints "what: F (target <= T: met)" for a figure a benchmark gave as
    // its counter `counter`.
    void PrintCounter(const char* what, const std::string& name, const std::string& counter, double target) {
        const int otra = MideDeNuevo({name}, [&] { return Cumple(Counter(name, counter), target); });
        const double figure = Counter(name, counter);
        std::printf("%s: %.3f (target <= %.3f: %s)%s\n", what, figure, Meta(target), Verdict(figure, target),
                    OtraVez(otra).c_str());
    }
    // Prints "what: W wall, C CPU ms (target ...)" from a benchmark's pair of
    // counters `counter`_wall and `counter`_cpu, in milliseconds.
    void PrintCounters(const char* what, const std::string& name, const std::string& counter, double target) {
        const int otra = MideDeNuevo({name}, [&] { return Cumple(Counter(name, counter + "_cpu"), target); });
        const double wall = Counter(name, counter + "_wall"), cpu = Counter(name, counter + "_cpu");
        std::printf("%s: %.1f wall, %.1f CPU ms (target <= %.1f ms CPU: %s)%s\n", what, wall, cpu,
                    Meta(target), Verdict(cpu, target), OtraVez(otra).c_str());
    }
    // The same two with a target for the wall time too, for work done
    // beside the main thread: its CPU counts every thread, but a side
    // thread that waits costs the user time and no CPU. Meant on one
    // pinned core (taskset -c N), where the threads' CPU adds up in the wall.
    void PrintRatio(const char* what, const std::string& a, const std::string& b, double target,
                    double wallTarget) {
        const int otra = MideDeNuevo(
            {a, b}, [&] { return Cumple(Ratio(a, b), wallTarget) && Cumple(CpuRatio(a, b), target); });
        const double wall = Ratio(a, b), cpu = CpuRatio(a, b);
        std::printf("%s: %.2f wall (target <= %.2f wall: %s), %.2f CPU (target <= %.2f CPU: %s)%s\n", what,
                    wall, Meta(wallTarget), Verdict(wall, wallTarget), cpu, Meta(target),
                    Verdict(cpu, target), OtraVez(otra).c_str());
    }
    void PrintCounters(const char* what, const std::string& name, const std::string& counter, double target,
                       double wallTarget) {
        const int otra = MideDeNuevo({name}, [&] {
            return Cumple(Counter(name, counter + "_wall"), wallTarget) &&
                   Cumple(Counter(name, counter + "_cpu"), target);
        });
        const double wall = Counter(name, counter + "_wall"), cpu = Counter(name, counter + "_cpu");
        std::printf("%s: %.1f wall (target <= %.1f ms wall: %s), %.1f CPU ms (target <= %.1f ms CPU: %s)%s\n",
                    what, wall, Meta(wallTarget), Verdict(wall, wallTarget), cpu, Meta(target),
                    Verdict(cpu, target), OtraVez(otra).c_str());
    }
    // Times a line that misses is measured again before it fails, under QZ_BENCH_ESTRICTO=1.
    static constexpr int kMedidasDeMas = 2;
    // Under QZ_BENCH_ESTRICTO=1, while `cumple` says the line's figures miss,
    // runs its benchmarks `names` again, up to kMedidasDeMas times; returns
    // how many times it did. A line that prints a figure of its own calls it
    // before it reads the figure (the Print functions do). Not for a figure
    // of a benchmark that did not run: that stays missing. A measure again
    // that does not run to its end leaves the figures measured before and
    // fails the run (see OtraMedida).
    int MideDeNuevo(const std::vector<std::string>& names, const std::function<bool()>& cumple) {
        if (!Estricto() || !Factor()) return 0;
        int veces = 0;
        while (veces < kMedidasDeMas && Corrieron(names) && !cumple()) {
            ++veces;
            std::printf("missed: measured again (%d of %d)\n", veces, kMedidasDeMas);
            std::fflush(stdout);
            if (!OtraMedida(names)) {
                --veces;  // a measure that did not run to its end is none
                break;
            }
        }
        return veces;
    }
    // "met", "NOT MET", "no figure" for a side that did not run, or "no
    // target" under a refused factor. Every verdict of the program goes
    // through here, so a miss is remembered.
    static const char* Verdict(double figure, double target) {
        if (std::isnan(figure)) return "no figure";
        if (std::isnan(Meta(target))) return "no target";
        if (Cumple(figure, target)) return "met";
        Missed() = true;
        return "NOT MET";
    }
    // Whether `figure` meets `target` (times QZ_BENCH_FACTOR_METAS): what a
    // line that measures again asks, as Verdict does.
    static bool Cumple(double figure, double target) { return figure <= Meta(target); }
    // A target as the run reads it: times QZ_BENCH_FACTOR_METAS. A line
    // prints this one. Without a factor (refused) no target can be met.
    static double Meta(double target) {
        const std::optional<double> factor = Factor();
        return factor ? target * *factor : std::nan("");
    }
    // QZ_BENCH_FACTOR_METAS as a factor: 1 when unset or empty, none when it
    // is no finite number greater than 0 (a target of 0 no time meets; 0.001
    // makes every line miss).
    static std::optional<double> Factor() {
        const char* texto = std::getenv("QZ_BENCH_FACTOR_METAS");
        if (!texto || !*texto) return 1.0;
        char* fin = nullptr;
        const double factor = std::strtod(texto, &fin);
        if (*fin != '\0' || !(factor > 0) || std::isinf(factor)) return std::nullopt;
        return factor;
    }
    // Whether the settings can be run with; when not, says why on standard
    // error. Each bench asks first, before it makes a file or runs a
    // benchmark, and ends with 1 at once when refused: nothing to leave behind.
    static bool FactorValido() {
        if (Factor()) return true;
        std::fprintf(stderr,
                     "FAILED: QZ_BENCH_FACTOR_METAS=%s is no factor: give a number greater than 0 (0.001 "
                     "makes every target unreachable), or leave it unset for the targets as written; "
                     "nothing was measured\n",
                     std::getenv("QZ_BENCH_FACTOR_METAS"));
        return false;
    }
    // What main returns: 1 when any figure asked for had a side that did not
    // run, a line's measure again did not run to its end, or the factor was
    // refused; else 2 when a target was not met and QZ_BENCH_ESTRICTO=1; else 0.
    int ExitCode() const {
        if (missing_ || !Factor()) return 1;
        return Missed() && Estricto() ? 2 : 0;
    }
    // A line this machine cannot measure (a tool it lacks): it says so and
    // why, prints no figure, and does not fail the run.
    static void PrintSkipped(const char* what, const char* why) {
        std::printf("%s: skipped (%s)\n", what, why);
    }
    static bool Estricto() {
        const char* estricto = std::getenv("QZ_BENCH_ESTRICTO");
        return estricto && std::string(estricto) == "1";
    }

    std::map<std::string, double> perIteration;
    std::map<std::string, double> cpuPerIteration;

private:
    double Time(const std::map<std::string, double>& times, const std::string& name) {
        const auto it = times.find(name);
        const bool erred = failedRuns_.count(name) > 0;
        if (it != times.end() && it->second > 0 && !erred) return it->second;
        missing_ = true;
        // Once per benchmark, on both streams: a console may show only errors.
        if (told_.insert(name).second)
            for (FILE* out : {stdout, stderr})
                std::fprintf(out, "FAILED: %s did not run%s; every figure that needs it is nan, not met\n",
                             name.c_str(), erred ? " to its end (it stopped with an error)" : "");
        return std::nan("");
    }
    double Of(const std::map<std::string, double>& times, const std::string& a, const std::string& b) {
        const double ta = Time(times, a), tb = Time(times, b);
        return ta / tb;
    }

    // What a benchmark's last measure left: its times and counters.
    struct Cifras {
        double wall = 0, cpu = 0;
        std::map<std::string, double> counters;
    };
    // Runs the line's benchmarks `names` once more. When one of them does not
    // run to its end (an error, an exception, not found), each keeps the
    // figures measured before, a line says so on both streams and the run
    // fails (exit 1): a line is still printed whole with figures measured.
    bool OtraMedida(const std::vector<std::string>& names) {
        std::map<std::string, Cifras> antes;
        for (const std::string& n : names)
            antes[n] = {perIteration.at(n), cpuPerIteration.at(n), counters_[n]};
        std::string error;
        try {
            if (benchmark::RunSpecifiedBenchmarks(this, Filtro(names)) < antes.size())
                error = "not every one was found";
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "an exception";
        }
        if (error.empty() && Corrieron(names)) return true;
        if (error.empty()) error = "it stopped with an error";
        std::string cuales;
        for (const auto& [n, cifras] : antes) {
            cuales += (cuales.empty() ? "" : ", ") + n;
            perIteration[n] = cifras.wall;
            cpuPerIteration[n] = cifras.cpu;
            counters_[n] = cifras.counters;
            failedRuns_.erase(n);
        }
        missing_ = true;
        for (FILE* out : {stdout, stderr})
            std::fprintf(out,
                         "FAILED: %s did not run to its end when measured again (%s); the line keeps the "
                         "figures measured before\n",
                         cuales.c_str(), error.c_str());
        std::fflush(stdout);
        return false;
    }
    // Every one of `names` ran to its end, with a time.
    bool Corrieron(const std::vector<std::string>& names) const {
        for (const std::string& n : names) {
            const auto it = cpuPerIteration.find(n);
            if (it == cpuPerIteration.end() || !(it->second > 0) || failedRuns_.count(n) > 0) return false;
        }
        return true;
    }
    // The benchmark filter that runs `names` alone: each name whole, then only
    // what the library adds to it (arguments, iterations, repetitions, time kind, threads).
    static std::string Filtro(const std::vector<std::string>& names) {
        std::string filtro = "^(";
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) filtro += '|';
            for (const char c : names[i]) {
                if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos) filtro += '\\';
                filtro += c;
            }
        }
        return filtro + ")(/([0-9]+|[a-z_]+:[^/]*|process_time|real_time|manual_time))*$";
    }
    static std::string OtraVez(int veces) {
        return veces == 0 ? std::string() : " (measured " + std::to_string(veces + 1) + " times)";
    }

    static bool& Missed() {
        static bool missed = false;
        return missed;
    }

    std::map<std::string, std::map<std::string, double>> counters_;
    std::set<std::string> failedRuns_;
    std::set<std::string> told_;
    bool missing_ = false;
};
