// One reader of results files and one check of every draw: real files and
// their quirks pass every reader; impossible draws are refused at every way
// in, with their reason, and nothing is stored.

#include "history/DrawGate.h"

#include "games/Batches.h"
#include "history/Download.h"
#include "history/Freshness.h"
#include "history/DrawHistory.h"
#include "history/ResultsFile.h"
#include "history/ResultsService.h"
#include "base/PelloraException.h"
#include "tests/history/FakeResultsService.h"
#include "tests/history/TestHttpServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

std::string realFile(const char* name)
{
    return readFile(std::string(PELLORA_REAL_RESULTS) + name);
}

std::string eraFile(const std::string& name)
{
    return readFile(std::string(PELLORA_ERA_RESULTS) + name);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

const std::string saturdayHeading =
    "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6\n";

// A data folder with "lottourls", read by a store as the program reads it.
class Store {
public:
    Store() { mkdir((folder.path() + "data").c_str(), 0700); }
    std::string data() const { return folder.path() + "data/"; }
    std::string path(const ResultsGame& g) const { return data() + g.fileName; }
    std::unique_ptr<DrawHistory> open() const { return DrawHistory::forReading(data()); }
    std::string offered(const std::string& bytes) const
    {
        writeFile(folder.path() + "offered.csv", bytes);
        return folder.path() + "offered.csv";
    }

    TempFolder folder;
};

// Files as the publisher served them, and every quirk real files are known
// to hold, each through every reader: the check of a downloaded or imported
// file, the lines a merge keeps, the store's table, an import and a
// download from a server on 127.0.0.1.
TEST(RealResultsFiles, EveryRealFileAndQuirkPassesEveryReader)
{
    const std::string oz = realFile("OzLotto.csv");
    const std::string powerball = realFile("Powerball.csv");
    const std::string oz609Short = "\"609\",\"20051018\",\"39\",\"9\",\"12\",\"30\",\"33\",\"45\",\"5\"\n";
    const std::size_t ozFirstLine = oz.find('\n') + 1;
    struct Case {
        const char* name;
        const char* game;
        std::string bytes;
        int draws;      // draws read
        int distinct;   // draw numbers among them
        int latest;
    };
    const Case cases[] = {
        {"Oz Lotto as served", "ozlotto", oz, 614, 614, 1222},
        {"Powerball as served, draw 1005 partly quoted", "powerball", powerball, 168, 168, 1044},
        {"CR LF line ends", "ozlotto", replaced(oz, "\n", "\r\n"), 614, 614, 1222},
        {"no final line end", "powerball", powerball.substr(0, powerball.size() - 1), 168, 168, 1044},
        {"a short line, then the full line of the same draw", "ozlotto",
         oz.substr(0, ozFirstLine) + oz609Short + oz.substr(ozFirstLine), 615, 614, 1222},
        {"Saturday 1981: unquoted, a supplementary not drawn written -, no heading, no final line end", "tatts",
         "101,19810307,33,8,15,20,25,5,11,-\n102,19810314,1,2,3,4,5,6,7,-\n103,19810321,10,20,30,40,41,42,43,44", 3, 3,
         103},
        {"a supplementary not drawn left empty, and a line ending in its winning numbers", "tatts",
         saturdayHeading + "101,19810307,33,8,15,20,25,5,11,\n102,19810314,1,2,3,4,5,6\n", 2, 2, 102},
        {"the count of dividends changing part-way", "tatts",
         saturdayHeading + "\"3647\",\"20160702\",\"5\",\"20\",\"16\",\"41\",\"12\",\"31\",\"10\",\"29\",\"$1.00\",\"$2.00\"\n"
                           "\"3649\",\"20160709\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"$1.00\",\"$2.00\",\"$3.00\","
                           "\"$4.00\",\"$5.00\",\"$6.00\"\n",
         2, 2, 3649},
        {"Oz Lotto of the 6-ball era, LF, no final line end", "ozlotto",
         "1,19940222,37,43,15,19,40,4,36,8\n2,19940301,1,2,3,4,5,6,7,8", 2, 2, 2},
        {"New Year's Eve Friday draws among Saturday draws", "tatts",
         saturdayHeading + "3529,20151226,1,2,3,4,5,6,7,8\n3531,20160102,1,2,3,4,5,6,7,8\n"
                           "4151,20211231,1,2,3,4,5,6,7,8\n4153,20220108,1,2,3,4,5,6,7,8\n",
         4, 4, 4153},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsGame& g = game(c.game);
        const Result<int> check = checkResultsFile(g, c.bytes);
        EXPECT_TRUE(check.ok()) << check.reason();
        EXPECT_EQ(*check, c.draws);
        EXPECT_EQ(static_cast<int>(resultsLines(g, c.bytes).size()), c.distinct);

        Store store;
        writeFile(store.path(g), c.bytes);
        const std::unique_ptr<DrawHistory> stored = store.open();
        EXPECT_EQ(stored->loadReport(g.resultIndex), "");
        EXPECT_EQ(stored->drawCount(g.resultIndex), c.draws);
        EXPECT_EQ(stored->latestDrawNumber(g.resultIndex), c.latest);

        Store importing;
        const UpdateOutcome imported = importing.open()->importFile(g.resultIndex, importing.offered(c.bytes));
        EXPECT_TRUE(imported.ok()) << imported.status.reason();
        EXPECT_EQ(imported.added, c.distinct);

        Store downloading;
        TestHttpServer server;
        server.setReply({TestHttpServer::Behaviour::Answer, 200, c.bytes, ""});
        EXPECT_EQ(fetchResultsFile(g, server.url(), downloading.path(g), nullptr, nullptr).reason(), "");
        EXPECT_EQ(readFile(downloading.path(g)), c.bytes);

        // A service update on top of the stored file: newer draws are
        // merged in (at least the next, and no earlier than the service's
        // own product starts), the file is taken as the game's, and every
        // stored draw stays.
        Store merging;
        writeFile(merging.path(g), c.bytes);
        FakeResultsService service;
        const int latest = std::max(c.latest + g.drawStep, g.latestEra().firstDraw);
        service.setLatest(g, latest);
        const ServiceUpdate update = updateFromService(g, service.base(), merging.path(g), nullptr, nullptr);
        EXPECT_TRUE(update.ok()) << update.status.reason();
        EXPECT_EQ(update.damagedKept, "");
        EXPECT_EQ(update.latest, latest);
        const ResultsLines before = resultsLines(g, c.bytes);
        const ResultsLines after = resultsLines(g, readFile(merging.path(g)));
        EXPECT_EQ(after.size(), before.size() + static_cast<std::size_t>(update.added));
        for (const auto& line : before)
            EXPECT_EQ(after.count(line.first), 1u) << "draw " << line.first;
        EXPECT_EQ(merging.open()->loadReport(g.resultIndex), "");
    }
}

// A draw with a supplementary not drawn shows what it has, and a check
// treats the missing one as not drawn: five winning numbers and no
// supplementary win Division 3.
TEST(RealResultsFiles, ASupplementaryNotDrawnIsTreatedAsNotDrawn)
{
    Store store;
    writeFile(store.path(game("tatts")), "101,19810307,33,8,15,20,25,5,11,-\n");
    const std::unique_ptr<DrawHistory> stored = store.open();
    EXPECT_EQ(stored->supplementaries(0, 101), (std::vector<int>{11, 0}));
    StoredDraw draw;
    ASSERT_TRUE(stored->storedDraw(0, 101, draw));
    std::unique_ptr<LottoGame> games = emptyBatch(ticketFormat(Format::Tattslotto));
    games->addGame({33, 8, 15, 20, 25, 44});
    checkAgainstStoredDraw(*games, draw);
    const std::string report = games->check();
    EXPECT_NE(report.find("Division 3"), std::string::npos) << report;
    EXPECT_EQ(report.find("Division 2"), std::string::npos) << report;
}

// An impossible draw, as every way in gets it.
struct Impossible {
    const char* name;
    int drawNumber;
    const char* date;  // YYYYMMDD
    std::vector<int> winning;
    std::vector<int> supplementaries;
    const char* because;
    bool numbersOnly;  // what a typed draw (numbers without a date) can show
    bool fromService;  // a draw number an update asks the service for
    // Only the draw days and numbering show it, which a download of a whole
    // file is not held to.
    bool calendarOnly;
};

const std::vector<int> winning4097{5, 8, 12, 14, 16, 38};
const std::vector<int> supps4097{3, 17};

const Impossible impossibleDraws[] = {
    {"a winning number twice", 4097, "20201024", {5, 5, 12, 14, 16, 38}, supps4097,
     "winning number 5 repeats a number already drawn", true, true, false},
    {"a supplementary equal to a winning number", 4097, "20201024", winning4097, {5, 17},
     "supplementary 5 repeats a number already drawn", true, true, false},
    {"two equal supplementaries", 4097, "20201024", winning4097, {17, 17},
     "supplementary 17 repeats a number already drawn", true, true, false},
    {"a number out of the era's range", 4097, "20201024", {5, 8, 12, 14, 16, 46}, supps4097,
     "46", true, true, false},
    {"a day the game is not drawn on", 4097, "20201021", winning4097, supps4097,
     "draw 4097 of Wednesday 21/Oct/2020 is not a Saturday draw", false, true, true},
    {"a date before the first draw", 4097, "19000106", winning4097, supps4097,
     "is dated before the first Saturday Lotto draw (7/Mar/1981)", false, true, false},
    {"a date more than a week after today", 4097, "20990103", winning4097, supps4097,
     "is dated more than a week after today", false, true, false},
    {"a draw number before the first draw", 99, "19810221", winning4097, supps4097,
     "draw 99 comes before draw 101, the first Saturday Lotto draw", false, false, false},
    {"a draw number off the numbering", 4098, "20201024", winning4097, supps4097,
     "draw 4098 is not a Saturday Lotto draw number", false, false, true},
    {"a draw number no calendar reaches", 2147483647, "20201024", winning4097, supps4097,
     "draw 2147483647 cannot have been drawn by 24/Oct/2020", false, false, true},
};

std::string csvLine(const Impossible& draw)
{
    std::string line = std::to_string(draw.drawNumber) + "," + draw.date;
    for (int n : draw.winning)
        line += "," + std::to_string(n);
    for (int n : draw.supplementaries)
        line += "," + std::to_string(n);
    return line + ",\"$1.00\"\n";
}

std::string serviceDraw(const Impossible& draw)
{
    const std::string date = std::string(draw.date);
    std::string json = "{\"ProductId\":\"TattsLotto\",\"DrawNumber\":" + std::to_string(draw.drawNumber) +
                       ",\"DrawDate\":\"" + date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) +
                       "T00:00:00\",\"PrimaryNumbers\":[";
    for (std::size_t i = 0; i < draw.winning.size(); ++i)
        json += (i ? "," : "") + std::to_string(draw.winning[i]);
    json += "],\"SecondaryNumbers\":[";
    for (std::size_t i = 0; i < draw.supplementaries.size(); ++i)
        json += (i ? "," : "") + std::to_string(draw.supplementaries[i]);
    return json + "],\"Dividends\":null}";
}

