// Checking tickets against the whole stored history: 1,048,576 Saturday
// Tattslotto games against every Saturday draw from 1621 to 4699 (1,540
// draws, made up here with the real eras, so both Division 6 rules apply),
// and one System 20 entry against the same draws.
//
// The floor, measured in the same run: for every game-and-draw pair one AND
// of the game's and the draw's 64-bit number masks and a population count
// (the processor's own instruction where it has one). The aim is at most 1.5
// times the floor, and a System 20 entry under 50 ms.
//
// Before the benchmarks, the heap is counted (every allocation of the
// process goes through the counting operator new below) while the tickets
// are made and checked: the aim is a peak of at most 1.5 times the tickets'
// own size plus the stored draws and the results kept.
//
// Run: build/bench/history_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//          --benchmark_report_aggregates_only=true

#include "bench/MedianReporter.h"
#include "bench/PopcountFloor.h"
#include "bench/SaturdayDraws.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/Tickets.h"
#include "history/DrawTable.h"
#include "history/HistoryText.h"
#include "history/TicketHistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// ---- counting every allocation ----------------------------------------------------

namespace {

std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void* counted(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    const std::size_t now = heapInUse += malloc_usable_size(block);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block)
        return;
    heapInUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

namespace {

constexpr int batch = 1048576;
const ResultsGame& saturday()
{
    return *resultsGame(0);
}

std::string writeResultsFile()
{
    const std::string path =
        (std::filesystem::temp_directory_path() / "pellora-history-bench-TattsLotto.csv").string();
    saturday_draws::write(path);
    return path;
}

// Everything the benchmarks share, made once.
struct Fixture {
    std::vector<StoredDraw> draws;
    std::unique_ptr<Tickets> games;   // 1,048,576 plain games
    std::unique_ptr<Tickets> system;  // one System 20 entry
    std::vector<std::uint64_t> gameMasks;
    std::vector<std::uint64_t> drawMasks;

