// pellora-cli end to end: the real binary on files in a temporary folder.

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs the real program through the shell and compares its exit status, standard output and
// standard error with literal expected text. A test usually puts a ticket file into the fixture's
// temporary folder with write(), passes the returned path to run(), and checks the three values
// that come back in this struct. The tests expect three statuses: 0 for success, 1 for a file,
// draw or count that is refused, and 2 for wrong usage. Those that need another standard output, a
// time limit or two programs at once build their own shell command instead of calling run().
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Google Test constructs a new fixture for each test, so tests get separate folders and may reuse
// file names such as tatts.tatts without meeting each other's files.
class Cli : public ::testing::Test {
protected:
    // The name is appended with no separator, so this relies on the folder's path ending in a
    // slash.
    std::string path(const std::string& name) const { return m_folder.path() + name; }

    // Returns the full path so that a call can stand directly inside an argument list, creating
    // the file while the command is being put together.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        writeFile(path(name), bytes);
        return path(name);
    }

    static std::string read(const std::string& file) { return readFile(file); }

    // Runs pellora-cli with the arguments, each quoted for the shell.
    CommandRun run(const std::vector<std::string>& args) const
    {
        // Single quotes keep the shell from splitting or expanding an argument, so an empty
        // argument or a "$1434203.41" arrives unchanged. An argument must not hold a single quote
        // itself, since that would end the quoting.
        std::string command = std::string("'") + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        // The same two files are truncated and reused by each run, which is why the result carries
        // copies of their contents: an earlier result stays valid after a later run.
        command += " >'" + path("stdout") + "' 2>'" + path("stderr") + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked. -1 stands
        // for a command that did not exit normally; it equals none of the expected statuses, so
        // such a run fails its test.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(path("stdout")), read(path("stderr"))};
    }

    TempFolder m_folder;
};

// The count on the second line must agree with the three games below it, or the file would be
// refused as damaged.
const std::string tattsFile =
    "TATTS_GAME\n3\n2\t7\t11\t30\t33\t40\n3\t11\t19\t27\t38\t44\n1\t4\t5\t6\t8\t9\n";

}  // namespace

TEST_F(Cli, GenerateListsOrSavesTheBatch)
{
    // The count is padded in the headings, hence the two spaces in "Game  1". rfind with position
    // 0 can match only at the start, so comparing it with 0 is a prefix test; the numbers
    // themselves are random and cannot be compared.
    CommandRun listed = run({"generate", "ozlotto", "3"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.rfind("Game  1\n", 0), 0u);
    EXPECT_NE(listed.out.find("\n\nGame  3\n"), std::string::npos);
    EXPECT_EQ(listed.out.substr(listed.out.size() - 2), "\n\n");
    EXPECT_EQ(listed.err, "");

    // With -o the games go to the file and standard output stays empty. The file name has no
    // extension, so the listing below also shows that a ticket file can be opened without one.
    CommandRun saved = run({"generate", "powerball", "90", "--ensure-powerball", "-o", path("pb")});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(read(path("pb")).rfind("POWERBALL_GAME\n90\n", 0), 0u);

    CommandRun reopened = run({"list", path("pb")});
    EXPECT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_NE(reopened.out.find("Game  90\n"), std::string::npos);
    EXPECT_NE(reopened.out.find("\nPowerball : "), std::string::npos);

    // 1048576 is the largest count accepted; the next test shows 1048577 being refused.
    CommandRun most = run({"generate", "strike", "1048576", "-o", path("most.tatts")});
    EXPECT_EQ(most.status, 0) << most.err;
    EXPECT_EQ(read(path("most.tatts")).rfind("LOTTOSTRIKE_GAME\n1048576\n", 0), 0u);
}

TEST_F(Cli, GenerateKeepsTheLimitsOfTheWindow)
{
    // Zero has its own message, and the other three share one: a count one above the limit, a
    // negative count, and a count of twenty digits that does not fit in 64 bits and must not wrap
    // round to an acceptable value.
    const struct {
        const char* count;
        const char* error;
    } cases[] = {
        {"0", "Error : How many games?\n\nPlease enter the number of games you wish to generate numbers for.\n"},
        {"1048577", "Error : Can't do more than a million or so games\n\n \n"},
        {"-5", "Error : Can't do more than a million or so games\n\n \n"},
        {"99999999999999999999", "Error : Can't do more than a million or so games\n\n \n"},
    };
    for (const auto& c : cases) {
        CommandRun result = run({"generate", "tatts", c.count});
        // A whole number outside the limits is a refusal with status 1, while a count that is no
        // number, such as "five" in the next test, is wrong usage with status 2.
        EXPECT_EQ(result.status, 1) << c.count;
        EXPECT_EQ(result.err, c.error) << c.count;
        EXPECT_EQ(result.out, "") << c.count;
    }
}

TEST_F(Cli, WrongUsageShowsTheUsageAndExitsWithTwo)
{
    // x.tatts is never created, yet the check commands must end with 2 and the usage rather than 1
    // and a missing file: a missing draw, an empty item in "1,2,,4" or a prize that is no number
    // is noticed first.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"play"},
        {"generate", "keno", "5"},
        {"generate", "tatts"},
        {"generate", "tatts", "five"},
        {"generate", "tatts", "5", "--ensure-powerball"},
        {"generate", "tatts", "5", "-o"},
        {"list"},
        {"check", path("x.tatts")},
        {"check", path("x.tatts"), "--draw", "1,2,,4"},
        {"check", path("x.tatts"), "--draw", "1,2,3,4,5,6", "--prizes", "ten"},
    };
    for (const auto& args : cases) {
        CommandRun result = run(args);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("Usage:"), std::string::npos) << ::testing::PrintToString(args);
    }
    // Help that was asked for is a success and goes to standard output, unlike the usage shown
    // after a mistake, which goes to standard error.
    CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("pellora-cli check FILE --draw"), std::string::npos);
}

