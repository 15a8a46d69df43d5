#include "history/Download.h"

#include "history/DrawHistory.h"
#include "tests/support/TempFolder.h"
#include "tests/history/TestHttpServer.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const ResultsGame& ozLotto()
{
    return *resultsGameNamed("ozlotto");
}

using Behaviour = TestHttpServer::Behaviour;
using Reply = TestHttpServer::Reply;

const std::string storedResults =
    "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, 7, Supplementary 1, 2, Division 1\n"
    "\"1221\",\"20170711\",\"30\",\"40\",\"37\",\"39\",\"36\",\"4\",\"22\",\"35\",\"14\",\"$0.00\"\n";

// CR LF, a missing final line end and bytes outside ASCII: the stored file
// must hold exactly what was sent.
const std::string newResults =
    "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, 7, Supplementary 1, 2, Division 1\r\n"
    "\"1221\",\"20170711\",\"30\",\"40\",\"37\",\"39\",\"36\",\"4\",\"22\",\"35\",\"14\",\"$0.00\"\r\n"
    "\"1222\",\"20170718\",\"2\",\"45\",\"29\",\"7\",\"23\",\"19\",\"21\",\"37\",\"43\",\"$16,666,666.67\"\r\n"
    "\"1223\",\"20170725\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"$1.00\" \xc2\xa0\xff";

class DownloadTest : public ::testing::Test {
protected:
    DownloadTest()
    {
        quick.connectSeconds = 2;
        quick.lowSpeedSeconds = 1;
        writeFile(stored, storedResults);
    }

    // Time-outs that keep a failing test short.
    DownloadTimeouts quick;

    // Where the downloads of a test tell their failures.
    const ProblemReporter report = [this](const PelloraException& error) {
        reports.emplace_back(error.what(), error.detail());
    };

    // The download failed, was reported once with a detail containing
    // `because`, and left the folder exactly as it was.
    void expectFailureKeptStoredFile(int result, const std::string& because)
    {
        EXPECT_EQ(result, -1);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, "Failure to download results.");
        EXPECT_NE(reports[0].second.find(because), std::string::npos) << reports[0].second;
        EXPECT_EQ(readFile(stored), storedResults);
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
    }

    TempFolder folder;
    std::string stored = folder.path() + "OzLotto.csv";
    TestHttpServer server;
    std::vector<std::pair<std::string, std::string>> reports;
};

struct ProgressLog {
    int calls = 0;
    curl_off_t lastTotal = 0;
    curl_off_t lastDownloaded = 0;
    int answer = 0;  // what the callback returns
};

int logProgress(void* data, curl_off_t total, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    ProgressLog& log = *static_cast<ProgressLog*>(data);
    ++log.calls;
    log.lastTotal = total;
    log.lastDownloaded = downloaded;
    return log.answer;
}

}  // namespace

TEST_F(DownloadTest, SuccessReplacesTheStoredFileByteForByte)
{
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    ProgressLog progress;
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), stored, logProgress, &progress, report, quick), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(readFile(stored), newResults);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
    EXPECT_GT(progress.calls, 0);
    EXPECT_EQ(progress.lastTotal, static_cast<curl_off_t>(newResults.size()));
    EXPECT_EQ(progress.lastDownloaded, static_cast<curl_off_t>(newResults.size()));

    // A first download, with nothing stored yet and no progress function.
    const std::string fresh = folder.path() + "Powerball.csv";
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), fresh, nullptr, nullptr, report, quick), 0);
    EXPECT_EQ(readFile(fresh), newResults);
}

