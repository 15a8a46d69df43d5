// The player's kept tickets at scale: 10,000 tickets of 10 draws each (2,000
// per lottery, eight games each, in the rules of today), kept in the real
// SQLite database in a temporary folder, with nine of their draws checked.
//
//   checks:new-draw     the checks after an update that brings the tenth
//                       draw of every lottery: 10,000 results recorded
//                       (aim: under 1 s)
//   checks:nothing-new  the checks after an update that brings nothing: the
//                       10,000 tickets still wait (aim: under 50 ms)
//   open:my-tickets     opening the database and loading what My Tickets
//                       shows: every ticket with its draws and status, every
//                       result with its wins (aim: under 0.3 s)
//
// Floors of the same run: floor:engine checks the same tickets against the
// same new draws with the history engine alone, reading their entries from
// text, without a database; floor:read-bytes reads the database file's bytes.
//
// Run: build/bench/my_tickets_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "bench/MedianReporter.h"
#include "games/Catalogue.h"
#include "games/TicketText.h"
#include "history/DrawGate.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/TicketHistory.h"
#include "history/TicketStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ticketCount = 10000;
constexpr int drawsPerTicket = 10;
constexpr int gamesPerTicket = 8;

std::mt19937& random()
{
    static std::mt19937 engine(20260815);
    return engine;
}

// `count` distinct numbers of 1..highest.
std::vector<int> distinct(int count, int highest)
{
    std::vector<int> numbers;
    while (static_cast<int>(numbers.size()) < count) {
        const int n = std::uniform_int_distribution<int>(1, highest)(random());
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end())
            numbers.push_back(n);
    }
    return numbers;
}

// The first draw of the tickets of a lottery: well inside its latest era.
int firstDraw(const ResultsGame& game)
{
    return game.latestEra().firstDraw + 100 * game.drawStep;
}

int newDraw(const ResultsGame& game)
{
    return firstDraw(game) + (drawsPerTicket - 1) * game.drawStep;
}

// One line of a results file in the publisher's layout, made up in the era's
// ranges, on the day the draw falls on: the checks take only a file of the
// game's own draws.
std::string resultsLine(const ResultsGame& game, int drawNumber)
{
    const DrawEra& era = game.eraOf(drawNumber);
    const Date date = likelyDrawDate(game, drawNumber);
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02d%02d", date.year(), date.month(), date.day());
    std::string line = "\"" + std::to_string(drawNumber) + "\",\"" + day + "\"";
    std::vector<int> balls = distinct(era.balls + era.supplementaries, era.highestNumber);
    if (era.hasPowerball())
        balls.push_back(std::uniform_int_distribution<int>(1, era.highestPowerball)(random()));
    for (int ball : balls)
        line += ",\"" + std::to_string(ball) + "\"";
    for (int division = 1; division <= era.divisions->divisions(); ++division)
        line += ",\"$" + std::to_string(1000000 / division / division) + ".25\"";
    return line + "\n";
}

void writeResults(const std::string& folder, bool withNewDraw)
{
    for (const ResultsGame& game : resultsGames()) {
        std::string text = "Format: made up for the benchmark\n";
        std::mt19937 keep = random();
        random().seed(static_cast<unsigned>(game.resultIndex + 1));
        for (int draw = firstDraw(game); draw <= newDraw(game); draw += game.drawStep)
            if (draw != newDraw(game) || withNewDraw)
                text += resultsLine(game, draw);
        random() = keep;
        std::ofstream(folder + game.fileName, std::ios::binary) << text;
    }
}

// An export holding every ticket, so the whole set goes in in one step.
std::string ticketsExport()
{
    std::string text = "Pellora tickets\t1\n";
    for (int i = 0; i < ticketCount; ++i) {
        const ResultsGame& game = resultsGames()[static_cast<std::size_t>(i % resultsGameCount)];
        const TicketFormat& format = *game.latestEra().format;
        const std::string name = "Ticket " + std::to_string(i);
        text += "ticket\t" + name + "\t" + format.commandName + "\t" + game.commandName + "\t" +
                std::to_string(firstDraw(game)) + "\t" + std::to_string(drawsPerTicket) + "\t4500\n";
        for (int g = 0; g < gamesPerTicket; ++g) {
            text += "entry\t" + name + "\t";
            for (int n : distinct(format.numbersPerGame, format.highestNumber))
                text += std::to_string(n) + " ";
            if (format.hasPowerball())
                text += std::to_string(std::uniform_int_distribution<int>(1, format.highestPowerball)(random()));
            text += "\n";
        }
    }
    return text;
}

