#include "tests/history_ui/ResultsManagerFixture.h"

#include "history/DataFolder.h"
#include "app/DrawHistoryManager.h"
#include "ui/ResultViewTable.h"
#include "tests/history/FakeResultsService.h"
#include "ui/Dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// A port of 127.0.0.1 that was free a moment ago and that nothing listens on.
int closedLocalPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

using Reply = TestHttpServer::Reply;

// The published Tattslotto file a week later: one draw more.
std::string newerTattslotto()
{
    return fixture("TattsLotto.csv") +
           "\"3805\",\"20171104\",\"2\",\"6\",\"13\",\"22\",\"40\",\"41\",\"17\",\"36\","
           "\"$0.00\",\"$9,310.45\",\"$1,088.20\",\"$30.15\",\"$20.95\",\"$10.80\"\r\n";
}

Reply answer(int status, const std::string& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Sits between the store and the manager's progress function, so a test can
// look at the window, or press its buttons, in the middle of a transfer just
// as the player could.
struct ProgressSpy {
    DrawHistoryManager* manager = nullptr;
    std::function<void()> duringTransfer;
    std::vector<std::string> statuses;  // the bar's label at each call, without repeats
    int calls = 0;
    float lastValue = -1;

    static int forward(void* data, curl_off_t total, curl_off_t now, curl_off_t upTotal,
                       curl_off_t up)
    {
        ProgressSpy& spy = *static_cast<ProgressSpy*>(data);
        ++spy.calls;
        const std::string status = spy.manager->progressBar()->label();
        if (spy.statuses.empty() || spy.statuses.back() != status)
            spy.statuses.push_back(status);
        if (spy.duringTransfer)
            spy.duringTransfer();
        const int result = downloadProgress(spy.manager, total, now, upTotal, up);
        spy.lastValue = spy.manager->progressBar()->value();
        return result;
    }
};

std::string labelOf(const Fl_Widget* widget)
{
    return widget->label() ? widget->label() : "";
}

}  // namespace

class UpdateResultsTest : public ResultsManagerTest {
protected:
    void startWithSpy()
    {
        start();
        spy.manager = manager.get();
        history->setProgressTarget(ProgressSpy::forward, &spy);
    }
    void tick(std::initializer_list<int> resultIndices)
    {
        for (int i : resultIndices)
            manager->updateChoice(i)->value(1);
    }
    void pressUpdate() { manager->updateButton()->do_callback(); }

    ProgressSpy spy;
};

TEST_F(UpdateResultsTest, OneGameDownloadsWhileTheOtherAnswers404AndTheWindowShowsTheNewDraws)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, newerTattslotto()));
    server.setReplyFor("/OzLotto.csv", answer(404, "<html>Not Found</html>"));
    startWithSpy();
    manager->m_window->show();
    manager->updateWindow()->show();
    tick({0, 1});

    pressUpdate();

    EXPECT_EQ(readFile(storedPath(0)), newerTattslotto());
    EXPECT_EQ(readFile(storedPath(1)), fixture("OzLotto.csv"));
    // Only the results files and the update lock: no temporary file left.
    EXPECT_EQ(folderEntries(dataFolder.path()),
              (std::vector<std::string>{"MondayWednesdayLotto.csv", "OzLotto.csv", "Powerball.csv",
                                        "SetForLife.csv", "TattsLotto.csv", "update.lock"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].title, "Error encountered.");
    EXPECT_EQ(dialogs.shown[0].text.rfind("Error : Failure to download results.\n\n", 0), 0u)
        << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find("404"), std::string::npos) << dialogs.shown[0].text;

    EXPECT_EQ(spy.statuses,
              (std::vector<std::string>{"Downloading Tattslotto results", "Downloading OzLotto results"}));
    EXPECT_EQ(labelOf(manager->progressBar()), "Finished.");
    EXPECT_EQ(std::string(manager->latestNumberOutput(0)->value()), "3805");
    EXPECT_EQ(std::string(manager->latestDateOutput(0)->value()), "4/Nov/2017");
    EXPECT_EQ(std::string(manager->latestNumberOutput(1)->value()), "1230");
    // The table stays on the game it showed, with the new draw.
    EXPECT_EQ(labelOf(manager->resultTable()), "Tattslotto Results");
    EXPECT_EQ(manager->resultTable()->rows(), 4);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(manager->updating());
}

