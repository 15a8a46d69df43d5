// pellora-cli's results commands end to end: the real binary, a data folder
// in a temporary folder named through APPDATA, and a working folder whose
// "lottourls" points at an HTTP server on 127.0.0.1.

#include "tests/support/TempFolder.h"
#include "tests/history/FakeResultsService.h"
#include "tests/history/TestHttpServer.h"
#include "history/DrawGate.h"
#include "history/Freshness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

using Reply = TestHttpServer::Reply;

const char* const resultsFiles[] = {
    "TattsLotto.csv", "OzLotto.csv", "Powerball.csv", "SetForLife.csv", "MondayWednesdayLotto.csv",
};

std::string fixture(const std::string& name)
{
    return readFile(std::string(PELLORA_UI_RESULTS) + name);
}

Reply answer(int status, const std::string& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

class CliResults : public ::testing::Test {
protected:
    CliResults()
    {
        mkdir(dataFolder().c_str(), 0700);
        writeFile(work.path() + "lottourls",
                  "TATTS_GAME " + server.url("/TattsLotto.csv") + "\n" +
                  "OZLOTTO_GAME " + server.url("/OzLotto.csv") + "\n" +
                  "POWERBALL_GAME " + server.url("/Powerball.csv") + "\n" +
                  "SETFORLIFE_GAME " + server.url("/SetForLife.csv") + "\n" +
                  "MONWED_TATTS_GAME " + server.url("/MondayWednesdayLotto.csv") + "\n");
    }

    // The folder the program keeps its results in under APPDATA.
    std::string dataFolder() const { return appData.path() + "pellora/"; }
    std::string stored(const std::string& name) const { return dataFolder() + name; }

    void storeFixtures()
    {
        for (const char* name : resultsFiles)
            writeFile(stored(name), fixture(name));
    }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        writeFile(work.path() + name, bytes);
        return work.path() + name;
    }

    // The player's configuration folder, which may hold a "lottourls" of
    // their own.
    std::string configFolder() const { return appData.path() + "config/pellora/"; }

    // Runs pellora-cli in the working folder with APPDATA and the
    // configuration folder set to ours; the arguments are quoted for the
    // shell.
    CommandRun run(const std::vector<std::string>& args) const
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() +
                              "' XDG_CONFIG_HOME='" + appData.path() + "config'" +
                              " PELLORA_CONNECT_TIMEOUT=2 PELLORA_STALL_TIMEOUT=2 " + environment + " '" +
                              PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + output.path() + "out' 2>'" + output.path() + "err'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(output.path() + "out"),
                readFile(output.path() + "err")};
    }

    // Runs pellora-cli as run() does, with standard output and standard
    // error on a terminal of its own (script(1)); what the terminal showed.
    std::string runOnTerminal(const std::vector<std::string>& args) const
    {
        std::string inner = "APPDATA='" + appData.path() + "' " + environment + " '" + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            inner += " '" + arg + "'";
        const std::string command = "cd '" + work.path() + "' && script -qec \"" + inner + "\" /dev/null >'" +
                                    output.path() + "terminal' 2>&1";
        const int status = std::system(command.c_str());
        static_cast<void>(status);
        return readFile(output.path() + "terminal");
    }

    // Variables set for every run, as "NAME='value' ...".
    std::string environment;

    // Starts pellora-cli in the background as run() would, its output in
    // files named after `tag`; the process is the tool itself (exec).
    pid_t start(const std::vector<std::string>& args, const std::string& tag) const
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() +
                              "' PELLORA_CONNECT_TIMEOUT=2 PELLORA_STALL_TIMEOUT=2 exec '" + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + output.path() + tag + ".out' 2>'" + output.path() + tag + ".err'";
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // Waits for a process that start() began; the raw wait status.
    int finish(pid_t child) const
    {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    CommandRun outcomeOf(int status, const std::string& tag) const
    {
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(output.path() + tag + ".out"),
                readFile(output.path() + tag + ".err")};
    }

    // The temporary files of downloads in the data folder.
    std::vector<std::string> temporaryFiles() const
    {
        std::vector<std::string> found;
        for (const std::string& name : folderEntries(dataFolder()))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0)
                found.push_back(name);
        return found;
    }

    // Waits up to ten seconds for `condition`.
    template <typename Condition>
    static bool waitFor(Condition condition)
    {
        for (int i = 0; i < 1000 && !condition(); ++i)
            usleep(10000);
        return condition();
    }

    TempFolder appData;
    TempFolder work;
    TempFolder output;
    TestHttpServer server;
};

// A Tattslotto results file of `draws` Saturday draws before the fixture's
// three, each on its own Saturday, numbered as Saturday draws are.
std::string longTattsFile(int draws)
{
    const std::string fixtureText = readFile(std::string(PELLORA_UI_RESULTS) + "TattsLotto.csv");
    const std::size_t firstDraw = fixtureText.find('\n') + 1;
    std::string text = fixtureText.substr(0, firstDraw);
    const long firstFixtureDay = daysSinceEpoch(Date(14, 10, 2017));  // draw 3799
    for (int i = draws; i >= 1; --i) {
        const Date day = dateFromEpochDays(firstFixtureDay - 7L * i);
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.year(), day.month(), day.day());
        text += "\"" + std::to_string(3799 - 2 * i) + "\",\"" + date +
                "\",\"2\",\"6\",\"13\",\"22\",\"40\",\"41\",\"17\",\"36\",\"$0.00\",\"$9,310.45\"\r\n";
    }
    return text + fixtureText.substr(firstDraw);
}

// Three Tattslotto games: division 1 and division 2 of draw 3803, and one
// that wins nothing.
const std::string tattsGames = "TATTS_GAME\n3\n5 11 16 24 38 45\n5 11 16 24 38 19\n1 2 3 4 6 7\n";

}  // namespace

