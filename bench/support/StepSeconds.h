#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// Google Benchmark's console table as usual, and each run's real time in seconds kept by its
// name ("F2/100x", "BM_OpenViewer/3"), for the ratios a reporter prints after the table. With
// --benchmark_repetitions a name keeps the median of its repetitions.
class SecondsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median"))
                m_seconds[nameOf(run)] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // The seconds of the named run; 0 when it did not run (filtered out, or failed).
    double seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

    // The measured run's seconds over the baseline's; 0 when either did not run.
    double ratio(const std::string& measured, const std::string& baseline) const
    {
        const double over = seconds(baseline);
        return over > 0 ? seconds(measured) / over : 0;
    }

private:
    // The name the run was registered under with its arguments, without what repetitions add.
    static std::string nameOf(const Run& run)
    {
        const benchmark::BenchmarkName& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, double> m_seconds;
};

// The name of a step's run on one set of documents.
inline std::string stepName(std::string_view step, std::string_view set)
{
    std::string name(step);
    name += '/';
    name += set;
    return name;
}

// Registers every step on every set, as "STEP/SET", timed in milliseconds; a Step has a name
// and run(state, set index). adjust(step, registration) may set more on a step's registration.
template <class Step, std::size_t N, class Adjust>
void registerSteps(const Step (&steps)[N], const std::vector<std::string>& sets, Adjust adjust)
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (const Step& step : steps) {
            benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
                stepName(step.name, sets[i]).c_str(),
                [run = step.run, i](benchmark::State& state) { run(state, i); });
            registered->Unit(benchmark::kMillisecond);
            adjust(step, *registered);
        }
}

template <class Step, std::size_t N>
void registerSteps(const Step (&steps)[N], const std::vector<std::string>& sets)
{
    registerSteps(steps, sets, [](const Step&, benchmark::internal::Benchmark&) {});
}

} // namespace tvt
