// Saved-game files: writing, reading, recognising and refusing damage.

#include "base/PelloraException.h"
#include "games/Batches.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for every TEST_F, so each test gets its own TempFolder
// member and can check the folder's whole contents without seeing files that another test wrote.
class GameFiles : public ::testing::Test {
protected:
    // The name is joined on without a separator, so the folder's path has to end in one. Without
    // it the file would land beside the folder and folderEntries() would not list it.
    std::string path(const std::string& name) const { return m_folder.path() + name; }

    // Returns the full path so that a test can write the bytes and open the file in one
    // expression. A c_str() taken from the returned temporary stays valid until the end of that
    // full expression, constructor call included.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        writeFile(path(name), bytes);
        return path(name);
    }

    static std::string read(const std::string& file) { return readFile(file); }

    // The leading :: reaches the free helper. Without it the name would find this member, which
    // takes no argument, and the call would not compile.
    std::vector<std::string> folderEntries() const { return ::folderEntries(m_folder.path()); }

    TempFolder m_folder;
};

// The counts are compared first, so the loop cannot ask the reopened batch for a game it lacks.
// ASSERT_EQ leaves just this helper, not the calling test, which goes on with its next line.
// Vector equality makes the order of the numbers count too.
template <class Game>
void expectSameGames(const LottoGame& saved, Game& reopened)
{
    ASSERT_EQ(reopened.gameCount(), saved.gameCount());
    for (int i = 0; i < saved.gameCount(); ++i)
        ASSERT_EQ(reopened.game(i), saved.game(i)) << "game " << i;
}

}  // namespace

TEST_F(GameFiles, TattslottoFileHasTagCountAndTabSeparatedLinesWithLfOnly)
{
    tattslottoGame games;
    games.addGame({3, 11, 19, 27, 38, 44});
    games.addGame({1, 2, 5, 8, 13, 21});
    games.saveToFile(path("two.tatts"));
    // Here the tab stands between numbers and a bare line feed ends the line. The listing of the
    // same batch differs, since it puts a tab after the last number as well.
    EXPECT_EQ(read(path("two.tatts")), "TATTS_GAME\n2\n3\t11\t19\t27\t38\t44\n1\t2\t5\t8\t13\t21\n");
    // Also proves that the save left no helper file behind next to the finished one.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"two.tatts"});
}

TEST_F(GameFiles, EveryGameRoundTripsWithItsTagAndOrder)
{
    // The blocks below share this one path, so each save replaces a file of another format. A tag
    // left over from the block before would show at once in readGameType().
    const std::string file = path("games.tatts");
    {
        tattslottoGame saved(200);
        saved.saveToFile(file);
        EXPECT_EQ(readGameType(file.c_str()), TATTS);
        tattslottoGame reopened(file.c_str());
        expectSameGames(saved, reopened);
        // A listing hands out a game once, so this comparison works because neither batch has been
        // listed before. Both therefore start at game 1.
        EXPECT_EQ(reopened.listing(), saved.listing());
    }
    {
        ozlottoGame saved(200);
        saved.saveToFile(file);
        EXPECT_EQ(readGameType(file.c_str()), OZLOTTO);
        ozlottoGame reopened(file.c_str());
        expectSameGames(saved, reopened);
    }
    {
        setforlifeGame saved(200);
        saved.saveToFile(file);
        // The tag has 15 characters and the line feed is the sixteenth, so the comparison also
        // proves that nothing else stands on the first line.
        EXPECT_EQ(read(file).substr(0, 16), "SETFORLIFE_GAME\n");
        EXPECT_EQ(readGameType(file.c_str()), SETFORLIFE);
        setforlifeGame reopened(file.c_str());
        EXPECT_EQ(reopened.numbersPerGame(), 8);
        expectSameGames(saved, reopened);
    }
    {
        // With true the Powerballs come from the barrel. The file must bring back the Powerball of
        // each game along with its six numbers.
        powerballGame saved(200, true);
        saved.saveToFile(file);
        EXPECT_EQ(readGameType(file.c_str()), POWERBALL);
        powerballGame reopened(file.c_str());
        expectSameGames(saved, reopened);
        EXPECT_EQ(reopened.listing(), saved.listing());
    }
    {
        lottostrikeGame saved(200);
        saved.saveToFile(file);
        EXPECT_EQ(readGameType(file.c_str()), LOTTOSTRIKE);
        lottostrikeGame reopened(file.c_str());
        expectSameGames(saved, reopened);  // the drawn order, not sorted
    }
}

