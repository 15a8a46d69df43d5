#pragma once

// Mouse clicks delivered through the toolkit's own event dispatch, as the X
// server's press and release reach a shown window: the widgets answer them
// exactly as they answer a player's.
#include <FL/Fl.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

// A press and a release of the left button at (x, y) of `window`.
inline void clickAt(Fl_Window* window, int x, int y)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    Fl::check();
}

// A click in the middle of `widget`.
inline void click(Fl_Widget* widget)
{
    Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
    const int x = widget->as_window() ? widget->w() / 2 : widget->x() + widget->w() / 2;
    const int y = widget->as_window() ? widget->h() / 2 : widget->y() + widget->h() / 2;
    clickAt(window, x, y);
}

// A click on the heading of `column` of a table scrolled to its left edge.
inline void clickColumnHeading(Fl_Table* table, int column)
{
    int x = table->x() + Fl::box_dx(table->box()) + (table->row_header() ? table->row_header_width() : 0);
    for (int c = 0; c < column; ++c)
        x += table->col_width(c);
    x += table->col_width(column) / 2;
    const int y = table->y() + Fl::box_dy(table->box()) + table->col_header_height() / 2;
    clickAt(table->window(), x, y);
}
