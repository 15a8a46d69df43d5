/*
 * Draws a pair of bars for each number on one shared scale, with a key above. setCounts() stores
 * the counts and asks for a redraw; draw() then works out the scale, the bar widths and the
 * positions afresh from the stored counts and the widget's size.
 */
#include "ui/NumberChart.h"

#include "base/PrintableText.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int fontSize = 12;

// 1, 2 or 5 times a power of ten, at least `rough`; at least 1.
int roundStep(double rough)
{
    // Counts are whole, so the step is never below 1; a step of 0 would keep the loop over the
    // marks from ending.
    if (rough <= 1.0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return static_cast<int>(factor * power);
    return static_cast<int>(10.0 * power);
}

}  // namespace

NumberChart::NumberChart(int x, int y, int w, int h, const char* label) : Fl_Widget(x, y, w, h, label)
{
    box(FL_DOWN_BOX);
    color(FL_WHITE);
}

void NumberChart::setCounts(std::vector<NumberCount> counts, const char* extraName)
{
    m_counts = std::move(counts);
    // Only the pointer is kept, so the text must outlive its use here. It must not be null, since
    // draw() makes a std::string of it.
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
    // Returns before the clip is pushed, so there is nothing to pop.
    if (width < 20 || height < 20)
        return;
    fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
                 h() - Fl::box_dh(box()));

    int most = 0;
    for (const NumberCount& count : m_counts)
        most = std::max({most, count.winning, count.extra});
    // Counts that are all zero take this way out too, as the scale below would otherwise end at 0
    // and be divided by.
    if (m_counts.empty() || most == 0) {
        fl_font(FL_HELVETICA, 14);
        fl_color(FL_DARK3);
        fl_draw("No draws to count.", x(), y(), w(), h(), FL_ALIGN_CENTER);
        fl_pop_clip();
        return;
    }

    // The counts up the left, each with its grid line.
    const int step = roundStep(most / 5.0);
    // Rounds up to a whole number of steps. A largest count of 37 gives a step of 10 and a top of
    // (37 + 9) / 10 * 10 = 40; a count of exactly 40 stays 40.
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
    // Kept as a fraction so that rounding does not add up along the row. With 500 pixels for 45
    // numbers a slot is 11.11 wide and the last starts at 489; whole slots of 11 would put it at
    // 484. Each bar is then 4 wide.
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
            // The box reaches 10 pixels past the slot on both sides, so a number wider than its
            // slot still fits and stays centred.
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
        // Returns where the next entry starts: past the square, the text and a gap of 20. The
        // width is measured in the font set for the marks.
        return at + 16 + static_cast<int>(fl_width(text.c_str())) + 20;
    };
    const int next = key(left, palette::winningBar, "Drawn as a winning number");
    // A std::string, so that the comparison below is of characters and not of pointers.
    const std::string extra = m_extraName;
    key(next, palette::extraBar, (extra == "Powerball" ? "Drawn as the " : "Drawn as a ") + extra);
    fl_pop_clip();
}