TEST_F(GameFiles, ReaderAcceptsAnyWhiteSpaceAndTakesNumbersAsWritten)
{
    // The second game is spread over three lines with spaces, tabs and a blank line between its
    // numbers. It reads as one game because line ends count as white space like the rest.
    const std::string crlf = write("crlf.tatts", "TATTS_GAME\r\n2\r\n3\t11\t19\t27\t38\t44\r\n9 8  7\r\n\r\n6\t5 4\r\n");
    tattslottoGame games(crlf.c_str());
    // Game 2 stays 9 8 7 6 5 4. Reading keeps the file's order, whereas addGame() would have
    // sorted these numbers ascending.
    EXPECT_EQ(games.listing(), "Game  1\n3\t11\t19\t27\t38\t44\t\n\nGame  2\n9\t8\t7\t6\t5\t4\t\n\n");

    // A count of zero is a valid empty batch, unlike a missing count, which is refused as damage.
    tattslottoGame empty(write("empty.tatts", "TATTS_GAME\n0\n").c_str());
    EXPECT_EQ(empty.gameCount(), 0);

    // A signed count is what a stream would read; the Powerball may repeat
    // one of the game's numbers; words after the last game are ignored.
    powerballGame odd(write("odd.tatts", "POWERBALL_GAME\n+1\n9 3 12 1 7 8 7\nextra words\n").c_str());
    // The seventh number is the Powerball, so this 7 does not clash with the 7 among the first
    // six. The six keep their written order here too.
    EXPECT_EQ(odd.game(0), (std::vector<int>{9, 3, 12, 1, 7, 8, 7}));
    EXPECT_EQ(odd.listing(), "Game  1\n9\t3\t12\t1\t7\t8\nPowerball : 7\n\n");
}

TEST_F(GameFiles, ReadGameTypeKnowsOnlyTheWrittenTags)
{
    // The tag is the first word after leading white space and must match whole and in the same
    // case. TATTS_GAMEX and MONWED_TATTS_GAME both contain a known tag and still give NO_GAME.
    // What follows the tag is not needed: LOTTOSTRIKE_GAME alone is recognised without a count.
    const struct {
        const char* bytes;
        GameType type;
    } cases[] = {
        {"TATTS_GAME\n1\n", TATTS},
        {"  \r\nOZLOTTO_GAME 0", OZLOTTO},
        {"LOTTOSTRIKE_GAME", LOTTOSTRIKE},
        {"MONWED_TATTS_GAME\n0\n", NO_GAME},
        {"tatts_game\n0\n", NO_GAME},
        {"TATTS_GAMEX\n0\n", NO_GAME},
        {"", NO_GAME},
        {"Dear diary, today I", NO_GAME},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readGameType(write("t.tatts", c.bytes).c_str()), c.type) << c.bytes;
    // Unknown or empty content is an answer, NO_GAME, but a file that cannot be opened is an
    // exception. FAIL() returns from the test rather than throwing, so the handler below cannot
    // swallow it.
    try {
        readGameType(path("missing.tatts").c_str());
        FAIL() << "a missing file was read";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Could not open file");
        EXPECT_EQ(error.detail(), path("missing.tatts") + "\nNo such file or directory");
    }
}