TEST_F(DownloadTest, AnswersThatAreNoResultsFileKeepTheStoredFile)
{
    const std::string powerballResults =
        "Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Powerball, Division 1,2,3,4,5,6,7,8\n"
        "\"1119\",\"20170907\",\"4\",\"15\",\"22\",\"30\",\"33\",\"35\",\"17\",\"$0.00\",\"$135,502.50\","
        "\"$5,872.40\",\"$293.10\",\"$97.25\",\"$55.05\",\"$28.85\",\"$15.90\"\n";
    std::string junk(1 << 20, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 251 + 1);
    struct Case {
        const char* what;
        Reply reply;
        const char* because;
    };
    const Case cases[] = {
        {"404", {Behaviour::Answer, 404, "<html>Not Found</html>\n", ""}, "404"},
        {"500 with a results body", {Behaviour::Answer, 500, newResults, ""}, "500"},
        {"empty 200", {Behaviour::Answer, 200, "", ""}, "not a results file"},
        {"error page with 200", {Behaviour::Answer, 200, "<html>\n<p>Maintenance</p>\n</html>\n", ""},
         "not a results file"},
        {"heading only", {Behaviour::Answer, 200, "Draw Number, Draw Date\n", ""}, "not a results file"},
        // A results file, but of another game: Powerball's six numbers and
        // Powerball read as Oz Lotto's seven would run into the dividends.
        {"another game's results file", {Behaviour::Answer, 200, powerballResults, ""},
         "is not a results file of Oz Lotto: line 2"},
        {"one draw and binary junk", {Behaviour::Answer, 200, storedResults + junk, ""},
         "is not a results file of Oz Lotto: line 3"},
        // A redirect is not followed, even to a results file.
        {"redirect", {Behaviour::Answer, 302, "", "Location: /elsewhere.csv\r\n"},
         "HTTP status 302 Found, a redirect to http://127.0.0.1:"},
        {"redirect with a results body", {Behaviour::Answer, 302, newResults, "Location: /elsewhere.csv\r\n"},
         "/elsewhere.csv, which is not followed."},
        {"201 with a results body", {Behaviour::Answer, 201, newResults, ""}, "HTTP status 201"},
        {"closed mid-body", {Behaviour::CloseMidBody, 200, newResults, ""}, "closed"},
        {"silent server", {Behaviour::Silent, 200, "", ""}, "Operation too slow"},
    };
    server.setReplyFor("/elsewhere.csv", {Behaviour::Answer, 200, newResults, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        server.setReply(c.reply);
        expectFailureKeptStoredFile(downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr, report, quick), c.because);
    }
}

// A publisher's results file only grows: an answer with fewer draws than
// the stored file (a body cut short between two lines, an old copy) is
// refused, however sound its lines.
TEST_F(DownloadTest, AnAnswerWithFewerDrawsThanStoredKeepsTheStoredFile)
{
    writeFile(stored, newResults);
    const std::string halfOfIt = newResults.substr(0, newResults.find("\"1222\""));
    server.setReply({Behaviour::Answer, 200, halfOfIt, ""});
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr, report, quick), -1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Failure to download results.");
    EXPECT_NE(reports[0].second.find("is not a results file of Oz Lotto: it holds 1 draw, fewer than the 3 stored"),
              std::string::npos)
        << reports[0].second;
    EXPECT_EQ(readFile(stored), newResults);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
}

