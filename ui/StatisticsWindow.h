#pragma once

class Fl_Box;
class Fl_Choice;
class Fl_Double_Window;
class NumberChart;
class NumberTable;

// The layout of the "Number Statistics" window: a choice of lottery and of
// a run of its rules, a line saying what was counted, and the counts number
// by number as a bar chart with the table beside it. Widgets do no work
// themselves: each callback climbs to the window, whose user data is this
// object, and calls one of the virtual operations below, which the
// controller (app/StatisticsController) implements.
class StatisticsWindow {
public:
    virtual void gameChosen() = 0;    // the lottery chosen changed
    virtual void periodChosen() = 0;  // the run of rules chosen changed

    // Builds the window, hidden. Call it once.
    void makeWindow();

    Fl_Double_Window* window() const { return m_window; }
    Fl_Choice* gameChoice() const { return m_gameChoice; }
    Fl_Choice* periodChoice() const { return m_periodChoice; }
    Fl_Box* summaryBox() const { return m_summary; }
    NumberChart* chart() const { return m_chart; }
    NumberTable* table() const { return m_table; }

protected:
    StatisticsWindow() = default;
    // Deleting the window is left to the controller, which made it.
    virtual ~StatisticsWindow() = default;
    StatisticsWindow(const StatisticsWindow&) = delete;
    StatisticsWindow& operator=(const StatisticsWindow&) = delete;

    Fl_Double_Window* m_window = nullptr;
    Fl_Choice* m_gameChoice = nullptr;
    Fl_Choice* m_periodChoice = nullptr;
    Fl_Box* m_summary = nullptr;
    NumberChart* m_chart = nullptr;
    NumberTable* m_table = nullptr;
};
