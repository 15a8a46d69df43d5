#include "ui/NumberTable.h"

#include "base/PrintableText.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int tableFontSize = 14;
// A heading's room: a margin at each side, and at the right of the column the
// rows are ordered by, the width of the sort mark.
constexpr int headingMargin = 2;
constexpr int sortMarkWidth = 14;
constexpr int smallestHeadingSize = 10;
constexpr int rowHeight = 20;

const char* const tableHeadings[NumberTable::columnCount] = {"Number", "Winning", "", "Last draw", "Date",
                                                             "Draws ago"};
const int tableWidths[NumberTable::columnCount] = {62, 64, 70, 70, 94, 70};

}  // namespace

NumberTable::NumberTable(int x, int y, int w, int h, const char* label) : Fl_Table(x, y, w, h, label)
{
    rows(0);
    cols(columnCount);
    col_header(1);
    col_header_height(rowHeight + 2);
    row_header(0);
    row_height_all(rowHeight);
    fitColumns();
    when(FL_WHEN_RELEASE);
    callback(headingClicked);
    tooltip("Click a heading to order the numbers by it");
    end();
}

void NumberTable::resize(int x, int y, int w, int h)
{
    Fl_Table::resize(x, y, w, h);
    fitColumns();
}

void NumberTable::fitColumns()
{
    ::fitColumns(*this, tableWidths, columnCount);
}

void NumberTable::setCounts(std::vector<NumberCount> counts, const char* extraHeading)
{
    m_counts = std::move(counts);
    m_extraHeading = extraHeading;
    if (rows() == 0) {
        rows(1);
        row_height(0, rowHeight);
    }
    rows(static_cast<int>(m_counts.size()));
    sortBy(m_sortColumn, m_ascending);
}

long long NumberTable::sortKey(const NumberCount& count, int column) const
{
    switch (column) {
    case 1: return count.winning;
    case 2: return count.extra;
    case 3:
    case 4: return count.lastDraw;
    // A number never drawn has been away longest.
    case 5: return count.drawsAgo < 0 ? LLONG_MAX : count.drawsAgo;
    default: return count.number;
    }
}

void NumberTable::sortBy(int column, bool ascending)
{
    m_sortColumn = column >= 0 && column < columnCount ? column : 0;
    m_ascending = ascending;
    std::stable_sort(m_counts.begin(), m_counts.end(), [this](const NumberCount& a, const NumberCount& b) {
        const long long ka = sortKey(a, m_sortColumn);
        const long long kb = sortKey(b, m_sortColumn);
        if (ka != kb)
            return m_ascending ? ka < kb : ka > kb;
        return a.number < b.number;
    });
    redraw();
}

NumberTable::HeadingLayout NumberTable::headingLayout(int column, int width) const
{
    HeadingLayout layout;
    const bool marked = column == m_sortColumn;
    layout.textLeft = headingMargin;
    layout.textRight = width - (marked ? sortMarkWidth : headingMargin);
    layout.markLeft = marked ? width - sortMarkWidth : width;
    // A heading too wide for the room beside the mark is drawn smaller
    // rather than under it.
    const std::string text = heading(column);
    layout.fontSize = tableFontSize;
    fl_font(FL_HELVETICA, layout.fontSize);
    while (layout.fontSize > smallestHeadingSize && fl_width(text.c_str()) > layout.textRight - layout.textLeft)
        fl_font(FL_HELVETICA, --layout.fontSize);
    const int textWidth = static_cast<int>(std::lround(fl_width(text.c_str())));
    fl_font(FL_HELVETICA, tableFontSize);
    // The text is centred in its room; these are the edges of the ink.
    const int room = layout.textRight - layout.textLeft;
    layout.inkLeft = layout.textLeft + (room - textWidth) / 2;
    layout.inkRight = layout.inkLeft + textWidth;
    return layout;
}

void NumberTable::headingClicked(Fl_Widget* widget, void*)
{
    auto* table = static_cast<NumberTable*>(widget);
    // The table calls back on the press and again on the release of one
    // click; only the release orders the rows, so that one click is one
    // change of order.
    if (table->callback_context() != CONTEXT_COL_HEADER || Fl::event() != FL_RELEASE)
        return;
    const int column = table->callback_col();
    // Numbers read best lowest first; counts, dates and absences highest first.
    const bool ascending = column == table->m_sortColumn ? !table->m_ascending : column == 0;
    table->sortBy(column, ascending);
}

std::string NumberTable::heading(int column) const
{
    if (column == 2)
        return m_extraHeading;
    return column >= 0 && column < columnCount ? tableHeadings[column] : "";
}

std::string NumberTable::cellText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_counts.size()))
        return std::string();
    const NumberCount& count = m_counts[static_cast<std::size_t>(row)];
    switch (column) {
    case 0: return std::to_string(count.number);
    case 1: return groupedCount(count.winning);
    case 2: return groupedCount(count.extra);
    case 3: return count.lastDraw == 0 ? "never" : std::to_string(count.lastDraw);
    case 4: return count.lastDate.toString();
    case 5: return count.drawsAgo < 0 ? "" : groupedCount(count.drawsAgo);
    default: return std::string();
    }
}

void NumberTable::draw_cell(TableContext context, int row, int column, int x, int y, int w, int h)
{
    switch (context) {
    case CONTEXT_STARTPAGE:
        fl_font(FL_HELVETICA, tableFontSize);
        return;
    case CONTEXT_COL_HEADER: {
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row_header_color());
        const HeadingLayout layout = headingLayout(column, w);
        fl_font(FL_HELVETICA, layout.fontSize);
        fl_color(FL_BLACK);
        fl_draw(heading(column).c_str(), x + layout.textLeft, y, layout.textRight - layout.textLeft, h,
                FL_ALIGN_CENTER);
        fl_font(FL_HELVETICA, tableFontSize);
        // The column the rows are ordered by has a small triangle at its
        // right, clear of the text: pointing up for lowest first.
        if (layout.markLeft < w) {
            const int middle = y + h / 2;
            const int tip = x + layout.markLeft + sortMarkWidth / 2;
            fl_color(FL_DARK3);
            if (m_ascending)
                fl_polygon(tip - 4, middle + 3, tip + 4, middle + 3, tip, middle - 3);
            else
                fl_polygon(tip - 4, middle - 3, tip + 4, middle - 3, tip, middle + 3);
        }
        fl_pop_clip();
        return;
    }
    case CONTEXT_CELL:
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_WHITE);
        fl_color(FL_BLACK);
        fl_draw(cellText(row, column).c_str(), x, y, w, h, FL_ALIGN_CENTER);
        fl_pop_clip();
        return;
    default:
        return;
    }
}