TEST_F(CliResults, ResultsListsEveryStoredDrawOldestFirst)
{
    storeFixtures();
    const CommandRun listed = run({"results", "tatts"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "3799\t14/Oct/2017\t7 14 21 28 35 42\t1 2\t0.00 7843.60 1205.35 33.85 22.30 11.05\n"
              "3801\t21/Oct/2017\t3 9 18 27 33 44\t0 0\t\n"
              "3803\t28/Oct/2017\t5 11 16 24 38 45\t19 30\t4128393.45 12044.10 2911.20 41.75 25.60 12.40\n");
    EXPECT_EQ(listed.err, "");

    const CommandRun powerball = run({"results", "powerball"});
    EXPECT_EQ(powerball.status, 0);
    EXPECT_EQ(powerball.out.substr(0, powerball.out.find('\n')),
              "1112\t7/Sep/2017\t4 15 22 30 33 35 17\t\t0.00 135502.50 5872.40 293.10 97.25 55.05 28.85 15.90");
}

TEST_F(CliResults, ResultsShowsOneDrawWithItsPrizePerDivision)
{
    storeFixtures();
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"results", "powerball", "0"},
         "Powerball draw 1113, 14/Sep/2017\n"
         "Winning numbers: 1 8 12 26 31 34\n"
         "Powerball: 20\n"
         "Division 1: $50000000.00\nDivision 2: $88460.15\nDivision 3: $4731.90\nDivision 4: $190.25\n"
         "Division 5: $78.30\nDivision 6: $47.55\nDivision 7: $23.10\nDivision 8: $13.85\n"},
        {{"results", "monwed", "3794"},
         "Weekday Windfall draw 3794, 13/Sep/2017\n"
         "Winning numbers: 5 13 21 29 37 45\n"
         "Supplementaries: 3 11\n"
         "Division 1: $0.00\nDivision 2: $4231.05\nDivision 3: $644.90\nDivision 4: $22.10\n"
         "Division 5: $16.35\nDivision 6: $10.40\n"},
        {{"results", "setforlife", "270"},
         "Set for Life draw 270, 15/Sep/2017\n"
         "Winning numbers: 3 8 12 19 25 31 37 35\n"
         "Bonus numbers: 6 22\n"
         "Division 1: $5000.00\nDivision 2: $1213.80\nDivision 3: $96.05\nDivision 4: $15.00\n"
         "Division 5: $7.70\nDivision 6: $4.35\nDivision 7: $1.45\n"},
    };
    for (const Case& c : cases) {
        const CommandRun shown = run(c.args);
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, c.expected);
    }
}

TEST_F(CliResults, AnUnknownDrawIsAnInvalidDraw)
{
    storeFixtures();
    writeFile(stored("OzLotto.csv"), "Draw Number, Draw Date\n");  // no draws stored
    const std::vector<std::vector<std::string>> asks = {
        {"results", "tatts", "17"},
        {"results", "ozlotto"},
        {"check", write("t.tatts", tattsGames), "--results", "tatts", "--draw-number", "17"},
    };
    for (const std::vector<std::string>& ask : asks) {
        const CommandRun outcome = run(ask);
        if (ask.size() == 2) {  // listing an empty table is no error
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.out, "");
            EXPECT_NE(outcome.err.find("pellora-cli update ozlotto"), std::string::npos) << outcome.err;
            continue;
        }
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "Error : Invalid draw.\n\nThere are no results available for draw 17.  Try downloading "
                  "the latest results and trying again.\n");
    }
    const CommandRun latestOfNothing = run({"results", "ozlotto", "0"});
    EXPECT_EQ(latestOfNothing.status, 1);
    EXPECT_NE(latestOfNothing.err.find("for draw 0."), std::string::npos);
}

