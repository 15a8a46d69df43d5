// pellora-cli wheel end to end: the real binary making wheels into ticket
// files in a temporary folder, checking them with --verify, and refusing
// what it cannot make with a usage error that says what is allowed.

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes lottery wheels with the real program and checks the games, the summary and the refusals it
// prints. run() quotes the arguments, sends both output streams to files in the fixture's
// temporary folder and returns their contents with the exit status in this struct; linesOf() then
// splits them so that tests can address lines by index. The games go to standard output or a
// ticket file and the summary to standard error, so the two are checked apart. Searches get a
// fixed seed and a short time limit, to keep the results repeatable and the suite quick.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

class CliWheel : public ::testing::Test {
protected:
    // There is no separator between folder and name, so the folder's path has to end in a slash.
    std::string path(const std::string& name) const { return m_folder.path() + name; }

    // Runs pellora-cli with the arguments, each quoted for the shell.
    CommandRun run(const std::vector<std::string>& args) const
    {
        // The quoting holds as long as no argument contains a single quote.
        std::string command = std::string("'") + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + path("stdout") + "' 2>'" + path("stderr") + "'";
        const int raw = std::system(command.c_str());
        // The streams are read after std::system has returned, when the program is finished and
        // its output complete. A command that did not exit normally gives -1, which no test
        // accepts.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(path("stdout")), readFile(path("stderr"))};
    }

    TempFolder m_folder;
};

// Eleven numbers are enough for a real search and still small enough that the best possible wheel
// is known, see the bound in the test that uses them.
const std::string eleven = "3,8,12,17,21,25,30,33,38,41,44";

// The newline at the end of a text adds no empty last line, so "a\nb\n" gives two lines and the
// size can be compared with a number of games directly. Blank lines in the middle are kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

// The usage names the formats wheels are made for, those with a Powerball
// last, in the paragraph on wheels.
TEST_F(CliWheel, TheUsageNamesTheFormatsWheelsAreMadeFor)
{
    const CommandRun help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string paragraph =
        "wheel makes games of N,N,... (more numbers than a game holds, up to 30) that\n"
        "keep a guarantee M-if-P: whenever P of the winning numbers are among yours,\n"
        "at least one game holds M of them (1 <= M <= P, M at most a game's numbers, P\n"
        "at most the winning numbers drawn). For tatts, ozlotto, ozlotto-2022,\n"
        "setforlife-2020, and powerball-2018 with --powerball P (every game plays P).\n"
        "It searches for --seconds (10) for the fewest games it can find, then checks\n"
        "the guarantee on every set of P of your numbers. The same --seed makes the\n"
        "same wheel. The games are listed, or written as -o and -a write; what the\n"
        "wheel is, promises and costs (--price of one game) goes to standard error.\n"
        "wheel --verify checks";
    // The paragraph is searched for together with the sentence before it and the first words after
    // it, so its place in the usage and its line breaks are pinned too. Rewording or rewrapping
    // the usage means changing this text.
    EXPECT_NE(help.out.find("--summary writes the summary alone.\n" + paragraph), std::string::npos) << help.out;
}

