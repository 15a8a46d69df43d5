#include "ui/StatisticsWindow.h"

#include "base/PrintableText.h"
#include "history/DrawHistory.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 640;

constexpr int fontSize = 12;
constexpr int tableFontSize = 14;
// A heading's room: a margin at each side, and at the right of the column the
// rows are ordered by, the width of the sort mark.
constexpr int headingMargin = 2;
constexpr int sortMarkWidth = 14;
constexpr int smallestHeadingSize = 10;
constexpr int rowHeight = 20;

// 1, 2 or 5 times a power of ten, at least `rough`; at least 1.
int roundStep(double rough)
{
    if (rough <= 1.0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return static_cast<int>(factor * power);
    return static_cast<int>(10.0 * power);
}

// What the table heads the second count with, in a narrow column.
const char* extraHeading(const DrawEra& era)
{
    if (era.hasPowerball())
        return "Powerball";
    return era.bonusNumbers ? "Bonus" : "Supp.";
}

}  // namespace

// ---- the bar chart -----------------------------------------------------------------

NumberChart::NumberChart(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label)
{
    box(FL_DOWN_BOX);
    color(FL_WHITE);
}

void NumberChart::setCounts(std::vector<NumberCount> counts, const char* extraName)
{
    m_counts = std::move(counts);
    m_extraName = extraName;
    redraw();
}

void NumberChart::draw()
{
    draw_box();
    constexpr int leftMargin = 48;
    constexpr int rightMargin = 10;
    constexpr int topMargin = 30;
    constexpr int bottomMargin = 26;
    const int left = x() + leftMargin;
    const int top = y() + topMargin;
    const int width = w() - leftMargin - rightMargin;
    const int height = h() - topMargin - bottomMargin;
    if (width < 20 || height < 20)
        return;
    fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
                 h() - Fl::box_dh(box()));

    int most = 0;
    for (const NumberCount& count : m_counts)
        most = std::max({most, count.winning, count.extra});
    if (m_counts.empty() || most == 0) {
        fl_font(FL_HELVETICA, 14);
        fl_color(FL_DARK3);
        fl_draw("No draws to count.", x(), y(), w(), h(), FL_ALIGN_CENTER);
        fl_pop_clip();
        return;
    }

    // The counts up the left, each with its grid line.
    const int step = roundStep(most / 5.0);
    const int highest = (most + step - 1) / step * step;
    const auto yOf = [&](int count) {
        return top + height - static_cast<int>(std::lround(static_cast<double>(count) / highest * height));
    };
    fl_font(FL_HELVETICA, fontSize);
    for (int mark = 0; mark <= highest; mark += step) {
        fl_color(mark == 0 ? FL_BLACK : FL_GRAY);
        fl_line(left, yOf(mark), left + width, yOf(mark));
        fl_color(FL_BLACK);
        fl_draw(groupedCount(mark).c_str(), x() + 2, yOf(mark) - fontSize, leftMargin - 8, 2 * fontSize, FL_ALIGN_RIGHT);
    }
    fl_line(left, top, left, top + height);

    // Two bars a number, side by side, with every fifth number named below.
    // A little room after the axis, so the first bar stands clear of it.
    const int gap = 4;
    const double slot = static_cast<double>(width - gap) / static_cast<double>(m_counts.size());
    const int bar = std::max(1, static_cast<int>(slot * 0.42));
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        const NumberCount& count = m_counts[i];
        const int slotLeft = left + gap + static_cast<int>(std::lround(slot * static_cast<double>(i)));
        const int centre = left + gap + static_cast<int>(std::lround(slot * (static_cast<double>(i) + 0.5)));
        fl_color(palette::winningBar);
        fl_rectf(centre - bar, yOf(count.winning), bar, top + height - yOf(count.winning));
        fl_color(palette::extraBar);
        fl_rectf(centre, yOf(count.extra), bar, top + height - yOf(count.extra));
        if (count.number == 1 || count.number % 5 == 0) {
            fl_color(FL_BLACK);
            fl_line(centre, top + height, centre, top + height + 3);
            fl_draw(std::to_string(count.number).c_str(), slotLeft - 10, top + height + 4,
                    static_cast<int>(slot) + 20, fontSize + 4, FL_ALIGN_CENTER);
        }
    }

    // The key, above the plot.
    const auto key = [&](int at, Fl_Color colour, const std::string& text) {
        fl_color(colour);
        fl_rectf(at, y() + 10, 12, 12);
        fl_color(FL_BLACK);
        fl_draw(text.c_str(), at + 16, y() + 6, 200, 20, FL_ALIGN_LEFT);
        return at + 16 + static_cast<int>(fl_width(text.c_str())) + 20;
    };
    const int next = key(left, palette::winningBar, "Drawn as a winning number");
    const std::string extra = m_extraName;
    key(next, palette::extraBar, (extra == "Powerball" ? "Drawn as the " : "Drawn as a ") + extra);
    fl_pop_clip();
}

// ---- the table ---------------------------------------------------------------------

