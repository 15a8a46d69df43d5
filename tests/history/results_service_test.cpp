// Updates from the publisher's results service, against a service on
// 127.0.0.1 that answers from the fixture answers and made-up draws, with
// the real libcurl, the real JSON reading and real files in a temporary
// folder.

#include "history/ResultsService.h"

#include "base/Version.h"
#include "history/DrawTable.h"
#include "history/ResultsFile.h"
#include "tests/history/FakeResultsService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

namespace {

using Reply = TestHttpServer::Reply;
using Behaviour = TestHttpServer::Behaviour;

const std::string answers = PELLORA_SERVICE_ANSWERS;

const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool holdsLine(const std::string& file, const std::string& line)
{
    const std::vector<std::string> lines = linesOf(file);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ResultsServiceTest : public ::testing::Test {
protected:
    ResultsServiceTest()
    {
        quick.connectSeconds = 2;
        quick.lowSpeedSeconds = 1;
        for (const char* file :
             {"latestresults-2016-07-08-real.json", "drawrange-TattsLotto-4089-4096.json",
              "drawrange-MonWedLotto-4386-4391.json", "drawrange-MondayWednesdayFridayLotto-4392-4397.json",
              "drawrange-OzLotto-1470-1477.json", "drawrange-Powerball-1140-1147.json",
              "drawrange-SetForLife744-1691-1698.json"})
            service.addAnswerDraws(answers + file);
    }
    // Time-outs that keep a failing test short.
    DownloadTimeouts quick;

    std::string path(const ResultsGame& g) const { return folder.path() + g.fileName; }

    ServiceUpdate update(const ResultsGame& g, DownloadProgressFunction progress = nullptr, void* data = nullptr)
    {
        return updateFromService(g, service.base(), path(g), progress, data, quick);
    }

    // The drawrange requests seen, as "Product first-last".
    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> pages;
        for (const FakeResultsService::Seen& seen : service.seen())
            if (seen.path == "/lotto/results/search/drawrange")
                pages.push_back(seen.product + " " + std::to_string(seen.first) + "-" + std::to_string(seen.last));
        return pages;
    }

    TempFolder folder;
    FakeResultsService service;
};

struct ProgressLog {
    std::vector<std::pair<curl_off_t, curl_off_t>> told;  // (done, total), without repeats

    static int note(void* data, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
    {
        auto& log = static_cast<ProgressLog*>(data)->told;
        if (log.empty() || log.back() != std::make_pair(done, total))
            log.emplace_back(done, total);
        return 0;
    }
};

}  // namespace

TEST(ResultsServiceAddress, OnlyAnHttpAddressThatNamesNoCsvFileIsTheService)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://data.api.thelott.com/sales/vmax/web/data/lotto", true},
        {"http://127.0.0.1:8080/lotto/", true},
        {"HTTPS://mirror.example/results/", true},
        {"https://mirror.example/TattsLotto.csv", false},
        {"https://mirror.example/files/OzLotto.CSV?session=1", false},
        {"https://mirror.example/Powerball.csv#latest", false},
        {"ftp://mirror.example/lotto", false},
        {"www.example.org/lotto", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isResultsServiceAddress(c.first), c.second) << c.first;
    EXPECT_EQ(latestResultsAddress("http://h/lotto/"), "http://h/lotto/latestresults");
    EXPECT_EQ(drawRangeAddress("http://h/lotto"), "http://h/lotto/results/search/drawrange");
}

