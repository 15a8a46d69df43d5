#include "ui/DrawHistoryManagerGUI.h"

#include "ui/ResultViewTable.h"
#include "ui/WindowOpener.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

namespace {

DrawHistoryManagerGUI* managerOf(Fl_Widget* pressed)
{
    return ownerOf<DrawHistoryManagerGUI>(pressed);
}

void showUpdateWindow(Fl_Widget* pressed, void*)
{
    if (DrawHistoryManagerGUI* manager = managerOf(pressed))
        if (Fl_Double_Window* window = manager->updateWindow())
            window->show();
}

void pressUpdate(Fl_Widget* pressed, void* userData)
{
    if (DrawHistoryManagerGUI* manager = managerOf(pressed))
        manager->updateResults(pressed, userData);
}

void pressImport(Fl_Widget* pressed, void*)
{
    if (DrawHistoryManagerGUI* manager = managerOf(pressed))
        manager->importResults();
}

// The "View Results" buttons carry their result index as user data.
void pressViewResults(Fl_Widget* pressed, void* resultIndex)
{
    if (DrawHistoryManagerGUI* manager = managerOf(pressed))
        manager->viewResults(userValueOf(resultIndex));
}

// "Tickets" and "Statistics" open windows of other layouts.
void pressTickets(Fl_Widget* pressed, void*)
{
    DrawHistoryManagerGUI* manager = managerOf(pressed);
    if (manager && manager->opener)
        manager->opener->showTickets();
}

// The statistics open on the lottery the table shows.
void pressStatistics(Fl_Widget* pressed, void*)
{
    DrawHistoryManagerGUI* manager = managerOf(pressed);
    if (manager && manager->opener)
        manager->opener->showStatistics(manager->resultTable()->resultIndex());
}

// A click on a row header or a cell of the results table picks that draw.
void pressTable(Fl_Widget* table, void*)
{
    auto* results = static_cast<ResultViewTable*>(table);
    const Fl_Table::TableContext context = results->callback_context();
    if ((context != Fl_Table::CONTEXT_CELL && context != Fl_Table::CONTEXT_ROW_HEADER) || Fl::event() != FL_RELEASE)
        return;
    if (DrawHistoryManagerGUI* manager = managerOf(table))
        manager->selectDraw(results->callback_row());
}

Fl_Box* gameBox(int x, const char* label)
{
    Fl_Box* box = new Fl_Box(x, 75, 135, 30, label);
    box->box(FL_BORDER_BOX);
    return box;
}

// "Game", "Latest Draw Number", "Latest Draw Date": the row headings.
Fl_Box* headingBox(int y, const char* label)
{
    Fl_Box* box = new Fl_Box(5, y, 200, 30, label);
    box->box(FL_BORDER_BOX);
    box->color(palette::heading);
    box->labeltype(FL_ENGRAVED_LABEL);
    box->labelsize(16);
    return box;
}

Fl_Button* viewButton(int x, int resultIndex)
{
    Fl_Button* button = new Fl_Button(x, 165, 135, 30, "View Results");
    button->callback(pressViewResults, asUserValue(resultIndex));
    return button;
}

Fl_Output* freshnessCell(int x)
{
    Fl_Output* output = new Fl_Output(x, 195, 135, 30);
    output->textsize(13);
    return output;
}

Fl_Check_Button* updateCheckButton(int y, int w, const char* label)
{
    Fl_Check_Button* button = new Fl_Check_Button(25, y, w, 25, label);
    button->down_box(FL_DOWN_BOX);
    return button;
}

}  // namespace

Fl_Output* DrawHistoryManagerGUI::latestNumberOutput(int resultIndex) const
{
    return (resultIndex >= 0 && resultIndex < 5) ? m_latestNumber[resultIndex] : nullptr;
}

Fl_Output* DrawHistoryManagerGUI::latestDateOutput(int resultIndex) const
{
    return (resultIndex >= 0 && resultIndex < 5) ? m_latestDate[resultIndex] : nullptr;
}

Fl_Output* DrawHistoryManagerGUI::freshnessOutput(int resultIndex) const
{
    return (resultIndex >= 0 && resultIndex < 5) ? m_freshness[resultIndex] : nullptr;
}

Fl_Check_Button* DrawHistoryManagerGUI::updateChoice(int resultIndex) const
{
    return (resultIndex >= 0 && resultIndex < 5) ? m_updateChoice[resultIndex] : nullptr;
}

