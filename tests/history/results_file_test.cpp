// Telling a results file of one game from anything else, merging draws into
// a stored file, and importing a results file by hand.

#include "history/ResultsFile.h"

#include "history/DrawHistory.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how a results file is recognised, read into lines by draw number, merged and written
// back. Fixture files and hand-made text go through checkResultsFile, which yields a count of
// draws or a reason, and through resultsLines, whose result writeResultsFile puts on disk. The
// import tests run the same path from outside through a DrawHistory opened on a temporary data
// folder. Tests that write compare file bytes and folder entries afterwards, so a damaged file or
// a leftover temporary one shows up.
const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

// The folder macro and the name are joined without a separator, so the macro has to end in a
// slash; the two helpers below rely on the same.
std::string realFile(const char* name)
{
    return readFile(std::string(PELLORA_REAL_RESULTS) + name);
}

std::string eraFile(const char* name)
{
    return readFile(std::string(PELLORA_ERA_RESULTS) + name);
}

std::string uiFile(const char* name)
{
    return readFile(std::string(PELLORA_UI_RESULTS) + name);
}

// Also put above the Powerball lines further down, where the expected reason still concerns the
// draw line: the heading's wording does not decide the game.
const std::string tattsHeading =
    "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, Supplementary 1, 2, Division 1\n";

}  // namespace

// Every published and hand-made results file of the suite is one of its
// game; each of its lines fails as a file of another game where the layout
// or the ranges differ.
TEST(ResultsFileCheck, PublishedFilesAreResultsFilesOfTheirGame)
{
    // Where a file holds an unbroken run of draws, the count is written as last - first + 1: draws
    // 609 to 1222 make 614.
    const struct {
        const char* game;
        std::string bytes;
        int draws;
    } files[] = {
        {"ozlotto", realFile("OzLotto.csv"), 1222 - 609 + 1},
        {"powerball", realFile("Powerball.csv"), 1044 - 877 + 1},
        {"tatts", eraFile("TattsLotto.csv"), 5},
        {"monwed", eraFile("MondayWednesdayLotto.csv"), 13},
        {"ozlotto", eraFile("OzLotto.csv"), 9},
        {"powerball", eraFile("Powerball.csv"), 9},
        {"setforlife", eraFile("SetForLife.csv"), 9},
        {"tatts", uiFile("TattsLotto.csv"), 3},  // with a line that ends after its balls
        {"setforlife", uiFile("SetForLife.csv"), 2},
        {"monwed", uiFile("MondayWednesdayLotto.csv"), 4},
    };
    for (const auto& f : files) {
        const Result<int> check = checkResultsFile(game(f.game), f.bytes);
        EXPECT_EQ(check.reason(), "") << f.game;
        EXPECT_EQ(*check, f.draws) << f.game;
    }
}

TEST(ResultsFileCheck, WhatIsNoResultsFileOfTheGameIsNamedByItsLine)
{
    std::string junk(1 << 20, '\0');
    // The bytes run from 1 to 251, so none is NUL. As 251 is a prime that does not divide 7919,
    // each stretch of 251 bytes holds every one of these values once, line feeds, commas and
    // quotes included. The junk therefore breaks into many short lines and does not form one huge
    // one.
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 251 + 1);
    const std::string oneTattsDraw =
        tattsHeading + "\"3801\",\"20171014\",\"7\",\"14\",\"21\",\"28\",\"35\",\"42\",\"1\",\"2\",\"$0.00\"\n";
    const std::string powerball = realFile("Powerball.csv");
    const std::string oz = realFile("OzLotto.csv");
    const struct {
        const char* what;
        const char* game;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"Powerball's file as Tattslotto's", "tatts", powerball,
         "line 2 (\"877\",\"20130307\",\"8\",\"16\",\"26\",\"29\",\"19\"...): it holds 7 numbers before its "
         "dividends where draw 877 holds 8"},
        {"Tattslotto's file as Powerball's", "powerball", uiFile("TattsLotto.csv"),
         "draw 3799 of 14/Oct/2017 is dated before draw 1144 of 19/Apr/2018"},
        {"one draw and 1 MB of binary junk", "tatts", oneTattsDraw + junk, "line 3 ("},
        {"cut in the middle of a line", "ozlotto", oz.substr(0, oz.find('\n', oz.find('\n') + 1) + 15),
         "line 3 (\"610\",\"2005102): its date is not a real date"},
        {"junk after an empty line", "tatts", oneTattsDraw + "\nGAME OVER\n",
         "line 4 (GAME OVER): it follows an empty line, after which nothing is read"},
        {"an error page", "tatts", "<html>\n<body>Maintenance</body>\n</html>\n",
         "line 2 (<body>Maintenance</body>): its draw number is not a whole number above 0"},
        {"a heading alone", "tatts", tattsHeading, "it holds no draws"},
        {"nothing", "tatts", "", "it holds no draws"},
        {"an impossible date", "tatts", tattsHeading + "\"3801\",\"20170231\",\"7\",\"14\"\n",
         "line 2 (\"3801\",\"20170231\",\"7\",\"14\"): its date is not a real date written YYYYMMDD"},
        {"a ball of 0", "tatts", tattsHeading + "3801,20171014,7,14,0,28,35,42,1,2\n",
         "its winning number 3 (0) is not a number from 1 up"},
        {"a Powerball past 20 after 2013", "powerball", tattsHeading + "1113,20170914,1,8,12,26,31,34,21,$1.00\n",
         "its Powerball (21) is not a number from 1 to 20"},
        {"more dividends than divisions", "tatts", tattsHeading + "3801,20171014,1,2,3,4,5,6,7,8,$1,$2,$3,$4,$5,$6,$7\n",
         "it has 7 dividends, but Saturday Lotto pays 6 divisions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<int> check = checkResultsFile(game(c.game), c.bytes);
        EXPECT_FALSE(check.ok());
        EXPECT_NE(check.reason().find(c.problem), std::string::npos) << check.reason();
        // The reason quotes the offending line, so its length needs a bound; without one, a file
        // of junk could fill the message shown.
        EXPECT_LT(check.reason().size(), 300u);
    }
}