// With nothing ticked the files are still read again, so a file that changed
// on disk shows up.
TEST_F(UpdateResultsTest, WithNothingTickedItOnlyRereadsTheFiles)
{
    storeFixtures({1, 2, 3, 4});
    startWithSpy();
    EXPECT_EQ(std::string(manager->latestNumberOutput(0)->value()), "0");
    writeFile(storedPath(0), newerTattslotto());

    pressUpdate();

    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(labelOf(manager->progressBar()), "Finished.");
    EXPECT_EQ(std::string(manager->latestNumberOutput(0)->value()), "3805");
    EXPECT_EQ(labelOf(manager->resultTable()), "Tattslotto Results");
    EXPECT_EQ(manager->resultTable()->rows(), 4);
}

TEST_F(UpdateResultsTest, TheBarFollowsTheTransferAndStaysAtZeroWhileTheSizeIsUnknown)
{
    storeFixtures();
    server.setReplyFor("/Powerball.csv", answer(200, fixture("Powerball.csv")));
    startWithSpy();
    tick({2});
    pressUpdate();
    EXPECT_GT(spy.calls, 0);
    EXPECT_FLOAT_EQ(spy.lastValue, 1.0f);
    EXPECT_TRUE(dialogs.shown.empty());

    // A server that sends no size leaves the bar at 0.
    EXPECT_EQ(downloadProgress(manager.get(), 0, 500, 0, 0), 0);
    EXPECT_EQ(manager->progressBar()->value(), 0.0f);
    EXPECT_EQ(downloadProgress(manager.get(), 2000, 500, 0, 0), 0);
    EXPECT_FLOAT_EQ(manager->progressBar()->value(), 0.25f);
}

// The progress callback lets the player's clicks through; a second "Update"
// pressed then must not start the downloads again inside the first.
TEST_F(UpdateResultsTest, PressingUpdateDuringATransferIsIgnored)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, newerTattslotto()));
    startWithSpy();
    tick({0});
    int pressesDuringTransfer = 0;
    spy.duringTransfer = [&] {
        ++pressesDuringTransfer;
        EXPECT_TRUE(manager->updating());
        pressUpdate();
    };

    pressUpdate();

    EXPECT_GT(pressesDuringTransfer, 0);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readFile(storedPath(0)), newerTattslotto());
    EXPECT_EQ(labelOf(manager->progressBar()), "Finished.");
    EXPECT_FALSE(manager->updating());

    // Once it has finished, "Update" works again.
    spy.duringTransfer = nullptr;
    pressUpdate();
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(UpdateResultsTest, AGameWithoutAnAddressFailsOnceAndKeepsItsFile)
{
    storeFixtures();
    writeFile(workFolder.path() + "lottourls",
              "TATTS_GAME " + server.url("/TattsLotto.csv") + "\n");
    server.setReplyFor("/TattsLotto.csv", answer(200, newerTattslotto()));
    startWithSpy();
    tick({0, 3});

    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("Error : Failure to download results.", 0), 0u);
    EXPECT_EQ(readFile(storedPath(3)), fixture("SetForLife.csv"));
    EXPECT_EQ(readFile(storedPath(0)), newerTattslotto());
    EXPECT_EQ(folderEntries(dataFolder.path()).size(), 6u);  // the five files and the update lock
}

// While pellora-cli (or another window) updates the same data folder, the
// window waits a few seconds, then says so once and leaves the files alone.
TEST_F(UpdateResultsTest, AnUpdateRunningElsewhereIsWaitedForThenReported)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, newerTattslotto()));
    startWithSpy();
    tick({0});
    FileLock elsewhere;
    bool busy = false;
    ASSERT_TRUE(elsewhere.lock(updateLockPath(dataFolder.path()), 0, busy).ok());

    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error encountered.");
    EXPECT_EQ(dialogs.shown[0].text.rfind("Error : Another update is running.\n\n", 0), 0u) << dialogs.shown[0].text;
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(readFile(storedPath(0)), fixture("TattsLotto.csv"));
    EXPECT_FALSE(manager->updating());

    // Once the other update is over, the next press downloads.
    elsewhere.unlock();
    dialogs.shown.clear();
    pressUpdate();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readFile(storedPath(0)), newerTattslotto());
}

