#pragma once
// Keeps each benchmark's time per iteration so a program can print ratios
// between its benchmarks after the run. With --benchmark_repetitions the
// median of the repetitions counts (it shrugs off a noisy run). Both the wall
// time and the CPU time are kept: on a loaded machine the CPU time is the
// steadier of the two.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration) {
                perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpuPerIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Time of `a` over time of `b`; 0 when `b` did not run.
    double Ratio(const std::string& a, const std::string& b) const { return Of(perIteration, a, b); }
    double CpuRatio(const std::string& a, const std::string& b) const { return Of(cpuPerIteration, a, b); }
    std::map<std::string, double> perIteration;
    std::map<std::string, double> cpuPerIteration;

private:
    static double Of(const std::map<std::string, double>& times, const std::string& a, const std::string& b) {
        const auto ia = times.find(a), ib = times.find(b);
        return ia == times.end() || ib == times.end() || ib->second <= 0 ? 0.0 : ia->second / ib->second;
    }
};
