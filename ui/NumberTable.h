#pragma once

#include "history/NumberStatistics.h"

#include <FL/Fl_Table.H>

#include <string>
#include <vector>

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
