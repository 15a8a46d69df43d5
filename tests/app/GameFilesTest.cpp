// File "Save" and "Open" of saved-game files, with the file chooser and the
// overwrite question answered through the dialog seam and real files in a
// temporary folder.
#include "tests/app/ControllerFixture.h"
#include "tests/app/EntryDriver.h"

#include "games/LottostrikeGame.h"
#include "games/PowerballGame.h"

namespace {

// Saves and opens game files through the controller and compares what the tabs show before and
// after. fillTab puts games straight into a tab's engine and copies the listing and count to the
// widgets; saveAs and open then queue a path for the file chooser before calling the controller.
// The chooser, question and error boxes raised on the way collect in dialogs.shown, in order, so
// tests that index into it clear it between cases. TabState captures a tab so that a failed or
// cancelled action can be shown to have left it alone.
class GameFilesTest : public ControllerTest {
protected:
    // Puts two games on the tab the way the player would see them.
    void fillTab(GameType tab)
    {
        selectTab(tab);
        LottoGame* games = pellora->game(tab);
        // Powerball and Lottostrike games go in through methods of their own classes, hence the
        // casts; the other tabs share addGame.
        switch (tab) {
        case POWERBALL:
            static_cast<powerballGame*>(games)->addPowerballGame(6, 5, 4, 3, 2, 1, 20);
            static_cast<powerballGame*>(games)->addPowerballGame(40, 41, 42, 43, 44, 45, 1);
            break;
        case LOTTOSTRIKE:
            static_cast<lottostrikeGame*>(games)->addStrikeGame(30, 4, 17, 9);
            static_cast<lottostrikeGame*>(games)->addStrikeGame(1, 45, 2, 44);
            break;
        default: {
            // With size 7 the first game is 1 to 7 and the second 45 down to 39, so both stay
            // within 45 for each size used here.
            const int size = tab == TATTS ? 6 : tab == OZLOTTO ? 7 : 8;
            std::vector<int> first, second;
            for (int i = 1; i <= size; ++i) {
                first.push_back(i);
                second.push_back(46 - i);
            }
            games->addGame(first);
            games->addGame(second);
        }
        }
        // Appends the listing of all the games in the engine, so the tab must be empty beforehand
        // or earlier games would be shown twice.
        pellora->gamesBuffer(tab)->append(games->listing().c_str());
        pellora->numberOfGames->value(games->gameCount());
    }

    int saveAs(const std::string& path)
    {
        // The path has to be queued before the call, because the chooser is answered while
        // saveGames runs. With nothing queued the chooser counts as cancelled.
        dialogs.files.push_back(path);
        return pellora->saveGames();
    }

    int open(const std::string& path)
    {
        dialogs.files.push_back(path);
        return pellora->openGames();
    }