// Pages of at most 50 draw numbers, on each game's numbering, each within
// one product; a later update starts a few draws before the latest stored.
TEST(ResultsServicePages, PagesFollowTheNumberingTheWidthLimitAndTheProducts)
{
    const auto shown = [](const std::vector<DrawPage>& pages) {
        std::vector<std::string> text;
        for (const DrawPage& page : pages)
            text.push_back(page.product + " " + std::to_string(page.first) + "-" + std::to_string(page.last) + " " +
                           std::to_string(page.draws()));
        return text;
    };
    EXPECT_EQ(shown(drawPages(game("tatts"), 1621, 1721)),
              (std::vector<std::string>{"TattsLotto 1621-1669 25", "TattsLotto 1671-1719 25", "TattsLotto 1721-1721 1"}));
    EXPECT_EQ(shown(drawPages(game("monwed"), 4340, 4400)),
              (std::vector<std::string>{"MonWedLotto 4340-4389 50", "MonWedLotto 4390-4391 2",
                                        "MondayWednesdayFridayLotto 4392-4400 9"}));
    EXPECT_EQ(shown(drawPages(game("powerball"), 1, 60)),
              (std::vector<std::string>{"Powerball 1-50 50", "Powerball 51-60 10"}));
    EXPECT_TRUE(drawPages(game("ozlotto"), 1478, 1477).empty());

    EXPECT_EQ(firstPublishedDraw(game("tatts")), 1621);
    EXPECT_EQ(firstPublishedDraw(game("monwed")), 1638);
    EXPECT_EQ(firstPublishedDraw(game("setforlife")), 1691);  // the earlier product is gone
    const struct {
        const char* game;
        int latestStored;
        int latest;
        int from;
    } starts[] = {
        {"ozlotto", 0, 1477, 609},
        {"ozlotto", 1470, 1477, 1466},
        {"ozlotto", 611, 1477, 609},
        {"tatts", 4095, 4101, 4087},
        {"tatts", 4094, 4101, 4087},  // an even number stored: back on the odd numbering
        {"setforlife", 1690, 2000, 1691},  // only the old product stored
        {"powerball", 1200, 1150, 1146},  // more stored than the service has: its last few
    };
    for (const auto& s : starts)
        EXPECT_EQ(firstDrawToFetch(game(s.game), s.latestStored, s.latest), s.from) << s.game << " " << s.latestStored;
}

// A first update from nothing stored fetches the whole history page by page
// and stores every draw with its dividends; the lines of the draws the
// fixture answers hold are exactly those of the results files made from them.
TEST_F(ResultsServiceTest, AFirstUpdateFetchesEveryPageAndStoresEveryDraw)
{
    const ResultsGame& oz = game("ozlotto");
    service.setLatest(oz, 1477);
    ProgressLog progress;

    const ServiceUpdate done = update(oz, ProgressLog::note, &progress);

    ASSERT_TRUE(done.ok()) << done.status.reason();
    EXPECT_EQ(done.fetched, 1477 - 609 + 1);
    EXPECT_EQ(done.added, done.fetched);
    EXPECT_EQ(done.requests, 1 + 18);
    std::vector<std::string> expectedPages;
    for (int first = 609; first <= 1477; first += 50)
        expectedPages.push_back("OzLotto " + std::to_string(first) + "-" + std::to_string(std::min(first + 49, 1477)));
    EXPECT_EQ(pagesAsked(), expectedPages);
    const FakeResultsService::Seen latest = service.seen().front();
    EXPECT_EQ(latest.path, "/lotto/latestresults");
    EXPECT_EQ(latest.filter, std::vector<std::string>{"OzLotto"});
    for (const FakeResultsService::Seen& seen : service.seen()) {
        EXPECT_EQ(seen.userAgent, "Pellora/" PELLORA_VERSION);
        EXPECT_EQ(seen.contentType, "application/json");
    }

    // The bar moves over the draws of all the pages, never back.
    ASSERT_GE(progress.told.size(), 19u);
    EXPECT_EQ(progress.told.back(), (std::pair<curl_off_t, curl_off_t>(869, 869)));
    for (std::size_t i = 1; i < progress.told.size(); ++i)
        EXPECT_GE(progress.told[i].first, progress.told[i - 1].first);

    const std::string stored = readFile(path(oz));
    const std::vector<std::string> eras = linesOf(readFile(std::string(PELLORA_ERA_RESULTS) + "OzLotto.csv"));
    EXPECT_EQ(linesOf(stored).front(), eras.front());
    for (std::size_t i = 1; i < eras.size(); ++i)
        EXPECT_TRUE(holdsLine(stored, eras[i])) << eras[i];
    DrawTable table(oz, path(oz));
    EXPECT_EQ(table.drawCount(), 869);
    EXPECT_EQ(table.refusedLineCount(), 0);
    EXPECT_EQ(table.drawNumberAt(0), 609);
    EXPECT_EQ(table.latestDrawNumber(), 1477);
    // Made-up draws come out as they were served, dividends to the cent.
    EXPECT_EQ(table.dividends(1000).size(), 7u);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
}

