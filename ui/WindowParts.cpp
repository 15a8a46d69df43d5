#include "ui/WindowParts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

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

void hideWindowOf(Fl_Widget* widget, void*)
{
    if (Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window())
        window->hide();
}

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
