#pragma once

#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

// A line chart of an amount of dollars after each of a run of draws (what
// the tickets returned less what they cost, added up draw by draw), drawn
// with the toolkit's own drawing calls: a white plot with the amounts up
// the left, a grid line at each, the zero line dashed, the first and last
// draw under the ends and the title above.
class NetChart : public Fl_Widget {
public:
    NetChart(int x, int y, int w, int h, const char* label = nullptr);

    // The amounts, oldest draw first, with the names of the first and last
    // draw and the chart's title. Redraws.
    void setSeries(std::vector<double> dollars, std::string first, std::string last, std::string title);
    // No series: the chart shows `note` instead.
    void clearSeries(std::string note);

    const std::vector<double>& series() const { return m_dollars; }
    const std::string& title() const { return m_title; }

    // The amounts the left edge is marked at, lowest first: round steps
    // (1, 2 or 5 times a power of ten) from below the lowest to above the
    // highest value, 0 always among them.
    static std::vector<double> scaleMarks(double lowest, double highest);
    // "$1,200", "-$35", "$0.50": a mark of a scale whose step is `step`.
    static std::string markText(double dollars, double step);

protected:
    void draw() override;

private:
    void drawSeries(int left, int top, int width, int height, double lowest, double highest) const;

    std::vector<double> m_dollars;
    std::string m_first;
    std::string m_last;
    std::string m_title;
    std::string m_note;
};
