#include "tests/history_ui/ResultsManagerFixture.h"

#include "history/ResultViewTable.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <cstdio>
#include <cstring>

namespace {

std::string outputText(Fl_Widget* widget)
{
    Fl_Output* output = dynamic_cast<Fl_Output*>(widget);
    return output && output->value() ? output->value() : "<no output>";
}

std::string labelOf(const Fl_Widget* widget)
{
    return widget->label() ? widget->label() : "";
}

// One game's column of the Results Manager, left to right as the player sees
// them, with what the fixture files make it show.
struct GameColumn {
    int x;
    const char* game;
    int resultIndex;
    const char* latestNumber;
    const char* latestDate;
    const char* title;
    int draws;
    int columns;
};

const GameColumn gameColumns[] = {
    {205, "Tattslotto", 0, "3803", "28/Oct/2017", "Tattslotto Results", 3, 9},
    {340, "Powerball", 2, "1120", "14/Sep/2017", "Powerball Results", 2, 8},
    {475, "Oz Lotto", 1, "1230", "12/Sep/2017", "OzLotto Results", 2, 10},
    {610, "Set For Life", 3, "271", "16/Sep/2017", "Set For Life Results", 2, 11},
    {745, "Weekday Lotto", 4, "3796", "20/Sep/2017", "Monday, Wednesday Tattslotto Results", 4, 9},
};

}  // namespace

// Each column's label box, latest number, latest date and "View Results"
// button stand one under the other and all belong to the same game.
TEST_F(ResultsManagerTest, EachColumnShowsItsGamesLatestDrawAndViewsItsResults)
{
    storeFixtures();
    start();
    Fl_Double_Window* window = manager->m_window;
    ResultViewTable* table = manager->resultTable();

    for (const GameColumn& column : gameColumns) {
        SCOPED_TRACE(column.game);
        EXPECT_NE(widgetAt(window, column.x, 75, column.game), nullptr);
        EXPECT_EQ(outputText(widgetAt(window, column.x, 105)), column.latestNumber);
        EXPECT_EQ(outputText(widgetAt(window, column.x, 135)), column.latestDate);

        Fl_Widget* view = widgetAt(window, column.x, 165, "View Results");
        ASSERT_NE(view, nullptr);
        view->do_callback();
        EXPECT_EQ(labelOf(table), column.title);
        EXPECT_EQ(table->rows(), column.draws);
        EXPECT_EQ(table->cols(), column.columns);
        EXPECT_EQ(table->resultIndex(), column.resultIndex);
    }
}

TEST_F(ResultsManagerTest, StartsHiddenShowingTattslottoAndTheCloseButtonsOnlyHide)
{
    storeFixtures();
    start();
    Fl_Double_Window* window = manager->m_window;
    Fl_Double_Window* updateWindow = manager->updateWindow();

    EXPECT_FALSE(window->shown());
    EXPECT_FALSE(updateWindow->shown());
    EXPECT_EQ(labelOf(manager->resultTable()), "Tattslotto Results");
    EXPECT_EQ(labelOf(window), "Results Manager");
    EXPECT_EQ(window->resizable(), window);
    EXPECT_EQ(updateWindow->resizable(), nullptr);

    window->show();
    widgetAt(window, 415, 25, "Update/Download Results")->do_callback();
    EXPECT_TRUE(updateWindow->shown());
    widgetAt(updateWindow, 175, 190, "Close")->do_callback();
    EXPECT_FALSE(updateWindow->shown());
    widgetAt(window, 625, 25, "Close")->do_callback();
    EXPECT_FALSE(window->shown());

    // Shown again, it is the same window with the same table.
    window->show();
    EXPECT_EQ(labelOf(manager->resultTable()), "Tattslotto Results");
    EXPECT_EQ(manager->resultTable()->rows(), 3);
    window->hide();
}

TEST_F(ResultsManagerTest, AGameWithoutAFileShowsZeroNoDateAndAnEmptyTable)
{
    storeFixtures({0, 1, 3, 4});
    start();

    EXPECT_EQ(outputText(manager->latestNumberOutput(2)), "0");
    EXPECT_EQ(outputText(manager->latestDateOutput(2)), "");
    EXPECT_EQ(outputText(manager->latestNumberOutput(0)), "3803");

    manager->viewResults(2);
    ResultViewTable* table = manager->resultTable();
    EXPECT_EQ(labelOf(table), "Powerball Results");
    EXPECT_EQ(table->rows(), 0);
    EXPECT_EQ(table->cols(), 8);
}

// Lines of a file that could not be read are named below the table of that
// game, and only of that game.
TEST_F(ResultsManagerTest, LinesLeftOutOfAFileAreNamedBelowItsTable)
{
    storeFixtures();
    writeFile(storedPath(1), fixture("OzLotto.csv") + "1231,20170231,1,2,3,4,5,6,7,8,9,$1.00\n");
    start();
    EXPECT_EQ(labelOf(manager->loadProblemsBox()), "");  // Tattslotto is whole

    manager->viewResults(1);
    const std::string shown = labelOf(manager->loadProblemsBox());
    EXPECT_EQ(shown.rfind("Some lines could not be read:\n" + storedPath(1) + ", line ", 0), 0u) << shown;
    EXPECT_NE(shown.find("its date is not a real date"), std::string::npos) << shown;
    EXPECT_EQ(manager->resultTable()->rows(), 2);  // the rest of the file

    manager->viewResults(3);
    EXPECT_EQ(labelOf(manager->loadProblemsBox()), "");
}

TEST_F(ResultsManagerTest, TheRealPublishedFilesLoadAndShow)
{
    writeFile(storedPath(1), readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"));
    writeFile(storedPath(2), readFile(std::string(PELLORA_REAL_RESULTS) + "Powerball.csv"));
    start();

    EXPECT_EQ(outputText(manager->latestNumberOutput(1)), "1222");
    EXPECT_EQ(outputText(manager->latestDateOutput(1)), "18/Jul/2017");
    EXPECT_EQ(outputText(manager->latestNumberOutput(2)), "1044");

    manager->viewResults(1);
    EXPECT_EQ(manager->resultTable()->rows(), 614);
    manager->viewResults(2);
    EXPECT_EQ(manager->resultTable()->rows(), 168);
}

TEST_F(ResultsManagerTest, TheUpdateWindowOffersEveryGameUntickedWithAnEmptyBar)
{
    start();
    const char* const games[] = {"Tattslotto", "Oz Lotto", "Powerball", "Set For Life",
                                 "Monday/Wednesday Tattslotto"};
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        Fl_Check_Button* choice = manager->updateChoice(i);
        EXPECT_EQ(widgetAt(manager->updateWindow(), 25, 25 + 25 * i, games[i]), choice);
        EXPECT_EQ(choice->value(), 0);
    }
    Fl_Progress* bar = manager->progressBar();
    EXPECT_EQ(bar->minimum(), 0.0f);
    EXPECT_EQ(bar->maximum(), 1.0f);
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_EQ(manager->updateButton(), widgetAt(manager->updateWindow(), 5, 190, "Update"));
}
