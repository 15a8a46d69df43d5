#pragma once

// The real controller with its real windows, built in a temporary working
// area: a data folder and a "lottourls" of the test's own. Dialogs are
// answered by `dialogs`.
#include <gtest/gtest.h>

#include "app/Pellora.h"
#include "games/Catalogue.h"
#include "history/DataFolder.h"
#include "history/DrawHistory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"
#include "tests/ui/ScriptedDialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <string>

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(folder.path() + "lottourls", lottourls());
        const Outcome made = makeFolders(dataFolder);
        ASSERT_TRUE(made.ok()) << made.reason();
        prepareDataFolder();
        auto* history = new DrawHistory(dataFolder, folder.path() + "lottourls");
        pellora = std::make_unique<Pellora>(history, dataFolder);
        pellora->openWindows();
        // The tabs start on the games as drawn today; the tests of the
        // classic games choose those, as a player does on each tab.
        if (classicGames())
            for (GameType tab : {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE})
                pellora->setTabFormat(tab, *formatOfTab(tab));
        Fl::check();
    }

    void TearDown() override { pellora.reset(); }

    // What the store reads as "lottourls"; a test may override it.
    virtual std::string lottourls() const { return ""; }
    // Whether the tabs play their classic games (the forms they had before
    // today's games came); a test of today's games says no.
    virtual bool classicGames() const { return true; }
    // Called before the store is made, to place results files in dataFolder.
    virtual void prepareDataFolder() {}

    void selectTab(GameType game) { pellora->selectGameTab(game); }
    std::string gamesText(GameType game)
    {
        char* text = pellora->gamesBuffer(game)->text();
        std::string copy(text);
        free(text);
        return copy;
    }
    std::string resultsText()
    {
        char* text = pellora->resultsBuffer->text();
        std::string copy(text);
        free(text);
        return copy;
    }
    // The texts of the error boxes shown so far, as "Error : message\n\ndetail".
    std::vector<std::string> errorsShown() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "message" && shown.title == "Error encountered.")
                texts.push_back(shown.text);
        return texts;
    }
    // The one error box shown says the stored Saturday Lotto file is of
    // another game, names its line and says how Pellora mends it.
    void expectSaturdayFileOfAnotherGameRefused() const
    {
        const std::vector<std::string> errors = errorsShown();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Error : The stored results are not of this game.\n\nTattsLotto.csv is not a "
                                  "results file of Saturday Lotto: line 2 (",
                                  0),
                  0u)
            << errors[0];
        EXPECT_NE(errors[0].find(".\nUpdate/Download Results in the Results Manager fetches its complete Saturday "
                                 "Lotto history anew."),
                  std::string::npos)
            << errors[0];
    }

    TempFolder folder;
    std::string dataFolder = folder.path() + "data/";
    // The player's settings are kept in the test's own folder.
    std::string configHome = folder.path() + "config";
    EnvironmentVariable configVariable{"XDG_CONFIG_HOME", configHome.c_str()};
    ScriptedDialogs dialogs;
    std::unique_ptr<Pellora> pellora;
};