    Fixture()
    {
        const std::string file = writeResultsFile();
        {
            DrawTable table(saturday(), file);
            draws = drawsInRange(saturday(), table.records(), DrawRange::all());
        }
        std::remove(file.c_str());

        const TicketFormat& tatts = ticketFormat(Format::Tattslotto);
        const std::unique_ptr<LottoGame> generated = generateBatch(tatts, batch, false);
        games = std::make_unique<Tickets>(tatts);
        games->addGames(*generated);
        for (int g = 0; g < generated->gameCount(); ++g)
            gameMasks.push_back(popcount_floor::mask(generated->game(g)));
        for (const StoredDraw& draw : draws)
            drawMasks.push_back(popcount_floor::mask(draw.winning));

        system = std::make_unique<Tickets>(tatts);
        TicketEntry twenty;
        for (int n = 1; n <= 20; ++n)
            twenty.numbers.push_back(n * 2);
        system->add(twenty);
    }
};

const Fixture& fixture()
{
    static const Fixture made;
    return made;
}

struct Tally {
    std::size_t wins = 0;
    Cents won = 0;
};

// The check, each draw's wins handed over as they are found and tallied.
void checkAll(benchmark::State& state, const Tickets& tickets)
{
    const Fixture& f = fixture();
    Tally tally;
    for (auto _ : state) {
        tally = Tally();
        const HistorySummary summary =
            checkHistory(tickets, f.draws, HistoryOptions{100}, [&tally](const DrawOutcome& outcome) {
                tally.wins += outcome.wins.size();
                tally.won += outcome.won;
            });
        benchmark::DoNotOptimize(summary.won);
    }
    state.counters["wins"] = static_cast<double>(tally.wins);
    state.counters["draws"] = static_cast<double>(f.draws.size());
}

void history(benchmark::State& state)
{
    checkAll(state, *fixture().games);
}

void systemTwenty(benchmark::State& state)
{
    checkAll(state, *fixture().system);
}

// The check writing the table of wins as the command-line tool does, into a
// buffer emptied at every megabyte.
void historyTsv(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = historyTsvHeader;
        bytes = 0;
        checkHistory(*f.games, f.draws, HistoryOptions(), [&](const DrawOutcome& outcome) {
            appendTsvLines(text, outcome);
            if (text.size() >= (1u << 20)) {
                bytes += text.size();
                benchmark::DoNotOptimize(text.data());
                text.clear();
            }
        });
        bytes += text.size();
    }
    state.counters["tsv_MB"] = static_cast<double>(bytes) / 1e6;
}

// Floor: one AND and one population count for every game-and-draw pair.
void floorPairs(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(popcount_floor::allPairs(f.gameMasks, f.drawMasks));
}

// ---- memory -----------------------------------------------------------------------

double megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

std::size_t bytesOf(const std::vector<StoredDraw>& draws)
{
    std::size_t bytes = draws.capacity() * sizeof(StoredDraw);
    for (const StoredDraw& draw : draws)
        bytes += (draw.winning.capacity() + draw.extra.capacity()) * sizeof(int) +
                 draw.dividends.capacity() * sizeof(Cents);
    return bytes;
}

// The peak of the heap while `work` runs, above what was in use before it.
template <class Work>
std::size_t peakAbove(Work work)
{
    const std::size_t before = heapInUse.load();
    heapPeak = before;
    work();
    return heapPeak.load() - before;
}

void reportMemory()
{
    const Fixture& f = fixture();
    const std::size_t draws = bytesOf(f.draws);
    std::printf("Heap counted while checking %d Saturday games against %zu draws:\n", batch, f.draws.size());
    std::printf("  the games as a batch of ints               %8.1f MB\n", megabytes(static_cast<std::size_t>(batch) * 6 * sizeof(int)));

    // The tickets made from a batch that is let go afterwards, as the
    // command-line tool makes them from a file.
    std::unique_ptr<Tickets> tickets;
    const std::size_t making = peakAbove([&] {
        const TicketFormat& tatts = ticketFormat(Format::Tattslotto);
        const std::unique_ptr<LottoGame> generated = generateBatch(tatts, batch, false);
        tickets = std::make_unique<Tickets>(tatts);
        tickets->addGames(*generated);
    });
    const std::size_t own = tickets->bytesHeld();
    std::printf("  the tickets (a bit per game and number)    %8.1f MB\n", megabytes(own));
    std::printf("  peak while making them from the batch      %8.1f MB\n", megabytes(making));
    std::printf("  the stored draws                           %8.1f MB\n", megabytes(draws));

    const std::size_t streaming = peakAbove([&] {
        checkHistory(*tickets, f.draws, HistoryOptions{100}, [](const DrawOutcome& outcome) {
            benchmark::DoNotOptimize(outcome.won);
        });
    });
    std::printf("  check, each draw's wins handed on: peak    %8.1f MB above tickets and draws; "
                "(tickets + peak) / (1.5 x tickets) = %.2f\n",
                megabytes(streaming), static_cast<double>(own + streaming) / (1.5 * static_cast<double>(own)));

    for (bool keepEntryWins : {false, true}) {
        std::size_t kept = 0;
        const std::size_t peak = peakAbove([&] {
            const std::size_t before = heapInUse.load();
            const HistoryReport report = collectHistory(*tickets, f.draws, HistoryOptions{100}, keepEntryWins);
            kept = heapInUse.load() - before;
            benchmark::DoNotOptimize(report.summary.won);
        });
        const double budget = 1.5 * static_cast<double>(own) + static_cast<double>(kept);
        std::printf("  check keeping %-28s results %8.1f MB, peak %8.1f MB; (tickets + peak) / "
                    "(1.5 x tickets + results) = %.2f\n",
                    keepEntryWins ? "every entry's wins:" : "each draw's division totals:", megabytes(kept),
                    megabytes(peak), static_cast<double>(own + peak) / budget);
    }
    std::printf("\n");
}

// ---- the table of ratios ----------------------------------------------------------

class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Cpu) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double floor = time("floor:pairs");
        std::printf("\nMedian CPU times in ms and ratios to the floor of the same run:\n");
        std::printf("  floor (AND and population count per pair)  %9.1f\n", floor);
        for (const char* name : {"history", "history+tsv"})
            std::printf("  %-42s %9.1f   %.2f x floor\n", name, time(name), time(name) / floor);
        std::printf("  %-42s %9.2f   (aim: under 50 ms)\n", "system20", time("system20"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!startBenchmarks(argc, argv))
        return 1;
    reportMemory();
    benchmark::RegisterBenchmark("history", history)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("history+tsv", historyTsv)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor:pairs", floorPairs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("system20", systemTwenty)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    return runBenchmarks(reporter);
}