// Every game across its rule changes: the draws land in the game's one file,
// each line in the width of its era, and the real answer of 2016 comes out
// to the cent.
TEST_F(ResultsServiceTest, EraBoundariesLandInTheRightFilesWithTheRightWidths)
{
    const struct {
        const char* game;
        int latest;
        std::vector<int> notServed;  // lines of the era file the service does not publish
    } cases[] = {
        {"tatts", 4095, {}},
        {"monwed", 4397, {}},
        {"powerball", 1147, {}},
        {"setforlife", 1698, {337}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const ResultsGame& g = game(c.game);
        service.setLatest(g, c.latest);
        const ServiceUpdate done = update(g);
        ASSERT_TRUE(done.ok()) << done.status.reason();
        const std::string stored = readFile(path(g));
        const std::vector<std::string> eras = linesOf(readFile(std::string(PELLORA_ERA_RESULTS) + g.fileName));
        for (std::size_t i = 1; i < eras.size(); ++i) {
            const bool served = std::none_of(c.notServed.begin(), c.notServed.end(), [&](int draw) {
                return eras[i].rfind("\"" + std::to_string(draw) + "\"", 0) == 0;
            });
            EXPECT_EQ(holdsLine(stored, eras[i]), served) << eras[i];
        }
        const DrawTable table(g, path(g));
        EXPECT_EQ(table.refusedLineCount(), 0);
        EXPECT_EQ(table.latestDrawNumber(), c.latest);
    }
    EXPECT_EQ(linesOf(readFile(path(game("tatts")))).front(),
              "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, "
              "Division 1,2,3,4,5,6");
    EXPECT_EQ(linesOf(readFile(path(game("powerball")))).front(),
              "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6,7, Powerball, "
              "Division 1,2,3,4,5,6,7,8,9");

    const DrawTable tatts(game("tatts"), path(game("tatts")));
    EXPECT_EQ(tatts.dividends(3647), (std::vector<Cents>{101458429, 787035, 114310, 3445, 2145, 1250}));
    EXPECT_EQ(tatts.balls(3647), (std::vector<int>{5, 20, 16, 41, 12, 31}));
    EXPECT_EQ(tatts.drawDate(3647), Date(2, 7, 2016));
    const DrawTable powerball(game("powerball"), path(game("powerball")));
    EXPECT_EQ(powerball.balls(1051), (std::vector<int>{4, 22, 23, 32, 14, 9, 19}));
    EXPECT_EQ(powerball.balls(1144).size(), 8u);
    EXPECT_EQ(powerball.balls(1143).size(), 7u);
    EXPECT_EQ(powerball.balls(100).size(), 6u);  // five numbers and the Powerball before 2013
    const DrawTable monwed(game("monwed"), path(game("monwed")));
    EXPECT_EQ(monwed.drawNumberAt(0), 1638);
    EXPECT_EQ(monwed.drawCount(), 4397 - 1638 + 1);
}

// A later update asks only for the draws after the stored ones and the last
// few again, which brings a corrected dividend; every other line stays as it
// was, even one of a results file stored before.
TEST_F(ResultsServiceTest, ALaterUpdateAsksOnlyForNewDrawsAndTheLastFewAgain)
{
    const ResultsGame& oz = game("ozlotto");
    writeFile(path(oz), readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"));
    service.setLatest(oz, 1230);

    ServiceUpdate done = update(oz);
    ASSERT_TRUE(done.ok()) << done.status.reason();
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"OzLotto 1218-1230"});
    EXPECT_EQ(done.added, 8);
    const std::vector<std::string> real = linesOf(readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"));
    const std::vector<std::string> afterFirst = linesOf(readFile(path(oz)));
    // The stored lines up to 1217 are the published file's, byte for byte.
    EXPECT_TRUE(std::equal(real.begin() + 1, real.begin() + 1 + (1217 - 609 + 1), afterFirst.begin() + 1));
    EXPECT_EQ(afterFirst.size(), 1u + (1230 - 609 + 1));

    service.forgetSeen();
    service.setLatest(oz, 1233);
    std::string corrected = FakeResultsService::madeUpDraw(oz, 1229);
    const std::size_t amount = corrected.find("\"BlocDividend\":") + 15;
    corrected.replace(amount, corrected.find(',', amount) - amount, "7654321.50");
    service.setDraw("OzLotto", 1229, corrected);

    done = update(oz);
    ASSERT_TRUE(done.ok()) << done.status.reason();
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"OzLotto 1226-1233"});
    EXPECT_EQ(done.added, 3);
    const std::vector<std::string> afterSecond = linesOf(readFile(path(oz)));
    EXPECT_TRUE(std::equal(afterFirst.begin() + 1, afterFirst.end() - 8, afterSecond.begin() + 1));
    const DrawTable table(oz, path(oz));
    EXPECT_EQ(table.dividends(1229).front(), 765432150);
    EXPECT_EQ(table.latestDrawNumber(), 1233);

    // Up to date: one look at the latest draw and the last few again.
    service.forgetSeen();
    done = update(oz);
    ASSERT_TRUE(done.ok()) << done.status.reason();
    EXPECT_EQ(done.requests, 2);
    EXPECT_EQ(done.added, 0);
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"OzLotto 1229-1233"});
}

