// What the session keeps of each tab beyond its games: the file it was last
// opened from or saved to, which the main window's title names, and whether
// it holds games typed in and never saved, which Quit asks about. The real
// controller and windows; dialogs answered through the seam, files in a
// temporary folder.
#include "tests/app/ControllerFixture.h"
#include "tests/app/EntryDriver.h"

#include "base/FileSystem.h"
#include "games/LottoGame.h"

#include <cstdlib>
#include <functional>

namespace {

// Notes which tab is on top each time the question box is asked.
class WatchingDialogs : public ScriptedDialogs {
public:
    std::function<GameType()> currentTab;
    std::vector<GameType> tabsAsked;

    int choice(const std::string& question, const std::string& button0, const std::string& button1,
               const std::string& button2) override
    {
        tabsAsked.push_back(currentTab());
        return ScriptedDialogs::choice(question, button0, button1, button2);
    }
};

// The answers of the question, by the index the box returns.
constexpr int kCancel = 0;
constexpr int kSave = 1;
constexpr int kDiscard = 2;

class SessionTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        watching.currentTab = [this] { return pellora->currentGame(); };
    }

    std::string title() const { return pellora->mainWindow->label(); }

    // Picks another tab as the player does, so the tabs' callback runs.
    void chooseTab(GameType tab)
    {
        Fl_Group* tabs[] = {pellora->tattsTab, pellora->ozTab, pellora->powerballTab, pellora->strikeTab,
                            pellora->setforlifeTab};
        pellora->gameTabs->value(tabs[tab]);
        pellora->gameTabs->do_callback();
    }

    // One Tattslotto game typed into the form, or (on the tab on top) lit
    // on the pad.
    void typeTattsGame()
    {
        pellora->showNumberForm(0);
        typeRows(pellora->tattsFormGroup, 6, {{"1", "2", "3", "4", "5", "6"}});
        press(pellora->tattsFormWindow, "OK");
    }
    void padGame(int size)
    {
        for (int n = 1; n <= size; ++n)
            clickPad(pellora->padButtons, n);
        press(pellora->numberPadWindow, "OK");
    }
    void generate(GameType tab, int count)
    {
        chooseTab(tab);
        pellora->numberOfGames->value(count);
        ASSERT_EQ(pellora->generateNumbers(), 0);
    }
    int saveAs(const std::string& path)
    {
        watching.files.push_back(path);
        return pellora->saveGames();
    }
    int open(const std::string& path)
    {
        watching.files.push_back(path);
        return pellora->openGames();
    }
    std::vector<std::string> questions() const
    {
        std::vector<std::string> asked;
        for (const auto& shown : watching.shown)
            if (shown.kind == "choice")
                asked.push_back(shown.title);
        return asked;
    }

    WatchingDialogs watching;
};

TEST(MainWindowTitle, NamesTheFileWithoutItsFolderAndNothingElse)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "Pellora"},
        {"/home/player/games/", "Pellora"},
        {"/home/player/games/mygames.tatts", u8"Pellora \u2014 mygames.tatts"},
        {"mygames.tatts", u8"Pellora \u2014 mygames.tatts"},
        {u8"/tmp/Kr\u00e4mer 100%.tatts", u8"Pellora \u2014 Kr\u00e4mer 100%.tatts"},
        // A control character in a file name never reaches the title bar.
        {"/tmp/two\nlines.tatts", u8"Pellora \u2014 two\\nlines.tatts"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(mainWindowTitle(path), expected) << path;
}

