/*
 * Tests the store that joins a list of download addresses with the stored results of five lottery
 * games. Each test puts its files into a temporary folder and then builds the store, because
 * building it reads both the address list and the results files; reloadAll() picks up results
 * written later. Games go by an index from 0 to 4, in one order for addresses, file names and
 * results. Draw number 0 asks for the latest draw, and an unknown game or draw answers with 0, -1,
 * an empty value or a null date. A list that cannot be read makes the constructor throw, while
 * mistakes inside it are kept for reporting.
 */
#include "history/DrawHistory.h"

#include "base/PelloraException.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Numbers = std::vector<int>;
using Amounts = std::vector<Cents>;
using Urls = std::vector<std::string>;

// The data folder is only a path here and does not exist yet, so a test that stores results before
// it builds a store must call mkdir itself.
class DrawHistoryTest : public ::testing::Test {
protected:
    // A store over the data folder with "lottourls" holding `urls`.
    std::unique_ptr<DrawHistory> open(const std::string& urls)
    {
        // The list has to be on disk first, since the constructor throws when it is missing. A
        // second call in the same test overwrites the same file.
        writeFile(urlsFile, urls);
        return std::make_unique<DrawHistory>(dataFolder, urlsFile);
    }

    static Urls urlsOf(const DrawHistory& store)
    {
        // Entry i belongs to game i. A game without an address still takes its place with an empty
        // string, so expected lists need five entries.
        Urls urls;
        for (int i = 0; i < DrawHistory::resultCount; ++i)
            urls.push_back(store.url(i));
        return urls;
    }

    // The folder must stay declared above the two paths: members are initialised in the order of
    // declaration, and both paths call folder.path().
    TempFolder folder;
    std::string dataFolder = folder.path() + "data/";
    std::string urlsFile = folder.path() + "lottourls";
};

// The pairs stand in the order of the game indexes, so pair i is the address of game i.
const char* const fivePairs =
    "TATTS_GAME http://t\nOZLOTTO_GAME http://o\nPOWERBALL_GAME http://p\n"
    "SETFORLIFE_GAME http://s\nMONWED_TATTS_GAME http://m\n";

}  // namespace