// Whatever goes wrong, the stored file stays byte for byte, no temporary
// file is left, and the failure says what happened.
TEST_F(ResultsServiceTest, EachFailureKeepsTheStoredFile)
{
    const ResultsGame& oz = game("ozlotto");
    const std::string stored = readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv");
    // Draw 1225 with the list or value after `key` replaced.
    const auto drawWith = [&](const std::string& key, const std::string& value) {
        std::string json = FakeResultsService::madeUpDraw(oz, 1225);
        const std::size_t at = json.find("\"" + key + "\":") + key.size() + 3;
        const std::size_t end = json[at] == '[' ? json.find(']', at) + 1 : json.find_first_of(",}", at);
        return json.replace(at, end - at, value);
    };
    const auto answering = [](const char* path, Reply reply) {
        return [path, reply](const FakeResultsService::Seen& seen, Reply& answer) {
            if (seen.path != path)
                return false;
            answer = reply;
            return true;
        };
    };
    const char* const drawRange = "/lotto/results/search/drawrange";
    Reply silent;
    silent.behaviour = Behaviour::Silent;

    const struct {
        const char* what;
        FakeResultsService::Fault fault;
        std::pair<const char*, std::string> draw;  // served in place of draw 1225
        bool drop;                                 // draw 1225 left out
        const char* because;
    } cases[] = {
        {"HTTP 500", answering(drawRange, {Behaviour::Answer, 500, "oops", ""}), {}, false, "HTTP status 500"},
        {"HTTP 403 for the latest draw", answering("/lotto/latestresults", {Behaviour::Answer, 403, "", ""}), {},
         false, "HTTP status 403"},
        {"refused", answering(drawRange, {Behaviour::Answer, 200, readFile(answers + "refused.json"), ""}), {},
         false, "the service refused the request: The request is invalid."},
        {"not JSON", answering(drawRange, {Behaviour::Answer, 200, "<html>Maintenance</html>", ""}), {}, false,
         "is not JSON"},
        {"no list of draws", answering(drawRange, {Behaviour::Answer, 200, "{\"Success\":true}", ""}), {}, false,
         "lacks the list \"Draws\""},
        {"no Success", answering("/lotto/latestresults", {Behaviour::Answer, 200, "{\"DrawResults\":[]}", ""}), {},
         false, "lacks \"Success\""},
        {"eight winning numbers", nullptr, {"OzLotto", drawWith("PrimaryNumbers", "[1,2,3,4,5,6,7,8]")}, false,
         "draw 1225 has 8 winning numbers where 7 were drawn"},
        {"a supplementary past the era's range", nullptr, {"OzLotto", drawWith("SecondaryNumbers", "[46,1]")},
         false, "draw 1225 has supplementary \"46\", which is not a number from 1 to 45"},
        {"no date", nullptr, {"OzLotto", drawWith("DrawDate", "\"soon\"")}, false,
         "draw 1225 has no real draw date"},
        {"a gap", nullptr, {}, true, "draw 1225 is missing"},
        {"a dividend past the cent", nullptr, {"OzLotto", drawWith("BlocDividend", "12.345")}, false,
         "has the dividend \"12.345\" for division 1, which is not an amount to the cent"},
        {"a dividend with an exponent", nullptr, {"OzLotto", drawWith("BlocDividend", "1e6")}, false,
         "has the dividend \"1e6\" for division 1"},
        {"a stalled connection", answering(drawRange, silent), {}, false, "too slow"},
    };
    service.setLatest(oz, 1230);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(oz), stored);
        service.setFault(c.fault);
        if (c.draw.first)
            service.setDraw(c.draw.first, 1225, c.draw.second);
        service.dropDraw("OzLotto", 1225, c.drop);
        const ServiceUpdate done = update(oz);
        EXPECT_FALSE(done.ok());
        EXPECT_NE(done.status.reason().find(c.because), std::string::npos) << done.status.reason();
        EXPECT_EQ(readFile(path(oz)), stored);
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
        service.setFault(nullptr);
        service.setDraw("OzLotto", 1225, FakeResultsService::madeUpDraw(oz, 1225));
        service.dropDraw("OzLotto", 1225, false);
    }

    // Nobody answering at all.
    const ServiceUpdate refusedConnection =
        updateFromService(oz, TestHttpServer::refusingUrl(), path(oz), nullptr, nullptr, quick);
    EXPECT_NE(refusedConnection.status.reason().find("127.0.0.1"), std::string::npos)
        << refusedConnection.status.reason();
    EXPECT_TRUE(refusedConnection.status.isUnreachable());
    EXPECT_EQ(readFile(path(oz)), stored);

    // Stopped by the player, at once and a little later.
    for (const int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        struct Stopper {
            int calls = 0;
            int stopAt = 0;
            static int tell(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
            {
                Stopper& self = *static_cast<Stopper*>(data);
                return ++self.calls >= self.stopAt ? 1 : 0;
            }
        } stopper;
        stopper.stopAt = stopAt;
        const ServiceUpdate stopped = update(oz, Stopper::tell, &stopper);
        EXPECT_TRUE(stopped.status.isCancelled()) << stopped.status.reason();
        EXPECT_FALSE(stopped.ok());
        EXPECT_EQ(readFile(path(oz)), stored);
    }
}