TEST_F(Cli, ListRefusesFilesItDidNotWrite)
{
    CommandRun foreign = run({"list", write("notes.tatts", "Shopping list\n")});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.err, "Error : This isn't a file created by this program.\nNot going to try to open it.\n\n" +
                               path("notes.tatts") + "\n");
    CommandRun missing = run({"list", path("gone.tatts")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Error : Could not open file\n\n" + path("gone.tatts") + "\nNo such file or directory\n");
    // The header promises two games but one follows. The check on the error stops after the path,
    // leaving the detail free, and the empty output shows that the one readable game is not listed
    // before the damage is found.
    CommandRun damaged = run({"list", write("cut.tatts", "TATTS_GAME\n2\n1 2 3 4 5 6\n")});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err.rfind("Error : This file is damaged.\n\n" + path("cut.tatts") + "\n", 0), 0u) << damaged.err;
    EXPECT_EQ(damaged.out, "");
}

TEST_F(Cli, CheckPrintsTheReportOfEachGameAsItIs)
{
    const std::string tatts = write("tatts.tatts", tattsFile);
    // Game 2 holds 3, 11, 19 and 27 of the draw, so it is in division 4 and takes the fourth
    // prize, 35.60. Game 1 holds 11, 30 and 33 plus the supplementary 2, so it takes the fifth,
    // 12.15. Game 3 holds nothing and is left out; the total is 47.75.
    CommandRun withPrizes = run({"check", tatts, "--draw", "3,11,19,27,30,33", "--supp", "2,45", "--prizes",
                          "1000000,20000,3000,35.60,12.15,10"});
    EXPECT_EQ(withPrizes.status, 0) << withPrizes.err;
    EXPECT_EQ(withPrizes.out,
              "Division 4:\n  Game  2\n3\t11\t19\t27\t38\t44\t\nPrize : $35.60\n\n"
              "Division 5:\n  Game  1\n2\t7\t11\t30\t33\t40\t\nPrize : $12.15\n\n"
              "You've won 2 games.\nTotal prize money won = $47.75\n");

    const std::string life = write("life.tatts", "SETFORLIFE_GAME\n1\n1 2 3 4 5 6 7 9\n");
    // The game holds 1 to 7 of the draw and the supplementary 9, which makes division 2. Without
    // --prizes there is no prize line, and this report ends without a newline, unlike the others
    // here.
    CommandRun single = run({"check", life, "--draw", "1,2,3,4,5,6,7,8", "--supp", "9,10"});
    EXPECT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(single.out, "Division 2:\n  Game  1\n1\t2\t3\t4\t5\t6\t7\t9\t\n\nYou've won a single game.");

    const std::string powerball = write("pb.tatts", "POWERBALL_GAME\n1\n1 2 3 4 5 6 7\n");
    // The seventh number in the file is the Powerball, compared with --powerball and not with the
    // draw. A prize may be given with its dollar sign, and "Division : 1" is spaced differently
    // from the other reports, so the text must not be unified carelessly.
    CommandRun ball = run({"check", powerball, "--draw", "1,2,3,4,5,6", "--powerball", "7", "--prizes", "$1434203.41"});
    EXPECT_EQ(ball.status, 0) << ball.err;
    EXPECT_EQ(ball.out,
              "Division : 1\n  Game  1\n1\t2\t3\t4\t5\t6\nPowerball :7\nPrize : $1434203.41\n\nYou've won a single game.\n");

    const std::string strike = write("strike.tatts", "LOTTOSTRIKE_GAME\n2\n12 30 41 7\n1 2 3 4\n");
    // Game 1 holds all four drawn numbers but none in its drawn position, and is expected in
    // division 2. Game 2 shares no number with the draw and does not appear.
    CommandRun struck = run({"check", strike, "--draw", "7,12,30,41"});
    EXPECT_EQ(struck.out, "Division 2:\n  Game  1\n12\t30\t41\t7\t\n\nYou've won a single game.\n");
}