TEST_F(SessionTest, TheTitleNamesTheFileOfTheTabOnTopAndFollowsOpenSaveAndTabChanges)
{
    EXPECT_EQ(title(), "Pellora");
    generate(OZLOTTO, 3);
    EXPECT_EQ(title(), "Pellora");
    ASSERT_EQ(saveAs(folder.path() + "oz"), 0);
    EXPECT_EQ(title(), u8"Pellora \u2014 oz.tatts");

    chooseTab(TATTS);
    EXPECT_EQ(title(), "Pellora");
    writeFile(folder.path() + "saturday.tatts", "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n");
    ASSERT_EQ(open(folder.path() + "saturday.tatts"), 0);
    EXPECT_EQ(title(), u8"Pellora \u2014 saturday.tatts");

    // Opening a file of another game brings its tab, and its name, to the top.
    chooseTab(POWERBALL);
    EXPECT_EQ(title(), "Pellora");
    ASSERT_EQ(open(folder.path() + "oz.tatts"), 0);
    EXPECT_EQ(pellora->currentGame(), OZLOTTO);
    EXPECT_EQ(title(), u8"Pellora \u2014 oz.tatts");

    // Saving under another name renames the tab's file; a failed save or open
    // leaves it.
    ASSERT_EQ(saveAs(folder.path() + "copy.tatts"), 0);
    EXPECT_EQ(title(), u8"Pellora \u2014 copy.tatts");
    writeFile(folder.path() + "notes.txt", "shopping list\n");
    EXPECT_EQ(open(folder.path() + "notes.txt"), -1);
    EXPECT_EQ(saveAs(folder.path() + "no-such-folder/x.tatts"), -1);
    EXPECT_EQ(title(), u8"Pellora \u2014 copy.tatts");

    // A batch made afresh belongs to no file.
    pellora->clearNumbers();
    EXPECT_EQ(title(), "Pellora");
    chooseTab(TATTS);
    EXPECT_EQ(title(), u8"Pellora \u2014 saturday.tatts");
    generate(TATTS, 2);
    EXPECT_EQ(title(), "Pellora");
}