// Reading the answers alone: a supplementary past the range and an exponent
// in a dividend are refused; a division nobody won reads 0.
TEST(ResultsServiceAnswers, DrawsAreReadExactlyAndCheckedAgainstTheirEra)
{
    const ResultsGame& oz = *resultsGameNamed("ozlotto");
    DrawPage page;
    page.product = "OzLotto";
    page.first = 1470;
    page.last = 1477;
    const std::string fixture = readFile(answers + "drawrange-OzLotto-1470-1477.json");
    const Result<std::vector<DrawRecord>> read = readDrawRange(oz, page, fixture);
    ASSERT_EQ(read.reason(), "");
    const std::vector<DrawRecord>& draws = *read;
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[0].dividends.front(), 0);  // division 1 not won
    EXPECT_EQ(draws[4].supplementaries, (std::vector<int>{1, 25, 40}));
    EXPECT_EQ(resultsLine(draws[4]),
              "\"1474\",\"20220517\",\"5\",\"8\",\"21\",\"30\",\"39\",\"44\",\"45\",\"1\",\"25\",\"40\","
              "\"$1,000,007.11\",\"$25,007.22\",\"$3,007.33\",\"$97.44\",\"$52.55\",\"$37.66\",\"$25.77\"");

    page.last = 1478;
    EXPECT_EQ(readDrawRange(oz, page, fixture).reason(), "draw 1478 is missing");
    page.first = 1471;
    page.last = 1477;
    EXPECT_EQ(readDrawRange(oz, page, fixture).reason(), "draw 1470 is not one of the draws asked for");

    const Result<int> latest = readLatestDraw(oz, readFile(answers + "latestresults-2016-07-08-real.json"));
    ASSERT_EQ(latest.reason(), "");
    EXPECT_EQ(*latest, 1168);
    EXPECT_EQ(readLatestDraw(*resultsGameNamed("setforlife"), readFile(answers + "latestresults-2016-07-08-real.json"))
                  .reason(),
              "it names no latest draw of Set for Life");
}

