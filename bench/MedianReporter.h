#pragma once

// The console report of Google Benchmark, keeping as well the median of each
// benchmark (or the time of its only run) by its plain name, for the table of
// ratios a benchmark program prints at its end (in Finalize).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // CPU time where other work on a shared machine would stretch wall time;
    // wall time where part of the work happens elsewhere (the X server, a
    // server process).
    enum class Clock { Cpu, Wall };

    explicit MedianReporter(Clock clock) : m_clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median" || (run.aggregate_name.empty() && run.repetitions <= 1)) {
                const std::string name = plainName(run.benchmark_name());
                m_medians[name] = m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                m_ownTimes[name] = run.GetAdjustedRealTime();
            }
    }

protected:
    // The median of the benchmark of that plain name, in its unit; 0 when it
    // did not run (filtered out).
    double time(const std::string& name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? 0.0 : found->second;
    }

    // The median of a benchmark that times itself (UseManualTime), such as
    // the processor time of a child process, in its unit; 0 when it did not
    // run.
    double ownTime(const std::string& name) const
    {
        const auto found = m_ownTimes.find(name);
        return found == m_ownTimes.end() ? 0.0 : found->second;
    }

private:
    // "tickets/open:window/iterations:2/repeats:5/real_time_median" and
    // "tatts/check_median" -> "tickets/open:window" and "tatts/check".
    static std::string plainName(std::string name)
    {
        for (const char* option : {"/iterations:", "/repeats:", "/real_time", "/manual_time"}) {
            const std::size_t at = name.find(option);
            if (at != std::string::npos)
                name.resize(at);
        }
        const std::string median = "_median";
        if (name.size() > median.size() && name.compare(name.size() - median.size(), median.size(), median) == 0)
            name.resize(name.size() - median.size());
        return name;
    }

    Clock m_clock;
    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_ownTimes;
};

// A benchmark program's start and end: startBenchmarks reads Google
// Benchmark's options from the command line (false for one it does not
// know: main returns 1); runBenchmarks runs those registered, reporting
// through `reporter`, and gives main's exit code.
inline bool startBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

inline int runBenchmarks(MedianReporter& reporter)
{
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Measures whose every run needs a fresh set-up (a database restored, a
// server's answers fetched): each runs once per repetition, five times, by
// the wall clock in milliseconds, and only the aggregates are reported.
using Measure = std::pair<const char*, void (*)(benchmark::State&)>;

inline void registerOncePerRepetition(std::initializer_list<Measure> measures)
{
    for (const Measure& measure : measures)
        benchmark::RegisterBenchmark(measure.first, measure.second)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}