TEST_F(SessionTest, QuitAsksOnlyAboutGamesTypedInAndNeverSaved)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        bool asks;
    };
    const Case cases[] = {
        {"nothing on any tab", [] {}, false},
        {"a generated batch", [this] { generate(POWERBALL, 5); }, false},
        {"an opened batch",
         [this] {
             writeFile(folder.path() + "o.tatts", "OZLOTTO_GAME\n1\n1\t2\t3\t4\t5\t6\t7\n");
             ASSERT_EQ(open(folder.path() + "o.tatts"), 0);
         },
         false},
        {"a game typed into a form", [this] { typeTattsGame(); }, true},
        {"a game lit on the pad",
         [this] {
             chooseTab(SETFORLIFE);
             padGame(8);
         },
         true},
        {"a typed game, saved",
         [this] {
             typeTattsGame();
             ASSERT_EQ(saveAs(folder.path() + "typed1.tatts"), 0);
         },
         false},
        {"a typed game, then more typed after saving",
         [this] {
             typeTattsGame();
             ASSERT_EQ(saveAs(folder.path() + "typed2.tatts"), 0);
             typeTattsGame();
         },
         true},
        {"games typed onto a generated batch",
         [this] {
             generate(TATTS, 4);
             typeTattsGame();
         },
         true},
        {"a typed game, then a batch generated over it",
         [this] {
             typeTattsGame();
             generate(TATTS, 4);
         },
         false},
        {"a typed game, then cleared",
         [this] {
             typeTattsGame();
             pellora->clearNumbers();
         },
         false},
        {"a form whose second row is refused: the first went in",
         [this] {
             pellora->showNumberForm(0);
             typeRows(pellora->tattsFormGroup, 6, {{"1", "2", "3", "4", "5", "6"}, {"1", "1", "3", "4", "5", "6"}});
             press(pellora->tattsFormWindow, "OK");
         },
         true},
        {"a refused pad game", [this] { padGame(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.before();
        watching.shown.clear();
        watching.choices = {kCancel};
        EXPECT_EQ(pellora->confirmQuit(), !c.asks);
        if (c.asks)
            EXPECT_EQ(questions(), std::vector<std::string>{"Save the games you entered?"});
        else
            EXPECT_TRUE(questions().empty());
    }
}

TEST_F(SessionTest, EachAnswerDoesWhatItSays)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::vector<std::optional<std::string>> files;
        bool quits;
        bool saved;
    };
    const Case cases[] = {
        {"Save", {kSave}, {std::string("kept")}, true, true},
        {"Save, then the chooser cancelled", {kSave}, {std::nullopt}, false, false},
        {"Discard", {kDiscard}, {}, true, false},
        {"Cancel", {kCancel}, {}, false, false},
        {"the box closed", {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        (void)removeFile(folder.path() + "kept.tatts");  // left by the case before, or not
        watching.shown.clear();
        watching.tabsAsked.clear();
        typeTattsGame();
        chooseTab(LOTTOSTRIKE);
        watching.choices.assign(c.answers.begin(), c.answers.end());
        for (const auto& file : c.files)
            watching.files.push_back(file ? std::optional<std::string>(folder.path() + *file) : std::nullopt);

        press(pellora->mainWindow, "Quit");
        EXPECT_EQ(isShown(pellora->mainWindow), !c.quits);
        // The question is asked on the tab whose games it is about.
        EXPECT_EQ(watching.tabsAsked, std::vector<GameType>{TATTS});
        ASSERT_EQ(questions().size(), 1u);
        const auto& question = watching.shown[0];
        EXPECT_EQ(question.buttons, (std::vector<std::string>{"&Cancel", "&Save", "&Discard"}));
        EXPECT_EQ(canOpenForReading(folder.path() + "kept.tatts"), c.saved);
        if (c.saved) {
            EXPECT_EQ(readFile(folder.path() + "kept.tatts"), "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n");
        }
        // Whatever the answer, the games are still on their tab until the
        // program ends.
        EXPECT_EQ(pellora->game(TATTS)->gameCount(), 1);
        // Saved, they are asked about no more.
        watching.shown.clear();
        watching.choices = {kCancel};
        EXPECT_EQ(pellora->confirmQuit(), c.saved);
    }
}

TEST_F(SessionTest, SeveralTabsAreAskedAboutOneByOneTheTabOnTopFirst)
{
    chooseTab(SETFORLIFE);
    padGame(8);
    typeTattsGame();
    pellora->showNumberForm(3);
    typeRows(pellora->strikeFormGroup, 4, {{"9", "8", "7", "6"}});
    press(pellora->strikeFormWindow, "OK");
    generate(OZLOTTO, 2);
    chooseTab(LOTTOSTRIKE);

    // Cancel on the second tab keeps everything: the first was only passed.
    watching.choices = {kDiscard, kCancel};
    EXPECT_FALSE(pellora->confirmQuit());
    EXPECT_EQ(watching.tabsAsked, (std::vector<GameType>{LOTTOSTRIKE, TATTS}));
    EXPECT_EQ(pellora->currentGame(), TATTS);
    EXPECT_EQ(pellora->numberOfGames->value(), 1);

    // A save that does not happen stops the quitting too.
    watching.tabsAsked.clear();
    watching.choices = {kSave};
    watching.files = {std::nullopt};
    EXPECT_FALSE(pellora->confirmQuit());
    EXPECT_EQ(watching.tabsAsked, std::vector<GameType>{TATTS});

    watching.tabsAsked.clear();
    watching.choices = {kSave, kDiscard, kSave};
    watching.files = {folder.path() + "tatts.tatts", folder.path() + "life"};
    EXPECT_TRUE(pellora->confirmQuit());
    EXPECT_EQ(watching.tabsAsked, (std::vector<GameType>{TATTS, LOTTOSTRIKE, SETFORLIFE}));
    EXPECT_EQ(readFile(folder.path() + "tatts.tatts").substr(0, 13), "TATTS_GAME\n1\n");
    EXPECT_EQ(readFile(folder.path() + "life.tatts").substr(0, 18), "SETFORLIFE_GAME\n1\n");
    EXPECT_EQ(title(), u8"Pellora \u2014 life.tatts");
}

TEST_F(SessionTest, TheChooserOpensInTheFolderLastUsedElseTheHomeFolder)
{
    // The home folder is the test's own.
    const std::string home = folder.path() + "home";
    ASSERT_EQ(makeFolder(home).ok(), true);
    const char* savedHome = std::getenv("HOME");
    const std::string previousHome = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);

    generate(TATTS, 1);
    const std::string elsewhere = folder.path() + "elsewhere/";
    ASSERT_EQ(makeFolder(elsewhere).ok(), true);
    watching.files = {std::nullopt, elsewhere + "a.tatts", std::nullopt};
    EXPECT_EQ(pellora->saveGames(), -1);  // cancelled: remembers nothing
    EXPECT_EQ(pellora->saveGames(), 0);
    EXPECT_EQ(pellora->openGames(), -1);
    pellora->checkNumbers();  // no draw: an error, no Results window
    watching.files = {std::nullopt};
    pellora->saveResults();

    std::vector<std::string> folders;
    for (const auto& shown : watching.shown)
        if (shown.kind == "file")
            folders.push_back(shown.folder);
    EXPECT_EQ(folders, (std::vector<std::string>{home, home, elsewhere, elsewhere}));

    // A remembered folder that is gone is passed over.
    ASSERT_EQ(removeFile(elsewhere + "a.tatts").ok(), true);
    ASSERT_EQ(rmdir(elsewhere.c_str()), 0);
    EXPECT_EQ(fileChooserFolder(), home);

    if (savedHome)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
