/*
 * Draws a line of dollar amounts over a grid with round marks, or a centred note when there are no
 * amounts. setSeries() and clearSeries() replace the stored data and ask for a redraw; nothing is
 * computed until draw() runs. draw() gets the scale from scaleMarks(), widens the left margin to
 * fit the texts of markText(), then passes the plot's rectangle and the scale's two ends to
 * drawSeries().
 */
#include "ui/NetChart.h"

#include "base/PrintableText.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int fontSize = 12;
constexpr int titleSize = 14;
// Room around the plot for the marks, the title and the draw names.
constexpr int smallestLeftMargin = 40;
constexpr int rightMargin = 14;
constexpr int topMargin = 26;
constexpr int bottomMargin = 24;
constexpr int wantedMarks = 5;

constexpr Fl_Color seriesColour = 4;  // the program's blue
constexpr Fl_Color gridColour = FL_GRAY;

// 1, 2 or 5 times a power of ten, at least `rough`.
double roundStep(double rough)
{
    // Needs `rough` above zero, for the logarithm. For 38.75 the power is 10, and 10 and 20 are
    // too small, so the step is 50; for 70 even 50 is too small and the fallback below gives 100.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    return 10.0 * power;
}

}  // namespace

NetChart::NetChart(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label)
{
    box(FL_DOWN_BOX);
    color(FL_WHITE);
}

// draw() chooses between plot and note by whether the amounts are empty, so an empty vector given
// here shows a blank chart.
void NetChart::setSeries(std::vector<double> dollars, std::string first, std::string last, std::string title)
{
    m_dollars = std::move(dollars);
    m_first = std::move(first);
    m_last = std::move(last);
    m_title = std::move(title);
    m_note.clear();
    redraw();
}

void NetChart::clearSeries(std::string note)
{
    m_dollars.clear();
    m_first.clear();
    m_last.clear();
    m_title.clear();
    m_note = std::move(note);
    redraw();
}

std::vector<double> NetChart::scaleMarks(double lowest, double highest)
{
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
    // A series that is zero throughout has no spread, which would break the logarithm in
    // roundStep() and the division in yOf. It gets the marks 0, 0.5 and 1.
    if (highest - lowest < 0.01)
        highest = lowest + 1.0;
    const double step = roundStep((highest - lowest) / (wantedMarks - 1));
    std::vector<double> marks;
    // The first mark is the multiple of the step at or below the lowest value. Amounts from -35 to
    // 120 give a step of 50 and the marks -50, 0, 50, 100 and 150.
    const double first = std::floor(lowest / step) * step;
    for (int k = 0;; ++k) {
        const double mark = first + k * step;
        // Stops after the mark that reaches the highest value. The 0.999 leaves room for rounding,
        // which could otherwise let one mark too many through.
        if (mark >= highest + step * 0.999)
            break;
        // The mark nearest zero becomes exactly 0.0, because draw() finds the zero line with an
        // equality test.
        marks.push_back(std::fabs(mark) < step / 2 ? 0.0 : mark);
    }
    return marks;
}

std::string NetChart::markText(double dollars, double step)
{
    const double size = std::fabs(dollars);
    std::string text;
    if (step >= 1.0) {
        text = "$" + groupedCount(std::llround(size));
    } else {
        char cents[32];
        std::snprintf(cents, sizeof cents, "%.2f", size);
        text = std::string("$") + cents;
    }
    // The sign goes before the dollar sign, and is dropped below half a cent so that "-$0.00" does
    // not appear.
    return dollars < 0 && size >= 0.005 ? "-" + text : text;
}

