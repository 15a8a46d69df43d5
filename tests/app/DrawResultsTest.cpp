/*
 * Drives the controller's windows and fields as a player would and reads back what they hold, to
 * pin how a stored draw reaches a tab, the games' check and the results manager. Results files are
 * put in the data folder before the store is built; a test then sets a draw number, calls
 * useDrawResults with a game index and looks at the number fields, the report text or the boxes
 * shown. Prizes reach a check only after useDrawResults, so that call comes before checkNumbers or
 * check. The boxes add up in dialogs.shown for the whole test, so its size also proves that a
 * later call showed none.
 */
#include "tests/app/ControllerFixture.h"

#include "games/LottoGame.h"
#include "games/Money.h"
#include "games/PowerballGame.h"

#include "app/DrawHistoryManager.h"
#include "base/PelloraException.h"
#include "history/Download.h"

#include <FL/Fl_Output.H>
#include <FL/Fl_Round_Button.H>

#include <vector>

namespace {

// Results files in the publisher's layout. Tattslotto's last draw is the
// latest; Monday/Wednesday differs so a wrong table shows.
const char* const tattsCsv =
    "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6\n"
    "\"3000\",\"20261205\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"$1,434,203.41\",\"$9,000.00\",\"$1,500.10\",\"$35.60\",\"$12.15\",\"$10.05\"\n"
    "\"3001\",\"20261212\",\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"$2,000,000.00\",\"$8,000.00\",\"$1,200.00\",\"$40.00\",\"$13.00\",\"$11.00\"\n";
const char* const monWedCsv =
    "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6\n"
    "\"4100\",\"20261214\",\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"27\",\"28\",\"$1,000,000.00\",\"$5,000.00\",\"$900.00\",\"$30.00\",\"$11.00\",\"$9.00\"\n";
// The seven numbers after the date are six main ones and then the Powerball, and the dividends
// follow by division: the third, $501.30, and the seventh, $25.15, are the ones the report test
// adds up.
const char* const powerballCsv =
    "Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Powerball, Division 1,2,3,4,5,6,7,8\n"
    "\"1100\",\"20261210\",\"4\",\"9\",\"17\",\"23\",\"31\",\"40\",\"12\",\"$3,000,000.00\",\"$100,698.10\",\"$501.30\",\"$192.05\",\"$61.05\",\"$37.50\",\"$25.15\",\"$13.65\"\n";

class DrawResultsTest : public ControllerTest {
protected:
    void prepareDataFolder() override
    {
        // Oz Lotto is left without a file on purpose: the tests of a game with no results, in its
        // tab and in the results manager, rely on that.
        writeFile(dataFolder + "TattsLotto.csv", tattsCsv);
        writeFile(dataFolder + "MondayWednesdayLotto.csv", monWedCsv);
        writeFile(dataFolder + "Powerball.csv", powerballCsv);
    }

