// Generating, listing, checking, saving and opening 1,048,576 games of each
// lottery, and the floors they are measured against: filling as many ints
// with drawLottoNumber, writing the same listing with std::to_chars into a
// preallocated buffer, and reading a saved file's bytes and parsing its
// numbers with std::from_chars. At the end a table gives each median as a
// ratio to its floor.
//
// Run: build/bench/pellora_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "bench/MedianReporter.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

namespace {

constexpr int batch = 1048576;

// One row describes one lottery to the benchmarks, which reach the concrete game classes only
// through these functions. A new row in the table below is enough to get a full set of benchmarks
// and a line in the ratio table.
struct Lottery {
    const char* name;
    std::function<std::unique_ptr<LottoGame>(int)> generate;
    std::function<std::unique_ptr<LottoGame>(const char*)> open;
    std::function<void(LottoGame&)> setDraw;
    // Must equal the count of ints game(g) yields, the Powerball included: floorList steps through
    // the flattened numbers by this count, and the floors size their buffers with it.
    int stored;             // ints per game
    // When false, floorList takes back the tab it wrote after the last number of a line.
    bool tabAfterLast;      // listing layout
    // When true, the last stored int goes on a line of its own, so 6 of the 7 share the first
    // line.
    bool powerballLine;
};

// The cast in the powerball row holds because setDraw is given only games made by generate of the
// same row.
const Lottery lotteries[] = {
    {"tatts", [](int n) { return std::make_unique<tattslottoGame>(n); },
     [](const char* f) { return std::make_unique<tattslottoGame>(f); },
     [](LottoGame& g) { g.setDrawNumbers({3, 11, 19, 27, 30, 33}); g.setSupplementaries(2, 45); }, 6, true, false},
    {"ozlotto", [](int n) { return std::make_unique<ozlottoGame>(n); },
     [](const char* f) { return std::make_unique<ozlottoGame>(f); },
     [](LottoGame& g) { g.setDrawNumbers({3, 11, 19, 27, 30, 33, 40}); g.setSupplementaries(2, 45); }, 7, false,
     false},
    {"powerball", [](int n) { return std::make_unique<powerballGame>(n, true); },
     [](const char* f) { return std::make_unique<powerballGame>(f); },
     [](LottoGame& g) { static_cast<powerballGame&>(g).setPowerballDraw(3, 11, 19, 27, 30, 33, 9); }, 7, false,
     true},
    {"strike", [](int n) { return std::make_unique<lottostrikeGame>(n); },
     [](const char* f) { return std::make_unique<lottostrikeGame>(f); },
     [](LottoGame& g) { g.setDrawNumbers({7, 12, 30, 41}); }, 4, true, false},
    {"setforlife", [](int n) { return std::make_unique<setforlifeGame>(n); },
     [](const char* f) { return std::make_unique<setforlifeGame>(f); },
     [](LottoGame& g) { g.setDrawNumbers({3, 11, 19, 27, 30, 33, 40, 41}); g.setSupplementaries(2, 45); }, 8,
     false, false},
};

// One fixed path per lottery, shared by save, open and floorRead. Each of them overwrites the
// file, and main removes it at the end.
std::string benchFile(const Lottery& lottery)
{
    return (std::filesystem::temp_directory_path() / (std::string("pellora-bench-") + lottery.name + ".tatts"))
        .string();
}

void generate(benchmark::State& state, const Lottery* lottery)
{
    // The batch is a temporary, so freeing it is timed along with making it.
    for (auto _ : state)
        benchmark::DoNotOptimize(lottery->generate(batch));
}

void generateAndList(benchmark::State& state, const Lottery* lottery)
{
    // Both steps are timed together, which is why the ratio table sets this against the sum of the
    // draw and list floors.
    for (auto _ : state) {
        const auto games = lottery->generate(batch);
        benchmark::DoNotOptimize(games->listing());
    }
}

void check(benchmark::State& state, const Lottery* lottery)
{
    // Made once, outside the timed loop, so that only check() is measured.
    const auto games = lottery->generate(batch);
    lottery->setDraw(*games);
    std::size_t reportSize = 0;
    for (auto _ : state) {
        const std::string report = games->check();
        reportSize = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["report_MB"] = static_cast<double>(reportSize) / 1e6;
}

void save(benchmark::State& state, const Lottery* lottery)
{
    const auto games = lottery->generate(batch);
    for (auto _ : state)
        games->saveToFile(benchFile(*lottery));
}

void open(benchmark::State& state, const Lottery* lottery)
{
    // Writes its own file first, so this benchmark also works when a filter leaves out save.
    lottery->generate(batch)->saveToFile(benchFile(*lottery));
    const std::string file = benchFile(*lottery);
    for (auto _ : state)
        benchmark::DoNotOptimize(lottery->open(file.c_str()));
}

// Floor: as many ints filled with drawLottoNumber as the batch holds.
void floorDraw(benchmark::State& state, const Lottery* lottery)
{
    // For example, 1,048,576 games of 6 numbers make 6,291,456 ints. They are allocated before
    // timing starts.
    std::vector<int> numbers(static_cast<std::size_t>(batch) * lottery->stored);
    for (auto _ : state) {
        for (int& n : numbers)
            n = drawLottoNumber();
        benchmark::DoNotOptimize(numbers.data());
    }
}

// Floor: the game's listing text written with std::to_chars into a buffer
// allocated beforehand.
void floorList(benchmark::State& state, const Lottery* lottery)
{
    const auto games = lottery->generate(batch);
    // The numbers are flattened in advance, so the timed loop reads consecutive ints and makes no
    // call into the game object.
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(batch) * lottery->stored);
    for (int g = 0; g < batch; ++g)
        for (int n : games->game(g))
            numbers.push_back(n);
    const std::size_t size = games->listing().size();
    // The size comes from the real listing plus 64 spare bytes. Only to_chars is told where the
    // buffer ends; the memcpy calls and separators are not, so the layout written below must stay
    // as long as that of listing().
    std::vector<char> buffer(size + 64);
    const int perLine = lottery->powerballLine ? 6 : lottery->stored;
    for (auto _ : state) {
        char* out = buffer.data();
        char* const end = buffer.data() + buffer.size();
        const int* n = numbers.data();
        // A Powerball game 1 of 3, 11, 19, 27, 30, 33 and 9 becomes "Game  1", then the six
        // numbers with tabs between them, then "Powerball : 9" and an empty line. Game numbers
        // start at 1, as the loop does.
        for (int g = 1; g <= batch; ++g) {
            std::memcpy(out, "Game  ", 6);  // NOLINT(bugprone-not-null-terminated-result): text, not a C string
            out = std::to_chars(out + 6, end, g).ptr;
            *out++ = '\n';
            for (int i = 0; i < perLine; ++i) {
                out = std::to_chars(out, end, *n++).ptr;
                *out++ = '\t';
            }
            // Stepping back lets the next character written replace the last tab.
            if (!lottery->tabAfterLast)
                --out;
            if (lottery->powerballLine) {
                // The 13 bytes are the newline and the 12 characters of the label; the number
                // follows directly.
                std::memcpy(out, "\nPowerball : ", 13);  // NOLINT(bugprone-not-null-terminated-result): text, not a C string
                out = std::to_chars(out + 13, end, *n++).ptr;
            }
            *out++ = '\n';
            *out++ = '\n';
        }
        benchmark::DoNotOptimize(out);
    }
}

// Floor: a saved file's bytes read at once and its numbers parsed with
// std::from_chars into ints allocated beforehand.
void floorRead(benchmark::State& state, const Lottery* lottery)
{
    lottery->generate(batch)->saveToFile(benchFile(*lottery));
    const std::string file = benchFile(*lottery);
    // One int more than the batch stores. The index k is not checked in the loop, so the file may
    // hold at most that many numbers.
    std::vector<int> numbers(static_cast<std::size_t>(batch) * lottery->stored + 1);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        // Seeking to the end gives the file's size, so the string is allocated once and filled by
        // a single read.
        std::fseek(in, 0, SEEK_END);
        std::string bytes(static_cast<std::size_t>(std::ftell(in)), '\0');
        std::rewind(in);
        benchmark::DoNotOptimize(std::fread(&bytes[0], 1, bytes.size(), in));
        std::fclose(in);
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        // Stops on the newline that ends the first line; the separator loop below then skips it.
        while (p != end && *p != '\n')
            ++p;  // the tag
        std::size_t k = 0;
        // Tabs and newlines count alike as separators, so the parse ignores where a game ends. It
        // relies on finding only numbers and these separators after the first line, because
        // from_chars does not move past a character it cannot read.
        while (p != end) {
            while (p != end && (*p == '\n' || *p == '\t'))
                ++p;
            // Separators at the end of the file lead here; without this check one more parse would
            // start on no text and use up an index.
            if (p == end)
                break;
            p = std::from_chars(p, end, numbers[k++]).ptr;
        }
        benchmark::DoNotOptimize(numbers.data());
    }
}