// The lines a table keeps, by draw number: the last copy of a draw (a
// short line, then the full one), nothing after an empty line, nothing the
// table refuses.
TEST(ResultsFileLines, LinesAreKeptAsTheTableReadsThem)
{
    // Draw number, date and six numbers, two short of the eight a full line of this game has.
    const std::string shortLine = "\"3801\",\"20171014\",\"7\",\"1\",\"2\",\"3\",\"4\",\"5\"";
    const std::string fullLine = shortLine + ",\"6\",\"8\",\"$1.00\"";
    const std::string next = "3803,20171028,5,6,7,8,9,10,11,-";
    // Draw 3801 comes twice with an unreadable line between, and 3805 follows the empty line. What
    // is left is the full copy of 3801 and 3803, each without its line ending and otherwise as
    // written: the quotes stay on one and are not added to the other.
    const std::string bytes = tattsHeading + shortLine + "\r\n\"x\",\"20171021\",\"9\"\r\n" + fullLine + "\r\n" +
                              next + "\r\n\r\n\"3805\",\"20171104\",\"5\"\r\n";
    const ResultsLines lines = resultsLines(game("tatts"), bytes);
    EXPECT_EQ(lines, (ResultsLines{{3801, fullLine}, {3803, next}}));
}

TEST(ResultsFileWrite, AFileIsReplacedInOneStepKeepingItsPermissions)
{
    TempFolder folder;
    const std::string path = folder.path() + "TattsLotto.csv";
    writeFile(path, "old");
    // Set with chmod because the mode of a newly created file depends on the umask; 0640 must
    // survive the replacement.
    chmod(path.c_str(), 0640);
    const ResultsLines lines = resultsLines(game("tatts"), eraFile("TattsLotto.csv"));
    EXPECT_EQ(writeResultsFile(game("tatts"), path, lines, divisionsOf(game("tatts"), lines)).reason(), "");
    // Reading the fixture into lines and writing them out gives back the same bytes, heading and
    // line endings included.
    EXPECT_EQ(readFile(path), eraFile("TattsLotto.csv"));
    struct stat info {};
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A single entry means that no temporary file stayed beside the new one.
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"TattsLotto.csv"});

    // A folder where the file should be: nothing is replaced, nothing left.
    const std::string blocked = folder.path() + "OzLotto.csv";
    mkdir(blocked.c_str(), 0700);
    // The lines are still those of Tattslotto, which does not matter here: the refusal is about
    // the path, not the content.
    EXPECT_NE(writeResultsFile(game("ozlotto"), blocked, lines, 7).reason().find("cannot be replaced: It is a folder"),
              std::string::npos);
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"OzLotto.csv", "TattsLotto.csv"}));
}

// Keeps the stored file in a data folder of its own, apart from the offered file, so that a
// listing of that folder shows exactly what an import left there.
class ImportTest : public ::testing::Test {
protected:
    // The folder and its Oz Lotto file are made before the store is opened on them, so every test
    // starts with nine stored draws.
    ImportTest()
    {
        mkdir((folder.path() + "data").c_str(), 0700);
        writeFile(stored(), eraFile("OzLotto.csv"));
        store = DrawHistory::forReading(folder.path() + "data/");
    }
    std::string stored() const { return folder.path() + "data/OzLotto.csv"; }
    // Each call writes to the same path, so a second call in one test would overwrite the file the
    // first one returned.
    std::string offered(const std::string& bytes) const
    {
        writeFile(folder.path() + "offered.csv", bytes);
        return folder.path() + "offered.csv";
    }

    // Declared before the store, hence destroyed after it: the folder outlives the object that
    // works in it.
    TempFolder folder;
    std::unique_ptr<DrawHistory> store;
};