Fl_Double_Window* DrawHistoryManagerGUI::makeWindow()
{
    // Column x positions, left to right: Tattslotto, Powerball, Oz Lotto,
    // Set For Life, Weekday Lotto.
    enum { tattsX = 205, powerballX = 340, ozX = 475, setforlifeX = 610, weekdayX = 745 };

    // Both are top-level windows, whatever group happens to be open.
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    m_window = new Fl_Double_Window(970, 810, "Results Manager");
    m_window->color(palette::window);
    m_window->user_data(this);
    {
        makeBanner(970, "Result Manager");

        Fl_Button* close = new Fl_Button(625, 25, 75, 25, "Close");
        close->callback(hideWindowOf);

        gameBox(tattsX, "Tattslotto");
        gameBox(ozX, "Oz Lotto");
        gameBox(powerballX, "Powerball");
        gameBox(setforlifeX, "Set For Life");

        headingBox(75, "Game");
        headingBox(105, "Latest Draw Number");
        m_latestNumber[0] = new Fl_Output(tattsX, 105, 135, 30);
        m_latestNumber[1] = new Fl_Output(ozX, 105, 135, 30);
        m_latestNumber[2] = new Fl_Output(powerballX, 105, 135, 30);
        m_latestNumber[3] = new Fl_Output(setforlifeX, 105, 135, 30);

        headingBox(135, "Latest Draw Date");
        m_latestDate[1] = new Fl_Output(ozX, 135, 135, 30);
        m_latestDate[2] = new Fl_Output(powerballX, 135, 135, 30);
        m_latestDate[3] = new Fl_Output(setforlifeX, 135, 135, 30);
        m_latestDate[0] = new Fl_Output(tattsX, 135, 135, 30);

        Fl_Button* update = new Fl_Button(415, 25, 210, 25, "Update/Download Results");
        update->callback(showUpdateWindow);

        viewButton(tattsX, 0);
        viewButton(powerballX, 2);
        viewButton(ozX, 1);
        viewButton(setforlifeX, 3);

        m_resultTable = new ResultViewTable(15, 270, 955, 335);
        m_resultTable->box(FL_THIN_DOWN_FRAME);
        m_resultTable->color(palette::resultsTable);
        m_resultTable->selection_color(palette::resultsTable);
        m_resultTable->labelfont(0);
        m_resultTable->labelsize(28);
        m_resultTable->labelcolor(0);
        m_resultTable->align(FL_ALIGN_TOP);
        m_resultTable->when(FL_WHEN_RELEASE);
        m_resultTable->callback(pressTable);
        // Closed here as well as by the first refresh, so the widgets below
        // land in the window even when there is nothing to show.
        m_resultTable->end();
        viewResults(0);

        gameBox(weekdayX, "Weekday Lotto");
        m_latestDate[4] = new Fl_Output(weekdayX, 135, 135, 30);
        viewButton(weekdayX, 4);
        m_latestNumber[4] = new Fl_Output(weekdayX, 105, 135, 30);

        // Under the columns, how old each game's stored results are; an
        // output turns red when a draw is missing from them.
        headingBox(195, "Results Age");
        m_freshness[0] = freshnessCell(tattsX);
        m_freshness[2] = freshnessCell(powerballX);
        m_freshness[1] = freshnessCell(ozX);
        m_freshness[3] = freshnessCell(setforlifeX);
        m_freshness[4] = freshnessCell(weekdayX);

        // Beside "Update/Download Results": a results file merged in by hand.
        m_importButton = new Fl_Button(245, 25, 170, 25, "Import Results File...");
        m_importButton->callback(pressImport);

        // Below the table, at the left: the picked draw's dividends, as the
        // publisher's results page shows them under each draw.
        m_drawDetail = new Fl_Box(15, 615, 330, 185);
        m_drawDetail->box(FL_NO_BOX);
        m_drawDetail->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
        m_drawDetail->labelsize(14);
        // Black reads at 4.9 to 1 on the window's blue, white at only 4.3.
        m_drawDetail->labelcolor(FL_BLACK);

        // At the right: the lines of the shown game's file that could not
        // be read, so a damaged file is never shown as if it were whole.
        m_loadProblems = new Fl_Box(355, 615, 615, 185);
        m_loadProblems->box(FL_NO_BOX);
        m_loadProblems->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
        m_loadProblems->labelsize(13);
        m_loadProblems->labelcolor(FL_BLACK);

        // Beside the "View Results" row, under the row headings.
        m_ticketsButton = new Fl_Button(5, 165, 100, 30, "Tickets");
        m_ticketsButton->callback(pressTickets);
        m_ticketsButton->tooltip("Check tickets against every stored draw");
        m_statisticsButton = new Fl_Button(105, 165, 100, 30, "Statistics");
        m_statisticsButton->callback(pressStatistics);
        m_statisticsButton->tooltip("How often each number was drawn");
    }
    m_window->resizable(m_window);
    m_window->end();

    m_updateWindow = new Fl_Double_Window(310, 235, "Update Results");
    m_updateWindow->user_data(this);
    {
        m_updateChoice[0] = updateCheckButton(25, 165, "Tattslotto");
        m_updateChoice[1] = updateCheckButton(50, 165, "Oz Lotto");
        m_updateChoice[2] = updateCheckButton(75, 165, "Powerball");
        m_updateChoice[3] = updateCheckButton(100, 165, "Set For Life");
        m_updateChoice[4] = updateCheckButton(125, 250, "Monday/Wednesday Tattslotto");

        m_updateButton = new Fl_Button(5, 190, 160, 30, "Update");
        m_updateButton->callback(pressUpdate);

        m_progress = new Fl_Progress(0, 155, 310, 25);
        m_progress->selection_color(palette::progressBar);
        m_progress->minimum(0);
        m_progress->maximum(1);
        m_progress->value(0);

        Fl_Button* close = new Fl_Button(175, 190, 130, 30, "Close");
        close->callback(hideWindowOf);
    }
    m_updateWindow->end();

    Fl_Group::current(openGroup);
    return m_updateWindow;
}
