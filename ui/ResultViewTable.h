#pragma once

#include <FL/Fl_Table.H>

#include <string>

class DrawHistory;

// The grid of the Results Manager that lists every stored draw of one game:
// one row per line of its results file, the draw number as row header, the
// date in column 0 and the drawn numbers after it.
//
// The table keeps no copy of the draws. Every cell asks the store when it is
// drawn, so the view is right after any reload as soon as refresh() has
// sized it again.
class ResultViewTable : public Fl_Table {
public:
    ResultViewTable(int x, int y, int w, int h, const char* label = nullptr);

    // The store and the result index (0..4) to show; nothing is redrawn
    // until refresh().
    void setSource(const DrawHistory* history, int resultIndex);

    // Sizes the table from the store (a row per draw, a column per number
    // plus the date) and redraws it. Does nothing before setSource().
    void refresh();

    // The draw the player picked, by row; -1 for none. Its row is drawn
    // marked.
    void selectRow(int row);
    int selectedRow() const { return m_selectedRow; }

    // Scrolls so that the last row, the latest draw, is in view.
    void showLatest();
    // Whether the last row is in view.
    bool showsLatest();

    // The columns widen in proportion when the table grows beyond the size
    // it was made at, and keep their widths at that size or smaller.
    void resize(int x, int y, int w, int h) override;

    const DrawHistory* source() const { return m_history; }
    int resultIndex() const { return m_resultIndex; }

    // The heading of `column`: "Date", "Ball 1".., then "Supp 1".. ("Bonus
    // 1".. while Set For Life's latest stored draw has bonus numbers) or
    // "Powerball". Empty for a column the table does not have.
    std::string heading(int column);

protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override;

    // A row or column header: a raised box in the header colour with the text
    // centred in black.
    virtual void drawHeader(const char* text, int x, int y, int w, int h);
    // A data cell: a raised white box with the text centred in black.
    virtual void drawData(const char* text, int row, int column, int x, int y, int w, int h);

private:
    // `count` rows, every one rowHeight high, in time proportional to them.
    void setRowCount(int count);
    // Wide enough for the largest draw number of the game shown.
    void fitRowHeaders();
    std::string cellText(int row, int column) const;

    const DrawHistory* m_history = nullptr;
    int m_resultIndex = 0;
    // The columns after the date, fixed by refresh(): a column per ball of
    // the widest era stored (the last is the Powerball's in a Powerball
    // table), then one per supplementary. Each line fills the columns of its
    // own era; a Powerball always stands under "Powerball".
    int m_ballColumns = 0;
    bool m_powerballColumn = false;
    int m_selectedRow = -1;
    int m_madeWidth;  // the width the table was made at
    void fitColumns();
};