TEST_F(Cli, CheckReportsTheGamesOwnRefusals)
{
    const std::string tatts = write("tatts.tatts", tattsFile);
    // These draws have the right shape, so they get past the usage checks and are refused for
    // their values with status 1. "1,2,3,4,5,5" still counts as six numbers, and "-1,2,3,4,5,6"
    // must be taken as the value of --draw although it begins with a dash.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"check", tatts, "--draw", "1,2,3,4,5,5", "--supp", "7,8"},
         "Error : Can not have duplicate draw numbers\n\n \n"},
        {{"check", tatts, "--draw", "1,2,3,4,5,6", "--supp", "46,7"},
         "Error : Can not have a supplementary number greater than 45.\n\nYou entered 46\n"},
        {{"check", write("pb.tatts", "POWERBALL_GAME\n1\n1 2 3 4 5 6 7\n"), "--draw", "1,2,3,4,5,6", "--powerball", "0"},
         "Error : Cannot have a powerball number of zero\n\n \n"},
        {{"check", tatts, "--draw", "-1,2,3,4,5,6", "--supp", "7,8"},
         "Error : Can not have a negative lottery number\n\nTry again\n"},
        {{"check", write("none.tatts", "OZLOTTO_GAME\n0\n"), "--draw", "1,2,3,4,5,6,7", "--supp", "8,9"},
         "Error : No games to check.\n\n \n"},
    };
    for (const auto& c : cases) {
        CommandRun result = run(c.args);
        EXPECT_EQ(result.status, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.err, c.error) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.out, "");
    }
    // A draw of the wrong shape is told as what to type, in one line.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } misused[] = {
        {{"check", tatts, "--draw", "1,2,3,4,5,6,7", "--supp", "8,9"}, "a Saturday Lotto draw has 6 numbers"},
        {{"check", tatts, "--draw", "1,2,3,4,5,6"}, "a Saturday Lotto draw needs its 2 supplementary numbers (--supp)"},
        {{"check", tatts, "--draw", "1,2,3,4,5,6", "--supp", "6,6"}, "--supp takes different numbers"},
        {{"check", tatts, "--draw", "1,2,3,4,5,6", "--supp", "7"}, "--supp takes 2 numbers for a Saturday Lotto draw"},
        {{"check", tatts, "--draw", "1,2,3,4,5,6", "--draw", "1,2,3,4,5,6", "--supp", "7,8"},
         "--draw is given twice"},
        {{"check", write("pb2.tatts", "POWERBALL_GAME\n1\n1 2 3 4 5 6 7\n"), "--draw", "1,2,3,4,5,6"},
         "a Powerball draw needs its Powerball (--powerball)"},
    };
    for (const auto& c : misused) {
        CommandRun result = run(c.args);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(c.args);
        // Just the beginning of the error is compared, since more text may follow the reason.
        EXPECT_EQ(result.err.rfind(std::string("pellora-cli: ") + c.reason, 0), 0u) << result.err;
    }
}

