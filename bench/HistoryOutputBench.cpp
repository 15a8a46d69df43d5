// What `pellora-cli history` costs seen from outside, on a ticket file of
// 1,048,576 Saturday Tattslotto games against every Saturday draw from 1621
// to 4699 (1,540 draws, made up with the real eras):
//
// - the summary alone (--summary), the whole path: the ticket file read, the
//   results file read, the check and the summary; once in this process with
//   the command's own calls, once as the real pellora-cli (the processor
//   time of the child, start and all). Measured against the popcount floor
//   of the same run (bench/PopcountFloor.h): the aim is at most 2 times it.
// - the report and the table (--tsv) written to a file, the check included,
//   in MB/s; against a floor of the same bytes written to the same file with
//   one big write. The aim is 500 MB/s or more.
//
// The files go to a folder of their own in the temporary folder (TMPDIR, else
// /tmp), removed at the end; the report and the table take 2.1 GB there, and
// as much memory, while the benchmark runs. Processor times (the system's
// time for the writes included), medians of the repetitions.
//
// Run: build/bench/history_output_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//          --benchmark_report_aggregates_only=true

#include "bench/MedianReporter.h"
#include "bench/PopcountFloor.h"
#include "bench/SaturdayDraws.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/TicketFile.h"
#include "history/DrawHistory.h"
#include "history/HistoryText.h"
#include "history/TicketHistory.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int batch = 1048576;

const ResultsGame& saturday()
{
    return *resultsGame(0);
}

std::string readWhole(const std::string& path)
{
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The files of the benchmark, made once: a data folder holding the results
// file, the ticket file, and the masks of the floor.
struct Files {
    std::string folder;      // ends with the separator
    std::string dataFolder;  // as the command finds it under APPDATA=folder
    std::string tickets;
    std::vector<std::uint64_t> gameMasks;
    std::vector<std::uint64_t> drawMasks;

    Files()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellora-output-bench-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) {
            std::perror("history_output_bench: cannot make a temporary folder");
            std::exit(1);
        }
        folder = pattern + "/";
        dataFolder = folder + "pellora/";
        std::filesystem::create_directory(dataFolder);
        saturday_draws::write(dataFolder + saturday().fileName);

        const TicketFormat& tatts = ticketFormat(Format::Tattslotto);
        const std::unique_ptr<LottoGame> generated = generateBatch(tatts, batch, false);
        tickets = folder + "games.tatts";
        generated->saveToFile(tickets);
        for (int g = 0; g < generated->gameCount(); ++g)
            gameMasks.push_back(popcount_floor::mask(generated->game(g)));
        for (const StoredDraw& draw : draws())
            drawMasks.push_back(popcount_floor::mask(draw.winning));
    }

    ~Files() { std::filesystem::remove_all(folder); }

    std::vector<StoredDraw> draws() const
    {
        const std::unique_ptr<DrawHistory> history = DrawHistory::forReading(dataFolder);
        return drawsInRange(saturday(), history->records(saturday().resultIndex), DrawRange::all());
    }

    std::string output(HistoryLayout layout) const
    {
        return folder + (layout == HistoryLayout::Table ? "wins.tsv" : "report.txt");
    }
};

const Files& files()
{
    static const Files made;
    return made;
}

// The command's own path: the tickets and the stored draws read from their
// files, the check, and the text of `layout` written to `out`.
void runHistory(std::ostream& out, HistoryLayout layout)
{
    const Files& f = files();
    const std::unique_ptr<Tickets> tickets = openTickets(f.tickets);
    const std::unique_ptr<DrawHistory> history = DrawHistory::forReading(f.dataFolder);
    const std::vector<StoredDraw> draws =
        drawsInRange(saturday(), history->records(saturday().resultIndex), DrawRange::all());
    writeHistory(out, *tickets, saturday(), draws, HistoryOptions(), layout);
}

// The processor time, user and system, of one run of the real pellora-cli
// with its standard output in `output`; negative when it failed.
double cliSeconds(const std::vector<std::string>& args, const std::string& output)
{
    std::vector<char*> argv;
    std::string program = PELLORA_CLI;
    argv.push_back(&program[0]);
    std::vector<std::string> words = args;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0)
            _exit(126);
        close(out);
        setenv("APPDATA", files().folder.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// ---- the summary ------------------------------------------------------------------

void floorPairs(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state)
        benchmark::DoNotOptimize(popcount_floor::allPairs(f.gameMasks, f.drawMasks));
}

void summaryInProcess(benchmark::State& state)
{
    std::ostringstream text;
    for (auto _ : state) {
        text.str(std::string());
        runHistory(text, HistoryLayout::Summary);
    }
    state.counters["bytes"] = static_cast<double>(text.str().size());
}