void NetChart::draw()
{
    draw_box();
    // Each return below must pop this clip, or it would also cut off what is drawn afterwards.
    fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
                 h() - Fl::box_dh(box()));
    if (m_dollars.empty()) {
        fl_font(FL_HELVETICA, titleSize);
        fl_color(FL_DARK3);
        fl_draw(m_note.c_str(), x() + 10, y(), w() - 20, h(), FL_ALIGN_CENTER | FL_ALIGN_WRAP);
        fl_pop_clip();
        return;
    }

    const auto [low, high] = std::minmax_element(m_dollars.begin(), m_dollars.end());
    const std::vector<double> marks = scaleMarks(*low, *high);
    const double lowest = marks.front();
    const double highest = marks.back();
    const double step = marks.size() > 1 ? marks[1] - marks[0] : 1.0;

    // The plot starts right of the widest mark.
    fl_font(FL_HELVETICA, fontSize);
    int widest = 0;
    for (double mark : marks)
        widest = std::max(widest, static_cast<int>(fl_width(markText(mark, step).c_str())));
    // The texts are drawn from x() + 4 in a box leftMargin - 10 wide, so the 14 leaves them 4
    // pixels to spare: a widest text of 50 gives a margin of 64 and a box of 54.
    const int leftMargin = std::max(smallestLeftMargin, widest + 14);
    const int left = x() + leftMargin;
    const int top = y() + topMargin;
    const int width = w() - leftMargin - rightMargin;
    const int height = h() - topMargin - bottomMargin;
    if (width < 10 || height < 10) {
        fl_pop_clip();
        return;
    }
    // Screen y grows downwards, so the lowest mark lands on the bottom edge. drawSeries() repeats
    // this formula, and the two must stay the same for the line to agree with the grid.
    const auto yOf = [&](double dollars) {
        return top + height - static_cast<int>(std::lround((dollars - lowest) / (highest - lowest) * height));
    };

    // The marks up the left, each with its grid line; the zero line dashed.
    for (double mark : marks) {
        const int at = yOf(mark);
        if (mark == 0.0) {
            fl_color(FL_BLACK);
            fl_line_style(FL_DASH, 2);
        } else {
            fl_color(gridColour);
            fl_line_style(FL_SOLID, 1);
        }
        fl_line(left, at, left + width, at);
        fl_line_style(FL_SOLID);
        fl_color(FL_BLACK);
        fl_draw(markText(mark, step).c_str(), x() + 4, at - fontSize, leftMargin - 10, 2 * fontSize,
                FL_ALIGN_RIGHT);
    }

    // The axes.
    fl_color(FL_BLACK);
    fl_line(left, top, left, top + height);
    fl_line(left, top + height, left + width, top + height);

    drawSeries(left, top, width, height, lowest, highest);

    fl_color(FL_BLACK);
    fl_draw(m_first.c_str(), left, top + height + 2, width, bottomMargin - 4, FL_ALIGN_LEFT);
    fl_draw(m_last.c_str(), left, top + height + 2, width, bottomMargin - 4, FL_ALIGN_RIGHT);
    fl_font(FL_HELVETICA_BOLD, titleSize);
    fl_draw(m_title.c_str(), left, y() + 4, width, topMargin - 6, FL_ALIGN_LEFT);
    fl_pop_clip();
}

// One pixel column may hold many draws: each column is drawn as the line
// from its lowest to its highest amount, joined to the columns beside it, so
// a million points cost no more than the plot is wide.
void NetChart::drawSeries(int left, int top, int width, int height, double lowest, double highest) const
{
    const auto yOf = [&](double dollars) {
        return top + height - static_cast<int>(std::lround((dollars - lowest) / (highest - lowest) * height));
    };
    const std::size_t count = m_dollars.size();
    const auto xOf = [&](std::size_t i) {
        // A single point sits in the middle, which also avoids dividing by count - 1 = 0.
        if (count == 1)
            return left + width / 2;
        return left + static_cast<int>(static_cast<double>(i) * width / static_cast<double>(count - 1));
    };

    fl_color(seriesColour);
    fl_line_style(FL_SOLID, 2);
    int column = xOf(0);
    int lastY = yOf(m_dollars[0]);
    // These are named by amount, not by coordinate: the lowest amount has the largest y, hence the
    // max and min below.
    int lowY = lastY;
    int highY = lastY;
    // Runs one step past the end, where the column -1 matches no real one and so flushes the last
    // column.
    for (std::size_t i = 1; i <= count; ++i) {
        const int nextColumn = i < count ? xOf(i) : -1;
        if (nextColumn != column) {
            fl_line(column, lowY, column, highY);
            if (i == count)
                break;
            const int nextY = yOf(m_dollars[i]);
            // Joins from the column's last point, not its extremes. Points at y 80, 60 and 70 in
            // one column, then 50 in the next, give a vertical line from 80 to 60 and a join from
            // 70 to 50.
            fl_line(column, lastY, nextColumn, nextY);
            column = nextColumn;
            lastY = lowY = highY = nextY;
            continue;
        }
        lastY = yOf(m_dollars[i]);
        lowY = std::max(lowY, lastY);
        highY = std::min(highY, lastY);
    }
    // The column line of a lone point has no length, so a small square marks it.
    if (count == 1)
        fl_rectf(column - 2, lastY - 2, 5, 5);
    fl_line_style(FL_SOLID);
}
