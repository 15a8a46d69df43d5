#pragma once

#include <FL/Fl_Table.H>

#include <string>
#include <vector>

// The table of the Tickets window: one row per division won in a draw
// (draw, date, division, games that won it, the prize of one, the amount),
// drawn as the results table draws its cells: raised header cells in the
// header colour, raised white cells, black text.
//
// The table keeps the texts it is given; the window's controller writes
// them.
class WinsTable : public Fl_Table {
public:
    static constexpr int columnCount = 6;
    using Row = std::vector<std::string>;  // columnCount texts

    WinsTable(int x, int y, int w, int h, const char* label = nullptr);

    // Replaces every row and shows the first.
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rowTexts() const { return m_rows; }
    static const char* heading(int column);

    // The columns share the width the table is given.
    void resize(int x, int y, int w, int h) override;

protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override;

private:
    void fitColumns();

    std::vector<Row> m_rows;
};