// A stored draw checks exactly as the same numbers and prizes typed in.
TEST_F(CliResults, CheckAgainstAStoredDrawEqualsCheckingItsNumbersAndPrizes)
{
    storeFixtures();
    struct Case {
        std::string file;
        std::vector<std::string> stored;
        std::vector<std::string> typed;
    };
    const Case cases[] = {
        {write("t.tatts", tattsGames), {"--results", "tatts"},
         {"--draw", "5,11,16,24,38,45", "--supp", "19,30", "--prizes",
          "4128393.45,12044.10,2911.20,41.75,25.60,12.40"}},
        {write("m.tatts", "TATTS_GAME\n1\n5 13 21 29 37 3\n"), {"--results", "monwed", "--draw-number", "3794"},
         {"--draw", "5,13,21,29,37,45", "--supp", "3,11", "--prizes", "0,4231.05,644.90,22.10,16.35,10.40"}},
        {write("p.tatts", "POWERBALL_GAME\n2\n1 8 12 26 31 34 20\n1 8 12 26 31 40 20\n"),
         {"--results", "powerball", "--draw-number", "1113"},
         {"--draw", "1,8,12,26,31,34", "--powerball", "20", "--prizes",
          "50000000,88460.15,4731.90,190.25,78.30,47.55,23.10,13.85"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storedArgs{"check", c.file};
        storedArgs.insert(storedArgs.end(), c.stored.begin(), c.stored.end());
        std::vector<std::string> typedArgs{"check", c.file};
        typedArgs.insert(typedArgs.end(), c.typed.begin(), c.typed.end());
        const CommandRun fromStore = run(storedArgs);
        const CommandRun fromTyping = run(typedArgs);
        EXPECT_EQ(fromStore.status, 0) << fromStore.err;
        EXPECT_EQ(fromStore.out, fromTyping.out);
        EXPECT_NE(fromStore.out.find("Prize : $"), std::string::npos) << fromStore.out;
    }
    const CommandRun tatts = run({"check", write("t.tatts", tattsGames), "--results", "tatts"});
    EXPECT_NE(tatts.out.find("Prize : $4128393.45"), std::string::npos) << tatts.out;
    EXPECT_NE(tatts.out.find("Total prize money won = $4140437.55"), std::string::npos) << tatts.out;
}

TEST_F(CliResults, CheckRefusesResultsOfAnotherGame)
{
    storeFixtures();
    const std::string tatts = write("t.tatts", tattsGames);
    const std::vector<std::vector<std::string>> refused = {
        {"check", tatts, "--results", "ozlotto"},
        {"check", write("s.tatts", "LOTTOSTRIKE_GAME\n1\n1 2 3 4\n"), "--results", "tatts"},
        {"check", tatts, "--results", "tatts", "--draw", "1,2,3,4,5,6"},
        {"check", tatts, "--results", "keno"},
        {"check", tatts, "--results", "tatts", "--draw-number", "-3"},
    };
    for (const std::vector<std::string>& args : refused) {
        const CommandRun outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << args[2] << " " << args.back();
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(CliResults, UpdateFetchesTheNamedGamesAndReportsEachFailure)
{
    storeFixtures();
    const std::string newer = fixture("TattsLotto.csv") +
                              "\"3805\",\"20171104\",\"2\",\"6\",\"13\",\"22\",\"40\",\"41\",\"17\",\"36\","
                              "\"$0.00\",\"$9,310.45\"\r\n";
    server.setReplyFor("/TattsLotto.csv", answer(200, newer));
    server.setReplyFor("/OzLotto.csv", answer(404, "Not Found"));

    const CommandRun outcome = run({"update", "ozlotto", "tatts"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "tatts: 4 draws, latest draw 3805 on 4/Nov/2017\n");
    EXPECT_EQ(outcome.err.find("Error : Failure to download results."), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.find("Failure", 10), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("404"), std::string::npos) << outcome.err;
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), newer);
    EXPECT_EQ(readFile(stored("OzLotto.csv")), fixture("OzLotto.csv"));
    EXPECT_EQ(folderEntries(dataFolder()),  // no ".new" left, only the update's lock
              (std::vector<std::string>{"MondayWednesdayLotto.csv", "OzLotto.csv", "Powerball.csv",
                                        "SetForLife.csv", "TattsLotto.csv", "update.lock"}));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(CliResults, UpdateWithoutGamesFetchesAllFive)
{
    for (const char* name : resultsFiles)
        server.setReplyFor(std::string("/") + name, answer(200, fixture(name)));
    const CommandRun outcome = run({"update"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(server.requestCount(), 5);
    for (const char* name : resultsFiles)
        EXPECT_EQ(readFile(stored(name)), fixture(name)) << name;
    EXPECT_NE(outcome.out.find("monwed: 4 draws, latest draw 3796 on 20/Sep/2017\n"), std::string::npos);
}

// Reading what is stored needs no address list; only an update does, and
// without one it shows the installation message.
TEST_F(CliResults, WithoutLottourlsResultsAreReadButNotUpdated)
{
    storeFixtures();
    std::remove((work.path() + "lottourls").c_str());
    const CommandRun listed = run({"results", "tatts"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.substr(0, 5), "3799\t");
    const CommandRun shown = run({"results", "tatts", "3801"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.rfind("Saturday Lotto draw 3801, 21/Oct/2017\n", 0), 0u) << shown.out;
    const CommandRun checked = run({"check", write("t.tatts", tattsGames), "--results", "tatts"});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("Prize : $4128393.45"), std::string::npos) << checked.out;

    const CommandRun update = run({"update", "tatts"});
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.out, "");
    EXPECT_EQ(update.err.rfind("Error : Could not load lotto URLs\n\nThe file 'lottourls' could not be found.", 0),
              0u)
        << update.err;
    EXPECT_EQ(server.requestCount(), 0);
}

// Results files that hold draws on both sides of the rule changes: each draw
// is shown and checked by the rules it was played under.
TEST_F(CliResults, EachStoredDrawIsShownAndCheckedByItsOwnRules)
{
    for (const char* name : {"TattsLotto.csv", "OzLotto.csv", "Powerball.csv"})
        writeFile(stored(name), readFile(std::string(PELLORA_ERA_RESULTS) + name));

    const CommandRun oz = run({"results", "ozlotto", "1474"});
    EXPECT_EQ(oz.status, 0) << oz.err;
    EXPECT_NE(oz.out.find("Winning numbers: 5 8 21 30 39 44 45\nSupplementaries: 1 25 40\n"), std::string::npos)
        << oz.out;
    const CommandRun powerball = run({"results", "powerball", "1144"});
    EXPECT_NE(powerball.out.find("Winning numbers: 4 5 9 13 25 32 33\nPowerball: 7\nDivision 1: $1000004.65\n"),
              std::string::npos)
        << powerball.out;
    EXPECT_NE(powerball.out.find("Division 9: $16.53\n"), std::string::npos) << powerball.out;

    const std::string today = write("oz2022.tatts", "OZLOTTO_2022_GAME\n1\n5 19 29 37 45 46 40\n");
    const CommandRun fits = run({"check", today, "--results", "ozlotto", "--draw-number", "1475"});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(fits.out, "Division 2:\n  Game  1\n5\t19\t29\t37\t45\t46\t40\t\nPrize : $25007.59\n\n"
                        "You've won a single game.\n");
    // The same draw typed in, three supplementaries and all.
    const CommandRun typed = run({"check", today, "--draw", "5,19,29,37,45,46,47", "--supp", "40,42,43", "--prizes",
                                  "1000007.48,25007.59"});
    EXPECT_EQ(typed.out, fits.out);

    const CommandRun older = run({"check", today, "--results", "ozlotto", "--draw-number", "1473"});
    EXPECT_EQ(older.status, 1);
    EXPECT_EQ(older.err.rfind("Error : These games do not fit this draw.\n\nOz Lotto draw 1473", 0), 0u) << older.err;
    EXPECT_EQ(older.out, "");

    const std::string saturday = write("sat.tatts", "TATTS_GAME\n1\n5 12 24 40 41 42\n");
    const CommandRun division6 = run({"check", saturday, "--results", "tatts", "--draw-number", "4093"});
    EXPECT_EQ(division6.out, "Division 6:\n  Game  1\n5\t12\t24\t40\t41\t42\t\nPrize : $39.60\n\n"
                             "You've won a single game.\n");
    const CommandRun before = run({"check", saturday, "--results", "tatts", "--draw-number", "4091"});
    EXPECT_EQ(before.out, "You haven't won anything!\nBetter luck next time...\n");

    // A format that was never played in a game is wrong usage, as before.
    const CommandRun wrongGame = run({"check", today, "--results", "powerball"});
    EXPECT_EQ(wrongGame.status, 2);
}

// Two updates of the same data folder at once: the second waits a few
// seconds for the first, then says another update is running, and the file
// the first installs is exactly what the server sent.
TEST_F(CliResults, ASecondUpdateWaitsThenSaysAnotherIsRunningAndTheFileStaysWhole)
{
    storeFixtures();
    // About seven seconds at twelve kilobytes a second: longer than the
    // second update waits.
    const std::string slowBody = longTattsFile(1100);
    Reply slow{TestHttpServer::Behaviour::Trickle, 200, slowBody, ""};
    slow.trickleBytes = 1200;
    slow.trickleMilliseconds = 100;
    server.setReplyFor("/TattsLotto.csv", slow);

    const pid_t first = start({"update", "tatts"}, "first");
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    const pid_t second = start({"update", "tatts"}, "second");
    const CommandRun refused = outcomeOf(finish(second), "second");
    const CommandRun done = outcomeOf(finish(first), "first");

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("Error : Another update is running.\n\n", 0), 0u) << refused.err;
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), slowBody);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(temporaryFiles().empty());

    // Once the first is done the lock is free again (for a file that holds
    // no fewer draws: a published results file only grows).
    server.setReplyFor("/TattsLotto.csv", answer(200, longTattsFile(1101)));
    const CommandRun again = run({"update", "tatts"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), longTattsFile(1101));
}

// Ctrl+C or a kill in the middle of a download: the tool stops as the signal
// says and takes its temporary file with it. One killed outright leaves its
// file, and the next update removes it.
TEST_F(CliResults, AnUpdateStoppedBySignalLeavesNoTemporaryFileBehind)
{
    storeFixtures();
    Reply endlessTrickle{TestHttpServer::Behaviour::Trickle, 200, longTattsFile(50), ""};
    endlessTrickle.trickleBytes = 2000;
    endlessTrickle.trickleMilliseconds = 100;
    endlessTrickle.trickleForever = true;
    endlessTrickle.giveUpMilliseconds = 20000;
    server.setReplyFor("/TattsLotto.csv", endlessTrickle);

    for (int signalNumber : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const pid_t update = start({"update", "tatts"}, "update");
        ASSERT_TRUE(waitFor([&] { return !temporaryFiles().empty(); }));
        usleep(200000);  // some bytes are in it
        kill(update, signalNumber);
        const int status = finish(update);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
        if (signalNumber != SIGKILL) {
            EXPECT_TRUE(temporaryFiles().empty());
        }
    }
    ASSERT_EQ(temporaryFiles().size(), 1u);  // what SIGKILL left

    server.setReplyFor("/TattsLotto.csv", answer(200, fixture("TattsLotto.csv")));
    const CommandRun next = run({"update", "tatts"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(temporaryFiles().empty());
}

// PELLORA_DOWNLOAD_TIMEOUT bounds the whole download, however steadily the
// server sends.
TEST_F(CliResults, TheDownloadTimeLimitComesFromTheEnvironment)
{
    storeFixtures();
    Reply steady{TestHttpServer::Behaviour::Trickle, 200, longTattsFile(50), ""};
    steady.trickleBytes = 4000;
    steady.trickleMilliseconds = 50;
    steady.trickleForever = true;
    steady.giveUpMilliseconds = 20000;
    server.setReplyFor("/TattsLotto.csv", steady);
    const std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() +
                                "' PELLORA_DOWNLOAD_TIMEOUT=1 '" + PELLORA_CLI + "' update tatts >'" +
                                output.path() + "out' 2>'" + output.path() + "err'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = readFile(output.path() + "err");
    EXPECT_EQ(err.rfind("Error : Failure to download results.\n\n", 0), 0u) << err;
    EXPECT_NE(err.find("timed out"), std::string::npos) << err;
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
    EXPECT_TRUE(temporaryFiles().empty());
}

// A limit of the downloads set to what no limit can be is refused before
// anything is fetched, saying what it must be, rather than failing every
// request (libcurl counts in milliseconds, so a huge one wraps round) or
// being passed over unseen; the longest allowed lets a healthy update through.
TEST_F(CliResults, TimeoutSettingsOutOfRangeAreRefusedSayingWhatTheyMustBe)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, fixture("TattsLotto.csv")));
    const struct {
        const char* setting;
        const char* error;  // the first line of standard error; null for a good setting
    } cases[] = {
        {"PELLORA_STALL_TIMEOUT=9223372036854775807",
         "Error : PELLORA_STALL_TIMEOUT is not a number of seconds from 1 to 86400."},
        {"PELLORA_STALL_TIMEOUT=86401", "Error : PELLORA_STALL_TIMEOUT is not a number of seconds from 1 to 86400."},
        {"PELLORA_CONNECT_TIMEOUT=0", "Error : PELLORA_CONNECT_TIMEOUT is not a number of seconds from 1 to 86400."},
        {"PELLORA_DOWNLOAD_TIMEOUT=ten",
         "Error : PELLORA_DOWNLOAD_TIMEOUT is not a number of seconds from 1 to 86400."},
        {"PELLORA_STALL_TIMEOUT=86400 PELLORA_DOWNLOAD_TIMEOUT=86400", nullptr},
    };
    for (const auto& c : cases) {
        environment = c.setting;
        const int requestsBefore = server.requestCount();
        const CommandRun outcome = run({"update", "tatts"});
        if (!c.error) {
            EXPECT_EQ(outcome.status, 0) << c.setting << ": " << outcome.err;
            continue;
        }
        EXPECT_EQ(outcome.status, 1) << c.setting;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.error) << outcome.err;
        EXPECT_NE(outcome.err.find("or be unset for the default of"), std::string::npos) << outcome.err;
        EXPECT_EQ(server.requestCount(), requestsBefore) << c.setting;
        EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
    }
}

// Lines no draw could have are left out, named by file and line on standard
// error, and the rest of the file is listed; unreadable amounts are unknown.
TEST_F(CliResults, DamagedLinesAreLeftOutNamedAndTheRestIsListed)
{
    const std::string heading = "Draw Number, Draw Date, Winning Number 1-6, Supplementary 1, 2, Division 1, 2\n";
    const std::string good = "3801,20171014,7,14,21,28,35,42,1,2,\"$0.00\",\"$7,843.60\"\n";
    writeFile(stored("TattsLotto.csv"),
              heading + good +
              "3802,20200231,1,2,3,4,5,6,7,8,$1.00\n"                       // line 3: 31 February
              "3803,2020013199,1,2,3,4,5,6,7,8,$1.00\n"                     // line 4: ten digits
              "-5,20171021,1,2,3,4,5,6,7,8,$1.00\n"                         // line 5
              "99999999999999999999,20171021,1,2,3,4,5,6,7,8,$1.00\n"       // line 6
              "3804,20171028,1,2,3,4,5,6,-,-,\"$1e9\",\"$99999999999999999999999\",\"$5.00\"\n"
              "3805,20171104,1,2,3,4,5,6,7,8,\"$" + std::string(200000, '9') + "\"\n"  // line 8
              "3806,20171111" + std::string(5000, ',') + "\n"               // line 9
              "3807,20171118,9,10,11,12,13,14,15,16,\"$2.50\"\n");
    const CommandRun listed = run({"results", "tatts"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "3801\t14/Oct/2017\t7 14 21 28 35 42\t1 2\t0.00 7843.60\n"
              "3804\t28/Oct/2017\t1 2 3 4 5 6\t0 0\tunknown unknown 5.00\n"
              "3807\t18/Nov/2017\t9 10 11 12 13 14\t15 16\t2.50\n");
    const std::string file = stored("TattsLotto.csv");
    for (const std::string& named :
         {file + ", line 3: its date is not a real date", file + ", line 4: its date is not a real date",
          file + ", line 5: its draw number is not a whole number above 0",
          file + ", line 6: its draw number is not a whole number above 0",
          file + ", line 8: it is longer than 65536 characters",
          file + ", line 9: it has more than 1024 fields"})
        EXPECT_NE(listed.err.find(named), std::string::npos) << named << "\n" << listed.err;
    EXPECT_EQ(listed.err.rfind("Warning : Some results could not be read.\n\n", 0), 0u) << listed.err;
    EXPECT_LT(listed.err.size(), 2000u);

    const CommandRun shown = run({"results", "tatts", "3804"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("Division 1: unknown\nDivision 2: unknown\nDivision 3: $5.00\n"), std::string::npos)
        << shown.out;
}

// A results file that is a pipe is not waited on: the game has no draws
// and the tool says why.
TEST_F(CliResults, AResultsFileThatIsAPipeIsReportedNotWaitedOn)
{
    storeFixtures();
    std::remove(stored("TattsLotto.csv").c_str());
    ASSERT_EQ(mkfifo(stored("TattsLotto.csv").c_str(), 0600), 0);
    const std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() + "' timeout 20 '" +
                                PELLORA_CLI + "' results tatts >'" + output.path() + "out' 2>'" + output.path() +
                                "err'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string err = readFile(output.path() + "err");
    EXPECT_NE(err.find(stored("TattsLotto.csv") + " could not be read: It is not a regular file."), std::string::npos)
        << err;
    // An update would not mend it, so none is suggested.
    EXPECT_EQ(err.find("Download them with"), std::string::npos) << err;
    EXPECT_EQ(readFile(output.path() + "out"), "");
}

// A "lottourls" that is there but is no file is an error that says what it
// is, for an update; reading stored results does not look at it.
TEST_F(CliResults, ALottourlsThatIsNoFileStopsAnUpdateAndSaysWhy)
{
    storeFixtures();
    const std::string urls = work.path() + "lottourls";
    std::remove(urls.c_str());
    const struct {
        const char* what;
        bool (*make)(const std::string& path);
        const char* said;
    } cases[] = {
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; },
         "'lottourls' is a folder, not a file."},
        {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
         "'lottourls' is not a regular file."},
        {"a link to itself", [](const std::string& path) { return symlink(path.c_str(), path.c_str()) == 0; },
         "'lottourls' could not be read: Too many levels of symbolic links."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(urls));
        const CommandRun update = run({"update", "tatts"});
        EXPECT_EQ(update.status, 1);
        EXPECT_EQ(update.err, std::string("Error : Could not load lotto URLs\n\nThe file 'lottourls' could not "
                                          "be read: ") + c.said + "\n\nExiting...\n");
        const CommandRun listed = run({"results", "tatts"});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out.substr(0, 5), "3799\t");
        std::remove(urls.c_str());
        rmdir(urls.c_str());
    }
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
}

