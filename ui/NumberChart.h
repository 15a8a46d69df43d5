#pragma once

#include "history/NumberStatistics.h"

#include <FL/Fl_Widget.H>

#include <vector>

// How often each number was drawn, as bars: for every number a bar of the
// draws it was a winning number in and one of the draws it was a
// supplementary (bonus number, Powerball) in, with the counts up the left.
class NumberChart : public Fl_Widget {
public:
    NumberChart(int x, int y, int w, int h, const char* label = nullptr);

    // The counts to draw, and what the second bar of each number counts.
    void setCounts(std::vector<NumberCount> counts, const char* extraName);
    const std::vector<NumberCount>& counts() const { return m_counts; }

protected:
    void draw() override;

private:
    std::vector<NumberCount> m_counts;
    const char* m_extraName = "";
};
