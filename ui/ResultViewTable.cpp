#include "ui/ResultViewTable.h"

#include "games/Catalogue.h"
#include "history/DrawHistory.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

namespace {

constexpr int rowHeight = 20;
constexpr int numberColumnWidth = 70;
constexpr int dateColumnWidth = 128;
constexpr int headerFontSize = 16;
constexpr int headerPadding = 6;
constexpr int minimumHeaderFontSize = 10;
constexpr int minimumRowHeaderWidth = 40;
const Fl_Color selectedRowColour = fl_rgb_color(255, 240, 160);

std::string unsignedText(int value)
{
    return std::to_string(static_cast<unsigned>(value));
}

}  // namespace

ResultViewTable::ResultViewTable(int x, int y, int w, int h, const char* label)
    : Fl_Table(x, y, w, h, label), m_madeWidth(w)
{
}

void ResultViewTable::selectRow(int row)
{
    m_selectedRow = row >= 0 && row < rows() ? row : -1;
    redraw();
}

void ResultViewTable::showLatest()
{
    if (rows() > 0)
        row_position(rows() - 1);
}

bool ResultViewTable::showsLatest()
{
    if (rows() == 0)
        return true;
    int top = 0, bottom = 0, left = 0, right = 0;
    visible_cells(top, bottom, left, right);
    return bottom >= rows() - 1;
}

void ResultViewTable::resize(int x, int y, int w, int h)
{
    Fl_Table::resize(x, y, w, h);
    fitColumns();
}

void ResultViewTable::fitColumns()
{
    if (cols() == 0)
        return;
    const int grown = std::max(w(), m_madeWidth);
    col_width_all(numberColumnWidth * grown / m_madeWidth);
    col_width(0, dateColumnWidth * grown / m_madeWidth);
}

void ResultViewTable::setSource(const DrawHistory* history, int resultIndex)
{
    m_history = history;
    m_resultIndex = resultIndex;
}

void ResultViewTable::refresh()
{
    if (!m_history)
        return;
    setRowCount(m_history->drawCount(m_resultIndex));
    row_header(1);
    row_resize(0);
    fitRowHeaders();

    m_ballColumns = m_history->widestBalls(m_resultIndex);
    const ResultsGame* game = resultsGame(m_resultIndex);
    m_powerballColumn = game && game->latestEra().hasPowerball();
    cols(m_history->columnCount(m_resultIndex) - 1);
    col_header(1);
    fitColumns();
    col_resize(1);
    if (m_selectedRow >= rows())
        m_selectedRow = -1;

    // end() shows or hides the inner scroll area and leaves the table's
    // window as the group that new widgets go into. That is what the window
    // builder wants right after making the table; at any later time it would
    // make the next widget built anywhere land in the Results Manager.
    Fl_Group* const building = Fl_Group::current();
    end();
    if (building != table)
        Fl_Group::current(building);
    redraw();
}

void ResultViewTable::setRowCount(int count)
{
    // The toolkit lays the whole table out again for every row whose height
    // is set, so setting the rows one by one takes time in the square of
    // their number. New rows take the height of the last one: with one row of
    // the right height in place, every row gets it in a single call.
    if (rows() == 0 || row_height(rows() - 1) != rowHeight) {
        rows(0);
        rows(1);
        row_height(0, rowHeight);
    }
    rows(count);
}

void ResultViewTable::fitRowHeaders()
{
    // The toolkit's default width holds four digits; the draw numbers of a
    // long-running game have more.
    int widest = 0;
    for (int row = 0; row < rows(); ++row)
        widest = std::max(widest, m_history->drawNumberAt(m_resultIndex, static_cast<unsigned>(row)));
    fl_font(FL_HELVETICA, headerFontSize);
    const int needed = static_cast<int>(fl_width(unsignedText(widest).c_str())) + 2 * headerPadding;
    row_header_width(std::max(minimumRowHeaderWidth, needed));
}