// Mistakes in the first five pairs are read as they always were, and told
// by file and line before the downloads; a game whose pair is sound is
// still fetched.
TEST_F(CliResults, UpdateNamesEachMistakeInLottourlsByItsLine)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, fixture("TattsLotto.csv")));
    const std::string tatts = server.url("/TattsLotto.csv");
    const std::string notATag =
        " is not the tag of a game with results (TATTS_GAME, OZLOTTO_GAME, POWERBALL_GAME, "
        "SETFORLIFE_GAME or MONWED_TATTS_GAME).\n";
    const struct {
        const char* what;
        std::string urls;
        std::string told;
        bool tattsFetched;
    } cases[] = {
        {"a comment line shifts the pairs after it", "# my addresses\nTATTS_GAME " + tatts + "\n",
         "lottourls, line 1: \"#\"" + notATag + "lottourls, line 1: \"addresses\"" + notATag +
             "lottourls, line 2: \"" + tatts + "\" has no address.\n",
         false},
        {"an address with a blank", "OZLOTTO_GAME http://127.0.0.1:1/Oz Lotto.csv\nTATTS_GAME " + tatts + "\n",
         "lottourls, line 1: \"Lotto.csv\"" + notATag + "lottourls, line 2: \"" + tatts + "\" has no address.\n",
         false},
        {"a missing address", "POWERBALL_GAME\nTATTS_GAME " + tatts + "\n",
         "lottourls, line 2: the address of POWERBALL_GAME, \"TATTS_GAME\", is not an http or https address.\n"
         "lottourls, line 2: \"" + tatts + "\" has no address.\n",
         false},
        {"an address of another kind, and a control character in a tag",
         "MONWED_TATTS_GAME file:///etc/passwd\nTATTS_GAME " + tatts + "\nOZ\x01LOTTO_GAME http://x\n",
         "lottourls, line 1: the address of MONWED_TATTS_GAME, \"file:///etc/passwd\", is not an http or https "
         "address.\nlottourls, line 3: \"OZ\\x01LOTTO_GAME\"" + notATag,
         true},
    };
    const std::string advice = "\nEach pair is a game's tag and the http or https address of its results file.\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(work.path() + "lottourls", c.urls);
        const int before = server.requestCount();
        const CommandRun update = run({"update", "tatts"});
        EXPECT_EQ(update.status, 1);
        EXPECT_EQ(update.err.substr(0, update.err.find(advice) + advice.size()),
                  "Error : The download addresses have mistakes.\n\n" + c.told + advice);
        EXPECT_EQ(server.requestCount() - before, c.tattsFetched ? 1 : 0);
        EXPECT_EQ(update.out, c.tattsFetched ? "tatts: 3 draws, latest draw 3803 on 28/Oct/2017\n" : "");
    }
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
}