TEST_F(DownloadTest, AddressesThatCannotBeFetchedKeepTheStoredFile)
{
    TempFolder elsewhere;
    const std::string localResults = elsewhere.path() + "OzLotto.csv";
    writeFile(localResults, newResults);
    const std::pair<std::string, const char*> cases[] = {
        {TestHttpServer::refusingUrl(), "127.0.0.1"},
        {"", "URL"},
        // Only web addresses: a local file is never copied in, even a valid one.
        {"file://" + localResults, "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        reports.clear();
        expectFailureKeptStoredFile(downloadFile(ozLotto(), c.first, stored, nullptr, nullptr, report, quick), c.second);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(DownloadTest, ProgressFunctionCanCancelTheDownload)
{
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    ProgressLog progress;
    progress.answer = 1;
    expectFailureKeptStoredFile(downloadFile(ozLotto(), server.url(), stored, logProgress, &progress, report, quick),
                                "aborted");
}

// A caller tells a cancel and a server out of reach from any other failure
// by the Outcome alone, and the stored file stays as it was in each case.
TEST_F(DownloadTest, ACancelAndAnUnreachableServerAreToldApartFromOtherFailures)
{
    ProgressLog cancelling;
    cancelling.answer = 1;
    const struct {
        const char* what;
        std::string url;
        Reply reply;
        ProgressLog* progress;
        bool cancelled;
        bool unreachable;
    } cases[] = {
        {"cancelled by the progress function", server.url(), {Behaviour::Answer, 200, newResults, ""}, &cancelling,
         true, false},
        {"nobody answering", TestHttpServer::refusingUrl(), {}, nullptr, false, true},
        {"an answer of 404", server.url(), {Behaviour::Answer, 404, "Not Found\n", ""}, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(c.reply);
        const Outcome fetched = fetchResultsFile(ozLotto(), c.url, stored, c.progress ? logProgress : nullptr,
                                                c.progress, quick);
        EXPECT_FALSE(fetched.ok());
        EXPECT_FALSE(fetched.reason().empty());
        EXPECT_EQ(fetched.isCancelled(), c.cancelled);
        EXPECT_EQ(fetched.isUnreachable(), c.unreachable);
        EXPECT_EQ(readFile(stored), storedResults);
    }
}

TEST_F(DownloadTest, AResultsFileThatCannotBeReplacedIsReportedAndNoNewFileStays)
{
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    const std::string blocked = folder.path() + "SetForLife.csv";
    mkdir(blocked.c_str(), 0700);
    writeFile(blocked + "/keep", "kept");
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), blocked, nullptr, nullptr, report, quick), -1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].second.find("cannot be replaced: It is a folder, not a file."), std::string::npos)
        << reports[0].second;
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(readFile(blocked + "/keep"), "kept");
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"OzLotto.csv", "SetForLife.csv"}));
}

TEST_F(DownloadTest, AMissingDataFolderFailsBeforeAnyTransfer)
{
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    writeFile(folder.path() + "not-a-folder", "");
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), folder.path() + "not-a-folder/OzLotto.csv", nullptr, nullptr, report, quick), -1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].second.find("could not be created"), std::string::npos);
    EXPECT_EQ(server.requestCount(), 0);
}

// The folder holds the stored file but may not be written to. Permissions do
// not bind the superuser, so under it the download runs with nobody's rights,
// given up for the download alone and taken back after it. (A child process
// would inherit the test server's thread mid-call and could hang.)
TEST_F(DownloadTest, AnUnwritableDataFolderKeepsTheStoredFile)
{
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    chmod(folder.path().c_str(), 0555);
    int result;
    if (geteuid() != 0) {
        result = downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr, report, quick);
    } else {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        chmod(stored.c_str(), 0644);
        const bool gaveUp = setegid(nobody->pw_gid) == 0 && seteuid(nobody->pw_uid) == 0;
        result = gaveUp ? downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr, report, quick) : 0;
        const bool tookBack = seteuid(0) == 0 && setegid(0) == 0;
        ASSERT_TRUE(tookBack) << "could not take the superuser's rights back";
        ASSERT_TRUE(gaveUp) << "could not give up the superuser's rights";
    }
    ASSERT_EQ(reports.size(), 1u);
    chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(readFile(stored), storedResults);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
}

