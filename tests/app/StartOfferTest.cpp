// At start, the main window offers to update the games whose stored results
// miss a draw; the answer "Don't Ask Again" is kept for the next run.
#include "tests/support/FixedToday.h"
#include "tests/app/ControllerFixture.h"

#include "games/Catalogue.h"
#include "history/Download.h"
#include "app/DrawHistoryManager.h"
#include "history/Freshness.h"
#include "history/Settings.h"
#include "ui/Look.h"

#include <FL/Fl_Check_Button.H>

#include <string>
#include <vector>

namespace {

// Saturday Lotto ends on Saturday 17/10/2020 and Oz Lotto on 7/6/2022.
class StartOfferTest : public ControllerTest {
protected:
    void prepareDataFolder() override
    {
        for (const char* name : {"TattsLotto.csv", "OzLotto.csv"})
            writeFile(dataFolder + name, readFile(std::string(PELLORA_ERA_RESULTS) + name));
    }

    std::vector<ScriptedDialogs::Shown> questions() const
    {
        std::vector<ScriptedDialogs::Shown> asked;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "choice")
                asked.push_back(shown);
        return asked;
    }

    // A fresh run of the program on the same folders.
    void restart()
    {
        pellora.reset();
        auto* history = new DrawHistory(dataFolder, folder.path() + "lottourls");
        pellora = std::make_unique<Pellora>(history, dataFolder);
        pellora->openWindows();
        Fl::check();
    }
};

TEST_F(StartOfferTest, OutdatedResultsAreOfferedForUpdateOnceARun)
{
    struct Case {
        const char* today;
        bool asked;
        const char* why;
    };
    const Case cases[] = {
        {"20201018", false, "no Saturday draw was due after the 17th"},
        {"20201025", true, "the draw of Saturday the 24th is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FixedToday today(c.today);
        dialogs.shown.clear();
        restart();
        pellora->offerResultsUpdate();
        const auto asked = questions();
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // Only Saturday Lotto is out of date: Oz Lotto's latest draw lies ahead of the day.
            EXPECT_NE(asked[0].title.find(resultsGame(0)->title), std::string::npos) << asked[0].title;
            EXPECT_NE(asked[0].title.find("a draw was due on 24/Oct/2020"), std::string::npos) << asked[0].title;
            EXPECT_EQ(asked[0].title.find(resultsGame(2)->title), std::string::npos) << asked[0].title;
            EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Not Now", "Update", "Don't Ask Again"}));
        }
        // Once a run, whatever the answer.
        pellora->offerResultsUpdate();
        EXPECT_EQ(questions().size(), asked.size());
        EXPECT_FALSE(pellora->resultsManager()->updateWindow()->shown());
    }
}

TEST_F(StartOfferTest, UpdateRunsTheResultsManagersUpdateOnTheOutdatedGames)
{
    const FixedToday today("20201025");
    DrawHistoryManager& manager = *pellora->resultsManager();
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        manager.updateChoice(i)->value(1);
    dialogs.choices = {1};
    dialogs.shown.clear();
    pellora->offerResultsUpdate();
    // The error boxes shown, after the offer's own question.
    std::vector<std::string> errors;
    for (const ScriptedDialogs::Shown& shown : dialogs.shown)
        if (shown.title == "Error encountered.")
            errors.push_back(shown.text);
    EXPECT_TRUE(manager.updateWindow()->shown());
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        EXPECT_EQ(manager.updateChoice(i)->value(), i == 0 ? 1 : 0) << resultsGame(i)->title;
    // The test's address list names no server: the update of Saturday Lotto
    // was tried, failed, and said so in the error box, naming that game alone.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(resultsGame(0)->title), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find(resultsGame(2)->title), std::string::npos) << errors[0];
}

TEST_F(StartOfferTest, DontAskAgainIsKeptForTheNextRun)
{
    const FixedToday today("20201025");
    dialogs.choices = {2};
    pellora->offerResultsUpdate();
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_FALSE(readSettings(configHome + "/pellora/").offerUpdateAtStart);
    EXPECT_FALSE(pellora->resultsManager()->updateWindow()->shown());

    restart();
    pellora->offerResultsUpdate();
    EXPECT_EQ(questions().size(), 1u);
}

