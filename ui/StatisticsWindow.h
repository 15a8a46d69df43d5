#pragma once

#include "history/NumberStatistics.h"

#include <FL/Fl_Table.H>
#include <FL/Fl_Widget.H>

#include <vector>

class DrawHistory;
class Fl_Box;
class Fl_Choice;
class Fl_Double_Window;

// How often each number was drawn, as bars: for every number a bar of the
// draws it was a winning number in and one of the draws it was a
// supplementary (bonus number, Powerball) in, with the counts up the left.
class NumberChart : public Fl_Widget {
public:
    NumberChart(int x, int y, int w, int h, const char* label = nullptr);

    // The counts to draw, and what the second bar of each number counts.
    void setCounts(std::vector<NumberCount> counts, const char* extraName);
    const std::vector<NumberCount>& counts() const { return m_counts; }

protected:
    void draw() override;

private:
    std::vector<NumberCount> m_counts;
    const char* m_extraName = "";
};

// The same counts as a table, a row per number: the number, the draws it
// was a winning number and a supplementary (bonus number, Powerball) in,
// the last draw it came out in, its date and how many draws ago that was.
// A click on a heading orders the rows by that column (again: the other
// way round).
class NumberTable : public Fl_Table {
public:
    static constexpr int columnCount = 6;

    NumberTable(int x, int y, int w, int h, const char* label = nullptr);

    void setCounts(std::vector<NumberCount> counts, const char* extraHeading);
    // Orders the rows by `column`, highest first unless `ascending`.
    void sortBy(int column, bool ascending);
    std::string heading(int column) const;
    int sortColumn() const { return m_sortColumn; }
    bool ascending() const { return m_ascending; }

    // Where a heading of a column `width` wide is drawn, from the column's
    // left edge: its font size, the room for its text, the ink of the text
    // centred in that room, and the sort mark (at `width` when the column
    // has none).
    struct HeadingLayout {
        int fontSize = 0;
        int textLeft = 0, textRight = 0;
        int inkLeft = 0, inkRight = 0;
        int markLeft = 0;
    };
    HeadingLayout headingLayout(int column, int width) const;
    // The text of a cell as shown, row 0 at the top.
    std::string cellText(int row, int column) const;

    // The columns share the width the table is given.
    void resize(int x, int y, int w, int h) override;

protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override;

private:
    static void headingClicked(Fl_Widget* table, void*);
    void fitColumns();
    long long sortKey(const NumberCount& count, int column) const;

    std::vector<NumberCount> m_counts;  // in the order shown
    std::string m_extraHeading;
    int m_sortColumn = 0;
    bool m_ascending = true;
};

// The "Number Statistics" window of the Results Manager: the chosen
// lottery's stored draws of one run of rules (drawPeriods), counted number
// by number, as a bar chart with the table beside it. It describes the past
// and nothing else.
//
// The window is built by the constructor, hidden; show() counts the draws
// afresh and shows it.
class StatisticsWindow {
public:
    // `history` is not owned and must outlive the window.
    explicit StatisticsWindow(const DrawHistory* history);
    ~StatisticsWindow();
    StatisticsWindow(const StatisticsWindow&) = delete;
    StatisticsWindow& operator=(const StatisticsWindow&) = delete;

    void show();
    // A lottery by result index, and its latest run of rules.
    void chooseGame(int resultIndex);
    // A run of the chosen lottery's rules, by its place in drawPeriods().
    void choosePeriod(int period);
    // Counts the chosen draws again and shows them.
    void refresh();

    Fl_Double_Window* window() const { return m_window; }
    Fl_Choice* gameChoice() const { return m_gameChoice; }
    Fl_Choice* periodChoice() const { return m_periodChoice; }
    Fl_Box* summaryBox() const { return m_summary; }
    NumberChart* chart() const { return m_chart; }
    NumberTable* table() const { return m_table; }
    const NumberStatistics& statistics() const { return m_statistics; }

private:
    void makeWindow();
    void fillPeriods();
    const ResultsGame& chosenGame() const;
    static void gameChosen(Fl_Widget* choice, void*);
    static void periodChosen(Fl_Widget* choice, void*);

    const DrawHistory* m_history;
    std::vector<DrawPeriod> m_periods;
    NumberStatistics m_statistics;
    Fl_Double_Window* m_window = nullptr;
    Fl_Choice* m_gameChoice = nullptr;
    Fl_Choice* m_periodChoice = nullptr;
    Fl_Box* m_summary = nullptr;
    NumberChart* m_chart = nullptr;
    NumberTable* m_table = nullptr;
};
