#pragma once

#include "games/Catalogue.h"
#include "games/Money.h"
#include "history/Date.h"
#include "tests/history/TestHttpServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A results service on 127.0.0.1 that answers POST requests as the
// publisher's does (latestresults and results/search/drawrange under its
// base address), so updates are tested with the real libcurl and the real
// JSON reading, and nothing outside the machine.
//
// Each game has draws from the first its products publish up to the latest
// set for it; a draw is made up from its number (numbers within its era's
// ranges, a date, dividends), unless a fixture answer or a test gave it
// another one. Every answer also lists a Keno draw, which an update must
// ignore. A range wider than 50 draw numbers is refused as the service
// refuses it.
class FakeResultsService {
public:
    FakeResultsService();

    // The base address, as lottourls or PELLORA_RESULTS_SERVICE names it.
    std::string base() const { return m_server.url("/lotto"); }
    TestHttpServer& server() { return m_server; }

    // The latest draw of a game (0: none published yet).
    void setLatest(const ResultsGame& game, int latest);
    // Serves the draws of a fixture answer (a drawrange or latestresults
    // file) in place of made-up ones: products of the five games only.
    void addAnswerDraws(const std::string& jsonFile);
    // Serves `json` (a JSON object, as the service writes a draw) as draw
    // `drawNumber` of `product`.
    void setDraw(const std::string& product, int drawNumber, const std::string& json);
    // Leaves a draw out of every answer, as a gap in the numbering, or
    // serves it again.
    void dropDraw(const std::string& product, int drawNumber, bool dropped = true);

    // One request as the service read it.
    struct Seen {
        std::string path;      // "/lotto/latestresults" or "/lotto/results/search/drawrange"
        std::string product;   // drawrange: "Product"
        int first = 0;         // drawrange: "MinDrawNo", "MaxDrawNo"
        int last = 0;
        std::vector<std::string> filter;  // latestresults: "OptionalProductFilter"
        std::string userAgent;
        std::string contentType;
    };
    std::vector<Seen> seen() const;
    void forgetSeen();

    // Answers a request in place of the service when it returns true (an
    // HTTP error, a broken answer, a pause). Runs on the server's thread.
    using Fault = std::function<bool(const Seen& request, TestHttpServer::Reply& reply)>;
    void setFault(Fault fault);

    // One draw of a history the results service gave (a file of
    // tests/history/data/real-results/service-history): its numbers and day
    // as served, the winning numbers and supplementaries sorted.
    struct HistoryDraw {
        int drawNumber = 0;
        Date date;
        std::vector<int> numbers;
        std::vector<int> supplementaries;
        int powerball = 0;  // 0: none
    };
    static std::vector<HistoryDraw> readHistory(const std::string& historyFile);
    // Serves every draw of the history, numbers and days as served, with
    // dividends of the fake's own (madeUpDividends), its last draw the
    // latest.
    void serveHistory(const ResultsGame& game, const std::string& historyFile);
    // The same draws with the same dividends as a results file in the
    // publisher's layout: every field quoted, amounts as "$1,014,584.29".
    static std::string historyResultsFile(const ResultsGame& game, const std::string& historyFile);
    // The dividends the fake gives a draw of `era`, division 1 first.
    static std::vector<Cents> madeUpDividends(const DrawEra& era, int drawNumber);
    // A draw as the service writes it in JSON.
    static std::string drawAsJson(const std::string& product, int drawNumber, const Date& day,
                                  const std::vector<int>& primary, const std::vector<int>& secondary,
                                  const std::vector<Cents>& dividends);

    // The made-up draw a game's product has as `drawNumber`, as JSON, on
    // `day` (by default the day likelyDrawDate gives).
    static std::string madeUpDraw(const ResultsGame& game, int drawNumber);
    static std::string madeUpDraw(const ResultsGame& game, int drawNumber, const Date& day);

private:
    bool answer(const TestHttpServer::Request& request, TestHttpServer::Reply& reply);
    std::string drawJson(const ResultsGame& game, const std::string& product, int drawNumber) const;
    // Whether `product` has draw `drawNumber` now.
    bool published(const ResultsGame& game, const std::string& product, int drawNumber) const;
    // The day a made-up draw falls on: counted over its era's draw days from
    // the nearest draw of its era given by a fixture or a test, so that
    // made-up draws stand in order among real ones; likelyDrawDate's day
    // when none is given.
    Date madeUpDay(const ResultsGame& game, const std::string& product, int drawNumber) const;

    mutable std::mutex m_mutex;
    std::map<int, int> m_latest;  // by result index
    std::map<std::pair<std::string, int>, std::string> m_given;
    std::map<std::pair<std::string, int>, Date> m_givenDays;  // the day of each draw given
    std::set<std::pair<std::string, int>> m_dropped;
    std::vector<Seen> m_seen;
    Fault m_fault;
    TestHttpServer m_server;  // last: its thread stops before the rest goes
};

// The game whose eras include `product`, or null.
const ResultsGame* gameOfProduct(const std::string& product);