    // Reads the first `count` fields as they stand now. The cast drops any fraction, and the array
    // must hold at least `count` fields, as nothing here checks its length.
    static std::vector<int> values(Fl_Value_Input* const* fields, int count)
    {
        std::vector<int> read;
        for (int i = 0; i < count; ++i)
            read.push_back(static_cast<int>(fields[i]->value()));
        return read;
    }
};

TEST_F(DrawResultsTest, DrawNumberZeroTakesTheLatestSaturdayDrawAndItsPrizes)
{
    selectTab(TATTS);
    pellora->useDrawResults(0);
    // The draw number field was still 0, which asks for the latest draw, and the number found is
    // written back into it.
    EXPECT_EQ(pellora->tattsDrawNumber->value(), 3001);
    EXPECT_EQ(values(pellora->tattsDraw, 6), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(values(pellora->tattsSupp, 2), (std::vector<int>{17, 18}));

    // The prizes stay with the batch: a division 1 win reports the stored
    // dividend to the cent.
    LottoGame* games = pellora->game(TATTS);
    // The first game has all six numbers and wins division 1, $2,000,000.00. The second shares
    // only 11, 12, 13 and 14 with the draw and wins division 4, $40.00, which gives the total of
    // $2000040.00.
    games->addGame({11, 12, 13, 14, 15, 16});
    games->addGame({11, 12, 13, 14, 30, 31});
    // The numbers are given to the batch by hand because check() is called on it directly, not
    // through the controller; only the prizes come from useDrawResults.
    games->setDrawNumbers({11, 12, 13, 14, 15, 16});
    games->setSupplementaries(17, 18);
    const std::string report = games->check();
    EXPECT_NE(report.find("Prize : $2000000.00"), std::string::npos) << report;
    EXPECT_NE(report.find("Total prize money won = $2000040.00"), std::string::npos) << report;
}

TEST_F(DrawResultsTest, AnOlderDrawIsFoundByItsTruncatedNumber)
{
    // 3000.7 is looked up as draw 3000, and the field keeps what was typed: only a 0 is replaced
    // by the number found.
    pellora->tattsDrawNumber->value(3000.7);
    pellora->useDrawResults(0);
    EXPECT_EQ(pellora->tattsDrawNumber->value(), 3000.7);
    EXPECT_EQ(values(pellora->tattsDraw, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(values(pellora->tattsSupp, 2), (std::vector<int>{7, 8}));
}

TEST_F(DrawResultsTest, MondayWednesdayChoiceUsesItsOwnTableWithTheSameFields)
{
    // Both lotteries share index 0 and the same fields, so this button alone decides which table
    // is read.
    pellora->monWedButton->setonly();
    pellora->useDrawResults(0);
    EXPECT_EQ(pellora->tattsDrawNumber->value(), 4100);
    EXPECT_EQ(values(pellora->tattsDraw, 6), (std::vector<int>{21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(values(pellora->tattsSupp, 2), (std::vector<int>{27, 28}));
}

TEST_F(DrawResultsTest, PowerballsSeventhValueGoesToThePowerballField)
{
    pellora->useDrawResults(2);
    EXPECT_EQ(values(pellora->powerballDraw, 6), (std::vector<int>{4, 9, 17, 23, 31, 40}));
    EXPECT_EQ(pellora->powerballDrawBall->value(), 12);
    EXPECT_EQ(pellora->powerballDrawNumber->value(), 1100);
}

TEST_F(DrawResultsTest, AnUnknownDrawShowsInvalidDrawAndChangesNoNumber)
{
    // A 9 in the first field is a marker: a failed lookup that cleared or filled the fields would
    // change it.
    pellora->tattsDraw[0]->value(9);
    pellora->tattsDrawNumber->value(77);
    pellora->useDrawResults(0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Invalid draw.");
    EXPECT_EQ(dialogs.shown[0].text,
              "There are no results available for draw 77.  Try downloading the latest results and trying again.");
    EXPECT_EQ(pellora->tattsDraw[0]->value(), 9);
    EXPECT_EQ(pellora->tattsDrawNumber->value(), 77);
}

TEST_F(DrawResultsTest, AGameWithoutResultsFileHasNoLatestDraw)
{
    // No Oz Lotto file: draw 0 stays 0 and the box names draw 0.
    pellora->useDrawResults(1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "There are no results available for draw 0.  Try downloading the latest results and trying again.");
    EXPECT_EQ(pellora->ozDrawNumber->value(), 0);
    // Index 7 is passed over silently, so the count stays at the one box of the call before.
    pellora->useDrawResults(7);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(DrawResultsTest, CheckNumbersReportsTheStoredPrizesAndTheirTotal)
{
    // checkNumbers is given no game, so the Powerball tab has to be in front before it is called.
    selectTab(POWERBALL);
    auto* games = static_cast<powerballGame*>(pellora->game(POWERBALL));
    games->addPowerballGame(4, 9, 17, 23, 33, 44, 5);    // 4 numbers, no Powerball: division 7
    games->addPowerballGame(4, 9, 17, 23, 31, 41, 12);  // 5 numbers and the Powerball: division 3
    pellora->useDrawResults(2);
    pellora->checkNumbers();
    EXPECT_TRUE(pellora->resultsWindow->shown());
    // Wins are listed by division, not in the order the games were added, so game 2 comes before
    // game 1. The total is $501.30 + $25.15 = $526.45.
    EXPECT_EQ(resultsText(),
              "Division : 3\n  Game  2\n4\t9\t17\t23\t31\t41\nPowerball :12\nPrize : $501.30\n\n"
              "Division : 7\n  Game  1\n4\t9\t17\t23\t33\t44\nPowerball :5\nPrize : $25.15\n\n"
              "Total prize money won = $526.45\n");
}

TEST_F(DrawResultsTest, ResultManagerMenuShowsTheLatestDrawOfEveryGame)
{
    pellora->opener->showResultsManager();
    DrawHistoryManager* manager = pellora->resultsManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->m_window->shown());
    EXPECT_STREQ(manager->latestNumberOutput(0)->value(), "3001");
    EXPECT_STREQ(manager->latestDateOutput(0)->value(), "12/Dec/2026");
    EXPECT_STREQ(manager->latestNumberOutput(2)->value(), "1100");
    EXPECT_STREQ(manager->latestNumberOutput(4)->value(), "4100");
    // A game with nothing stored shows the number 0 and an empty date, not a blank number.
    EXPECT_STREQ(manager->latestNumberOutput(1)->value(), "0");  // no Oz Lotto file
    EXPECT_STREQ(manager->latestDateOutput(1)->value(), "");
}

// Results files that hold draws on both sides of the rule changes.
class EraResultsTest : public DrawResultsTest {
protected:
    // Replaces the small files of the base class instead of adding to them, so Powerball has no
    // results in these tests. The file name is joined straight onto PELLORA_ERA_RESULTS, which
    // must therefore end with a separator.
    void prepareDataFolder() override
    {
        for (const char* name : {"TattsLotto.csv", "OzLotto.csv", "MondayWednesdayLotto.csv"})
            writeFile(dataFolder + name, readFile(std::string(PELLORA_ERA_RESULTS) + name));
    }
};

TEST_F(EraResultsTest, ADrawOfAnotherEraIsRefusedAndChangesNothingWhileTheTabHoldsGames)
{
    selectTab(OZLOTTO);
    // The refusal depends on the tab holding a game: switching its format would leave this one
    // under rules it was not entered for.
    pellora->game(OZLOTTO)->addGame({1, 2, 3, 4, 5, 6, 7});
    pellora->ozDrawNumber->value(1474);  // seven of 1..47 and three supplementaries
    pellora->useDrawResults(1);
    // Said in a question box that offers the Tickets window, closed here.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "choice");
    EXPECT_EQ(dialogs.shown[0].title.rfind("These games do not fit this draw.\n\nOz Lotto draw 1474", 0), 0u)
        << dialogs.shown[0].title;
    // The fields were never filled, so zeros show that no part of the refused draw was copied
    // before the box came up.
    EXPECT_EQ(values(pellora->ozDraw, 7), std::vector<int>(7, 0));
    EXPECT_EQ(values(pellora->ozSupp, 2), std::vector<int>(2, 0));
    EXPECT_EQ(pellora->tabFormat(OZLOTTO), &ticketFormat(Format::OzLotto));
    EXPECT_EQ(pellora->game(OZLOTTO)->gameCount(), 1);

    pellora->ozDrawNumber->value(1473);
    pellora->useDrawResults(1);
    // Still one box: draw 1473 fits the tab's format, so it is taken without a question although
    // the game is still there.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(values(pellora->ozDraw, 7), (std::vector<int>{1, 3, 6, 7, 19, 42, 43}));
    EXPECT_EQ(values(pellora->ozSupp, 2), (std::vector<int>{26, 28}));
}

TEST_F(EraResultsTest, TheTattslottoTabChecksEachDrawByItsOwnDivisions)
{
    selectTab(TATTS);
    pellora->game(TATTS)->addGame({5, 12, 24, 40, 41, 42});  // three numbers of draw 4093, no supplementary
    pellora->tattsDrawNumber->value(4093);
    pellora->useDrawResults(0);
    pellora->checkNumbers();
    // The wording differs from the Powerball report: no space before the colon, a tab after the
    // last number too, and a closing sentence in place of a total.
    EXPECT_EQ(resultsText(),
              "Division 6:\n  Game  1\n5\t12\t24\t40\t41\t42\t\nPrize : $39.60\n\nYou've won a single game.\n");
    EXPECT_TRUE(errorsShown().empty());
}

// A Saturday Lotto file offered to Oz Lotto's import is refused as what it
// is, with the line that shows it, and Oz Lotto's results stay as stored.
class ImportResultsTest : public EraResultsTest {
protected:
    // Only Saturday Lotto has an entry, and it points at the local machine, so no outside server
    // is asked for results.
    std::string lottourls() const override { return "TATTS_GAME http://127.0.0.1:9/TattsLotto.csv\n"; }
};

TEST_F(ImportResultsTest, ASaturdayLottoFileIsNotTakenForOzLotto)
{
    const std::string stored = readFile(dataFolder + "OzLotto.csv");
    const std::string offered = folder.path() + "TattsLotto.csv";
    // The offered copy lies outside the data folder, so Saturday Lotto's own stored file is not
    // involved.
    writeFile(offered, readFile(std::string(PELLORA_ERA_RESULTS) + "TattsLotto.csv"));
    pellora->opener->showResultsManager();
    DrawHistoryManager& manager = *pellora->resultsManager();
    // Viewing game 1 makes Oz Lotto the game the import is for. The boxes are cleared after it and
    // the chooser's answer is queued before importResults asks for it.
    manager.viewResults(1);
    dialogs.shown.clear();
    dialogs.files.push_back(offered);
    manager.importResults();

    // The chooser, then the error box alone.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "Error encountered.");
    const std::string heading = "Error : Could not import the results file.\n\n";
    // This has to stop the test on failure: the substr below throws when the text is shorter than
    // the heading.
    ASSERT_EQ(dialogs.shown[1].text.rfind(heading, 0), 0u) << dialogs.shown[1].text;
    const std::string detail = dialogs.shown[1].text.substr(heading.size());
    EXPECT_EQ(detail.rfind("'" + offered + "' is not a results file of Oz Lotto: line 2 (\"3647\",\"20160702\",", 0),
              0u)
        << detail;
    // It names the line's numbers, not its prizes as numbers of a draw.
    EXPECT_EQ(detail.find('$'), std::string::npos) << detail;
    // Compared whole, so a refused import that rewrote or merged even one line would show.
    EXPECT_EQ(readFile(dataFolder + "OzLotto.csv"), stored);
}

}  // namespace