TEST(ImpossibleDraws, EachIsRefusedWithItsReasonAtEveryWayInAndNothingIsStored)
{
    const ResultsGame& tatts = game("tatts");
    const std::string storedBytes = eraFile("TattsLotto.csv");
    for (const Impossible& draw : impossibleDraws) {
        SCOPED_TRACE(draw.name);
        const std::string file = storedBytes + csvLine(draw);

        // A results file checked, as an import checks it.
        const Result<int> check = checkResultsFile(tatts, file, today());
        EXPECT_NE(check.reason().find("line 7 ("), std::string::npos) << check.reason();
        EXPECT_NE(check.reason().find(draw.because), std::string::npos) << check.reason();

        // Downloaded from a server on 127.0.0.1.
        if (!draw.calendarOnly) {
            Store downloading;
            writeFile(downloading.path(tatts), storedBytes);
            TestHttpServer server;
            server.setReply({TestHttpServer::Behaviour::Answer, 200, file, ""});
            const std::string failure =
                fetchResultsFile(tatts, server.url(), downloading.path(tatts), nullptr, nullptr).reason();
            EXPECT_NE(failure.find(draw.because), std::string::npos) << failure;
            EXPECT_EQ(readFile(downloading.path(tatts)), storedBytes);
        }

        // Imported by hand.
        Store importing;
        writeFile(importing.path(tatts), storedBytes);
        const UpdateOutcome imported = importing.open()->importFile(0, importing.offered(file));
        EXPECT_NE(imported.status.reason().find(draw.because), std::string::npos) << imported.status.reason();
        EXPECT_EQ(readFile(importing.path(tatts)), storedBytes);

        // Found in the stored file: a line whose numbers cannot be a draw
        // is left out and named.
        if (draw.numbersOnly) {
            Store storing;
            writeFile(storing.path(tatts), file);
            const std::unique_ptr<DrawHistory> stored = storing.open();
            EXPECT_EQ(stored->drawCount(0), 5);
            EXPECT_EQ(stored->latestDrawNumber(0), 4095);
            EXPECT_NE(stored->loadReport(0).find(draw.because), std::string::npos) << stored->loadReport(0);
        }

        // In a page of the results service.
        if (draw.fromService) {
            Store updating;
            writeFile(updating.path(tatts), storedBytes);
            FakeResultsService service;
            service.setLatest(tatts, 4097);
            service.setDraw("TattsLotto", 4097, serviceDraw(draw));
            const ServiceUpdate update =
                updateFromService(tatts, service.base(), updating.path(tatts), nullptr, nullptr);
            EXPECT_NE(update.status.reason().find(draw.because), std::string::npos) << update.status.reason();
            EXPECT_EQ(readFile(updating.path(tatts)), storedBytes);
        }

        // Typed on a tab or to pellora-cli check: numbers without a date.
        if (draw.numbersOnly) {
            std::unique_ptr<LottoGame> games = emptyBatch(ticketFormat(Format::Tattslotto));
            EXPECT_THROW(games->setDraw(draw.winning, draw.supplementaries), PelloraException);
        }
    }
}

