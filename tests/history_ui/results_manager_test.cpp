#include "tests/history_ui/ResultsManagerFixture.h"
#include "tests/support/FixedToday.h"

#include "history/Freshness.h"
#include "app/DrawHistoryManager.h"
#include "ui/ResultViewTable.h"
#include "ui/Dialogs.h"
#include "tests/ui/Clicks.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <memory>
#include <cstdio>
#include <cstdlib>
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
struct GameColumn {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of test cases, laid out to read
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
    {340, "Powerball", 2, "1113", "14/Sep/2017", "Powerball Results", 2, 8},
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

// Below each game's "View Results", how old its latest stored draw is; red
// when a draw is missing, with the whole story in its tooltip.
TEST_F(ResultsManagerTest, EachColumnShowsHowOldItsResultsAreAndFlagsAMissingDraw)
{
    storeFixtures();
    auto sunday = std::make_unique<FixedToday>(17, 9, 2017);
    start();
    Fl_Double_Window* window = manager->m_window;
    EXPECT_NE(widgetAt(window, 5, 195, "Results Age"), nullptr);
    const char* const onSunday[] = {"Drawn today", "5 days old", "3 days old", "1 day old", "Drawn today"};
    for (const GameColumn& column : gameColumns) {
        SCOPED_TRACE(column.game);
        Fl_Output* age = manager->freshnessOutput(column.resultIndex);
        EXPECT_EQ(widgetAt(window, column.x, 195), age);
        EXPECT_EQ(outputText(age), onSunday[column.resultIndex]);
        EXPECT_EQ(age->color(), FL_BACKGROUND2_COLOR);
    }

    // Five days on, Oz Lotto (Tuesdays), Powerball (Thursdays) and Set For
    // Life (daily) have missed a draw; Weekday Windfall drew on Wednesday.
    sunday.reset();
    {
        const FixedToday friday(22, 9, 2017);
        manager->refreshLatest();
    }
    const char* const onFriday[] = {"Drawn today", "Outdated: 10 days", "Outdated: 8 days",
                                    "Outdated: 6 days", "2 days old"};
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        Fl_Output* age = manager->freshnessOutput(i);
        EXPECT_EQ(outputText(age), onFriday[i]) << i;
        EXPECT_EQ(age->color() != FL_BACKGROUND2_COLOR, std::strncmp(onFriday[i], "Outdated", 8) == 0) << i;
    }
    EXPECT_STREQ(manager->freshnessOutput(1)->tooltip(),
                 "Oz Lotto results: the latest stored draw, 1230 on 12/Sep/2017, is 10 days old, and a draw was "
                 "due on 19/Sep/2017: they are out of date.");

    // Nothing stored: nothing to say.
    writeFile(storedPath(2), "Draw Number\n");
    history->reloadAll();
    manager->refreshLatest();
    EXPECT_EQ(outputText(manager->freshnessOutput(2)), "");
    EXPECT_EQ(manager->freshnessOutput(2)->tooltip(), nullptr);
}

// "Import Results File..." merges a chosen file into the game shown, says
// what it brought, and refuses a file of another game in the error box.
TEST_F(ResultsManagerTest, ImportMergesAResultsFileIntoTheShownGame)
{
    storeFixtures();
    start();
    EXPECT_EQ(widgetAt(manager->m_window, 245, 25, "Import Results File..."), manager->importButton());
    manager->viewResults(1);
    const std::string real = std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv";

    dialogs.files.push_back(real);
    manager->importButton()->do_callback();

    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "file");
    EXPECT_EQ(dialogs.shown[0].title, "Import Oz Lotto Results File");
    EXPECT_EQ(dialogs.shown[1].kind, "message");
    EXPECT_EQ(dialogs.shown[1].text, "Imported 614 draws into the Oz Lotto results, 614 of them new. 616 draws are stored.");
    EXPECT_EQ(manager->resultTable()->rows(), 616);
    EXPECT_EQ(labelOf(manager->resultTable()), "OzLotto Results");
    EXPECT_EQ(outputText(manager->latestNumberOutput(1)), "1230");

    // Powerball's file is no Oz Lotto file: refused, nothing changes.
    const std::string before = readFile(storedPath(1));
    dialogs.shown.clear();
    dialogs.files.push_back(std::string(PELLORA_REAL_RESULTS) + "Powerball.csv");
    manager->importButton()->do_callback();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "Error encountered.");
    EXPECT_EQ(dialogs.shown[1].text.rfind("Error : Could not import the results file.\n\n'" + std::string(PELLORA_REAL_RESULTS) +
                                              "Powerball.csv' is not a results file of Oz Lotto: line 2",
                                          0),
              0u)
        << dialogs.shown[1].text;
    EXPECT_EQ(readFile(storedPath(1)), before);

    // Cancelled: nothing happens.
    dialogs.shown.clear();
    manager->importButton()->do_callback();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(readFile(storedPath(1)), before);
    EXPECT_EQ(folderEntries(dataFolder.path()),
              (std::vector<std::string>{"MondayWednesdayLotto.csv", "OzLotto.csv", "Powerball.csv",
                                        "SetForLife.csv", "TattsLotto.csv", "update.lock"}));
}

