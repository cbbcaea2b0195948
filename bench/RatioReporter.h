#pragma once
// Keeps each benchmark's time per iteration so a program can print ratios
// between its benchmarks after the run. With --benchmark_repetitions the
// median of the repetitions counts (it shrugs off a noisy run).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration)
                perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Time of `a` over time of `b`; 0 when `b` did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        const auto ia = perIteration.find(a), ib = perIteration.find(b);
        return ia == perIteration.end() || ib == perIteration.end() || ib->second <= 0
                   ? 0.0
                   : ia->second / ib->second;
    }
    std::map<std::string, double> perIteration;
};