// The Powerball comes from a barrel of its own: it may equal a winning number.
TEST(ImpossibleDraws, APowerballEqualToAWinningNumberIsADraw)
{
    const std::string line = "\"1147\",\"20180510\",\"6\",\"14\",\"15\",\"24\",\"26\",\"32\",\"35\",\"14\"";
    DrawRecord draw;
    const Outcome read = readResultsLine(game("powerball"), line, draw);
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_TRUE(checkDraw(game("powerball"), draw, Date(1, 1, 2026)).ok());
    std::unique_ptr<LottoGame> games = emptyBatch(ticketFormat(Format::Powerball2018));
    EXPECT_NO_THROW(games->setDraw({6, 14, 15, 24, 26, 32, 35}, {14}));
}

TEST(ImpossibleDraws, ADrawTwiceWithOtherNumbersRefusesTheFile)
{
    const std::string bytes = saturdayHeading + "3647,20160702,5,20,16,41,12,31,10,29\n"
                                                "3647,20160702,5,20,16,41,12,32,10,29\n";
    const Result<int> check = checkResultsFile(game("tatts"), bytes);
    EXPECT_EQ(check.reason(), "line 3 (3647,20160702,5,20,16,41,12,32,10,29): draw 3647 is also on line 2 with "
                             "other numbers or another date");
}