// Mistakes in "lottourls" are told in the error box once per update, before
// the downloads; the sound pairs are still fetched.
TEST_F(UpdateResultsTest, MistakesInLottourlsAreShownOncePerUpdate)
{
    storeFixtures();
    writeFile(workFolder.path() + "lottourls",
              "TATTS_GAME " + server.url("/TattsLotto.csv") + "\nOZLOTTO_GAME\t" + server.url("/OzLotto.csv") +
                  "\n# Powerball\n");
    server.setReplyFor("/TattsLotto.csv", answer(200, newerTattslotto()));
    startWithSpy();
    tick({0});

    pressUpdate();
    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.title, "Error encountered.");
        EXPECT_EQ(shown.text, "Error : The download addresses have mistakes.\n\n" + workFolder.path() +
                                  "lottourls, line 3: \"#\" is not the tag of a game with results (TATTS_GAME, "
                                  "OZLOTTO_GAME, POWERBALL_GAME, SETFORLIFE_GAME or MONWED_TATTS_GAME).\n\n"
                                  "Each pair is a game's tag and the http or https address of its results file.");
    }
    EXPECT_EQ(readFile(storedPath(0)), newerTattslotto());
    EXPECT_EQ(server.requestCount(), 2);
}

// The Update window on the publisher's results service: every ticked game's
// whole history comes page by page, the bar and its status text follow the
// draws of each game, and the window shows the new draws.
class ServiceUpdateTest : public UpdateResultsTest {
protected:
    ServiceUpdateTest()
    {
        std::string urls;
        for (const ResultsGame& game : resultsGames())
            urls += gameTag(game.urlTag) + " " + service.base() + "\n";
        writeFile(workFolder.path() + "lottourls", urls);
        const int latest[] = {1621 + 2 * 30, 640, 40, 1720, 1670};
        for (const ResultsGame& game : resultsGames())
            service.setLatest(game, latest[game.resultIndex]);
    }

    // How many draws of each game the service has, by result index.
    static constexpr int draws[DrawHistory::resultCount] = {31, 32, 40, 30, 33};
    FakeResultsService service;
};

TEST_F(ServiceUpdateTest, EveryTickedGameComesWholeFromTheServiceAndTheBarCountsItsDraws)
{
    startWithSpy();
    manager->m_window->show();
    manager->updateWindow()->show();
    tick({0, 1, 2, 3, 4});
    int pressesDuringTransfer = 0;
    spy.duringTransfer = [&] {
        ++pressesDuringTransfer;
        pressUpdate();  // ignored while the update runs
    };

    pressUpdate();

    EXPECT_GT(pressesDuringTransfer, 0);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    // Tattslotto's 31 draws take two pages of 25 odd draw numbers.
    EXPECT_EQ(service.seen().size(), 5u + 6u);
    EXPECT_NE(std::find(spy.statuses.begin(), spy.statuses.end(), "Downloading Tattslotto results 25/31"),
              spy.statuses.end());
    EXPECT_NE(std::find(spy.statuses.begin(), spy.statuses.end(), "Downloading Weekday Lotto results 0/33"),
              spy.statuses.end());
    EXPECT_FLOAT_EQ(spy.lastValue, 1.0f);
    EXPECT_EQ(labelOf(manager->progressBar()), "Finished.");
    for (const ResultsGame& game : resultsGames()) {
        SCOPED_TRACE(game.title);
        EXPECT_EQ(history->drawCount(game.resultIndex), draws[game.resultIndex]);
        EXPECT_EQ(std::string(manager->latestNumberOutput(game.resultIndex)->value()),
                  std::to_string(history->latestDrawNumber(game.resultIndex)));
        EXPECT_EQ(history->loadReport(game.resultIndex), "");
    }
    EXPECT_EQ(std::string(manager->latestNumberOutput(0)->value()), "1681");
    // The table stays on the game it showed, at its latest draw.
    EXPECT_EQ(manager->resultTable()->resultIndex(), 0);
    EXPECT_EQ(manager->resultTable()->rows(), 31);
    EXPECT_TRUE(manager->resultTable()->showsLatest());
    EXPECT_EQ(folderEntries(dataFolder.path()),
              (std::vector<std::string>{"MondayWednesdayLotto.csv", "OzLotto.csv", "Powerball.csv",
                                        "SetForLife.csv", "TattsLotto.csv", "update.lock"}));
    EXPECT_FALSE(manager->updating());
}

