#pragma once

// The palette and the recurring parts of the program's windows, so that the
// Results Manager, Statistics, Tickets and My Tickets look alike and each
// look is stated once.

#include <FL/Enumerations.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Output;

// Colour indexes of the toolkit's default colour map, as the windows use
// them. The banner is yellow on blue (8:1).
namespace palette {
constexpr Fl_Color window = 12;       // the ground of the Results Manager, Statistics and Tickets
constexpr Fl_Color banner = 4;        // the title along the top
constexpr Fl_Color bannerText = 3;
constexpr Fl_Color heading = 51;      // the Results Manager's row headings, the Tickets summary's
constexpr Fl_Color resultsTable = 49;  // the Results Manager's table and its selection
constexpr Fl_Color progressBar = 4;
constexpr Fl_Color checkButton = 138;
// White, not the main window's red: red on navy reads at 2.4 to 1.
constexpr Fl_Color checkText = FL_WHITE;
constexpr Fl_Color gamesText = 2;
constexpr Fl_Color selection = 137;
constexpr Fl_Color winningBar = 4;    // the Statistics chart: drawn as a winning number
constexpr Fl_Color extraBar = FL_RED;  // drawn as a supplementary, bonus number or Powerball
}  // namespace palette

// The title along the top of a window `w` wide.
Fl_Box* makeBanner(int w, const char* label);
Fl_Button* makeButton(int x, int y, int w, int h, const char* label, Fl_Callback* callback);
// A figure of a summary, a line 25 high; its label, if any, above it.
Fl_Output* makeFigure(int x, int y, int w, const char* label = nullptr);
// A box that takes no part but the room the group gives when it grows.
Fl_Box* makeStretch(int x, int y, int w, int h);

// Gives the columns of `table` its width, less room for a scroll bar, in
// the shares of `widths` (`count` of them), none narrower than its own
// width; the last column takes what rounding leaves.
void fitColumns(Fl_Table& table, const int* widths, int count);

// The window a widget sits in, or the widget itself when it is a window;
// null for a widget in no window. Menu items start from their menu.
inline Fl_Window* windowOf(Fl_Widget* widget)
{
    return widget->as_window() ? widget->as_window() : widget->window();
}

// A callback that hides the window of the widget (or the window itself).
void hideWindowOf(Fl_Widget* widget, void*);

// The object a window was made by, kept as its user data: how every
// callback finds the object whose operation it calls.
template <class Owner>
Owner* ownerOf(Fl_Widget* widget)
{
    Fl_Window* window = windowOf(widget);
    return window ? static_cast<Owner*>(window->user_data()) : nullptr;
}

// A small number a widget or a menu item carries as its user value, and
// back.
inline void* asUserValue(int value)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
}
inline int userValueOf(void* userValue)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(userValue));
}

// A text as a menu item's label, which the toolkit reads for marks: '/'
// starts a submenu and '&' a shortcut, so each is escaped to stand for
// itself ("Mon/Wed" shows as written).
std::string menuLabel(const std::string& text);