// Every game's file offered as another game's: refused, naming the first
// line that shows it, and nothing merged.
TEST(OtherGamesFiles, EachGamesFileIsNotAResultsFileOfAnyOtherGame)
{
    for (const ResultsGame& offered : resultsGames())
        for (const ResultsGame& into : resultsGames()) {
            if (&offered == &into)
                continue;
            SCOPED_TRACE(std::string(offered.fileName) + " as " + into.title);
            const std::string bytes = eraFile(offered.fileName);
            EXPECT_FALSE(checkResultsFile(into, bytes, today()).ok());
            Store store;
            writeFile(store.path(into), eraFile(into.fileName));
            const UpdateOutcome imported = store.open()->importFile(into.resultIndex, store.offered(bytes));
            EXPECT_NE(imported.status.reason().find("is not a results file of " + std::string(into.title) + ": line "),
                      std::string::npos)
                << imported.status.reason();
            EXPECT_EQ(readFile(store.path(into)), eraFile(into.fileName));
        }
    // The example of a Monday/Wednesday draw among Saturday ones.
    const std::string wednesday = saturdayHeading + "2765,20081015,1,2,3,4,5,6,7,8\n";
    EXPECT_EQ(checkResultsFile(game("tatts"), wednesday, today()).reason(),
              "line 2 (2765,20081015,1,2,3,4,5,6,7,8): draw 2765 of Wednesday 15/Oct/2008 is not a Saturday draw");
}

// Draw days alone never condemn a file whose numbering and ranges are its
// game's. Draws on the day next to a draw day are moved draws however many
// there are (the results service dates Monday & Wednesday draws 1638 to 1905
// a day early); draws on other days are refused as they enter, but a stored
// file of them stays its game's when no other game fits it better.
TEST(OtherGamesFiles, DrawDaysAloneNeverCondemnAFile)
{
    std::string fridays = saturdayHeading;
    for (int draw = 3601; draw <= 3609; draw += 2) {
        const Date friday = dateFromEpochDays(daysSinceEpoch(likelyDrawDate(game("tatts"), draw)) - 1);
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", friday.year(), friday.month(), friday.day());
        fridays += std::to_string(draw) + "," + date + ",1,2,3,4,5,6,7,8\n";
    }
    const Result<int> check = checkResultsFile(game("tatts"), fridays, today());
    EXPECT_EQ(check.reason(), "");
    EXPECT_EQ(*check, 5);
    EXPECT_EQ(checkStoredFile(game("tatts"), fridays).reason(), "");

    const std::string ozOnSaturdays = "Draw Number, Draw Date\n"
                                      "\"609\",\"20051022\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"\n"
                                      "\"610\",\"20051029\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"\n";
    const std::string refused = checkResultsFile(game("ozlotto"), ozOnSaturdays, today()).reason();
    EXPECT_EQ(refused.rfind("line 2 (", 0), 0u) << refused;
    EXPECT_NE(refused.find("): draw 609 of Saturday 22/Oct/2005 is not a Tuesday draw"), std::string::npos) << refused;
    EXPECT_EQ(checkStoredFile(game("ozlotto"), ozOnSaturdays).reason(), "");
}