// A server that never finishes must not hold the player for ever nor fill
// the disk: each of these ends as a failed download that keeps the stored
// file and leaves no temporary file.
TEST_F(DownloadTest, SlowEndlessAndHugeAnswersFailAndKeepTheStoredFile)
{
    // Each case meets one limit only, so a busy machine cannot make another
    // one end it first.
    DownloadTimeouts slowOnly;
    slowOnly.connectSeconds = 2;
    slowOnly.lowSpeedSeconds = 1;
    DownloadTimeouts timeOnly = slowOnly;
    timeOnly.lowSpeedSeconds = 60;
    timeOnly.totalSeconds = 2;

    Reply oneByteNowAndThen{Behaviour::Trickle, 200, newResults, ""};
    oneByteNowAndThen.trickleBytes = 1;
    oneByteNowAndThen.trickleMilliseconds = 300;
    oneByteNowAndThen.trickleForever = true;
    oneByteNowAndThen.giveUpMilliseconds = 8000;

    // Well above the low-speed limit, but it never ends.
    Reply steadyForever = oneByteNowAndThen;
    steadyForever.trickleBytes = 4096;
    steadyForever.trickleMilliseconds = 50;

    std::string manyDraws = newResults + "\n";
    while (manyDraws.size() < std::size_t{64} * 1024)
        manyDraws += "\"1224\",\"20170801\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"$1.00\"\n";
    Reply endless{Behaviour::Endless, 200, manyDraws, ""};
    endless.giveUpBytes = maxDownloadBytes + maxDownloadBytes / 4;
    Reply declaredHuge = endless;
    declaredHuge.declaredLength = std::size_t{120} * 1024 * 1024;

    const struct {
        const char* what;
        Reply reply;
        DownloadTimeouts limits;
        const char* because;
    } cases[] = {
        {"a byte every 0.3 s", oneByteNowAndThen, slowOnly, "too slow"},
        {"fast enough but never done", steadyForever, timeOnly, "timed out"},
        {"an endless body without length", endless, slowOnly, "larger than 64 MB"},
        {"a length of 120 MB", declaredHuge, slowOnly, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        server.setReply(c.reply);
        expectFailureKeptStoredFile(downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr, report, c.limits),
                                    c.because);
    }
}

// What the player reads stays readable: an address of 100 KB is cut short.
// (A full disk is tried in fault_injection_test.cpp.)
TEST_F(DownloadTest, FailuresEchoAddressesClipped)
{
    server.setReply({Behaviour::Answer, 404, "<html>Not Found</html>\n", ""});
    const std::string longAddress = server.url("/" + std::string(100000, 'a'));
    expectFailureKeptStoredFile(downloadFile(ozLotto(), longAddress, stored, nullptr, nullptr, report, quick), "404");
    EXPECT_LT(reports[0].second.size(), 400u);
    EXPECT_NE(reports[0].second.find("aaa..."), std::string::npos) << reports[0].second;
}

// Through the store: each game downloads from its own address, a failed game
// keeps its draws, and the tables show the new file after reloadAll.
TEST_F(DownloadTest, StoreDownloadsEachGameFromItsAddressAndReloads)
{
    const std::string dataFolder = folder.path() + "data/";
    const std::string urls = folder.path() + "lottourls";
    writeFile(urls, "OZLOTTO_GAME " + server.url("/OzLotto.csv") + "\nTATTS_GAME " +
                        TestHttpServer::refusingUrl() + "\n");
    DrawHistory store(dataFolder, urls);
    store.setProblemReporter(report);
    store.setDownloadTimeouts(quick);
    writeFile(store.resultsFile(0), "heading\n3900,20181215,1,2,3,4,5,6,7,8,$1.00\n");
    writeFile(store.resultsFile(1), storedResults);
    store.reloadAll();
    ProgressLog progress;
    store.setProgressTarget(logProgress, &progress);

    server.setReply({Behaviour::Answer, 200, newResults, ""});
    EXPECT_EQ(store.download(0), -1);
    EXPECT_EQ(store.download(1), 0);
    EXPECT_EQ(store.download(2), -1);  // no address for Powerball
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_GT(progress.calls, 0);
    EXPECT_EQ(store.latestDrawNumber(1), 1221);  // not read again yet

    store.reloadAll();
    EXPECT_EQ(store.latestDrawNumber(0), 3900);
    EXPECT_EQ(store.latestDrawNumber(1), 1223);
    EXPECT_EQ(store.dividends(1, 1222), std::vector<Cents>{1666666667});
    EXPECT_EQ(store.drawDate(1, 0), Date(25, 7, 2017));
    EXPECT_EQ(server.requestCount(), 1);
}