// Without one in the working folder, the player's own address list in the
// configuration folder is used, and its mistakes are named by its path.
TEST_F(CliResults, UpdateTakesTheAddressListFromTheConfigurationFolder)
{
    storeFixtures();
    server.setReplyFor("/TattsLotto.csv", answer(200, fixture("TattsLotto.csv")));
    std::rename((work.path() + "lottourls").c_str(), (appData.path() + "work-lottourls").c_str());
    mkdir((appData.path() + "config").c_str(), 0700);
    mkdir(configFolder().c_str(), 0700);
    writeFile(configFolder() + "lottourls", "TATTS_GAME " + server.url("/TattsLotto.csv") + "\nKENO_GAME x\n");

    const CommandRun update = run({"update", "tatts"});
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.out, "tatts: 3 draws, latest draw 3803 on 28/Oct/2017\n");
    EXPECT_NE(update.err.find(configFolder() + "lottourls, line 2: \"KENO_GAME\" is not the tag"), std::string::npos)
        << update.err;
    EXPECT_EQ(server.requestCount(), 1);

    // One in the working folder comes first.
    std::rename((appData.path() + "work-lottourls").c_str(), (work.path() + "lottourls").c_str());
    const CommandRun fromWork = run({"update", "tatts"});
    EXPECT_EQ(fromWork.status, 0) << fromWork.err;
    EXPECT_EQ(fromWork.err, "");
    EXPECT_EQ(server.requestCount(), 2);
}

