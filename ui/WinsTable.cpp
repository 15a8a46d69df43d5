/*
 * Shows rows of text in an FLTK table with six fixed headings. setRows stores the texts and tells
 * the base table how many rows there are; FLTK then calls draw_cell for each visible cell, which
 * looks its text up in m_rows by row and column. Column widths are fitted at construction and
 * again on every resize.
 */
#include "ui/WinsTable.h"

#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>


namespace {

constexpr int rowHeight = 20;
constexpr int fontSize = 14;
const char* const headings[WinsTable::columnCount] = {"Draw", "Date", "Division", "Games", "Prize", "Amount"};
const int widths[WinsTable::columnCount] = {60, 100, 65, 85, 120, 120};
// Numbers and amounts line up on the right, as in a statement.
const Fl_Align alignments[WinsTable::columnCount] = {FL_ALIGN_CENTER, FL_ALIGN_CENTER, FL_ALIGN_CENTER,
                                                      FL_ALIGN_RIGHT,  FL_ALIGN_RIGHT,  FL_ALIGN_RIGHT};
constexpr int textPadding = 6;

}  // namespace

WinsTable::WinsTable(int x, int y, int w, int h, const char* label) : Fl_Table(x, y, w, h, label)
{
    rows(0);
    cols(columnCount);
    col_header(1);
    col_resize(1);
    row_header(0);
    row_height_all(rowHeight);
    col_header_height(rowHeight + 2);
    fitColumns();
    // Fl_Table is a group, so without this, widgets created later would become its children.
    end();
}

void WinsTable::resize(int x, int y, int w, int h)
{
    Fl_Table::resize(x, y, w, h);
    // Runs after the base call so that the fit works from the new size.
    fitColumns();
}

void WinsTable::fitColumns()
{
    ::fitColumns(*this, widths, columnCount);
}

const char* WinsTable::heading(int column)
{
    return column >= 0 && column < columnCount ? headings[column] : "";
}

void WinsTable::setRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    // New rows take the height of the last one, so the rows are sized in one
    // step rather than laid out again for each.
    if (this->rows() == 0) {
        // The parameter hides the base method, hence this->. An empty table has no last height to
        // copy, so one row is set to 20 first.
        this->rows(1);
        row_height(0, rowHeight);
    }
    this->rows(static_cast<int>(m_rows.size()));
    row_position(0);
    redraw();
}

void WinsTable::draw_cell(TableContext context, int row, int column, int x, int y, int w, int h)
{
    switch (context) {
    case CONTEXT_STARTPAGE:
        fl_font(FL_HELVETICA, fontSize);
        return;
    case CONTEXT_COL_HEADER:
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row_header_color());
        fl_color(FL_BLACK);
        fl_draw(heading(column), x, y, w, h, FL_ALIGN_CENTER);
        fl_pop_clip();
        return;
    case CONTEXT_CELL: {
        // A row may hold fewer texts than there are columns: with four, columns 4 and 5 are drawn
        // as blank white boxes.
        const bool known = row >= 0 && row < static_cast<int>(m_rows.size()) && column >= 0 &&
                           column < static_cast<int>(m_rows[static_cast<std::size_t>(row)].size());
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_WHITE);
        if (known) {
            fl_color(FL_BLACK);
            // Padding comes off both sides, so a cell 85 wide leaves 73 for text.
            fl_draw(m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].c_str(),
                    x + textPadding, y, w - 2 * textPadding, h, alignments[column]);
        }
        fl_pop_clip();
        return;
    }
    default:
        return;
    }
}