    // What the player sees of a tab, to show that a failure changed nothing.
    struct TabState {
        GameType current;
        std::string text;
        double numberOfGames;
        int count;
        // The tab on display is compared as well, so a failure that only switched tabs is noticed
        // too.
        bool operator==(const TabState& o) const
        {
            return current == o.current && text == o.text && numberOfGames == o.numberOfGames && count == o.count;
        }
    };
    TabState state(GameType tab)
    {
        return {pellora->currentGame(), gamesText(tab), pellora->numberOfGames->value(),
                pellora->game(tab)->gameCount()};
    }
};

TEST_F(GameFilesTest, EveryTabSavesItsGamesAndOpensThemIntoItsOwnTab)
{
    for (GameType tab : {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE}) {
        SCOPED_TRACE(gameTag(tab));
        fillTab(tab);
        const std::string listed = gamesText(tab);
        // Copied before the tab is cleared, to compare with the game read back from the file.
        const std::vector<int> firstGame = pellora->game(tab)->game(0);
        const std::string path = folder.path() + gameTag(tab);

        ASSERT_EQ(saveAs(path), 0);
        // The 3 extra characters are the newline, the count 2 and another newline, so only the tag
        // and count lines are compared.
        EXPECT_EQ(readFile(path + ".tatts").substr(0, gameTag(tab).size() + 3), gameTag(tab) + "\n2\n");

        // Empties the tab, brings another one forward and puts 99 in the count field. The tab,
        // text and count seen after opening can then only come from opening the file.
        pellora->clearNumbers();
        selectTab(tab == TATTS ? OZLOTTO : TATTS);
        pellora->numberOfGames->value(99);
        ASSERT_EQ(open(path + ".tatts"), 0);

        EXPECT_EQ(pellora->currentGame(), tab);
        EXPECT_EQ(gamesText(tab), listed);
        EXPECT_EQ(pellora->numberOfGames->value(), 2);
        EXPECT_EQ(pellora->game(tab)->game(0), firstGame);
        // Leaves no games behind before the next tab is filled.
        pellora->clearNumbers();
    }
    EXPECT_TRUE(errorsShown().empty());

    // The first round is the Tatts tab, and its file is new, so no overwrite question comes
    // between the save chooser at index 0 and the open chooser at index 1.
    const auto& save = dialogs.shown.front();
    EXPECT_EQ(save.kind, "file");
    EXPECT_EQ(save.title, "Save Tatts Game");
    // Both filter on saved-game files; Save takes any name, Open a file that exists.
    EXPECT_EQ(save.text, "Pellora games\t*.tatts");
    EXPECT_EQ(save.use, FileUse::save);
    const auto& load = dialogs.shown[1];
    EXPECT_EQ(load.title, "Load Tatts file");
    EXPECT_EQ(load.text, "Pellora games\t*.tatts");
    EXPECT_EQ(load.use, FileUse::open);
}

TEST_F(GameFilesTest, OpeningReplacesTheTabsGamesInsteadOfAddingToThem)
{
    fillTab(OZLOTTO);
    ASSERT_EQ(saveAs(folder.path() + "oz.tatts"), 0);
    const std::string listed = gamesText(OZLOTTO);
    // The two games are still on the tab at this point; adding instead of replacing would give a
    // count of 4 and a doubled listing.
    ASSERT_EQ(open(folder.path() + "oz.tatts"), 0);
    EXPECT_EQ(gamesText(OZLOTTO), listed);
    EXPECT_EQ(pellora->game(OZLOTTO)->gameCount(), 2);
}

TEST_F(GameFilesTest, TheExtensionIsAddedUnlessTheNameEndsInItExactly)
{
    fillTab(TATTS);
    // The ending is matched with its case and only at the very end of the name, so SHOUT.TATTS and
    // old.tatts.bak both get the extension added.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"plain", "plain.tatts"},
        {"mine.tatts", "mine.tatts"},
        {"SHOUT.TATTS", "SHOUT.TATTS.tatts"},
        {"old.tatts.bak", "old.tatts.bak.tatts"},
        // The chooser gives whole paths, so a file called just ".tatts" in
        // a folder already ends in the extension.
        {".tatts", ".tatts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_EQ(saveAs(folder.path() + c.chosen), 0);
        EXPECT_TRUE(exists(folder.path() + c.written));
    }
    // The exact list also shows that no file was written under a chosen name lacking the
    // extension. The entries data and lottourls do not come from saving.
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{
                                                ".tatts", "SHOUT.TATTS.tatts", "data", "lottourls",
                                                "mine.tatts", "old.tatts.bak.tatts", "plain.tatts"}));
}

TEST_F(GameFilesTest, AnExistingFileIsReplacedOnlyWhenThePlayerAnswersYes)
{
    fillTab(TATTS);
    const std::string path = folder.path() + "kept.tatts";
    // The answer is the index of the button, counted from 0 in the order CANCEL, No, Yes, so only
    // 2 allows the save.
    const struct {
        int answer;
        bool replaced;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Written afresh for each answer, so every case starts from the old content.
        writeFile(path, "OLD CONTENT");
        // Cleared so that index 0 is this case's chooser and index 1 its question.
        dialogs.shown.clear();
        dialogs.choices.push_back(c.answer);

        EXPECT_EQ(saveAs(path), c.replaced ? 0 : -1);

        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].kind, "choice");
        EXPECT_EQ(dialogs.shown[1].title, "Do you want to overwrite this file?");
        EXPECT_EQ(dialogs.shown[1].buttons, (std::vector<std::string>{"CANCEL", "No", "Yes"}));
        // The first 13 characters are TATTS_GAME, which is 10 long, and the count line with its
        // two newlines.
        if (c.replaced)
            EXPECT_EQ(readFile(path).substr(0, 13), "TATTS_GAME\n2\n");
        else
            EXPECT_EQ(readFile(path), "OLD CONTENT");
    }
    // Nothing is left beside the file by the save.
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "kept.tatts", "lottourls"}));
}