// Answers that must never be used, each against the local service: a
// nesting deep enough to exhaust a recursive parser's stack, and any HTTP
// status but 200, a redirect named with where it points. Each fails naming
// the reason, and the stored file stays byte for byte.
TEST_F(ResultsServiceTest, DeepAnswersAndEveryStatusButOkFailAndKeepTheStoredFile)
{
    const ResultsGame& oz = game("ozlotto");
    const std::string stored = readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv");
    const std::string latestAnswer = readFile(answers + "latestresults-2016-07-08-real.json");
    const std::string deepLists(200000, '[');
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i)
        deepObjects += "{\"Draws\":";
    const std::string deepButClosed = "{\"Success\":true,\"Draws\":" + std::string(40, '[') + std::string(40, ']') + "}";
    const char* const latest = "/lotto/latestresults";
    const char* const drawRange = "/lotto/results/search/drawrange";
    const std::string redirect = "Location: https://elsewhere.example/lotto\r\n";
    const struct {
        const char* what;
        const char* path;
        Reply reply;
        std::string because;
    } cases[] = {
        {"200,000 nested lists", latest, {Behaviour::Answer, 200, deepLists, ""},
         "nests lists and objects more than 32 levels deep"},
        {"100,000 nested objects", drawRange, {Behaviour::Answer, 200, deepObjects, ""},
         "nests lists and objects more than 32 levels deep"},
        {"deep but closed", drawRange, {Behaviour::Answer, 200, deepButClosed, ""}, "more than 32 levels deep"},
        {"201 with an answer", latest, {Behaviour::Answer, 201, latestAnswer, ""}, "with HTTP status 201"},
        {"204", latest, {Behaviour::Answer, 204, "", ""}, "with HTTP status 204"},
        {"299 with an answer", drawRange, {Behaviour::Answer, 299, latestAnswer, ""},
         "with HTTP status 299 Status, which is not an answer: only 200 OK is."},
        {"302 with an answer", latest, {Behaviour::Answer, 302, latestAnswer, redirect},
         "The results service answered " + service.base() +
             "/latestresults with HTTP status 302 Found, a redirect to https://elsewhere.example/lotto, which is "
             "not followed."},
        {"302 without a body", drawRange, {Behaviour::Answer, 302, "", redirect},
         "HTTP status 302 Found, a redirect to https://elsewhere.example/lotto"},
        {"302 without an address", latest, {Behaviour::Answer, 302, "", ""},
         "HTTP status 302 Found, a redirect without an address."},
        {"399", latest, {Behaviour::Answer, 399, latestAnswer, ""}, "with HTTP status 399"},
    };
    service.setLatest(oz, 1230);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(oz), stored);
        const std::string wanted = c.path;
        const Reply reply = c.reply;
        service.setFault([wanted, reply](const FakeResultsService::Seen& seen, Reply& answer) {
            if (seen.path != wanted)
                return false;
            answer = reply;
            return true;
        });
        const ServiceUpdate done = update(oz);
        EXPECT_FALSE(done.ok());
        EXPECT_NE(done.status.reason().find(c.because), std::string::npos) << done.status.reason();
        EXPECT_EQ(readFile(path(oz)), stored);
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
    }
    service.setFault(nullptr);

    // The readers alone, without the transfer's limits.
    EXPECT_NE(readLatestDraw(oz, std::string(1 << 20, '[')).reason().find("more than 32 levels deep"),
              std::string::npos);
    DrawPage page{"OzLotto", 1470, 1477, 1};
    EXPECT_NE(readDrawRange(oz, page, std::string(1 << 20, '{')).reason().find("more than 32 levels deep"),
              std::string::npos);
    // Brackets within strings are text, not nesting.
    const Result<int> number =
        readLatestDraw(oz, "{\"Success\":true,\"DrawResults\":[{\"ProductId\":\"OzLotto\",\"DrawNumber\":1230,"
                           "\"Note\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}]}");
    EXPECT_EQ(number.reason(), "");
    ASSERT_TRUE(number.ok());
    EXPECT_EQ(*number, 1230);
}

namespace {

// A stored line of the publisher's layout as the service serves the draw:
// the same numbers and date, with `dividends` as the value of "Dividends"
// (empty: no such member) and, when given, other winning numbers.
std::string servedAs(const std::string& product, const std::string& line, const std::string& dividends,
                     const std::vector<int>& otherWinning = {})
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        if (field.size() >= 2 && field.front() == '"' && field[1] != '$')
            fields.push_back(field.substr(1, field.size() - 2));
    const std::string date = fields[1];
    const auto list = [](const std::vector<std::string>& numbers) {
        std::string text = "[";
        for (const std::string& number : numbers)
            text += (text.size() > 1 ? "," : "") + number;
        return text + "]";
    };
    std::vector<std::string> winning(fields.begin() + 2, fields.begin() + 9);
    if (!otherWinning.empty()) {
        winning.clear();
        for (int number : otherWinning)
            winning.push_back(std::to_string(number));
    }
    const std::vector<std::string> supplementaries(fields.begin() + 9, fields.begin() + 11);
    return "{\"ProductId\":\"" + product + "\",\"DrawNumber\":" + fields[0] + ",\"DrawDate\":\"" +
           date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) +
           "T00:00:00\",\"PrimaryNumbers\":" + list(winning) + ",\"SecondaryNumbers\":" + list(supplementaries) +
           (dividends.empty() ? std::string() : ",\"Dividends\":" + dividends) + "}";
}