TEST_F(DrawHistoryTest, LottourlsPairsAreStoredByTag)
{
    // In the third case the unknown tag uses up the first of five places. The Monday and Wednesday
    // pair becomes the sixth and is not read, which is why the last address is expected to be
    // empty.
    const std::pair<std::string, Urls> cases[] = {
        {fivePairs, {"http://t", "http://o", "http://p", "http://s", "http://m"}},
        // any order, any white space
        {"MONWED_TATTS_GAME\thttp://m SETFORLIFE_GAME http://s\n\nPOWERBALL_GAME\r\nhttp://p\n"
         "OZLOTTO_GAME http://o TATTS_GAME http://t",
         {"http://t", "http://o", "http://p", "http://s", "http://m"}},
        // an unknown tag still counts as one of the five pairs
        {"LOTTOSTRIKE_GAME http://x\nTATTS_GAME http://t\nOZLOTTO_GAME http://o\n"
         "POWERBALL_GAME http://p\nSETFORLIFE_GAME http://s\nMONWED_TATTS_GAME http://m\n",
         {"http://t", "http://o", "http://p", "http://s", ""}},
        // a repeated tag keeps the later address
        {"TATTS_GAME http://t1\nOZLOTTO_GAME http://o\nTATTS_GAME http://t2\n",
         {"http://t2", "http://o", "", "", ""}},
        // tags are case-sensitive
        {"tatts_game http://t\n", {"", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
        // a tag without an address must not take the address before it
        {"TATTS_GAME http://t\nOZLOTTO_GAME\n", {"http://t", "", "", "", ""}},
        // pairs after the fifth are never read
        {std::string(fivePairs) + "TATTS_GAME http://late\n",
         {"http://t", "http://o", "http://p", "http://s", "http://m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto store = open(c.first);
        // This says that the list was read, not that it gave an address: it is expected to be true
        // for the empty list too.
        EXPECT_TRUE(store->urlsLoaded());
        EXPECT_EQ(urlsOf(*store), c.second);
    }
}

TEST_F(DrawHistoryTest, MissingLottourlsThrowsTheInstallationMessage)
{
    // Results already stored do not let the program start without it.
    mkdir(dataFolder.c_str(), 0700);
    writeFile(dataFolder + "TattsLotto.csv", "heading\n1,20200104,1,2,3,4,5,6,7,8,$1.00\n");
    try {
        // The path ends in a different name, yet the expected text still says 'lottourls': the
        // message does not take that name from the path.
        DrawHistory store(dataFolder, folder.path() + "absent-lottourls");
        FAIL() << "no exception";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Could not load lotto URLs");
        EXPECT_STREQ(error.detail(),
                     "The file 'lottourls' could not be found.\n"
                     "Check the software is properly installed.\n\nExiting...");
    }
}

TEST_F(DrawHistoryTest, CreatesTheDataFolderAndNamesEachResultsFileInIt)
{
    // Neither the fixture nor this test makes the data folder, so finding it afterwards shows that
    // the constructor did.
    auto store = open(fivePairs);
    struct stat info;
    // This has to be an ASSERT: when stat fails, info is not filled in and the next check would
    // read garbage.
    ASSERT_EQ(stat(dataFolder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(store->dataFolder(), dataFolder);
    const char* names[] = {"TattsLotto.csv", "OzLotto.csv", "Powerball.csv", "SetForLife.csv",
                           "MondayWednesdayLotto.csv"};
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        EXPECT_EQ(DrawHistory::resultsFileName(i), names[i]);
        // File names are appended directly, so the data folder path must keep its closing slash.
        EXPECT_EQ(store->resultsFile(i), dataFolder + names[i]);
    }
}

// One small file per game in the publisher's layout: each game reads its own
// number of balls and supplementaries before the dividends.
TEST_F(DrawHistoryTest, EachGameReadsItsOwnColumnLayout)
{
    // The column count covers the draw number, the date, the balls and the supplementaries, but no
    // dividends. Tattslotto gives 2 + 6 + 2 = 10, Powerball 2 + 7 + 0 = 9.
    struct Game {
        const char* file;
        const char* line;
        Numbers balls;
        Numbers supplementaries;
        Amounts dividends;
        int columns;
    };
    // The entries must follow the order of the game indexes, because entry i is compared with the
    // store's game i. Amounts are in cents, so "$50,000,000.00" becomes 5000000000, which is more
    // than 32 bits can hold.
    const Game games[] = {
        {"TattsLotto.csv",
         "\"3900\",\"20181215\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"$4,000,000.00\",\"$8,000.50\"",
         {1, 2, 3, 4, 5, 6}, {7, 8}, {400000000, 800050}, 10},
        {"OzLotto.csv",
         "\"1300\",\"20181218\",\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"19\",\"$0.00\",\"$51,234.15\"",
         {11, 12, 13, 14, 15, 16, 17}, {18, 19}, {0, 5123415}, 11},
        {"Powerball.csv",
         "\"1100\",\"20170615\",\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"20\",\"$50,000,000.00\",\"$12.65\"",
         {21, 22, 23, 24, 25, 26, 20}, {}, {5000000000, 1265}, 9},
        {"SetForLife.csv",
         "\"300\",\"20181221\",\"27\",\"28\",\"29\",\"30\",\"31\",\"32\",\"33\",\"34\",\"35\",\"36\",\"$20,000.00\",\"$5,000.00\"",
         {27, 28, 29, 30, 31, 32, 33, 34}, {35, 36}, {2000000, 500000}, 12},
        {"MondayWednesdayLotto.csv",
         "\"3901\",\"20181219\",\"41\",\"42\",\"43\",\"44\",\"45\",\"1\",\"2\",\"3\",\"$1,000,000.00\",\"$2,345.10\"",
         {41, 42, 43, 44, 45, 1}, {2, 3}, {100000000, 234510}, 10},
    };
    mkdir(dataFolder.c_str(), 0700);
    // The results must be written before the store is built, as nothing here calls reloadAll().
    for (const Game& g : games)
        writeFile(dataFolder + g.file, std::string("Format: heading\r\n") + g.line + "\r\n");

    auto store = open(fivePairs);
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        const Game& g = games[i];
        SCOPED_TRACE(g.file);
        const int draw = store->latestDrawNumber(i);
        EXPECT_EQ(store->drawCount(i), 1);
        EXPECT_EQ(store->drawNumberAt(i, 0), draw);
        // Draw number 0 stands for the latest draw, so with one draw in the file both look-ups
        // must give the same balls.
        EXPECT_EQ(store->balls(i, 0), g.balls);
        EXPECT_EQ(store->balls(i, draw), g.balls);
        EXPECT_EQ(store->supplementaries(i, draw), g.supplementaries);
        EXPECT_EQ(store->dividends(i, draw), g.dividends);
        EXPECT_FALSE(store->drawDate(i, draw).isNull());
        EXPECT_EQ(store->columnCount(i), g.columns);
    }
    // Index 3 is Set for Life, whose line carries the date 20181221.
    EXPECT_EQ(store->drawDate(3, 0), Date(21, 12, 2018));
}

TEST_F(DrawHistoryTest, MissingResultsFilesAnswerAsUnknownUntilReloaded)
{
    auto store = open(fivePairs);
    // Two kinds of "unknown" meet here: a latest draw number of 0 means there are no draws, while
    // asking for a row that does not exist gives -1.
    EXPECT_EQ(store->latestDrawNumber(2), 0);
    EXPECT_TRUE(store->drawDate(2, 0).isNull());
    EXPECT_TRUE(store->balls(2, 0).empty());
    EXPECT_EQ(store->drawNumberAt(2, 0), -1);

    // The folder is there by now because building the store made it. The line mixes quoted and
    // bare fields, and both kinds must read alike.
    writeFile(store->resultsFile(2), "heading\n\"1044\",\"20160519\",7,11,26,29,22,24,20,$1.00\n");
    store->reloadAll();
    EXPECT_EQ(store->latestDrawNumber(2), 1044);
    EXPECT_EQ(store->balls(2, 1044), (Numbers{7, 11, 26, 29, 22, 24, 20}));
}

TEST_F(DrawHistoryTest, ResultIndexesOutsideTheFiveGamesAnswerAsUnknown)
{
    auto store = open(fivePairs);
    // One below the first index, one past the last (the valid ones are 0 to 4), and one far
    // outside.
    for (int index : {-1, 5, 100}) {
        EXPECT_EQ(store->latestDrawNumber(index), 0);
        EXPECT_EQ(store->drawCount(index), 0);
        EXPECT_EQ(store->drawNumberAt(index, 0), -1);
        EXPECT_EQ(store->columnCount(index), 0);
        EXPECT_TRUE(store->balls(index, 0).empty());
        EXPECT_TRUE(store->supplementaries(index, 0).empty());
        EXPECT_TRUE(store->dividends(index, 0).empty());
        EXPECT_TRUE(store->drawDate(index, 0).isNull());
        EXPECT_EQ(store->url(index), "");
        EXPECT_EQ(store->download(index), -1);
    }
}

// A "lottourls" that is there but cannot be read as a file is an error that
// says what it is, as a missing one is: the program does not start with it.
TEST_F(DrawHistoryTest, ALottourlsThatIsNoReadableFileIsAnErrorThatSaysWhy)
{
    // Each make function puts something unreadable at the path and tells whether that worked. The
    // last member is the part of the message that differs from case to case.
    const struct {
        const char* what;
        bool (*make)(const std::string& path);
        std::string said;
    } cases[] = {
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; },
         "is a folder, not a file"},
        {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
         "is not a regular file"},
        {"a link to itself", [](const std::string& path) { return symlink(path.c_str(), path.c_str()) == 0; },
         "could not be read: Too many levels of symbolic links"},
        {"a file without read permission",
         [](const std::string& path) {
             // The file is written before its permissions are taken away, since afterwards an
             // ordinary user could no longer open it for writing.
             writeFile(path, "TATTS_GAME http://t\n");
             return chmod(path.c_str(), 0) == 0;
         },
         "could not be read: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(urlsFile));
        // Permissions do not stop the superuser.
        const bool readableAnyway = c.said.find("Permission") != std::string::npos && geteuid() == 0;
        // With an effective user id of 0 the file opens in spite of its mode and no exception
        // would come. Only the check is skipped; the clean-up below still has to run.
        if (!readableAnyway) {
            try {
                DrawHistory store(dataFolder, urlsFile);
                // Unlike FAIL(), this does not leave the test, so the path is still cleared and
                // the remaining cases run.
                ADD_FAILURE() << "no exception";
            } catch (const PelloraException& error) {
                EXPECT_STREQ(error.what(), "Could not load lotto URLs");
                EXPECT_EQ(std::string(error.detail()),
                          "The file 'lottourls' could not be read: '" + urlsFile + "' " + c.said + ".\n\nExiting...");
            }
        }
        // The cases share one path, and mkdir, mkfifo and symlink fail when something is already
        // there. The results are ignored because one of the two calls may find nothing left to
        // remove.
        std::remove(urlsFile.c_str());
        rmdir(urlsFile.c_str());
    }
}

// The first five pairs are read as they always were; what cannot be right
// in them is noted by line, to be told when updating.
TEST_F(DrawHistoryTest, MistakesInTheFirstFivePairsAreNotedByLine)
{
    const std::string notATag =
        " is not the tag of a game with results (TATTS_GAME, OZLOTTO_GAME, POWERBALL_GAME, SETFORLIFE_GAME "
        "or MONWED_TATTS_GAME).";
    const std::string at = urlsFile + ", line ";
    const struct {
        std::string urls;
        Urls stored;
        std::vector<std::string> problems;
    } cases[] = {
        {fivePairs, {"http://t", "http://o", "http://p", "http://s", "http://m"}, {}},
        {"TATTS_GAME HTTPS://T\r\nOZLOTTO_GAME\thttp://o", {"HTTPS://T", "http://o", "", "", ""}, {}},
        {"", {"", "", "", "", ""}, {}},
        // Lotto Strike has no results; its pair still counts as one of five.
        {"LOTTOSTRIKE_GAME http://x\n\n\nTATTS_GAME http://t\n",
         {"http://t", "", "", "", ""},
         {at + "1: \"LOTTOSTRIKE_GAME\"" + notATag}},
        {"TATTS_GAME http://\nOZLOTTO_GAME ftp://o\nPOWERBALL_GAME www.example.org/p.csv\n",
         {"http://", "ftp://o", "www.example.org/p.csv", "", ""},
         {at + "1: the address of TATTS_GAME, \"http://\", is not an http or https address.",
          at + "2: the address of OZLOTTO_GAME, \"ftp://o\", is not an http or https address.",
          at + "3: the address of POWERBALL_GAME, \"www.example.org/p.csv\", is not an http or https address."}},
        // A long word is cut short in the message, never in what is stored.
        {"KENO_GAME_" + std::string(100, 'X') + " http://k\nTATTS_GAME\n",
         {"", "", "", "", ""},
         {at + "1: \"KENO_GAME_" + std::string(50, 'X') + "...\"" + notATag, at + "2: \"TATTS_GAME\" has no address."}},
        // Pairs after the fifth are never read, mistakes or not.
        {std::string(fivePairs) + "# the end\n", {"http://t", "http://o", "http://p", "http://s", "http://m"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.urls);
        auto store = open(c.urls);
        // Mistakes do not count as a failure to load, so callers must ask urlProblems() for them.
        EXPECT_TRUE(store->urlsLoaded());
        EXPECT_EQ(urlsOf(*store), c.stored);
        EXPECT_EQ(store->urlProblems(), c.problems);
    }
}

TEST_F(DrawHistoryTest, TheMistakesAreReportedWhereFailedDownloadsAre)
{
    std::vector<std::string> reported;
    // Title and detail are joined with a bar so that one comparison covers both. The list is
    // captured by reference and must outlive the stores that hold the reporter.
    const ProblemReporter report = [&](const PelloraException& error) {
        reported.push_back(std::string(error.what()) + "|" + error.detail());
    };
    auto sound = open(fivePairs);
    sound->setProblemReporter(report);
    EXPECT_FALSE(sound->reportUrlProblems());
    // The list has no comment syntax: "#" is read as a tag and "addresses" as its address. That
    // uses up one pair and gives the one expected problem.
    auto faulty = open("# addresses\nTATTS_GAME http://t\n");
    faulty->setProblemReporter(report);
    EXPECT_TRUE(faulty->reportUrlProblems());
    // Exactly one entry is expected, which also shows that the sound list reported nothing.
    EXPECT_EQ(reported, std::vector<std::string>{
                            "The download addresses have mistakes.|" + urlsFile +
                            ", line 1: \"#\" is not the tag of a game with results (TATTS_GAME, OZLOTTO_GAME, "
                            "POWERBALL_GAME, SETFORLIFE_GAME or MONWED_TATTS_GAME).\n\n"
                            "Each pair is a game's tag and the http or https address of its results file."});
}

// Reading what is stored needs no address list at all, and such a store
// never downloads.
TEST_F(DrawHistoryTest, AStoreForReadingNeedsNoLottourls)
{
    mkdir(dataFolder.c_str(), 0700);
    writeFile(dataFolder + "Powerball.csv", "heading\n\"1044\",\"20160519\",7,11,26,29,22,24,20,$1.00\n");
    const auto store = DrawHistory::forReading(dataFolder);
    // A store without any list still counts as loaded, so this flag does not tell whether
    // downloads are possible.
    EXPECT_TRUE(store->urlsLoaded());
    EXPECT_EQ(store->latestDrawNumber(2), 1044);
    EXPECT_EQ(store->balls(2, 0), (Numbers{7, 11, 26, 29, 22, 24, 20}));
    EXPECT_EQ(store->resultsFile(2), dataFolder + "Powerball.csv");
    EXPECT_EQ(store->drawCount(0), 0);
    for (int game = 0; game < DrawHistory::resultCount; ++game) {
        EXPECT_EQ(store->url(game), "");
        EXPECT_EQ(store->download(game), -1);
    }
    EXPECT_TRUE(store->urlProblems().empty());
    // The results file is still the only entry, so neither the reading nor the refused downloads
    // left anything behind in the folder.
    EXPECT_EQ(folderEntries(dataFolder), std::vector<std::string>{"Powerball.csv"});
}