std::string ResultViewTable::heading(int column)
{
    const ResultsGame* game = resultsGame(m_resultIndex);
    if (!game || column < 0 || column >= cols())
        return std::string();
    if (column == 0)
        return "Date";
    if (column <= m_ballColumns) {
        if (m_powerballColumn && column == m_ballColumns)
            return "Powerball";
        return "Ball " + std::to_string(column);
    }
    const DrawEra& latest = game->eraOf(m_history->latestDrawNumber(m_resultIndex));
    return std::string(latest.bonusNumbers ? "Bonus " : "Supp ") + std::to_string(column - m_ballColumns);
}

std::string ResultViewTable::cellText(int row, int column) const
{
    const int drawNumber = m_history->drawNumberAt(m_resultIndex, static_cast<unsigned>(row));
    if (drawNumber < 0)
        return std::string();
    if (column == 0)
        return m_history->drawDate(m_resultIndex, drawNumber).toString();

    const ResultsGame* game = resultsGame(m_resultIndex);
    const DrawEra& era = game->eraOf(drawNumber);
    const std::vector<int> balls = m_history->balls(m_resultIndex, drawNumber);
    if (column <= m_ballColumns) {
        // A Powerball goes under "Powerball", whatever its line's width.
        std::size_t at = static_cast<std::size_t>(column - 1);
        if (era.hasPowerball() && column == m_ballColumns)
            at = static_cast<std::size_t>(era.balls);
        else if (column > era.balls)
            return std::string();  // a ball the draw's era did not have
        // A line that ended early still fills its row.
        return at < balls.size() ? unsignedText(balls[at]) : "0";
    }
    const std::size_t supp = static_cast<std::size_t>(column - m_ballColumns - 1);
    if (static_cast<int>(supp) >= era.supplementaries)
        return std::string();
    const std::vector<int> supplementaries = m_history->supplementaries(m_resultIndex, drawNumber);
    return supp < supplementaries.size() ? unsignedText(supplementaries[supp]) : "0";
}

void ResultViewTable::draw_cell(TableContext context, int row, int column, int x, int y, int w,
                                int h)
{
    if (!m_history)
        return;
    switch (context) {
    case CONTEXT_STARTPAGE:
        fl_font(FL_HELVETICA, headerFontSize);
        return;
    case CONTEXT_ROW_HEADER: {
        // A row beyond the store's draws can only be seen between a reload
        // and the refresh that follows it; it stays blank.
        const int drawNumber = m_history->drawNumberAt(m_resultIndex, static_cast<unsigned>(row));
        drawHeader(drawNumber < 0 ? "" : unsignedText(drawNumber).c_str(), x, y, w, h);
        return;
    }
    case CONTEXT_COL_HEADER:
        drawHeader(heading(column).c_str(), x, y, w, h);
        return;
    case CONTEXT_CELL:
        drawData(cellText(row, column).c_str(), row, column, x, y, w, h);
        return;
    default:
        return;
    }
}

void ResultViewTable::drawHeader(const char* text, int x, int y, int w, int h)
{
    fl_push_clip(x, y, w, h);
    fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row_header_color());
    fl_color(FL_BLACK);
    // A heading wider than its column ("Powerball" in 70 pixels) is drawn
    // smaller until it fits, rather than cut off at both ends.
    const Fl_Font font = fl_font();
    const Fl_Fontsize size = fl_size();
    Fl_Fontsize fitting = size;
    while (fitting > minimumHeaderFontSize && fl_width(text) > w - headerPadding)
        fl_font(font, --fitting);
    fl_draw(text, x, y, w, h, FL_ALIGN_CENTER);
    if (fitting != size)
        fl_font(font, size);
    fl_pop_clip();
}

void ResultViewTable::drawData(const char* text, int row, int, int x, int y, int w, int h)
{
    // The picked draw's row stands out in a pale yellow, on which black
    // reads as well as on white.
    fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row == m_selectedRow ? selectedRowColour : FL_WHITE);
    fl_color(FL_BLACK);
    fl_draw(text, x, y, w, h, FL_ALIGN_CENTER);
}