TEST_F(GameFilesTest, SavingAnEmptyTabAsksAboutOverwritingFirstAndThenSaysThereIsNothingToSave)
{
    selectTab(SETFORLIFE);
    const std::string path = folder.path() + "empty.tatts";
    writeFile(path, "OLD CONTENT");
    // Answers Yes, so it is the lack of games, and not the answer, that keeps the old file.
    dialogs.choices.push_back(2);

    EXPECT_EQ(saveAs(path), -1);

    // Chooser, overwrite question and error box, in that order.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].kind, "choice");
    EXPECT_EQ(errorsShown(), std::vector<std::string>{"Error : There are no games to save.\n\n "});
    EXPECT_EQ(readFile(path), "OLD CONTENT");

    // Without a file of that name there is no question, only the error.
    dialogs.shown.clear();
    EXPECT_EQ(saveAs(folder.path() + "new"), -1);
    // Chooser and error box only.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "Error encountered.");
    EXPECT_FALSE(exists(folder.path() + "new.tatts"));
}

TEST_F(GameFilesTest, ASaveThatCannotBeWrittenIsReportedAndLeavesNothingBehind)
{
    fillTab(OZLOTTO);
    writeFile(folder.path() + "plainfile", "x");
    // Neither folder part can hold a new file, so the write fails even though the tab has games to
    // save.
    const std::string cases[] = {
        folder.path() + "plainfile/games",  // a regular file where a folder should be
        folder.path() + "missing/games",    // a folder that does not exist
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        dialogs.shown.clear();
        EXPECT_EQ(saveAs(path), -1);
        const auto errors = errorsShown();
        ASSERT_EQ(errors.size(), 1u);
        // The message has to name the path with the extension added, not the name as chosen.
        EXPECT_NE(errors[0].find(path + ".tatts"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "lottourls", "plainfile"}));
    // A failed save must not cost the player the games.
    EXPECT_EQ(pellora->game(OZLOTTO)->gameCount(), 2);
}

TEST_F(GameFilesTest, CancellingEitherChooserChangesNothing)
{
    fillTab(TATTS);
    const TabState before = state(TATTS);
    // No path is queued for either call, which stands for the player cancelling the chooser.
    EXPECT_EQ(pellora->saveGames(), -1);
    EXPECT_EQ(pellora->openGames(), -1);
    EXPECT_TRUE(state(TATTS) == before);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "lottourls"}));
}