std::string lineOfDraw(const std::string& file, int drawNumber)
{
    for (const std::string& line : linesOf(file))
        if (line.rfind("\"" + std::to_string(drawNumber) + "\"", 0) == 0)
            return line;
    return std::string();
}

}  // namespace

// The last five stored draws come back on every update. One the service now
// sends without dividends (none listed, or each amount null) keeps the
// stored amounts; one with other winning numbers takes the service's and the
// update names it; a corrected dividend is taken as always.
TEST_F(ResultsServiceTest, ARefetchedDrawKeepsStoredDividendsTheServiceLacksAndNamesChangedNumbers)
{
    const ResultsGame& oz = game("ozlotto");
    const std::string stored = readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv");
    writeFile(path(oz), stored);
    service.setLatest(oz, 1222);
    std::string nullAmounts = "[";
    for (int division = 1; division <= 7; ++division)
        nullAmounts += std::string(division > 1 ? "," : "") + "{\"Division\":" + std::to_string(division) +
                       ",\"BlocDividend\":null}";
    nullAmounts += "]";
    std::string corrected = "[";
    for (int division = 1; division <= 7; ++division)
        corrected += std::string(division > 1 ? "," : "") + "{\"Division\":" + std::to_string(division) +
                     ",\"BlocDividend\":" + (division == 1 ? "17000000.00" : "null") + "}";
    corrected += "]";
    service.setDraw("OzLotto", 1218, servedAs("OzLotto", lineOfDraw(stored, 1218), "null"));
    service.setDraw("OzLotto", 1219, servedAs("OzLotto", lineOfDraw(stored, 1219), ""));
    service.setDraw("OzLotto", 1220, servedAs("OzLotto", lineOfDraw(stored, 1220), nullAmounts));
    service.setDraw("OzLotto", 1221, servedAs("OzLotto", lineOfDraw(stored, 1221), "null", {1, 2, 3, 4, 5, 6, 7}));
    service.setDraw("OzLotto", 1222, servedAs("OzLotto", lineOfDraw(stored, 1222), corrected));

    const ServiceUpdate done = update(oz);
    ASSERT_TRUE(done.ok()) << done.status.reason();
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"OzLotto 1218-1222"});
    EXPECT_EQ(done.added, 0);
    EXPECT_EQ(done.changes,
              std::vector<std::string>{"draw 1221 now holds 1,2,3,4,5,6,7 + 35,14 as the results service gives "
                                       "it; the stored 30,40,37,39,36,4,22 + 35,14 was replaced"});

    const std::string after = readFile(path(oz));
    const DrawTable before(oz, std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv");
    const DrawTable table(oz, path(oz));
    for (int draw : {1218, 1219, 1220})
        EXPECT_EQ(lineOfDraw(after, draw), lineOfDraw(stored, draw)) << draw;
    EXPECT_EQ(table.balls(1221), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table.dividends(1221), before.dividends(1221));
    std::vector<Cents> correctedAmounts = before.dividends(1222);
    correctedAmounts[0] = 1700000000;
    EXPECT_EQ(table.dividends(1222), correctedAmounts);
    // Every line before the refetched ones stays as the publisher wrote it.
    const std::vector<std::string> oldLines = linesOf(stored);
    const std::vector<std::string> newLines = linesOf(after);
    ASSERT_EQ(newLines.size(), oldLines.size());
    EXPECT_TRUE(std::equal(oldLines.begin() + 1, oldLines.end() - 5, newLines.begin() + 1));
}

// A stored file that could not be replaced is refused before any request:
// a complete history is not fetched only to be thrown away.
TEST_F(ResultsServiceTest, AStoredFileThatCannotBeReplacedIsRefusedBeforeAnyRequest)
{
    const ResultsGame& oz = game("ozlotto");
    service.setLatest(oz, 1230);
    writeFile(path(oz), "kept");
    chmod(path(oz).c_str(), 0444);
    const ServiceUpdate done = update(oz);
    EXPECT_EQ(done.status.reason(),
              "The stored file '" + path(oz) + "' cannot be replaced: Permission denied: the file is read-only.");
    EXPECT_EQ(done.requests, 0);
    EXPECT_TRUE(service.seen().empty());
    EXPECT_EQ(readFile(path(oz)), "kept");
}