void cliRun(benchmark::State& state, const std::vector<std::string>& options, const std::string& output)
{
    std::vector<std::string> args = {"history", files().tickets, "--results", saturday().commandName};
    args.insert(args.end(), options.begin(), options.end());
    for (auto _ : state) {
        const double seconds = cliSeconds(args, output);
        if (seconds < 0) {
            state.SkipWithError("pellora-cli history failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void summaryCli(benchmark::State& state)
{
    cliRun(state, {"--summary"}, files().folder + "summary.txt");
}

// ---- the report and the table -----------------------------------------------------

void writeToFile(benchmark::State& state, HistoryLayout layout)
{
    const std::string path = files().output(layout);
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        runHistory(out, layout);
        out.close();
        if (!out) {
            state.SkipWithError("the text could not be written");
            return;
        }
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void reportToFile(benchmark::State& state)
{
    writeToFile(state, HistoryLayout::Report);
}

void tableToFile(benchmark::State& state)
{
    writeToFile(state, HistoryLayout::Table);
}

// The bytes the command writes, written once by it, kept for the floors.
const std::string& textOf(HistoryLayout layout)
{
    static std::string texts[2];
    std::string& text = texts[layout == HistoryLayout::Table ? 1 : 0];
    if (text.empty()) {
        const std::string path = files().output(layout);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            runHistory(out, layout);
        }
        text = readWhole(path);
    }
    return text;
}

// Floor: the same bytes to the same file with one big write.
void writeFloor(benchmark::State& state, HistoryLayout layout)
{
    const std::string& text = textOf(layout);
    const std::string path = files().output(layout) + ".floor";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            state.SkipWithError("the text could not be written");
            return;
        }
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void reportFloor(benchmark::State& state)
{
    writeFloor(state, HistoryLayout::Report);
}

void tableFloor(benchmark::State& state)
{
    writeFloor(state, HistoryLayout::Table);
}

void reportCli(benchmark::State& state)
{
    cliRun(state, {}, files().output(HistoryLayout::Report));
}

void tableCli(benchmark::State& state)
{
    cliRun(state, {"--tsv"}, files().output(HistoryLayout::Table));
}

// ---- the table of ratios ----------------------------------------------------------

class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Cpu) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double floor = time("floor:pairs");
        std::printf("\nMedian processor times in ms, against floors of the same run:\n");
        std::printf("  floor (AND and population count per pair)   %9.1f\n", floor);
        std::printf("  summary, in this process                     %9.1f   %.2f x floor (aim: at most 2)\n",
                    time("summary"), time("summary") / floor);
        std::printf("  summary, pellora-cli history --summary       %9.1f   %.2f x floor (aim: at most 2)\n",
                    ownTime("cli:summary"), ownTime("cli:summary") / floor);
        const HistoryLayout layouts[] = {HistoryLayout::Report, HistoryLayout::Table};
        for (const HistoryLayout layout : layouts) {
            const bool table = layout == HistoryLayout::Table;
            const std::string name = table ? "table" : "report";
            const double megabytes = static_cast<double>(textOf(layout).size()) / 1e6;
            const double written = time(name + ":file");
            const double floorTime = time(name + ":floor");
            const double cli = ownTime("cli:" + name);
            std::printf("  %-6s %6.0f MB: floor (one write)         %9.1f   %6.0f MB/s\n", name.c_str(), megabytes,
                        floorTime, megabytes / floorTime * 1e3);
            std::printf("    check and write, in this process           %9.1f   %6.0f MB/s   %.2f x floor\n",
                        written, megabytes / written * 1e3, written / floorTime);
            std::printf("    pellora-cli history%-24s %9.1f   %6.0f MB/s   %.2f x floor (aim: 500 MB/s)\n",
                        table ? " --tsv" : "", cli, megabytes / cli * 1e3, cli / floorTime);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!startBenchmarks(argc, argv))
        return 1;
    files();
    textOf(HistoryLayout::Report);
    textOf(HistoryLayout::Table);
    const auto add = [](const char* name, void (*run)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    };
    add("floor:pairs", floorPairs);
    add("summary", summaryInProcess);
    add("cli:summary", summaryCli)->UseManualTime();
    add("report:file", reportToFile);
    add("report:floor", reportFloor);
    add("cli:report", reportCli)->UseManualTime();
    add("table:file", tableToFile);
    add("table:floor", tableFloor);
    add("cli:table", tableCli)->UseManualTime();
    RatioReporter reporter;
    return runBenchmarks(reporter);
}