// The data folder: the tickets with nine draws checked, kept as a copy the
// measures start from, and the results files with and without the new draw.
class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/pellora-my-tickets-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        m_path = std::string(pattern) + "/";
        writeResults(m_path, false);
        {
            TicketStore store(m_path);
            const auto history = DrawHistory::forReading(m_path);
            store.importText(ticketsExport(), *history);
            store.checkTickets(*history);
        }
        std::filesystem::copy_file(database(), snapshot());
    }
    ~Folder() { std::filesystem::remove_all(m_path); }

    const std::string& path() const { return m_path; }
    std::string database() const { return m_path + TicketStore::fileName; }
    std::string snapshot() const { return m_path + "nine-checked.db"; }

    // Back to nine draws checked, the tenth stored or not.
    void restore(bool withNewDraw) const
    {
        std::filesystem::remove(database() + "-wal");
        std::filesystem::remove(database() + "-shm");
        std::filesystem::copy_file(snapshot(), database(), std::filesystem::copy_options::overwrite_existing);
        writeResults(m_path, withNewDraw);
    }

private:
    std::string m_path;
};

const Folder& folder()
{
    static const Folder made;
    return made;
}

void checks(benchmark::State& state, bool withNewDraw)
{
    int recorded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder().restore(withNewDraw);
        const auto history = DrawHistory::forReading(folder().path());
        {
            TicketStore store(folder().path());
            state.ResumeTiming();
            recorded = store.checkTickets(*history).recorded;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (recorded != (withNewDraw ? ticketCount : 0))
        state.SkipWithError("not every ticket was checked");
    state.counters["recorded"] = recorded;
}

void checksNewDraw(benchmark::State& state)
{
    checks(state, true);
}

void checksNothingNew(benchmark::State& state)
{
    checks(state, false);
}

// The same checks by the engine alone: every ticket's entries read from
// text and checked against its lottery's new draw.
void engineAlone(benchmark::State& state)
{
    folder().restore(true);
    const auto history = DrawHistory::forReading(folder().path());
    std::vector<KeptTicket> tickets;
    {
        TicketStore store(folder().path());
        tickets = store.tickets();
    }
    for (auto _ : state) {
        long long games = 0;
        for (const KeptTicket& ticket : tickets) {
            StoredDraw draw;
            history->storedDraw(ticket.results->resultIndex, newDraw(*ticket.results), draw);
            const auto entries = readTicketText(*ticket.format, ticket.entries);
            checkHistory(*entries, {draw}, HistoryOptions(), [&games](const DrawOutcome& outcome) {
                games += outcome.games;
            });
        }
        benchmark::DoNotOptimize(games);
    }
}

// What My Tickets loads when it opens, after every draw was checked.
void openMyTickets(benchmark::State& state)
{
    folder().restore(true);
    const auto history = DrawHistory::forReading(folder().path());
    TicketStore(folder().path()).checkTickets(*history);
    std::size_t shown = 0;
    for (auto _ : state) {
        TicketStore store(folder().path());
        const std::vector<KeptTicket> tickets = store.tickets();
        std::map<long long, std::vector<TicketResult>> results;
        for (TicketResult& result : store.allResults())
            results[result.ticketId].push_back(std::move(result));
        shown = 0;
        for (const KeptTicket& ticket : tickets)
            shown += ticketDraws(ticket, *history).size() + ticketStatus(ticket, results[ticket.id], *history).size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["results"] = static_cast<double>(TicketStore(folder().path()).allResults().size());
}

void readBytes(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(folder().database(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}

class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Wall) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedian wall times in ms, and ratios to the floors of the same run:\n");
        std::printf("checks after a new draw   %8.1f   engine alone %8.1f   ratio %5.2f   (aim: under 1000)\n",
                    time("checks:new-draw"), time("floor:engine"), time("checks:new-draw") / time("floor:engine"));
        std::printf("checks after nothing new  %8.1f                                   (aim: under 50)\n",
                    time("checks:nothing-new"));
        std::printf("opening My Tickets        %8.1f   file's bytes %8.1f   ratio %5.2f   (aim: under 300)\n",
                    time("open:my-tickets"), time("floor:read-bytes"),
                    time("open:my-tickets") / time("floor:read-bytes"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    registerOncePerRepetition({
        {"checks:new-draw", checksNewDraw},
        {"checks:nothing-new", checksNothingNew},
        {"floor:engine", engineAlone},
        {"open:my-tickets", openMyTickets},
        {"floor:read-bytes", readBytes},
    });
    if (!startBenchmarks(argc, argv))
        return 1;
    RatioReporter reporter;
    return runBenchmarks(reporter);
}
