/*
 * Finds the font size for a text by measuring it with FLTK against the inside of the widget's box.
 * Sizes are tried one by one downwards, and the last is measured again to decide on the tooltip.
 * The setters and the fit queries share the measuring helpers, so they judge by the same margins.
 * Measuring changes FLTK's current font.
 */
#include "ui/FitText.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

namespace {

// Room kept free at each side, as the toolkit's own label and text drawing
// keeps it.
constexpr int labelMargin = 3;
constexpr int valueMargin = 4;

bool fitsLabel(const char* text, Fl_Font font, int size, int w, int h, bool wrap)
{
    if (!text || !*text)
        return true;
    fl_font(font, size);
    int width = wrap ? w - 2 * labelMargin : 0;
    int height = 0;
    fl_measure(text, width, height, 0);
    return width <= w - 2 * labelMargin && height <= h;
}

bool fitsValue(const char* text, Fl_Font font, int size, int w)
{
    if (!text || !*text)
        return true;
    fl_font(font, size);
    return fl_width(text) <= w - 2 * valueMargin;
}

// Width less the frame at both sides: 100 wide with a 2-pixel frame gives 96, of which the margins
// leave 90 to a label and 88 to a value.
int innerWidth(const Fl_Widget* widget)
{
    return widget->w() - Fl::box_dw(widget->box());
}

int innerHeight(const Fl_Widget* widget)
{
    return widget->h() - Fl::box_dh(widget->box());
}

}  // namespace

void setFittedLabel(Fl_Widget* widget, const char* text, int largest)
{
    const bool wrap = (widget->align() & FL_ALIGN_WRAP) != 0;
    int size = largest;
    // From 14 with a fit at 11 this tests 14, 13, 12 and 11. The smallest size ends the loop
    // untested, hence the second measurement below.
    while (size > smallestFittedSize &&
           !fitsLabel(text, widget->labelfont(), size, innerWidth(widget), innerHeight(widget), wrap))
        --size;
    widget->labelsize(size);
    widget->copy_label(text && *text ? text : nullptr);
    const bool fits = fitsLabel(text, widget->labelfont(), size, innerWidth(widget), innerHeight(widget), wrap);
    // Null also clears the tooltip an earlier, longer text left behind.
    widget->copy_tooltip(fits ? nullptr : text);
    // The label may stand on the parent's background, which must be
    // repainted where a longer one stood.
    if (widget->parent() && widget->box() == FL_NO_BOX)
        widget->parent()->redraw();
    widget->redraw();
}

void setFittedValue(Fl_Input_* field, const char* text, int largest)
{
    int size = largest;
    while (size > smallestFittedSize && !fitsValue(text, field->textfont(), size, innerWidth(field)))
        --size;
    field->textsize(size);
    field->value(text);
    field->copy_tooltip(fitsValue(text, field->textfont(), size, innerWidth(field)) ? nullptr : text);
    field->redraw();
}

bool labelFits(const Fl_Widget* widget)
{
    return fitsLabel(widget->label(), widget->labelfont(), widget->labelsize(), innerWidth(widget),
                     innerHeight(widget), (widget->align() & FL_ALIGN_WRAP) != 0);
}

bool valueFits(const Fl_Input_* field)
{
    return fitsValue(field->value(), field->textfont(), field->textsize(), innerWidth(field));
}
