/*
 * Builds the window that shows number counts and routes its two choices to the controller.
 * makeWindow() creates the widgets and leaves them in the object's members for the controller to
 * fill. After that a pick in a choice runs a free callback, which climbs to the window, takes the
 * object from its user data and calls gameChosen() or periodChosen(); when no object is found the
 * pick is ignored.
 */
#include "ui/StatisticsWindow.h"

#include "ui/NumberChart.h"
#include "ui/NumberTable.h"
#include "ui/WindowParts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 640;

StatisticsWindow* layoutOf(Fl_Widget* widget)
{
    return ownerOf<StatisticsWindow>(widget);
}

void chooseGame(Fl_Widget* choice, void*)
{
    if (StatisticsWindow* layout = layoutOf(choice))
        layout->gameChosen();
}

void choosePeriod(Fl_Widget* choice, void*)
{
    if (StatisticsWindow* layout = layoutOf(choice))
        layout->periodChosen();
}

}  // namespace

void StatisticsWindow::makeWindow()
{
    // With no group open the new window is a top-level one; the caller's group is put back at the
    // end.
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    m_window = new Fl_Double_Window(kWidth, kHeight, "Number Statistics");
    m_window->color(palette::window);
    m_window->user_data(this);

    makeBanner(kWidth, "Number Statistics");

    m_gameChoice = new Fl_Choice(60, 35, 250, 25, "Game");
    m_gameChoice->callback(chooseGame);
    m_periodChoice = new Fl_Choice(380, 35, 470, 25, "Draws");
    m_periodChoice->callback(choosePeriod);

    m_summary = new Fl_Box(10, 65, kWidth - 20, 40);
    m_summary->box(FL_NO_BOX);
    m_summary->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    m_summary->labelsize(13);

    m_chart = new NumberChart(10, 110, 510, 480);
    m_table = new NumberTable(530, 110, kWidth - 540, 480);
    m_table->box(FL_THIN_DOWN_FRAME);
    m_table->color(49);
    // Spans chart and table together, so both share the growth while the rows above and below keep
    // their heights.
    auto* stretch = new Fl_Box(10, 110, kWidth - 20, 480);
    stretch->box(FL_NO_BOX);
    m_window->resizable(stretch);

    auto* buttons = new Fl_Group(0, 595, kWidth, 45);
    auto* room = new Fl_Box(10, 600, 500, 30);
    room->box(FL_NO_BOX);
    buttons->resizable(room);
    auto* close = new Fl_Button(kWidth - 110, 600, 100, 30, "Close");
    close->callback(hideWindowOf);
    buttons->end();

    m_window->end();
    m_window->size_range(kWidth - 200, kHeight - 150);
    Fl_Group::current(openGroup);
}