// Games that fail are told together once, at the end, each with its reason,
// beside the games that were updated; their files stay as they were.
TEST_F(ServiceUpdateTest, OneSummaryAtTheEndNamesEachFailedGameAndWhatWasUpdated)
{
    storeFixtures();
    service.setFault([](const FakeResultsService::Seen& seen, TestHttpServer::Reply& reply) {
        if (seen.product == "OzLotto") {
            reply.status = 500;
            reply.body = "<html>Internal error</html>";
            return true;
        }
        if (std::find(seen.filter.begin(), seen.filter.end(), "Powerball") != seen.filter.end()) {
            reply.body = readFile(std::string(PELLORA_SERVICE_ANSWERS) + "refused.json");
            return true;
        }
        return false;
    });
    startWithSpy();
    tick({0, 1, 2, 3});

    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error encountered.");
    EXPECT_EQ(dialogs.shown[0].text,
              "Error : Failure to download results.\n\n"
              "Oz Lotto: The results service answered " + service.base() +
                  "/results/search/drawrange with HTTP status 500 Internal Server Error.\n"
              "Powerball: The answer from " + service.base() + "/latestresults cannot be used: the service refused "
              "the request: The request is invalid.\n\n"
              "Updated: Saturday Lotto (5 new draws), Set for Life (30 new draws).");
    EXPECT_EQ(readFile(storedPath(1)), fixture("OzLotto.csv"));
    EXPECT_EQ(readFile(storedPath(2)), fixture("Powerball.csv"));
    // The stored Tattslotto draws 3799 to 3803 lie after the service's
    // latest, so only its last five draws are fetched; the stored lines stay.
    EXPECT_EQ(history->drawCount(0), 5 + 3);
    EXPECT_EQ(std::string(manager->latestNumberOutput(0)->value()), "3803");
}