TEST_F(GameFilesTest, AFileThatCannotBeOpenedLeavesTheTabExactlyAsItWas)
{
    const std::string notOurs =
        "Error : This isn't a file created by this program.\nNot going to try to open it.\n\n";
    const std::string damaged = "Error : This file is damaged.\n\n";
    // The cases cover a missing file, unknown or absent tags and bad contents under a known tag.
    // MONWED_TATTS_GAME contains a known tag but must be refused, and short.tatts promises 3 games
    // but holds 2.
    const struct {
        const char* name;
        const char* contents;  // null: the file vanished after it was chosen
        std::string errorStart;
        bool pathFollows;  // the detail is the path, then `reason`
        std::string reason;
    } cases[] = {
        {"vanished.tatts", nullptr, "Error : Could not open file\n\n", true, "\nNo such file or directory"},
        {"letter.tatts", "Dear player,\nthis is a letter.\n", notOurs, true, ""},
        {"monwed.tatts", "MONWED_TATTS_GAME\n1\n1 2 3 4 5 6\n", notOurs, true, ""},
        {"empty.tatts", "", notOurs, true, ""},
        {"short.tatts", "TATTS_GAME\n3\n1\t2\t3\t4\t5\t6\n7\t8\t9\t10\t11\t12\n", damaged, false, ""},
        {"word.tatts", "OZLOTTO_GAME\n1\n1 2 3 four 5 6 7\n", damaged, false, ""},
        {"count.tatts", "SETFORLIFE_GAME\nmany\n", damaged, false, ""},
        {"system.tatts", "TATTS_SYSTEM\n1\nSYSTEM\t7\t1\t2\t3\t4\t5\t6\t7\n",
         "Error : This file holds Saturday Lotto System or PowerHit entries, which the game tabs cannot check.\n\n",
         false, ""},
    };
    // The damaged files name these three tabs, so each has games that a half-finished open could
    // lose.
    fillTab(TATTS);
    fillTab(OZLOTTO);
    fillTab(SETFORLIFE);
    selectTab(TATTS);
    // Differs from the real count of 2, so a failed open that rewrote the field would be seen.
    pellora->numberOfGames->value(17);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path() + c.name;
        if (c.contents)
            writeFile(path, c.contents);
        // Taken anew in each round, so a change is blamed on the file that caused it.
        const TabState tatts = state(TATTS);
        const TabState oz = state(OZLOTTO);
        const TabState setforlife = state(SETFORLIFE);
        dialogs.shown.clear();

        EXPECT_EQ(open(path), -1);

        const auto errors = errorsShown();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].substr(0, c.errorStart.size()), c.errorStart);
        // Where the path ends the message or is followed by a known reason, the whole text must
        // match; otherwise the path only has to appear somewhere.
        if (c.pathFollows)
            EXPECT_EQ(errors[0], c.errorStart + path + c.reason);
        else
            EXPECT_NE(errors[0].find(path), std::string::npos);
        EXPECT_TRUE(state(TATTS) == tatts);
        EXPECT_TRUE(state(OZLOTTO) == oz);
        EXPECT_TRUE(state(SETFORLIFE) == setforlife);
        // The second game fillTab made counts down from 45 to 39, yet it reads back in ascending
        // order.
        EXPECT_EQ(pellora->game(OZLOTTO)->game(1), (std::vector<int>{39, 40, 41, 42, 43, 44, 45}));
    }
}

TEST_F(GameFilesTest, AFileWrittenByTheCommandLineToolOpensLikeOneSavedHere)
{
    // The layout pellora-cli writes: tag, count, then one game per line with
    // TABs; the reader also takes CR LF and spaces.
    const std::string path = folder.path() + "cli.tatts";
    writeFile(path, "LOTTOSTRIKE_GAME\r\n2\r\n30 4\t17  9\r\n1\t2\t3\t4\r\n");
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(pellora->currentGame(), LOTTOSTRIKE);
    // The numbers keep the order of the file; they are not sorted as in the other games.
    EXPECT_EQ(pellora->game(LOTTOSTRIKE)->game(0), (std::vector<int>{30, 4, 17, 9}));
    EXPECT_EQ(pellora->numberOfGames->value(), 2);
    EXPECT_NE(gamesText(LOTTOSTRIKE).find("Game  2"), std::string::npos);
}

// How the program opens a saved-game file named on its command line (a file
// manager's "Open With"): File/Open without the chooser.
TEST_F(GameFilesTest, AFileNamedOnTheCommandLineOpensAsFileOpenWouldWithoutTheChooser)
{
    fillTab(POWERBALL);
    const std::string listed = gamesText(POWERBALL);
    ASSERT_EQ(saveAs(folder.path() + "pb"), 0);
    pellora->clearNumbers();
    // Moves to another tab, so that the switch to Powerball must come from opening the file.
    selectTab(TATTS);
    dialogs.shown.clear();

    EXPECT_EQ(pellora->openGamesFile(folder.path() + "pb.tatts"), 0);
    EXPECT_EQ(pellora->currentGame(), POWERBALL);
    EXPECT_EQ(gamesText(POWERBALL), listed);
    EXPECT_EQ(pellora->numberOfGames->value(), 2);
    EXPECT_TRUE(dialogs.shown.empty());

    // A file that cannot be opened shows the error box File/Open shows.
    writeFile(folder.path() + "letter.tatts", "Dear player,\n");
    EXPECT_EQ(pellora->openGamesFile(folder.path() + "letter.tatts"), -1);
    // Kept before the list is cleared, to compare with the error from the chooser route.
    const std::vector<std::string> byName = errorsShown();
    ASSERT_EQ(byName.size(), 1u);
    dialogs.shown.clear();
    EXPECT_EQ(open(folder.path() + "letter.tatts"), -1);
    EXPECT_EQ(errorsShown(), byName);
    EXPECT_EQ(gamesText(POWERBALL), listed);
}

}  // namespace