// A stored file is another game's when another game's check takes clearly
// more of its lines: every real file and service history stored as any
// other game's is named so, with the first line that shows it and the game
// whose draws they are.
TEST(OtherGamesFiles, EveryRealFileAndHistoryStoredAsAnotherGamesIsNamedAsSuch)
{
    struct Source {
        const char* name;
        const char* game;
    };
    const Source sources[] = {
        {"TattsLotto.csv", "tatts"},
        {"OzLotto.csv", "ozlotto"},
        {"Powerball.csv", "powerball"},
        {"service-history/tattslotto.json", "tatts"},
        {"service-history/ozlotto.json", "ozlotto"},
        {"service-history/powerball.json", "powerball"},
        {"service-history/setforlife.json", "setforlife"},
        {"service-history/weekdaywindfall.json", "monwed"},
    };
    for (const Source& source : sources) {
        const ResultsGame& own = game(source.game);
        const std::string path = std::string(PELLORA_REAL_RESULTS) + source.name;
        const std::string bytes = std::string(source.name).find(".json") != std::string::npos
                                      ? FakeResultsService::historyResultsFile(own, path)
                                      : readFile(path);
        EXPECT_EQ(checkStoredFile(own, bytes).reason(), "") << source.name;
        for (const ResultsGame& other : resultsGames()) {
            if (&other == &own)
                continue;
            SCOPED_TRACE(std::string(source.name) + " as " + other.title);
            const std::string why = checkStoredFile(other, bytes).reason();
            EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
            EXPECT_NE(why.find(" lines are " + std::string(own.title) + " draws"), std::string::npos) << why;
        }
    }
}

// A latest draw the calendar cannot have reached is not believed: the
// update stops after its first request.
TEST(RunawayLatestDraw, AServiceNamingADrawNotYetDrawnIsRefused)
{
    for (const int latest : {10000000, 2147483647}) {
        for (const bool withStored : {false, true}) {
            SCOPED_TRACE(std::to_string(latest) + (withStored ? " over stored draws" : " with nothing stored"));
            Store store;
            const ResultsGame& tatts = game("monwed");
            if (withStored)
                writeFile(store.path(tatts), eraFile(tatts.fileName));
            FakeResultsService service;
            service.setLatest(tatts, latest);
            const ServiceUpdate update = updateFromService(tatts, service.base(), store.path(tatts), nullptr, nullptr);
            EXPECT_NE(update.status.reason().find("the service names draw " + std::to_string(latest) +
                                          ", which cannot have been drawn yet"),
                      std::string::npos)
                << update.status.reason();
            EXPECT_EQ(update.requests, 1);
        }
    }
}

// The draws a made-up service or benchmark hands out pass the check.
TEST(LikelyDrawDates, FallOnTheGamesDrawDaysAndPassTheCheck)
{
    const Date today(15, 12, 2026);
    for (const ResultsGame& g : resultsGames())
        for (int drawNumber : {1, 101, 233, 609, 877, 1144, 1621, 1691, 3571, 4093, 4392, 4397}) {
            if (drawNumber < g.firstKnownDraw || (drawNumber >= g.steppedFrom && (drawNumber - g.steppedFrom) % g.drawStep))
                continue;
            const Date date = likelyDrawDate(g, drawNumber);
            if (date.isNull() || daysSinceEpoch(date) > daysSinceEpoch(today))
                continue;
            SCOPED_TRACE(std::string(g.title) + " draw " + std::to_string(drawNumber) + " of " + date.toString());
            DrawRecord draw;
            draw.drawNumber = drawNumber;
            draw.date = date;
            const DrawVerdict verdict = checkDraw(g, draw, today);
            EXPECT_TRUE(verdict.ok()) << verdict.reason();
            EXPECT_FALSE(verdict.moved);
        }
}

}  // namespace