// The published file of 2005 to 2017 merged into a file of draws 1168 and
// 1470 to 1477: all of them in order, the imported copy of 1168 winning.
TEST_F(ImportTest, AnImportedFileIsMergedAndItsCopyOfADrawWins)
{
    const std::string real = realFile("OzLotto.csv");
    // Game 1 is Oz Lotto here, as the stored file's name and the refusal message in the next test
    // show.
    const UpdateOutcome outcome = store->importFile(1, offered(real));
    ASSERT_TRUE(outcome.ok()) << outcome.status.reason();
    EXPECT_EQ(outcome.draws, 1222 - 609 + 1);
    // One less than the 614 draws offered, because draw 1168 was stored already and counts as
    // replaced, not added.
    EXPECT_EQ(outcome.added, 1222 - 609 + 1 - 1);
    store->reloadAll();
    // The 614 imported draws plus the 8 from 1470 to 1477 make 622; draw 1168 lies within the
    // imported range and is not counted twice.
    EXPECT_EQ(store->drawCount(1), 1222 - 609 + 1 + 8);
    EXPECT_EQ(store->drawNumberAt(1, 0), 609);
    EXPECT_EQ(store->latestDrawNumber(1), 1477);
    EXPECT_EQ(store->loadReport(1), "");
    const ResultsLines real1168 = resultsLines(game("ozlotto"), real);
    // Compares the whole text of the line, so dividends and quoting have to come from the imported
    // copy too. A missing draw makes at() throw, which fails the test.
    EXPECT_EQ(resultsLines(game("ozlotto"), readFile(stored())).at(1168), real1168.at(1168));
    EXPECT_EQ(folderEntries(folder.path() + "data/"), std::vector<std::string>{"OzLotto.csv"});

    // Importing the same file again adds nothing.
    const UpdateOutcome again = store->importFile(1, offered(real));
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.added, 0);
}

TEST_F(ImportTest, AFileThatIsNoResultsFileOfTheGameChangesNothing)
{
    const std::string before = readFile(stored());
    // A second folder whose path serves as a file name that exists but cannot be read as a file.
    TempFolder elsewhere;
    const struct {
        const char* what;
        std::string file;
        const char* because;
    } cases[] = {
        {"Powerball's file", offered(realFile("Powerball.csv")), "is not a results file of Oz Lotto: line 2"},
        {"a missing file", folder.path() + "none.csv", "could not be read"},
        {"a folder", elsewhere.path(), "could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateOutcome outcome = store->importFile(1, c.file);
        EXPECT_NE(outcome.status.reason().find(c.because), std::string::npos) << outcome.status.reason();
        // Checked after each case, so a failed import that touched the stored file is pinned to
        // the case that did it.
        EXPECT_EQ(readFile(stored()), before);
        EXPECT_EQ(folderEntries(folder.path() + "data/"), std::vector<std::string>{"OzLotto.csv"});
    }
}

// A stored results file is replaced as a saved game is: a link is followed
// and the file it names replaced, the link staying a link; a read-only file
// or a pipe is refused with the reason and stays as it was.
TEST(ResultsFileWrite, LinksAreFollowedAndReadOnlyOrNonRegularFilesRefused)
{
    TempFolder folder;
    const ResultsLines lines = resultsLines(game("ozlotto"), eraFile("OzLotto.csv"));
    const std::string elsewhere = folder.path() + "elsewhere.csv";
    writeFile(elsewhere, "old");
    // An unusual mode: with the common umask of 022 a new file would get 0644, so 0604 shows that
    // the mode was carried over from the file replaced.
    chmod(elsewhere.c_str(), 0604);
    const std::string link = folder.path() + "OzLotto.csv";
    // The link's target is relative, so it has to be resolved from the folder that holds the link,
    // not from the working directory.
    ASSERT_EQ(symlink("elsewhere.csv", link.c_str()), 0);
    EXPECT_EQ(writeResultsFile(game("ozlotto"), link, lines, 7).reason(), "");
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and report a regular file even if
    // the link were still there.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile(elsewhere), eraFile("OzLotto.csv"));
    stat(elsewhere.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0604u);

    const std::string readOnly = folder.path() + "TattsLotto.csv";
    writeFile(readOnly, "kept");
    // Renaming over a file needs write permission on its folder, not on the file, so a replacement
    // by rename would succeed here; the refusal has to come from a check of the file's own mode.
    chmod(readOnly.c_str(), 0444);
    const std::string pipe = folder.path() + "Powerball.csv";
    // Opening a pipe to write normally blocks until a reader appears, so the refusal has to come
    // before such an open or the test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, std::string> refused[] = {
        {readOnly, "The stored file '" + readOnly + "' cannot be replaced: Permission denied: the file is read-only."},
        {pipe, "The stored file '" + pipe + "' cannot be replaced: It is not a regular file."},
    };
    for (const auto& c : refused)
        EXPECT_EQ(writeResultsFile(game("ozlotto"), c.first, lines, 7).reason(), c.second);
    EXPECT_EQ(readFile(readOnly), "kept");
    // Both refused files are still there and no temporary file has joined them; the expected names
    // are in byte order, capitals before small letters.
    EXPECT_EQ(folderEntries(folder.path()),
              (std::vector<std::string>{"OzLotto.csv", "Powerball.csv", "TattsLotto.csv", "elsewhere.csv"}));
}
