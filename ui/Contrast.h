#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <vector>

class Fl_Widget;

// How well a text reads on its background, as the WCAG measure it: the
// ratio of the two colours' relative luminances (each plus 0.05), from 1
// (the same colour) to 21 (black on white). Body text wants 4.5 at least.
double contrastRatio(Fl_Color text, Fl_Color background);

constexpr double readableContrast = 4.5;

// One text of a window and what it stands on.
struct TextOnBackground {
    std::string widget;  // the label, or what the widget is
    Fl_Color text;
    Fl_Color background;
    double ratio;
    bool reachable;  // the widget takes input; faint when it does not
};

// Every label and every field's text below `root` (its shown children,
// depth first), each with the colour it is drawn in (faded when the widget
// is out of reach) and the colour behind it: the widget's own when it
// draws a box behind its label, else the nearest boxed group's; a box out
// of reach filled faint as the toolkit fills it (see InactiveFill.h).
std::vector<TextOnBackground> textsOf(Fl_Widget* root);
