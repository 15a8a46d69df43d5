/*
 * Walks a widget tree and records, for each piece of text found, the colour it appears in, the
 * colour behind it and the contrast ratio of the two. The recursive walk appends to one shared
 * list, so a parent's texts precede its children's. Colours are settled first, including fading
 * for inactive widgets, and only then measured, so a ratio describes what is on screen.
 */
#include "ui/Contrast.h"

#include "ui/InactiveFill.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <cmath>

namespace {

double channel(unsigned char value)
{
    const double c = value / 255.0;
    // Values up to 10 take the linear branch (10 / 255 is about 0.0392); 11 and above take the
    // power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Fl_Color colour)
{
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(colour, r, g, b);
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// Whether the label is drawn inside the widget's box rather than beside it.
bool labelInside(const Fl_Widget* widget)
{
    // FL_ALIGN_CENTER is zero, so it can't be tested as a bit; wrapping is masked off because it
    // doesn't move the label.
    return (widget->align() & FL_ALIGN_INSIDE) != 0 || (widget->align() & ~FL_ALIGN_WRAP) == FL_ALIGN_CENTER;
}

// The colour a widget's box is filled with: faint, as the toolkit draws it,
// when the widget is out of reach.
Fl_Color fillOf(const Fl_Widget* widget)
{
    return widget->active_r() ? widget->color() : inactiveFill(widget->box(), widget->color());
}

// The colour behind what a widget draws outside its own box.
Fl_Color behind(const Fl_Widget* widget)
{
    // A group with no box or only a frame leaves its interior unpainted, so the search goes on to
    // its parent.
    for (const Fl_Group* group = widget->parent(); group; group = group->parent())
        if (group->box() != FL_NO_BOX && group->box() != FL_ENGRAVED_FRAME && group->box() != FL_THIN_DOWN_FRAME)
            return fillOf(group);
    return FL_BACKGROUND_COLOR;
}

std::string nameOf(const Fl_Widget* widget)
{
    if (widget->label() && *widget->label())
        return widget->label();
    return "an unlabelled widget at " + std::to_string(widget->x()) + "," + std::to_string(widget->y());
}

void collect(Fl_Widget* widget, std::vector<TextOnBackground>& texts)
{
    // A hidden widget hides its whole subtree, so a hidden root gives an empty list.
    if (!widget->visible())
        return;
    const bool reachable = widget->active_r();
    const auto add = [&](const std::string& name, Fl_Color text, Fl_Color background) {
        const Fl_Color shown = reachable ? text : fl_inactive(text);
        texts.push_back({name, shown, background, contrastRatio(shown, background), reachable});
    };
    // A window's label is its title, not text drawn among its widgets.
    const bool window = widget->as_window() != nullptr;
    if (!window && widget->label() && *widget->label() && widget->labeltype() != FL_NO_LABEL) {
        const bool onOwnBox = labelInside(widget) && widget->box() != FL_NO_BOX;
        add(nameOf(widget), widget->labelcolor(), onOwnBox ? fillOf(widget) : behind(widget));
    }
    if (auto* field = dynamic_cast<Fl_Input_*>(widget))
        if (field->size() > 0)
            add(nameOf(widget) + " (its text)", field->textcolor(), fillOf(field));
    // Fl_Value_Input is neither an Fl_Input_ nor a group, so the cast above and the child walk
    // both miss it.
    if (auto* field = dynamic_cast<Fl_Value_Input*>(widget))
        add(nameOf(widget) + " (its number)", field->textcolor(), fillOf(field));
    if (Fl_Group* group = widget->as_group())
        for (int i = 0; i < group->children(); ++i)
            if (group->child(i))
                collect(group->child(i), texts);
}

}  // namespace

double contrastRatio(Fl_Color text, Fl_Color background)
{
    const double a = luminance(text) + 0.05;
    const double b = luminance(background) + 0.05;
    // Larger over smaller makes the argument order irrelevant; the added 0.05 keeps the divisor
    // above zero.
    return std::max(a, b) / std::min(a, b);
}

std::vector<TextOnBackground> textsOf(Fl_Widget* root)
{
    std::vector<TextOnBackground> texts;
    collect(root, texts);
    return texts;
}