// A stored Tattslotto file that holds another game's draws (Oz Lotto's real
// file, or Monday and Wednesday draws) is named as such by `results`, no
// ticket is checked against it (plain games, System entries, one draw or
// every draw), and an update fetches the complete history anew, keeping the old file beside it byte for byte; a copy kept earlier
// stays too, and the same file once more is that copy.
TEST_F(CliResults, AStoredFileOfAnotherGameIsReportedAndReplacedByTheCompleteHistory)
{
    FakeResultsService service;
    service.setLatest(*resultsGameNamed("tatts"), 1681);
    environment = "PELLORA_RESULTS_SERVICE='" + service.base() + "'";
    const struct {
        const char* what;
        std::string bytes;
        const char* firstLine;
        const char* keptAs;
    } cases[] = {
        {"Oz Lotto's file", readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"), "line 2 (", "TattsLotto.csv.damaged"},
        {"Monday and Wednesday draws", readFile(std::string(PELLORA_ERA_RESULTS) + "MondayWednesdayLotto.csv"),
         "line 2 (", "TattsLotto.csv.damaged.1"},
        // The same file again is the copy kept already; no other is made.
        {"Oz Lotto's file once more", readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"), "line 2 (",
         "TattsLotto.csv.damaged"},
    };
    const std::string games = write("t.tatts", tattsGames);
    const std::string systems = write("s.tatts", "TATTS_SYSTEM\n2\nSYSTEM\t7\t1\t2\t3\t5\t12\t24\t40\n"
                                                 "GAME\t5\t11\t16\t24\t38\t45\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(stored("TattsLotto.csv"), c.bytes);

        const CommandRun listed = run({"results", "tatts"});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.err.rfind("Warning : TattsLotto.csv is not a results file of Saturday Lotto: "
                                   + std::string(c.firstLine), 0), 0u) << listed.err;
        EXPECT_NE(listed.err.find("\nFetch its complete history anew with: pellora-cli update tatts (the file is "
                                  "kept beside it as TattsLotto.csv.damaged)\n"), std::string::npos) << listed.err;

        const CommandRun checked = run({"check", games, "--results", "tatts"});
        EXPECT_EQ(checked.status, 1);
        EXPECT_EQ(checked.out, "");
        EXPECT_EQ(checked.err.rfind("Error : The stored results are not of this game.\n\nTattsLotto.csv is not", 0),
                  0u) << checked.err;

        // Nor System entries, nor the check of every stored draw.
        const std::vector<std::vector<std::string>> refused = {
            {"check", systems, "--results", "tatts"},
            {"history", systems, "--results", "tatts"},
            {"history", games, "--results", "tatts", "--tsv"},
        };
        for (const std::vector<std::string>& args : refused) {
            const CommandRun check = run(args);
            EXPECT_EQ(check.status, 1) << args[0];
            EXPECT_EQ(check.out, "") << args[0];
            EXPECT_EQ(check.err.rfind("Error : The stored results are not of this game.\n\nTattsLotto.csv is not a "
                                      "results file of Saturday Lotto: " + std::string(c.firstLine), 0), 0u)
                << check.err;
            EXPECT_NE(check.err.find("\nFetch its complete history anew with: pellora-cli update tatts\n"),
                      std::string::npos) << check.err;
        }

        const CommandRun updated = run({"update", "tatts"});
        EXPECT_EQ(updated.status, 0) << updated.err;
        EXPECT_EQ(updated.out.rfind("tatts: 31 draws, latest draw 1681 on ", 0), 0u) << updated.out;
        EXPECT_NE(updated.out.find("\ntatts: the stored file was not a results file of Saturday Lotto (line "),
                  std::string::npos) << updated.out;
        EXPECT_NE(updated.out.find("), so its complete history was fetched anew and the old file kept as " +
                                   stored(c.keptAs) + "\n"), std::string::npos) << updated.out;
        EXPECT_EQ(readFile(stored(c.keptAs)), c.bytes);
        EXPECT_EQ(run({"results", "tatts"}).err, "");
    }
    EXPECT_EQ(readFile(stored("TattsLotto.csv.damaged")), cases[0].bytes);
    const std::vector<std::string> entries = folderEntries(dataFolder());
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& name) { return name.find(".damaged") != std::string::npos; }),
              2);
}

// PELLORA_RESULTS_SERVICE sends every game to the results service, whatever
// lottourls names: the first update brings each game's whole history, the
// next only what is new.
TEST_F(CliResults, UpdateFromTheServiceNamedInTheEnvironment)
{
    FakeResultsService service;
    const int latest[] = {1681, 640, 40, 1720, 1670};
    for (const ResultsGame& game : resultsGames())
        service.setLatest(game, latest[game.resultIndex]);
    environment = "PELLORA_RESULTS_SERVICE='" + service.base() + "'";

    const CommandRun first = run({"update"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_NE(first.out.find("tatts: 31 draws, latest draw 1681 on "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("monwed: 33 draws, latest draw 1670 on "), std::string::npos) << first.out;
    EXPECT_EQ(server.requestCount(), 0);  // lottourls' own addresses are not used
    const std::size_t firstRequests = service.seen().size();
    EXPECT_EQ(firstRequests, 5u + 6u);

    service.setLatest(*resultsGameNamed("ozlotto"), 642);
    const CommandRun second = run({"update", "ozlotto"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.rfind("ozlotto: 34 draws, latest draw 642 on ", 0), 0u) << second.out;
    const std::vector<FakeResultsService::Seen> seen = service.seen();
    ASSERT_EQ(seen.size(), firstRequests + 2);
    EXPECT_EQ(seen.back().first, 636);
    EXPECT_EQ(seen.back().last, 642);

    // Numbers the service now gives otherwise for a stored draw are taken
    // and named after the game's line.
    std::string changed = FakeResultsService::madeUpDraw(*resultsGameNamed("ozlotto"), 640);
    const std::size_t list = changed.find("\"PrimaryNumbers\":") + 17;
    changed.replace(list, changed.find(']', list) + 1 - list, "[1,2,3,4,5,6,7]");
    service.setDraw("OzLotto", 640, changed);
    const CommandRun third = run({"update", "ozlotto"});
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_NE(third.out.find("\nozlotto: draw 640 now holds 1,2,3,4,5,6,7 + "), std::string::npos) << third.out;
    EXPECT_NE(third.out.find(" as the results service gives it; the stored "), std::string::npos) << third.out;

    const CommandRun listed = run({"results", "ozlotto"});
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 34);
}

namespace {

// YYYYMMDD, as a results file writes a day.
std::string fileDay(const Date& day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year(), day.month(), day.day());
    return text;
}

Date daysAfter(const Date& day, long days)
{
    return dateFromEpochDays(daysSinceEpoch(day) + days);
}

// A made-up Oz Lotto draw as the service writes it: the numbers of draw
// `madeUpAs`, numbered `drawNumber`, on `day`, with its first `divisions`
// dividends.
std::string ozDraw(int madeUpAs, int drawNumber, const Date& day, int divisions = 7)
{
    std::string json = FakeResultsService::madeUpDraw(*resultsGameNamed("ozlotto"), madeUpAs, day);
    const std::string number = "\"DrawNumber\":" + std::to_string(madeUpAs);
    json.replace(json.find(number), number.size(), "\"DrawNumber\":" + std::to_string(drawNumber));
    const std::size_t cut = json.find(",{\"Division\":" + std::to_string(divisions + 1) + ",");
    if (cut != std::string::npos)
        json.replace(cut, std::string::npos, "]}");
    return json;
}

// The fields of a line whose every field is quoted, and back.
std::vector<std::string> quotedFields(const std::string& line)
{
    std::vector<std::string> fields;
    const std::string inner = line.substr(1, line.size() - 2);
    for (std::size_t at = 0;;) {
        const std::size_t end = inner.find("\",\"", at);
        fields.push_back(inner.substr(at, end - at));
        if (end == std::string::npos)
            return fields;
        at = end + 3;
    }
}

std::string quotedLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "\"" : ",\"") + field + "\"";
    return line;
}

}  // namespace