// Winning numbers the service now gives otherwise for a stored draw are
// taken, and the window says so once the update is done, naming the draw
// with the old and the new numbers.
TEST_F(ServiceUpdateTest, NumbersTheServiceChangedOnAStoredDrawAreToldAtTheEnd)
{
    startWithSpy();
    tick({1});
    pressUpdate();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    const std::vector<int> before = history->balls(1, 640);

    std::string changed = FakeResultsService::madeUpDraw(*resultsGame(1), 640);
    const std::size_t list = changed.find("\"PrimaryNumbers\":") + 17;
    changed.replace(list, changed.find(']', list) + 1 - list, "[1,2,3,4,5,6,7]");
    service.setDraw("OzLotto", 640, changed);
    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    const std::string& text = dialogs.shown[0].text;
    EXPECT_EQ(text.rfind("The results service gave other numbers or dates for stored draws:\nOz Lotto: draw 640 now holds "
                         "1,2,3,4,5,6,7 + ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("the stored " + std::to_string(before[0]) + ","), std::string::npos) << text;
    EXPECT_EQ(history->balls(1, 640), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// A stored line that cannot be read is not dropped: its draw is fetched
// again, and the window says so at the end.
TEST_F(ServiceUpdateTest, AStoredLineThatCannotBeReadIsFetchedAgainAndToldAtTheEnd)
{
    startWithSpy();
    tick({1});
    pressUpdate();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    const std::vector<int> numbers620 = history->balls(1, 620);
    std::string damaged = readFile(storedPath(1));
    damaged.replace(damaged.find("\"620\",\"") + 7, 8, "2005xx01");
    writeFile(storedPath(1), damaged);

    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& text = dialogs.shown[0].text;
    EXPECT_EQ(text.rfind("Some stored results lines could not be read:\nOz Lotto: the stored line 13 (\"620\",\"2005xx01\"", 0),
              0u)
        << text;
    EXPECT_NE(text.find(", so draw 620 was fetched again.\n"), std::string::npos) << text;
    EXPECT_EQ(history->balls(1, 620), numbers620);
    EXPECT_EQ(history->loadReport(1), "");
}

// A service that cannot be reached is told once, with advice, for all the
// games it failed, with the network's own words once.
TEST_F(ServiceUpdateTest, AServiceThatCannotBeReachedIsToldOnceWithAdvice)
{
    storeFixtures();
    // A port of 127.0.0.1 that nothing listens on.
    const int port = closedLocalPort();
    std::string urls;
    for (const ResultsGame& game : resultsGames())
        urls += gameTag(game.urlTag) + " http://127.0.0.1:" + std::to_string(port) + "\n";
    writeFile(workFolder.path() + "lottourls", urls);
    startWithSpy();
    manager->viewResults(2);
    tick({0, 1, 2, 3, 4});

    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& text = dialogs.shown[0].text;
    const std::string head = "Error : Failure to download results.\n\n" + std::string(unreachableAdvice) +
                             "\nNot reached: Saturday Lotto, Oz Lotto, Powerball, Set for Life, Weekday Windfall. (";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_EQ(text.find("127.0.0.1 port " + std::to_string(port)), text.rfind("127.0.0.1 port " + std::to_string(port)))
        << text;
    EXPECT_EQ(text.substr(text.size() - 26), "\n\nNo results were updated.") << text;
    EXPECT_EQ(readFile(storedPath(1)), fixture("OzLotto.csv"));
    EXPECT_EQ(manager->resultTable()->resultIndex(), 2);
}

// A stored file that holds another game's draws says so in its game's
// column and below its table; an update fetches the game's complete history
// anew, keeps the old file beside it byte for byte, and says so at the end.
TEST_F(ServiceUpdateTest, AStoredFileOfAnotherGameIsShownAndReplacedByTheCompleteHistory)
{
    const std::string ozLotto = fixture("OzLotto.csv");
    writeFile(storedPath(0), ozLotto);
    startWithSpy();
    manager->m_window->show();
    manager->viewResults(0);

    Fl_Output* age = manager->freshnessOutput(0);
    EXPECT_STREQ(age->value(), wrongFileText);
    EXPECT_NE(age->color(), FL_BACKGROUND2_COLOR);
    const std::string why = "TattsLotto.csv is not a results file of Saturday Lotto: line 2 (\"1229\",\"20170905\",";
    ASSERT_NE(age->tooltip(), nullptr);
    EXPECT_EQ(std::string(age->tooltip()).rfind(why, 0), 0u) << age->tooltip();
    const std::string shown = labelOf(manager->loadProblemsBox());
    EXPECT_EQ(shown.rfind(why, 0), 0u) << shown;
    EXPECT_NE(shown.find("\nUpdate Results fetches the complete Saturday Lotto history anew and keeps this file beside "
                         "it as TattsLotto.csv.damaged."),
              std::string::npos)
        << shown;

    tick({0});
    pressUpdate();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].text.rfind("Stored results files that were not of their game were replaced:\n"
                                          "Saturday Lotto: the stored file was not a results file of Saturday Lotto (line 2 (",
                                          0),
              0u)
        << dialogs.shown[0].text;
    EXPECT_EQ(history->drawCount(0), draws[0]);
    EXPECT_EQ(readFile(storedPath(0) + ".damaged"), ozLotto);
    EXPECT_STRNE(age->value(), wrongFileText);
    EXPECT_EQ(labelOf(manager->loadProblemsBox()), "");
}