namespace {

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
    const int textWidth = static_cast<int>(fl_width(text.c_str()) + 0.5);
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

// ---- the window ----------------------------------------------------------------------

StatisticsWindow::StatisticsWindow(const DrawHistory* history) : m_history(history)
{
    makeWindow();
    for (const ResultsGame& game : resultsGames())
        m_gameChoice->add(menuLabel(game.title).c_str());
    chooseGame(0);
}

StatisticsWindow::~StatisticsWindow()
{
    delete m_window;
}

void StatisticsWindow::makeWindow()
{
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    m_window = new Fl_Double_Window(kWidth, kHeight, "Number Statistics");
    m_window->color(palette::window);
    m_window->user_data(this);

    makeBanner(kWidth, "Number Statistics");

    m_gameChoice = new Fl_Choice(60, 35, 250, 25, "Game");
    m_gameChoice->callback(gameChosen);
    m_periodChoice = new Fl_Choice(380, 35, 470, 25, "Draws");
    m_periodChoice->callback(periodChosen);

    m_summary = new Fl_Box(10, 65, kWidth - 20, 40);
    m_summary->box(FL_NO_BOX);
    m_summary->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    m_summary->labelsize(13);

    m_chart = new NumberChart(10, 110, 510, 480);
    m_table = new NumberTable(530, 110, kWidth - 540, 480);
    m_table->box(FL_THIN_DOWN_FRAME);
    m_table->color(49);
    auto* stretch = new Fl_Box(10, 110, kWidth - 20, 480);
    stretch->box(FL_NO_BOX);
    m_window->resizable(stretch);

    auto* buttons = new Fl_Group(0, 595, kWidth, 45);
    auto* room = new Fl_Box(10, 600, 500, 30);
    room->box(FL_NO_BOX);
    buttons->resizable(room);
    auto* close = new Fl_Button(kWidth - 110, 600, 100, 30, "Close");
    close->callback([](Fl_Widget* pressed, void*) {
        if (Fl_Window* window = pressed->window())
            window->hide();
    });
    buttons->end();

    m_window->end();
    m_window->size_range(kWidth - 200, kHeight - 150);
    Fl_Group::current(openGroup);
}

void StatisticsWindow::gameChosen(Fl_Widget* choice, void*)
{
    if (auto* self = static_cast<StatisticsWindow*>(choice->window()->user_data()))
        self->chooseGame(static_cast<Fl_Choice*>(choice)->value());
}

void StatisticsWindow::periodChosen(Fl_Widget* choice, void*)
{
    if (auto* self = static_cast<StatisticsWindow*>(choice->window()->user_data()))
        self->choosePeriod(static_cast<Fl_Choice*>(choice)->value());
}

const ResultsGame& StatisticsWindow::chosenGame() const
{
    const ResultsGame* game = resultsGame(m_gameChoice->value());
    return game ? *game : resultsGames().front();
}

void StatisticsWindow::show()
{
    refresh();
    m_window->show();
}

void StatisticsWindow::chooseGame(int resultIndex)
{
    if (!resultsGame(resultIndex))
        return;
    m_gameChoice->value(resultIndex);
    fillPeriods();
    choosePeriod(static_cast<int>(m_periods.size()) - 1);
}

void StatisticsWindow::fillPeriods()
{
    m_periods = drawPeriods(chosenGame());
    m_periodChoice->clear();
    for (const DrawPeriod& period : m_periods)
        m_periodChoice->add(menuLabel(period.title).c_str());
}

void StatisticsWindow::choosePeriod(int period)
{
    if (period < 0 || period >= static_cast<int>(m_periods.size()))
        return;
    m_periodChoice->value(period);
    refresh();
}

void StatisticsWindow::refresh()
{
    const int chosen = m_periodChoice->value();
    if (chosen < 0 || chosen >= static_cast<int>(m_periods.size()))
        return;
    const ResultsGame& game = chosenGame();
    const DrawPeriod& period = m_periods[static_cast<std::size_t>(chosen)];
    m_statistics = numberStatistics(game, period, m_history->records(game.resultIndex));

    const NumberStatistics& s = m_statistics;
    std::string summary;
    if (s.draws == 0)
        summary = std::string("No ") + game.title + " draws of these rules are stored.";
    else
        summary = groupedPlural(s.draws, "draw", "draws") + " counted, from draw " +
                  std::to_string(s.firstDraw) + " (" + s.firstDate.toString() + ") to draw " +
                  std::to_string(s.lastDraw) + " (" + s.lastDate.toString() + ").";
    if (s.incomplete > 0)
        summary += " Left out: " + groupedPlural(s.incomplete, "draw", "draws") +
                   " whose numbers the results file does not hold completely.";
    summary += " These counts describe past draws only: every draw is made afresh, and no number is more likely"
               " to come out because of them.";
    m_summary->copy_label(summary.c_str());
    m_window->redraw();

    const DrawEra& era = *period.era;
    std::vector<NumberCount> counts = s.numbers;
    m_chart->setCounts(counts, extraName(era));
    m_table->setCounts(std::move(counts), extraHeading(era));
}
