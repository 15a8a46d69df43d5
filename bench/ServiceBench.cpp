// A first update of every game's complete history from the publisher's
// results service, against a service on 127.0.0.1 (tests/history/
// FakeResultsService) serving the real histories the service gave
// (tests/history/data/real-results/service-history: 1,540 Saturday, 3,099
// Monday/Wednesday and Weekday Windfall, 1,085 Oz Lotto, 1,576 Powerball and
// 2,324 Set for Life draws, numbers and days as served, with dividends made
// up), some 230 requests. The aim is under 10 seconds.
//
// The floor, measured in the same run, is the same requests alone: each
// request sent and its answer received into memory, on one connection
// library handle, without reading the JSON or writing a file. The ratio
// shows what reading, checking, merging and writing add to the transfers.
//
// Then, with all of it stored, what the program does first at start-up:
// reading the five complete results files into a store and judging each
// stored file to be its game's (DrawHistory::storedFileOfGame), against
// reading the same bytes alone.
//
//   build/bench/pellora_service_bench
//
// Wall-clock times: the service answers on a thread of its own.

#include "bench/MedianReporter.h"
#include "history/DrawHistory.h"
#include "history/Http.h"
#include "history/ResultsService.h"
#include "tests/history/FakeResultsService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each game's history as the service gave it, by result index.
const char* const historyFiles[resultsGameCount] = {
    "tattslotto.json", "ozlotto.json", "powerball.json", "setforlife.json", "weekdaywindfall.json",
};

std::string historyPath(const ResultsGame& game)
{
    return std::string(PELLORA_REAL_RESULTS) + "service-history/" + historyFiles[game.resultIndex];
}

// The latest draw of each game's history, by result index.
int latestDraw(const ResultsGame& game)
{
    static const std::vector<int> latest = [] {
        std::vector<int> draws;
        for (const ResultsGame& each : resultsGames())
            draws.push_back(FakeResultsService::readHistory(historyPath(each)).back().drawNumber);
        return draws;
    }();
    return latest[static_cast<std::size_t>(game.resultIndex)];
}

FakeResultsService& service()
{
    static FakeResultsService* running = [] {
        auto* made = new FakeResultsService;
        for (const ResultsGame& game : resultsGames())
            made->serveHistory(game, historyPath(game));
        return made;
    }();
    return *running;
}

// A temporary folder with a "lottourls" naming the local service for every
// game and an empty data folder.
class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/pellora-service-bench-XXXXXX";
        m_path = std::string(mkdtemp(pattern)) + "/";
        std::ofstream urls(m_path + "lottourls");
        for (const ResultsGame& game : resultsGames())
            urls << gameTag(game.urlTag) << " " << service().base() << "\n";
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string data() const { return m_path + "data/"; }
    std::string urls() const { return m_path + "lottourls"; }

private:
    std::string m_path;
};

// The complete histories, fetched once, for the benchmarks that read them.
const Folder& storedHistories()
{
    static const Folder* folder = [] {
        auto* made = new Folder;
        DrawHistory history(made->data(), made->urls());
        for (int i = 0; i < resultsGameCount; ++i)
            if (!history.update(i).ok())
                std::fprintf(stderr, "the complete history of game %d could not be fetched\n", i);
        return made;
    }();
    return *folder;
}

void firstUpdate(benchmark::State& state)
{
    int draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const Folder folder;
            DrawHistory history(folder.data(), folder.urls());
            service().forgetSeen();
            state.ResumeTiming();
            draws = 0;
            for (int i = 0; i < resultsGameCount; ++i) {
                const UpdateOutcome outcome = history.update(i);
                if (!outcome.ok())
                    state.SkipWithError(outcome.status.reason().c_str());
                draws += outcome.draws;
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(service().seen().size());
    state.counters["draws"] = draws;
}

// The same requests, answered into memory and left unread.
void requestsAlone(benchmark::State& state)
{
    int requests = 0;
    for (auto _ : state) {
        HttpClient client;
        requests = 0;
        for (const ResultsGame& game : resultsGames()) {
            const auto post = [&](const std::string& url, const std::string& body) {
                HttpRequest request;
                request.url = url;
                request.post = true;
                request.jsonBody = body;
                HttpTextBody answer;
                if (!client.transfer(request, answer, nullptr, nullptr).ok())
                    state.SkipWithError("a request failed");
                benchmark::DoNotOptimize(answer.text.data());
                ++requests;
            };
            post(latestResultsAddress(service().base()), latestResultsRequest(game));
            const int latest = latestDraw(game);
            for (const DrawPage& page : drawPages(game, firstPublishedDraw(game), latest))
                post(drawRangeAddress(service().base()), drawRangeRequest(page));
        }
    }
    state.counters["requests"] = requests;
}

// The store reading the five complete results files and judging each to be
// its game's, as at start-up.
void readStored(benchmark::State& state)
{
    const Folder& folder = storedHistories();
    for (auto _ : state) {
        DrawHistory history(folder.data(), folder.urls());
        int draws = 0;
        int ofTheirGame = 0;
        for (int i = 0; i < resultsGameCount; ++i) {
            draws += history.drawCount(i);
            ofTheirGame += history.storedFileOfGame(i).ok() ? 1 : 0;
        }
        benchmark::DoNotOptimize(draws);
        state.counters["draws"] = draws;
        state.counters["of their game"] = ofTheirGame;
    }
}

// The floor of reading: the same files' bytes alone.
void readBytes(benchmark::State& state)
{
    const Folder& folder = storedHistories();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const ResultsGame& game : resultsGames()) {
            std::ifstream in(folder.data() + game.fileName, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Keeps the median of each benchmark for the ratios at the end.
class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Wall) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedian wall times in ms and ratios to the floors of the same run:\n");
        std::printf("first update of every game  %9.1f   requests alone %9.1f   ratio %5.2f   (aim: under 10000)\n",
                    time("first-update"), time("floor:requests"), time("first-update") / time("floor:requests"));
        std::printf("reading and judging at start %8.1f   bytes alone    %9.1f   ratio %5.2f\n", time("read-stored"),
                    time("floor:read-bytes"), time("read-stored") / time("floor:read-bytes"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Answers come from 127.0.0.1 only, never through a proxy.
    setenv("NO_PROXY", "127.0.0.1", 1);
    registerOncePerRepetition({
        {"first-update", firstUpdate},
        {"floor:requests", requestsAlone},
        {"read-stored", readStored},
        {"floor:read-bytes", readBytes},
    });
    if (!startBenchmarks(argc, argv))
        return 1;
    RatioReporter reporter;
    return runBenchmarks(reporter);
}