TEST_F(GameFiles, DamagedFilesAreRefusedNamingTheFileAndTheDamage)
{
    // The rows separate faults that look alike. 2000000000 fits an int and is refused for the
    // file's length, while 99999999999 does not fit and counts as no number. In the row that is
    // cut short, the line of spaces makes the file long enough for two games, so the fault is
    // found in game 2, which has five numbers, and not in the length. -5 is read as a number and
    // then fails the range.
    const struct {
        const char* bytes;
        const char* damage;
    } cases[] = {
        {"TATTS_GAME\n", "The number of games is missing."},
        {"", "The number of games is missing."},
        {"TATTS_GAME\n-1\n", "The number of games is negative."},
        {"TATTS_GAME\ntwo\n1 2 3 4 5 6\n", "The number of games, \"two\", is not a number."},
        {"TATTS_GAME\n99999999999\n", "The number of games, \"99999999999\", is not a number."},
        {"TATTS_GAME\n2000000000\n1 2 3 4 5 6\n", "It announces 2000000000 games but is too short to hold them."},
        {"TATTS_GAME\n3\n1 2 3 4 5 6\n1 2 3 4 5 6\n", "It announces 3 games but is too short to hold them."},
        {"TATTS_GAME\n2\n1 2 3 4 5 6\n1 2 3 4 5\n        \n", "Game 2 of 2 is cut short."},
        {"TATTS_GAME\n2\n1 2 3 4 5 6\n1 2 x 4 5 6\n", "Game 2 holds \"x\", which is not a number."},
        {"TATTS_GAME\n1\n1 2 3 4 5 6.5\n", "Game 1 holds \"6.5\", which is not a number."},
        {"TATTS_GAME\n1\n1 2 3 4 5 3000000000\n", "Game 1 holds \"3000000000\", which is not a number."},
        // A game no ticket can hold would be checked into wrong wins.
        {"TATTS_GAME\n2\n1 2 3 4 5 6\n3 3 3 3 3 3\n", "Game 2 holds 3 twice."},
        {"TATTS_GAME\n1\n0 1 2 3 4 5\n", "Game 1 holds 0, which is not a number of 1..45."},
        {"TATTS_GAME\n1\n1 2 3 4 5 99\n", "Game 1 holds 99, which is not a number of 1..45."},
        {"TATTS_GAME\n1\n-5 1 2 3 4 5\n", "Game 1 holds -5, which is not a number of 1..45."},
        {"OZLOTTO_2022_GAME\n1\n1 2 3 4 5 6 48\n", "Game 1 holds 48, which is not a number of 1..47."},
        {"POWERBALL_GAME\n1\n1 2 3 4 5 6 46\n", "Game 1 has the Powerball 46, which is not a Powerball of 1..45."},
        {"POWERBALL_2018_GAME\n1\n1 2 3 4 5 6 7 21\n",
         "Game 1 has the Powerball 21, which is not a Powerball of 1..20."},
        {"LOTTOSTRIKE_GAME\n1\n9 3 9 20\n", "Game 1 holds 9 twice."},
    };
    for (const auto& c : cases) {
        const std::string file = write("damaged.tatts", c.bytes);
        try {
            // The first character chooses the way in. Tattslotto texts and the empty text, which
            // has no tag to go by, are given straight to the Tattslotto constructor. The other
            // formats, including the tags with a year and their own ranges, go through
            // openBatch().
            if (c.bytes[0] == 'T' || c.bytes[0] == '\0')
                tattslottoGame games(file.c_str());
            else
                openBatch(file);
            // ADD_FAILURE() records the failure and carries on, so one accepted row does not hide
            // the rows after it.
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), "This file is damaged.") << c.bytes;
            EXPECT_EQ(error.detail(), file + "\n" + c.damage) << c.bytes;
        }
    }
    // A Powerball file needs seven numbers a game.
    const std::string file = write("short.tatts", "POWERBALL_GAME\n1\n1 2 3 4 5 6\n");
    // Six numbers would fill a Tattslotto game, but here the seventh, the Powerball, is missing.
    EXPECT_THROW(powerballGame games(file.c_str()), PelloraException);
}

TEST_F(GameFiles, OpeningAMissingFileSaysSo)
{
    try {
        ozlottoGame games(path("gone.tatts").c_str());
        FAIL() << "a missing file was opened";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Could not open file");
        EXPECT_EQ(error.detail(), path("gone.tatts") + "\nNo such file or directory");
    }
}

TEST_F(GameFiles, SavingWhereNoFileCanBeMadeUsesEachGamesMessage)
{
    // The parent folder does not exist, and saving is expected to report that rather than create
    // it.
    const std::string file = path("no-such-folder/games.tatts");
    // The messages differ in one full stop, which Tattslotto has and the others lack, so they are
    // compared exactly. The calls go through LottoGame pointers, as code that does not know the
    // format would make them.
    const std::pair<std::unique_ptr<LottoGame>, const char*> cases[] = {
        {std::make_unique<tattslottoGame>(1), "Could not open file."},
        {std::make_unique<ozlottoGame>(1), "Could not open file"},
        {std::make_unique<setforlifeGame>(1), "Could not open file"},
        {std::make_unique<powerballGame>(1, false), "Could not open file"},
        {std::make_unique<lottostrikeGame>(1), "Could not open file"},
    };
    // The reference is required: a pair that holds a unique_ptr cannot be copied.
    for (const auto& c : cases) {
        try {
            c.first->saveToFile(file);
            ADD_FAILURE() << "saved into a missing folder";
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), c.second);
            EXPECT_EQ(error.detail(), file + "\nNo such file or directory");
        }
    }
}

TEST_F(GameFiles, AFailedSaveKeepsWhatWasThereAndLeavesNoTemporaryFile)
{
    // A folder in the file's place cannot be replaced by the new file.
    fs::create_directories(path("taken.tatts/inside"));
    tattslottoGame games(3);
    try {
        games.saveToFile(path("taken.tatts"));
        FAIL() << "saved over a folder";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Could not save file");
        // rfind() with position 0 can match at the start alone, so this tests for a prefix. The
        // system's own wording after the path is left open.
        EXPECT_EQ(std::string(error.detail()).rfind(path("taken.tatts") + "\n", 0), 0u) << error.detail();
    }
    // The nested folder shows that the target was not emptied or removed before the save failed.
    EXPECT_TRUE(fs::is_directory(path("taken.tatts/inside")));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"taken.tatts"});

    // Saving over an older file replaces it whole.
    const std::string file = write("old.tatts", std::string(5000, 'x'));
    // Three games need at most 67 bytes: 11 for the tag line, 2 for the count and 18 for each
    // game. The 5000 old bytes are therefore far longer than the new content, and none of them may
    // turn up in front of it or within it.
    games.saveToFile(file);
    tattslottoGame reopened(file.c_str());
    expectSameGames(games, reopened);
}