TEST_F(StartOfferTest, ARunStartsInTheLookChosenBefore)
{
    Settings chosen;
    chosen.highContrast = true;
    const Outcome kept = writeSettings(configHome + "/pellora/", chosen);
    ASSERT_TRUE(kept.ok()) << kept.reason();
    const Fl_Color standardBackground = pellora->mainWindow->color();
    const Fl_Color standardLabel = pellora->gameTabs->child(0)->labelcolor();
    restart();
    EXPECT_TRUE(pellora->highContrast());
    EXPECT_EQ(pellora->mainWindow->color(), darkenedForWhiteText(standardBackground));
    EXPECT_NE(pellora->gameTabs->child(0)->labelcolor(), standardLabel);
}

// The stored Saturday file holds Monday and Wednesday draws.
class StartOfferOtherGameTest : public StartOfferTest {
protected:
    void prepareDataFolder() override
    {
        StartOfferTest::prepareDataFolder();
        writeFile(dataFolder + "TattsLotto.csv",
                  readFile(std::string(PELLORA_ERA_RESULTS) + "MondayWednesdayLotto.csv"));
    }
};

// Its draws tell nothing of Saturday's age: the file is offered for an
// update for what it is, even on a day no Saturday draw is missing from it.
TEST_F(StartOfferOtherGameTest, AStoredFileOfAnotherGameIsOfferedForWhatItIs)
{
    const FixedToday today("20240601");
    pellora->offerResultsUpdate();
    const auto asked = questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].title.find("Saturday Lotto results: the stored file holds another game's draws, not this "
                                  "game's.\n"),
              std::string::npos)
        << asked[0].title;
    EXPECT_EQ(asked[0].title.find("the latest stored draw, 4397"), std::string::npos) << asked[0].title;
}

// A first start with nothing stored: the Results Manager says what to do.
class StartOfferNothingStoredTest : public StartOfferTest {
protected:
    void prepareDataFolder() override {}
};

TEST_F(StartOfferNothingStoredTest, NothingStoredAsksNothing)
{
    const FixedToday today("20260101");
    pellora->offerResultsUpdate();
    EXPECT_TRUE(questions().empty());
}

}  // namespace

TEST(Settings, KeptAndReadBackAndDamagedFilesGiveTheDefaults)
{
    TempFolder folder;
    const std::string config = folder.path() + "config/pellora/";
    // The parent folder is missing too, as on a new account.
    Settings chosen;
    chosen.offerUpdateAtStart = false;
    chosen.highContrast = true;
    const Outcome kept = writeSettings(config, chosen);
    ASSERT_TRUE(kept.ok()) << kept.reason();
    const Settings read = readSettings(config);
    EXPECT_FALSE(read.offerUpdateAtStart);
    EXPECT_TRUE(read.highContrast);

    struct Case {
        const char* content;
        bool offer;
        bool highContrast;
    };
    const Case cases[] = {
        {"", true, false},
        {"garbage\n\x01\x02=\n", true, false},
        {"high-contrast=yes\r\nsome-later-setting=3\r\n", true, true},
        {"offer-update-at-start=maybe\nhigh-contrast=no\n", true, false},
    };
    for (const Case& c : cases) {
        writeFile(config + settingsFileName, c.content);
        const Settings settings = readSettings(config);
        EXPECT_EQ(settings.offerUpdateAtStart, c.offer) << c.content;
        EXPECT_EQ(settings.highContrast, c.highContrast) << c.content;
    }
    EXPECT_TRUE(readSettings(folder.path() + "missing/").offerUpdateAtStart);
    // A folder where the file should be: told, nothing crashes.
    writeFile(folder.path() + "file", "x");
    const Outcome refused = writeSettings(folder.path() + "file/", chosen);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.reason().empty());
}