// The file goes through three checks: the guarantee it was made for holds, the same wheel short of
// one game fails, and so does 4-if-4. That last one cannot hold: a game of 6 contains 15 sets of
// four, so 11 games reach at most 165 of the 330 sets in 11 numbers.
TEST_F(CliWheel, MakesAWheelThatVerifiesAndAWheelLessAGameThatDoesNot)
{
    const std::string file = path("wheel.tatts");
    // 462 is the number of ways to choose 6 of 11. The Schönheim bound is built from the inside:
    // 9/4 rounds up to 3, 10/5 times 3 is 6, and 11/6 times 6 is 11. A wheel of 11 games therefore
    // cannot be beaten, and the search has to reach it within its two seconds. The cost is 11
    // times 1.35, or 14.85.
    const CommandRun made = run({"wheel", "tatts", eleven, "--guarantee", "3-if-3", "--seconds", "2", "--seed", "5",
                                 "--price", "1.35", "-o", file});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err,
              "11 games; every game of your 11 numbers would be 462.\n"
              "Guarantee: if 3 of the 6 winning numbers are among your 11 numbers, at least one game holds 3 of "
              "them.\n"
              "Proven smallest: no wheel with this guarantee has fewer games (Schönheim bound 11).\n"
              "Cost: $14.85 (11 games at $1.35)\n"
              "Seed: 5 (--seed 5 makes this wheel again)\n");
    const std::vector<std::string> lines = linesOf(readFile(file));
    // Thirteen lines are the format name, the count and the 11 games.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "TATTS_GAME");
    EXPECT_EQ(lines[1], "11");

    // Verifying reads the saved file again and needs the chosen numbers and the guarantee repeated
    // on the command line.
    const CommandRun holds = run({"wheel", "--verify", file, eleven, "--guarantee", "3-if-3"});
    EXPECT_EQ(holds.status, 0) << holds.err;
    EXPECT_EQ(holds.out, "the guarantee holds: if 3 of the 6 winning numbers are among your 11 numbers, at least "
                         "one game holds 3 of them\n");

    // Without its last game the wheel leaves some 3 numbers uncovered.
    std::string broken = "TATTS_GAME\n10\n";
    for (std::size_t i = 2; i < 12; ++i)
        broken += lines[i] + "\n";
    writeFile(path("broken.tatts"), broken);
    const CommandRun fails = run({"wheel", "--verify", path("broken.tatts"), eleven, "--guarantee", "3-if-3"});
    EXPECT_EQ(fails.status, 1);
    // Which three numbers are left uncovered depends on the wheel found, so the text before and
    // after them is checked but not the numbers.
    EXPECT_EQ(fails.out.rfind("the guarantee fails: no game holds 3 of ", 0), 0u) << fails.out;
    EXPECT_NE(fails.out.find(", which are 3 of your numbers\n"), std::string::npos) << fails.out;

    // A stronger guarantee than the wheel was made for fails too.
    EXPECT_EQ(run({"wheel", "--verify", file, eleven, "--guarantee", "4-if-4"}).status, 1);
}

TEST_F(CliWheel, TheSameSeedListsTheSameGamesAndAddsThemToAFile)
{
    // Neither -o nor -a is among the arguments, so the games are listed on standard output, where
    // two runs can be compared directly.
    const std::vector<std::string> args = {"wheel", "ozlotto-2022", "1,5,9,13,17,21,25,29,33,37,41,45,47",
                                           "--guarantee", "3-if-4", "--seconds", "0.2", "--seed", "42"};
    const CommandRun first = run(args);
    const CommandRun again = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    const std::vector<std::string> games = linesOf(first.out);
    ASSERT_FALSE(games.empty());
    // 1716 is the number of ways to choose 7 of 13. The number of games comes from the listing,
    // because how small a wheel the short search finds is not fixed here.
    EXPECT_EQ(linesOf(first.err)[0], std::to_string(games.size()) + " games; every game of your 13 numbers would be 1716.");
    // The guarantee is 3-if-4, so M is below P and the summary can claim no proven minimum, in
    // contrast to the 3-if-3 wheel above.
    EXPECT_EQ(linesOf(first.err)[2],
              "Bound: none is known for M below P; none with fewer than " + std::to_string(games.size()) +
                  " games was found in the time.");

    // -a adds to the tickets of the file; one of another format is refused
    // and kept.
    const std::string file = path("oz.tatts");
    // The file begins with one game of the same format, so after adding, its count must be one
    // more than the wheel has. The same seed makes the appended wheel as large as the listed one.
    writeFile(file, "OZLOTTO_2022_GAME\n1\n1\t2\t3\t4\t5\t6\t7\n");
    std::vector<std::string> adding = args;
    adding.insert(adding.end(), {"-a", file});
    ASSERT_EQ(run(adding).status, 0);
    EXPECT_EQ(linesOf(readFile(file))[1], std::to_string(games.size() + 1));
    const std::string tatts = "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n";
    writeFile(path("tatts.tatts"), tatts);
    // Only the last argument, the file after -a, changes; the wheel asked for stays the same, so
    // the refusal is due to the format of the tickets in the file.
    adding.back() = path("tatts.tatts");
    const CommandRun refused = run(adding);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Error : This file holds Saturday Lotto tickets.\n\n" + path("tatts.tatts") +
                               "\nOz Lotto (2022) entries cannot be added to it.\n");
    // The whole content is compared, so a changed count or a partly added game would be noticed.
    EXPECT_EQ(readFile(path("tatts.tatts")), tatts);
}