// A full disk under the standard output is reported, not passed over in
// silence. The full device is made here, never the system's own.
TEST_F(Cli, OutputThatCannotBeWrittenSaysSoWithTheReason)
{
    const std::string full = path("full");
    if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make a full device here: " << std::strerror(errno);
    const std::string games = write("games.tatts", tattsFile);
    // Both short and long outputs are tried because a short one can sit in a buffer until the
    // final flush, while 5000 games may fail during the writing. The draw in the check equals game
    // 1 of the file, so there is a win to report.
    const std::vector<std::vector<std::string>> commands = {
        {"generate", "tatts", "3"},
        {"generate", "setforlife", "5000"},
        {"list", games},
        {"check", games, "--draw", "2,7,11,30,33,40", "--supp", "1,4"},
    };
    for (const std::vector<std::string>& args : commands) {
        // run() cannot be used here, as it always sends standard output to a plain file in the
        // folder.
        std::string command = std::string("'") + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + full + "' 2>'" + path("stderr") + "'";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << args[0];
        EXPECT_EQ(WEXITSTATUS(raw), 1) << args[0];
        EXPECT_EQ(read(path("stderr")), "Error : Could not write the output\n\nNo space left on device\n") << args[0];
    }
    struct stat node;
    ASSERT_EQ(stat(full.c_str(), &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
}

// Only plain files are read: a pipe without a writer, a folder or a device
// is refused at once with the reason, never waited on.
TEST_F(Cli, OnlyRegularFilesAreOpenedAndNothingWaitsOnAPipe)
{
    // Opening a pipe for reading normally blocks until a writer opens it, and nobody does here, so
    // the kind of file has to be found out without such an open.
    const std::string pipe = path("pipe.tatts");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(path("folder.tatts"));
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "It is not a regular file."},
        {path("folder.tatts"), "It is a folder, not a file."},
    };
    // The check command gives no --supp, which for a Saturday Lotto file would be wrong usage with
    // status 2. Status 1 is expected because the file is refused before its format is known.
    for (const auto& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list", c.first},
              std::vector<std::string>{"check", c.first, "--draw", "1,2,3,4,5,6"}}) {
            // The time limit only keeps a broken build from hanging the suite.
            std::string command = "timeout 20 '" + std::string(PELLORA_CLI) + "'";
            for (const std::string& arg : args)
                command += " '" + arg + "'";
            command += " >'" + path("stdout") + "' 2>'" + path("stderr") + "'";
            const int raw = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(raw));
            // timeout exits with 124 when it has to stop the command, so a hang shows up here as a
            // wrong status.
            EXPECT_EQ(WEXITSTATUS(raw), 1) << args[0] << " " << c.first;
            EXPECT_EQ(read(path("stderr")), "Error : Could not open file\n\n" + c.first + "\n" + c.second + "\n");
        }
    }
}

// What a damaged file holds is echoed readable: a NUL byte or an escape
// sequence is written as an escape, a long word is cut short.
TEST_F(Cli, DamageIsEchoedWithControlCharactersEscapedAndClipped)
{
    // The explicit length of 29 bytes keeps the NUL and what follows it; built from the literal
    // alone, the string would end at the NUL.
    const std::string nul = write("nul.tatts", std::string("TATTS_GAME\n1\n1 2 3 4 5 \0\x1b[2J\n", 29));
    CommandRun shown = run({"list", nul});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, "Error : This file is damaged.\n\n" + nul + "\nGame 1 holds \"\\0\\x1b[2J\", which is not a number.\n");

    const std::string longWord = write("long.tatts", "TATTS_GAME\n1\n1 2 3 4 5 " + std::string(100000, '7') + "\n");
    shown = run({"list", longWord});
    EXPECT_EQ(shown.status, 1);
    // The word is 100000 characters long, so a message below 300 shows that it was cut. The quotes
    // on both sides of the next check pin where the cut falls.
    EXPECT_LT(shown.err.size(), 300u);
    EXPECT_NE(shown.err.find("\"77777777777777777777...\""), std::string::npos) << shown.err;
}

// Two players who start the tool in the same moment (two terminals, a
// script running two at once) get different games.
TEST_F(Cli, TwoRunsStartedTogetherGenerateDifferentGames)
{
    const std::string cli = std::string("'") + PELLORA_CLI + "' generate tatts 20";
    // Two starts do not always fall in the same instant, so several attempts give a clash more
    // chances to show.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        // The final wait keeps the shell alive until both programs are done, so neither file is
        // read half written. It returns 0 whatever the programs returned, so the start of one
        // output is checked as well.
        const std::string command = cli + " >'" + path("a") + "' & " + cli + " >'" + path("b") + "' & wait";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string a = read(path("a"));
        ASSERT_EQ(a.rfind("Game  1\n", 0), 0u) << a;
        EXPECT_NE(a, read(path("b")));
    }
}

TEST_F(Cli, VersionIsTheProjectsVersion)
{
    for (const char* option : {"--version", "--help"}) {
        const CommandRun shown = run({option});
        EXPECT_EQ(shown.status, 0) << option;
        EXPECT_EQ(shown.err, "");
    }
    const CommandRun version = run({"--version"});
    // PROJECT_VERSION is joined to its neighbours by the compiler, so the build must define it as
    // a string literal.
    EXPECT_EQ(version.out, "pellora-cli " PROJECT_VERSION "\n");
    EXPECT_NE(run({"--help"}).out.find("pellora-cli --version\n"), std::string::npos);
}
