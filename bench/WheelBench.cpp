// The size of the wheels the search finds in its default time, for the
// parameters players use most, against Schönheim's lower bound where the
// guarantee is M if M (a covering) and against the greedy start alone. The
// counters are the result: `games` the wheel found in the default budget,
// `greedy` the greedy start's size, `bound` Schönheim's bound (0 where M is
// below P, for which none is computed). The time is the search's own, about
// the default 10 seconds a row; the whole run takes about two minutes, and
// no test runs it.
//
// Run: build/bench/wheel_bench

#include "games/Wheel.h"

#include <benchmark/benchmark.h>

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
WheelRequest requestFor(const Row& row, double seconds)
{
    WheelRequest request;
    request.format = &ticketFormat(row.k == 6 ? Format::Tattslotto : Format::OzLotto2022);
    for (int n = 1; n <= row.v; ++n)
        request.numbers.push_back(n);
    request.guarantee = {row.m, row.p};
    request.seconds = seconds;
    request.seed = 1;
    return request;
}

void BM_Wheel(benchmark::State& state)
{
    const Row& row = rows[state.range(0)];
    state.SetLabel("V=" + std::to_string(row.v) + " K=" + std::to_string(row.k) + " " +
                   guaranteeName({row.m, row.p}));
    // The greedy start alone: the search with no budget left after it.
    const Wheel greedy = buildWheel(requestFor(row, 0));
    Wheel wheel;
    for (auto _ : state)
        wheel = buildWheel(requestFor(row, defaultWheelSeconds));
    state.counters["games"] = static_cast<double>(wheel.games.size());
    state.counters["greedy"] = static_cast<double>(greedy.games.size());
    state.counters["bound"] = static_cast<double>(wheel.bound);
    state.counters["proven"] = wheel.provenSmallest ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_Wheel)->DenseRange(0, static_cast<int>(std::size(rows)) - 1)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