TEST_F(CliWheel, EveryPowerballGamePlaysThePowerballGiven)
{
    const CommandRun made = run({"wheel", "powerball-2018", "2,4,6,8,10,12,14,16,18,20", "--guarantee", "4-if-5",
                                 "--powerball", "17", "--seconds", "0.2", "--seed", "1"});
    ASSERT_EQ(made.status, 0) << made.err;
    // ", Powerball 17" is 14 characters long, so the comparison takes exactly the end of the line.
    // The Powerball is not one of the ten chosen numbers, so it can come from the option alone.
    for (const std::string& game : linesOf(made.out))
        EXPECT_EQ(game.substr(game.size() - 14), ", Powerball 17") << game;
    EXPECT_EQ(linesOf(made.err)[1], "Guarantee: if 5 of the 7 winning numbers are among your 10 numbers, at least "
                                    "one game holds 4 of them.");
}

TEST_F(CliWheel, UsageErrorsSayWhatIsAllowed)
{
    const std::string twelve = "1,2,3,4,5,6,7,8,9,10,11,12";
    // Most entries change one thing in a command that would otherwise work, so the message can be
    // tied to that change. The least amount of numbers is one more than a game holds: 7 for a game
    // of 6, and 8 for Set for Life with its 7. The highest seed, 18446744073709551615, is the
    // largest unsigned 64-bit value.
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"wheel", "tatts", twelve}, "wheel needs --guarantee M-if-P, as 3-if-3: a game holds M winning numbers "
                                     "whenever P of the winning numbers are among yours"},
        {{"wheel", "tatts", twelve, "--guarantee", "3of4"}, "--guarantee takes M-if-P, as 3-if-4, not \"3of4\""},
        {{"wheel", "tatts", twelve, "--guarantee", "4-if-3"},
         "The guarantee M-if-P takes 1 <= M <= P, M at most 6 (the numbers of a game) and P at most 6 (the "
         "winning numbers drawn, and your numbers): 4-if-3 is not one."},
        {{"wheel", "tatts", "1,2,3,4,5,6", "--guarantee", "3-if-3"},
         "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45, not 6."},
        {{"wheel", "setforlife-2020", "1,2,3,4,5,6,7,45", "--guarantee", "3-if-3"},
         "A Set for Life (2020) wheel is made from 8 to 30 different numbers of 1..44: 45 is not one."},
        {{"wheel", "tatts", "1,2,3,4,5,6,6", "--guarantee", "3-if-3"},
         "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45: 6 is chosen twice."},
        {{"wheel", "tatts", "1,2,x", "--guarantee", "3-if-3"},
         "the numbers takes whole numbers separated by commas, not \"1,2,x\""},
        {{"wheel", "strike", twelve, "--guarantee", "3-if-3"},
         "wheel takes the formats tatts, ozlotto, ozlotto-2022, powerball-2018 and setforlife-2020, not strike"},
        {{"wheel", "powerball-2018", twelve, "--guarantee", "3-if-3"},
         "a powerball wheel needs --powerball P: every game plays that Powerball"},
        {{"wheel", "powerball-2018", twelve, "--guarantee", "3-if-3", "--powerball", "21"},
         "--powerball takes one Powerball of 1..20"},
        {{"wheel", "tatts", twelve, "--guarantee", "3-if-3", "--powerball", "2"},
         "--powerball is for powerball games only"},
        {{"wheel", "tatts", twelve, "--guarantee", "3-if-3", "--seconds", "0"},
         "--seconds takes the time to search in seconds, 0.1 to 3600, not \"0\""},
        {{"wheel", "tatts", twelve, "--guarantee", "3-if-3", "--seed", "-1"},
         "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"wheel", "tatts", twelve, "--guarantee", "3-if-3", "--price", "a"},
         "--price takes the price of one game in dollars, not \"a\""},
        {{"wheel", "tatts", twelve, "--guarantee", "3-if-3", "-o", "a", "-a", "b"},
         "wheel takes one of -o and -a, once"},
        {{"wheel", "--verify", "w.tatts", twelve, "--guarantee", "3-if-3", "--seed", "1"},
         "wheel --verify takes a ticket file, the numbers and --guarantee only"},
        {{"wheel", "tatts"}, "wheel takes a game and your numbers separated by commas"},
    };
    for (const auto& c : cases) {
        const CommandRun outcome = run(c.args);
        // Status 2 is expected even for w.tatts, a file that is never made here, so the extra
        // option has to be noticed before the missing file is.
        EXPECT_EQ(outcome.status, 2) << c.problem;
        EXPECT_EQ(outcome.out, "");
        // The first line must equal the problem exactly; text on later lines is not compared.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), std::string("pellora-cli: ") + c.problem);
    }
}