// Keeps the median (or the only run) of each benchmark for the ratio table.
class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Cpu) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // CPU time: the machines we measure on are shared, and other work
        // stretches wall time far more than it does the CPU time of a run.
        std::printf("\nMedian CPU times in ms and ratios to the floors of the same run:\n");
        std::printf("%-11s %12s %10s %8s %8s %9s %9s %7s\n", "game", "gen+list", "floor", "ratio", "check",
                    "chk/g+l", "open", "ratio");
        for (const Lottery& lottery : lotteries) {
            const std::string name = lottery.name;
            // The names looked up here must match those main registers. With made-up times, 300 ms
            // for generate+list against floors of 100 and 50 ms prints a ratio of 2.00. The check
            // has no floor and is set against generate+list instead.
            const double genList = time(name + "/generate+list");
            const double floor = time(name + "/floor:draw") + time(name + "/floor:list");
            const double checking = time(name + "/check");
            const double opening = time(name + "/open");
            const double floorRead = time(name + "/floor:read");
            std::printf("%-11s %12.1f %10.1f %8.2f %8.1f %9.2f %9.1f %7.2f\n", lottery.name, genList, floor,
                        genList / floor, checking, checking / genList, opening, opening / floorRead);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    using Function = void (*)(benchmark::State&, const Lottery*);
    const std::pair<const char*, Function> measures[] = {
        {"generate", generate},     {"generate+list", generateAndList}, {"check", check},
        {"save", save},             {"open", open},                     {"floor:draw", floorDraw},
        {"floor:list", floorList},  {"floor:read", floorRead},
    };
    // Five lotteries with eight measures each give 40 benchmarks, named like "tatts/floor:draw".
    // The loop variable must stay a reference: its address is used when the benchmarks run, after
    // this loop has ended, so it has to point into the static table.
    for (const Lottery& lottery : lotteries)
        for (const auto& measure : measures)
            benchmark::RegisterBenchmark((std::string(lottery.name) + "/" + measure.first).c_str(), measure.second,
                                         &lottery)
                ->Unit(benchmark::kMillisecond);
    // Initialize takes the flags it knows out of argv; anything left is reported as unrecognized
    // and ends the program before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A filtered run may not have made every file; remove then just fails, and its result is
    // ignored.
    for (const Lottery& lottery : lotteries)
        std::remove(benchFile(lottery).c_str());
    return 0;
}
