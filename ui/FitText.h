#pragma once

class Fl_Input_;
class Fl_Widget;

// Texts a window writes into a box of fixed size at run time (a status, a
// sum of money, a sentence of what was left out) are drawn smaller until
// they fit, rather than cut off. Below the smallest size the text is left at
// that size and the whole of it goes into the tooltip as well.

constexpr int smallestFittedSize = 9;

// Sets the label of `widget` to `text` at the largest size from `largest`
// down at which it fits inside the widget's box: on one line, or wrapped
// when the widget's label wraps.
void setFittedLabel(Fl_Widget* widget, const char* text, int largest);

// Sets the value of the output or input `field` to `text` at the largest
// text size from `largest` down at which it fits on its one line.
void setFittedValue(Fl_Input_* field, const char* text, int largest);

// Whether the label of `widget` fits inside its box at its label size, as
// setFittedLabel means it.
bool labelFits(const Fl_Widget* widget);
// Whether the value of `field` fits on its line at its text size.
bool valueFits(const Fl_Input_* field);