// What an update or an import brings is checked against what is stored:
// a draw on the day of another stored draw of a weekly game, or dated before
// a draw numbered below it, is refused with the line that shows it and
// nothing is written; amounts left out or malformed never replace known
// ones, and a negative one is refused; a changed day is reported as changed
// numbers are; a stored line that cannot be read is kept, its draw fetched
// again; a stored file that cannot be replaced costs no request.
TEST_F(CliResults, WhatEntersIsCheckedAgainstWhatIsStored)
{
    const ResultsGame& oz = *resultsGameNamed("ozlotto");
    const std::string path = stored(oz.fileName);
    std::string baseline;
    {
        FakeResultsService first;
        first.setLatest(oz, 640);
        environment = "PELLORA_RESULTS_SERVICE='" + first.base() + "'";
        ASSERT_EQ(run({"update", "ozlotto"}).status, 0);
        baseline = readFile(path);
    }
    // `results ozlotto DRAW` without its first line, which names the draw
    // and its day: the numbers and the dividends.
    const auto shown = [this](const char* draw) {
        const CommandRun shownDraw = run({"results", "ozlotto", draw});
        return shownDraw.status == 0 ? shownDraw.out.substr(shownDraw.out.find('\n')) : "failed: " + shownDraw.err;
    };
    const std::string shown620 = shown("620");
    const std::string shown640 = shown("640");
    ASSERT_NE(shown640.find("Division 7: $"), std::string::npos) << shown640;

    const Date day640 = likelyDrawDate(oz, 640);
    const std::size_t at640 = baseline.find("\"640\"");
    const std::vector<std::string> fields640 = quotedFields(baseline.substr(at640, baseline.find('\n', at640) - at640));
    ASSERT_EQ(fields640.size(), 2u + 7 + 2 + 7);
    const auto line = [&fields640](int drawNumber, const Date& day, std::size_t fields, int division = 0,
                                   const std::string& amount = "") {
        std::vector<std::string> made(fields640.begin(), fields640.begin() + static_cast<long>(fields));
        made[0] = std::to_string(drawNumber);
        made[1] = fileDay(day);
        if (division > 0)
            made[10 + static_cast<std::size_t>(division)] = amount;
        return quotedLine(made);
    };
    const std::string heading = "Draw Number, Draw Date\n";
    const Date day641 = daysAfter(day640, 7);
    const Date weekBefore = daysAfter(day640, -7);

    struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of test cases, laid out to read
        const char* what;
        std::function<void(FakeResultsService&)> setUp;
        const char* command;  // "update" or "import"
        int status;
        std::vector<std::string> said;  // in standard output or standard error
        bool unchanged;       // the stored file stays byte for byte
        std::size_t requests; // at most
        const char* draw;     // a draw whose numbers and dividends then show as `shows`
        std::string shows;
    };
    const std::string offered = work.path() + "offered.csv";
    const auto offer = [offered](const std::string& bytes) {
        return [offered, bytes](FakeResultsService&) { writeFile(offered, bytes); };
    };
    const Case cases[] = {
        {"the service's next draw a copy of the latest, on its day",
         [&](FakeResultsService& service) {
             service.setLatest(oz, 641);
             service.setDraw("OzLotto", 640, ozDraw(640, 640, day640));
             service.setDraw("OzLotto", 641, ozDraw(640, 641, day640));
         },
         "update", 1,
         {"draw 641 of " + dayAndDate(day640) + " falls on the day of draw 640 of " + dayAndDate(day640) +
          " (\"640\",\"" + fileDay(day640)},
         true, 2, "", ""},
        {"a new draw dated before the latest stored draw",
         [&](FakeResultsService& service) {
             service.setLatest(oz, 641);
             service.setDraw("OzLotto", 640, ozDraw(640, 640, day640));
             service.setDraw("OzLotto", 641, ozDraw(641, 641, weekBefore));
         },
         "update", 1, {"draw 641 of " + dayAndDate(weekBefore) + " is dated before draw 640 of " + dayAndDate(day640)},
         true, 2, "640", shown640},
        {"a draw fetched again with the dividends of divisions 1 to 3 alone",
         [&](FakeResultsService& service) { service.setDraw("OzLotto", 640, ozDraw(640, 640, day640, 3)); },
         "update", 0, {"ozlotto: 32 draws, latest draw 640"}, false, 2, "640", shown640},
        {"a stored draw moved to the next day",
         [&](FakeResultsService& service) { service.setDraw("OzLotto", 640, ozDraw(640, 640, daysAfter(day640, 1))); },
         "update", 0,
         {"ozlotto: draw 640 is now dated " + dayAndDate(daysAfter(day640, 1)) +
          " as the results service gives it; the stored " + dayAndDate(day640) + " was replaced"},
         false, 2, "640", shown640},
        {"stored lines that cannot be read",
         [&](FakeResultsService&) {
             std::string damaged = baseline;
             damaged.replace(damaged.find("\"620\",\"") + 7, 8, "2005xx01");
             writeFile(path, damaged + "GARBAGE\n");
         },
         "update", 0,
         {"ozlotto: the stored line 13 (\"620\",\"2005xx01\",\"", ", so draw 620 was fetched again\n",
          "ozlotto: the stored line 34 (GARBAGE): its draw number is not a whole number above 0; the line is kept as "
          "it was"},
         false, 3, "620", shown620},
        {"a stored file that is a link into a folder that is not there",
         [&](FakeResultsService&) {
             std::remove(path.c_str());
             ASSERT_EQ(symlink((work.path() + "gone/OzLotto.csv").c_str(), path.c_str()), 0);
         },
         "update", 1, {"A temporary file beside '" + path + "' could not be created"}, false, 0, "", ""},
        {"an import of a full line, then a short line of the same draw",
         offer(heading + line(641, day641, fields640.size()) + "\n" + line(641, day641, 2 + 7) + "\n"), "import", 0,
         {"; imported 1 draws, 1 of them new"}, false, 0, "641", shown640},
        {"an import of a dividend written negative",
         offer(heading + line(641, day641, fields640.size(), 2, "-$5.00") + "\n"), "import", 1,
         {"its dividend of division 2 is written as a negative amount"}, true, 0, "", ""},
        {"an import of a stored draw with a malformed dividend",
         offer(heading + line(640, day640, fields640.size(), 2, "$abc") + "\n"), "import", 0,
         {"; imported 1 draws, 0 of them new"}, false, 0, "640", shown640},
        {"an import of a draw dated before a stored draw numbered below it",
         offer(heading + line(641, weekBefore, fields640.size()) + "\n"), "import", 1,
         {"does not fit the stored Oz Lotto results: line 2 (\"641\",\"" + fileDay(weekBefore) + "\","}, true, 0, "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        writeFile(path, baseline);
        FakeResultsService service;
        service.setLatest(oz, 640);
        environment = "PELLORA_RESULTS_SERVICE='" + service.base() + "'";
        c.setUp(service);
        const std::string before = readFile(path);
        service.forgetSeen();
        const CommandRun done = std::string(c.command) == "update" ? run({"update", "ozlotto"})
                                                                   : run({"import", "ozlotto", offered});
        EXPECT_EQ(done.status, c.status) << done.out << done.err;
        for (const std::string& said : c.said)
            EXPECT_NE((done.out + done.err).find(said), std::string::npos) << said << "\n" << done.out << done.err;
        if (c.unchanged) {
            EXPECT_TRUE(readFile(path) == before);
        }
        EXPECT_LE(service.seen().size(), c.requests);
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>());
        if (*c.draw) {
            EXPECT_EQ(shown(c.draw), c.shows);
        }
        if (std::string(c.what) == "stored lines that cannot be read") {
            EXPECT_NE(readFile(path).find("\nGARBAGE\n"), std::string::npos);
        }
    }
}

