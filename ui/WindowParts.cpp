/*
 * Makes the widgets the windows share and holds helpers for closing a window, escaping menu text
 * and sizing table columns. The makers add their widget to whichever group is open, which then
 * owns it. Labels are kept as pointers, so their text must outlive the widget.
 */
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include <algorithm>

Fl_Box* makeBanner(int w, const char* label)
{
    auto* banner = new Fl_Box(0, 0, w, 25, label);
    banner->box(FL_DOWN_BOX);
    banner->color(palette::banner);
    banner->selection_color(0);
    banner->labelsize(18);
    banner->labelcolor(palette::bannerText);
    return banner;
}

Fl_Button* makeButton(int x, int y, int w, int h, const char* label, Fl_Callback* callback)
{
    auto* button = new Fl_Button(x, y, w, h, label);
    button->callback(callback);
    return button;
}

Fl_Output* makeFigure(int x, int y, int w, const char* label)
{
    auto* figure = new Fl_Output(x, y, w, 25, label);
    // A label above takes no width but needs free room over y.
    if (label)
        figure->align(FL_ALIGN_TOP_LEFT);
    figure->textsize(14);
    return figure;
}

Fl_Box* makeStretch(int x, int y, int w, int h)
{
    auto* stretch = new Fl_Box(x, y, w, h);
    stretch->box(FL_NO_BOX);
    return stretch;
}

// The window is hidden, not deleted, so it can be shown again.
void hideWindowOf(Fl_Widget* widget, void*)
{
    if (Fl_Window* window = windowOf(widget))
        window->hide();
}

// "Mon/Wed" becomes "Mon\/Wed" and "A&B" becomes "A&&B".
std::string menuLabel(const std::string& text)
{
    std::string label;
    for (char c : text) {
        if (c == '/')
            label += '\\';
        if (c == '&')
            label += '&';
        label += c;
    }
    return label;
}

// Needs a count of at least 1 and widths with a positive sum.
void fitColumns(Fl_Table& table, const int* widths, int count)
{
    int wanted = 0;
    for (int c = 0; c < count; ++c)
        wanted += widths[c];
    // Room is kept for the scroll bar, so the columns stay put when it comes.
    const int room = table.w() - Fl::box_dw(table.box()) - Fl::scrollbar_size();
    int given = 0;
    for (int c = 0; c + 1 < count; ++c) {
        // With widths 50 and 100 and room 301, the first gets 50 * 301 / 150 = 100 and the last
        // the remaining 201. When room is short the minimum widths win, and the columns run wider
        // than the table.
        const int width = std::max(widths[c], widths[c] * room / wanted);
        table.col_width(c, width);
        given += width;
    }
    table.col_width(count - 1, std::max(widths[count - 1], room - given));
}
