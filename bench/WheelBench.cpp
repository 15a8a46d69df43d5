// The size of the wheels the search finds in its default time, for the
// parameters players use most, against Schönheim's lower bound where the
// guarantee is M if M (a covering) and against greedy starts alone. The
// counters are the result: `games` the wheel found in the default budget,
// `greedy` the smallest of the four searches' greedy starts, with no budget
// after them (a search finds no symmetric start in no work), `bound`
// Schönheim's bound (0 where M is below P, for which none is computed). The
// time is the search's own: four searches side by side, each with the
// default 10 seconds of work, so about 10 seconds a row on a machine with
// four cores free; BM_Wheel takes about two minutes, and no test runs it.
//
// Run: build/bench/wheel_bench --benchmark_filter='BM_Wheel/'

#include "games/Wheel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Row {
    int v, k, p, m;
};

const Row rows[] = {
    {12, 6, 3, 3}, {15, 6, 3, 3}, {18, 6, 3, 3}, {20, 6, 3, 3}, {12, 6, 4, 4},
    {14, 6, 4, 4}, {15, 6, 4, 3}, {20, 6, 4, 3}, {15, 7, 3, 3}, {20, 7, 4, 3},
};

// Six numbers a game: Saturday Tattslotto; seven: Oz Lotto, which draws
// seven, so every row's P is a number of winning numbers.
WheelRequest requestFor(const Row& row, double seconds, std::uint64_t seed = 1)
{
    WheelRequest request;
    request.format = &ticketFormat(row.k == 6 ? Format::Tattslotto : Format::OzLotto2022);
    for (int n = 1; n <= row.v; ++n)
        request.numbers.push_back(n);
    request.guarantee = {row.m, row.p};
    request.seconds = seconds;
    request.seed = seed;
    return request;
}

void BM_Wheel(benchmark::State& state)
{
    const Row& row = rows[state.range(0)];
    state.SetLabel("V=" + std::to_string(row.v) + " K=" + std::to_string(row.k) + " " +
                   guaranteeName({row.m, row.p}));
    // The greedy starts alone: the searches with no budget left after them.
    const Wheel greedy = buildWheel(requestFor(row, 0));
    Wheel wheel;
    for (auto _ : state)
        wheel = buildWheel(requestFor(row, defaultWheelSeconds));
    state.counters["games"] = static_cast<double>(wheel.games.size());
    state.counters["greedy"] = static_cast<double>(greedy.games.size());
    state.counters["bound"] = static_cast<double>(wheel.bound);
    state.counters["proven"] = wheel.provenSmallest ? 1 : 0;
}

// How much the size depends on the seed: the median and the smallest over
// seeds 1 to 5, each with the default budget. Five times as long as
// BM_Wheel; run it alone with --benchmark_filter=BM_WheelSeeds.
void BM_WheelSeeds(benchmark::State& state)
{
    const Row& row = rows[state.range(0)];
    state.SetLabel("V=" + std::to_string(row.v) + " K=" + std::to_string(row.k) + " " +
                   guaranteeName({row.m, row.p}));
    std::vector<double> sizes;
    long long bound = 0;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const Wheel wheel = buildWheel(requestFor(row, defaultWheelSeconds, seed));
            sizes.push_back(static_cast<double>(wheel.games.size()));
            bound = wheel.bound;
        }
    std::sort(sizes.begin(), sizes.end());
    state.counters["median"] = sizes[sizes.size() / 2];
    state.counters["smallest"] = sizes.front();
    state.counters["bound"] = static_cast<double>(bound);
}

}  // namespace

// The searches run on threads of their own: the time is the wall clock's
// and the CPU time the whole process's.
BENCHMARK(BM_Wheel)
    ->DenseRange(0, static_cast<int>(std::size(rows)) - 1)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WheelSeeds)
    ->DenseRange(0, static_cast<int>(std::size(rows)) - 1)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