// A game whose address in lottourls is the service's base address is
// updated from the service; a game whose address names a results file is
// downloaded as ever. A failure names its game and the others go on.
TEST_F(CliResults, LottourlsChoosesTheServiceOrAFilePerGameAndFailuresNameTheirGame)
{
    storeFixtures();
    FakeResultsService service;
    service.setLatest(*resultsGameNamed("tatts"), 1681);
    service.setLatest(*resultsGameNamed("powerball"), 40);
    service.setFault([](const FakeResultsService::Seen& seen, TestHttpServer::Reply& reply) {
        if (seen.product != "Powerball")
            return false;
        reply.body = "{\"Draws\":[{\"ProductId\":\"Powerball\",\"DrawNumber\":36}],\"Success\":true}";
        return true;
    });
    writeFile(work.path() + "lottourls", "TATTS_GAME " + service.base() + "\nOZLOTTO_GAME " +
                                             server.url("/OzLotto.csv") + "\nPOWERBALL_GAME " + service.base() +
                                             "/\n");
    server.setReplyFor("/OzLotto.csv", answer(200, fixture("OzLotto.csv")));

    const CommandRun outcome = run({"update", "tatts", "ozlotto", "powerball"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "tatts: 8 draws, latest draw 3803 on 28/Oct/2017\n"
                           "ozlotto: 2 draws, latest draw 1230 on 12/Sep/2017\n");
    EXPECT_EQ(outcome.err, "Error : Failure to download results.\n\nPowerball: The answer from " + service.base() +
                               "/results/search/drawrange for Powerball draws 36 to 40 cannot be used: draw 36 has no "
                               "real draw date.\n");
    EXPECT_EQ(readFile(stored("Powerball.csv")), fixture("Powerball.csv"));
    EXPECT_EQ(server.requestCount(), 1);
}

// Without any network every failure names its game.
TEST_F(CliResults, AnUpdateWithoutNetworkNamesEachGameThatFailed)
{
    storeFixtures();
    environment = "PELLORA_RESULTS_SERVICE='" + TestHttpServer::refusingUrl() + "'";
    const CommandRun outcome = run({"update", "tatts", "monwed"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    for (const char* game : {"\n\nSaturday Lotto: ", "\n\nWeekday Windfall: "})
        EXPECT_NE(outcome.err.find(std::string("Error : Failure to download results.") + game), std::string::npos)
            << outcome.err;
    for (const char* name : resultsFiles)
        EXPECT_EQ(readFile(stored(name)), fixture(name));
}

// On a terminal the bar counts the draws of each game.
TEST_F(CliResults, UpdateDrawsItsProgressOnATerminal)
{
    FakeResultsService service;
    service.setLatest(*resultsGameNamed("powerball"), 120);
    environment = "PELLORA_RESULTS_SERVICE='" + service.base() + "'";
    const std::string shown = runOnTerminal({"update", "powerball"});
    // Pages of 50 draws.
    EXPECT_NE(shown.find("\rPowerball [############                  ] 50 of 120 draws\r"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] 120 of 120 draws\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("powerball: 120 draws, latest draw 120 on "), std::string::npos) << shown;
}

TEST_F(CliResults, ImportMergesAResultsFileAndRefusesAnotherGames)
{
    storeFixtures();
    const std::string real = std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv";
    const CommandRun imported = run({"import", "ozlotto", real});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "ozlotto: 616 draws, latest draw 1230 on 12/Sep/2017; imported 614 draws, 614 of them new\n");
    EXPECT_EQ(imported.err, "");
    const std::string merged = readFile(stored("OzLotto.csv"));

    const CommandRun refused = run({"import", "tatts", std::string(PELLORA_REAL_RESULTS) + "Powerball.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("Error : Could not import the results file.\n\n'" + std::string(PELLORA_REAL_RESULTS) +
                                    "Powerball.csv' is not a results file of Saturday Lotto: line 2",
                                0),
              0u)
        << refused.err;
    EXPECT_EQ(readFile(stored("TattsLotto.csv")), fixture("TattsLotto.csv"));
    EXPECT_EQ(readFile(stored("OzLotto.csv")), merged);

    EXPECT_EQ(run({"import", "ozlotto"}).status, 2);
    EXPECT_EQ(run({"import", "keno", real}).status, 2);
    EXPECT_EQ(folderEntries(dataFolder()),
              (std::vector<std::string>{"MondayWednesdayLotto.csv", "OzLotto.csv", "Powerball.csv",
                                        "SetForLife.csv", "TattsLotto.csv", "update.lock"}));
}

// The latest draw says how old it is on standard error, and warns with the
// command to run when a draw is missing from the stored results.
TEST_F(CliResults, TheLatestDrawSaysHowOldTheStoredResultsAre)
{
    storeFixtures();
    environment = "PELLORA_TODAY=20171030";
    const CommandRun fresh = run({"results", "tatts", "0"});
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.err, "Saturday Lotto results: the latest stored draw, 3803 on 28/Oct/2017, is 2 days old.\n");
    const CommandRun stale = run({"results", "ozlotto", "0"});
    EXPECT_EQ(stale.status, 0);
    EXPECT_EQ(stale.err, "Warning : Oz Lotto results: the latest stored draw, 1230 on 12/Sep/2017, is 48 days old, "
                         "and a draw was due on 24/Oct/2017: they are out of date. Update them with: pellora-cli "
                         "update ozlotto\n");
    EXPECT_EQ(run({"results", "ozlotto", "1230"}).err, "");  // a draw asked for by its number
}