// The table reads like the publisher's results page: each game opens at its
// latest draw with that draw's dividends below, keeps where the player left
// it while another game is shown, shows the dividends of a clicked draw and
// widens its columns as the window grows.
TEST_F(ResultsManagerTest, EachGameOpensAtItsLatestDrawAndKeepsItsOwnPlace)
{
    writeFile(storedPath(1), readFile(std::string(PELLORA_REAL_RESULTS) + "OzLotto.csv"));
    writeFile(storedPath(2), readFile(std::string(PELLORA_REAL_RESULTS) + "Powerball.csv"));
    storeFixtures({0});
    start();
    Fl_Double_Window* window = manager->m_window;
    window->show();
    Fl::check();
    ResultViewTable* table = manager->resultTable();

    manager->viewResults(1);
    Fl::check();
    EXPECT_TRUE(table->showsLatest());
    EXPECT_GT(table->row_position(), 500);
    EXPECT_EQ(labelOf(manager->drawDetailBox()).rfind("Draw 1222, 18/Jul/2017\nDivision 1: ", 0), 0u)
        << labelOf(manager->drawDetailBox());

    // Oz Lotto scrolled to its first draws, Powerball at its latest, and
    // back: Oz Lotto is where it was left.
    table->row_position(0);
    manager->viewResults(2);
    Fl::check();
    EXPECT_TRUE(table->showsLatest());
    EXPECT_EQ(labelOf(manager->drawDetailBox()).rfind("Draw 1044, ", 0), 0u) << labelOf(manager->drawDetailBox());
    manager->viewResults(1);
    Fl::check();
    EXPECT_EQ(table->row_position(), 0);

    // A click on the top row's first cell shows that draw's dividends.
    const int x = table->x() + Fl::box_dx(table->box()) + table->row_header_width() + table->col_width(0) / 2;
    const int y = table->y() + Fl::box_dy(table->box()) + table->col_header_height() + table->row_height(0) / 2;
    clickAt(window, x, y);
    EXPECT_EQ(table->selectedRow(), 0);
    const std::string first = std::to_string(history->drawNumberAt(1, 0));
    const std::string detail = labelOf(manager->drawDetailBox());
    EXPECT_EQ(detail.rfind("Draw " + first + ", " + history->drawDate(1, std::stoi(first)).toString() + "\n", 0), 0u)
        << detail;
    EXPECT_NE(detail.find("Division 1: "), std::string::npos) << detail;

    // A hand-made file's dividends, division by division.
    manager->viewResults(0);
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(labelOf(manager->drawDetailBox()),
              "Draw 3803, 28/Oct/2017\nDivision 1: $4,128,393.45\nDivision 2: $12,044.10\nDivision 3: $2,911.20\n"
              "Division 4: $41.75\nDivision 5: $25.60\nDivision 6: $12.40\n");
    manager->viewResults(1);

    // The window grows: the table and its columns with it.
    EXPECT_EQ(table->col_width(1), 70);
    EXPECT_EQ(table->col_width(0), 128);
    window->size(970 * 3 / 2, 810);
    Fl::check();
    ASSERT_GT(table->w(), 955 * 4 / 3);
    EXPECT_EQ(table->col_width(1), 70 * table->w() / 955);
    EXPECT_EQ(table->col_width(0), 128 * table->w() / 955);
    window->size(970, 810);
    Fl::check();
    EXPECT_EQ(table->col_width(1), 70);
    window->hide();
}

// A first start with nothing stored says what to do where the dividends of
// the latest draw would be.
TEST_F(ResultsManagerTest, AFirstStartWithNothingStoredSaysToUpdate)
{
    start();
    EXPECT_EQ(manager->resultTable()->rows(), 0);
    EXPECT_STREQ(manager->drawDetailBox()->label(), "No results stored yet: press Update Results");
    manager->viewResults(3);
    EXPECT_STREQ(manager->drawDetailBox()->label(), "No results stored yet: press Update Results");
}
