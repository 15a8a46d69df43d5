#include "ui/Look.h"

#include "ui/Contrast.h"
#include "ui/InactiveFill.h"
#include "ui/NetChart.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Widget.H>

#include <FL/fl_draw.H>

namespace {

// The text colour of the widgets that have one; FL_FOREGROUND_COLOR else.
Fl_Color textColourOf(Fl_Widget* widget)
{
    if (auto* input = dynamic_cast<Fl_Input_*>(widget))
        return input->textcolor();
    if (auto* value = dynamic_cast<Fl_Value_Input*>(widget))
        return value->textcolor();
    if (auto* display = dynamic_cast<Fl_Text_Display*>(widget))
        return display->textcolor();
    if (auto* browser = dynamic_cast<Fl_Browser_*>(widget))
        return browser->textcolor();
    if (auto* menu = dynamic_cast<Fl_Menu_*>(widget))
        return menu->textcolor();
    return FL_FOREGROUND_COLOR;
}

bool hasTextColour(Fl_Widget* widget)
{
    return dynamic_cast<Fl_Input_*>(widget) || dynamic_cast<Fl_Value_Input*>(widget) ||
           dynamic_cast<Fl_Text_Display*>(widget) || dynamic_cast<Fl_Browser_*>(widget) ||
           dynamic_cast<Fl_Menu_*>(widget);
}

void setTextColour(Fl_Widget* widget, Fl_Color colour)
{
    if (auto* input = dynamic_cast<Fl_Input_*>(widget))
        input->textcolor(colour);
    else if (auto* value = dynamic_cast<Fl_Value_Input*>(widget))
        value->textcolor(colour);
    else if (auto* display = dynamic_cast<Fl_Text_Display*>(widget))
        display->textcolor(colour);
    else if (auto* browser = dynamic_cast<Fl_Browser_*>(widget))
        browser->textcolor(colour);
    else if (auto* menu = dynamic_cast<Fl_Menu_*>(widget))
        menu->textcolor(colour);
}

bool sameColours(Fl_Widget* widget, Fl_Color color, Fl_Color selection, Fl_Color label, Fl_Color text)
{
    return widget->color() == color && widget->selection_color() == selection && widget->labelcolor() == label &&
           textColourOf(widget) == text;
}

// Whether the widget paints its colour behind what it holds; frames and
// bare labels show what is behind them.
bool paintsBackground(const Fl_Widget* widget)
{
    const Fl_Boxtype box = widget->box();
    return box != FL_NO_BOX && box != FL_ENGRAVED_FRAME && box != FL_THIN_DOWN_FRAME && box != FL_EMBOSSED_FRAME &&
           box != FL_BORDER_FRAME && box != FL_UP_FRAME && box != FL_DOWN_FRAME && box != FL_THIN_UP_FRAME;
}

bool readsOn(Fl_Color text, Fl_Color background)
{
    return contrastRatio(text, background) >= readableContrast &&
           contrastRatio(fl_inactive(text), background) >= readableContrast;
}

// Cells, pages and plots the widget draws itself, in colours of its own.
bool drawsItsOwnColours(Fl_Widget* widget)
{
    return dynamic_cast<Fl_Table*>(widget) != nullptr || dynamic_cast<Fl_Help_View*>(widget) != nullptr ||
           dynamic_cast<NetChart*>(widget) != nullptr;
}

// Whether the label is drawn inside the widget's box rather than beside it.
bool labelInside(const Fl_Widget* widget)
{
    return (widget->align() & FL_ALIGN_INSIDE) != 0 || (widget->align() & ~FL_ALIGN_WRAP) == FL_ALIGN_CENTER;
}

}  // namespace

Fl_Color darkenedForWhiteText(Fl_Color colour)
{
    if (readsOn(FL_WHITE, colour))
        return colour;
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(colour, r, g, b);
    // The largest share of the colour that white, faint or not, reads on.
    double low = 0.0, high = 1.0;
    for (int step = 0; step < 20; ++step) {
        const double share = (low + high) / 2;
        const Fl_Color trial = fl_rgb_color(static_cast<unsigned char>(r * share),
                                            static_cast<unsigned char>(g * share),
                                            static_cast<unsigned char>(b * share));
        (readsOn(FL_WHITE, trial) ? low : high) = share;
    }
    return fl_rgb_color(static_cast<unsigned char>(r * low), static_cast<unsigned char>(g * low),
                        static_cast<unsigned char>(b * low));
}

void LookKeeper::apply(Look look, Fl_Widget* root)
{
    // The darkened colours are chosen for faint text on a box in its own
    // colour, which the toolkit only draws so while the fills are kept.
    keepInactiveFills(look == Look::highContrast);
    if (!root)
        return;
    Fl_Color behind = FL_BACKGROUND_COLOR;
    for (Fl_Group* group = root->parent(); group; group = group->parent())
        if (paintsBackground(group)) {
            behind = group->color();
            break;
        }
    applyTo(look, root, behind);
    root->redraw();
}

void LookKeeper::applyTo(Look look, Fl_Widget* widget, Fl_Color behind)
{
    auto found = m_widgets.find(widget);
    const Colours now{widget->color(), widget->selection_color(), widget->labelcolor(), textColourOf(widget)};
    if (found == m_widgets.end() ||
        !sameColours(widget, found->second.applied.color, found->second.applied.selection,
                     found->second.applied.label, found->second.applied.text))
        // First seen, or the program chose new colours since: those are its own.
        found = m_widgets.insert_or_assign(widget, Remembered{now, now}).first;
    const Colours& standard = found->second.standard;

    Colours shown = standard;
    if (look == Look::highContrast) {
        // A table or a page keeps its own colours inside; its label still
        // stands on the window.
        if (!drawsItsOwnColours(widget)) {
            shown.color = darkenedForWhiteText(standard.color);
            shown.selection = darkenedForWhiteText(standard.selection);
            if (hasTextColour(widget) && !readsOn(standard.text, shown.color))
                shown.text = FL_WHITE;
        }
        const bool onOwnBox = labelInside(widget) && widget->box() != FL_NO_BOX;
        if (!readsOn(standard.label, onOwnBox ? shown.color : behind))
            shown.label = FL_WHITE;
    }
    widget->color(shown.color);
    widget->selection_color(shown.selection);
    widget->labelcolor(shown.label);
    setTextColour(widget, shown.text);
    found->second.applied = shown;
    applyToItems(look, widget);

    if (drawsItsOwnColours(widget))
        return;
    if (Fl_Group* group = widget->as_group()) {
        const Fl_Color inside = paintsBackground(widget) ? shown.color : behind;
        for (int i = 0; i < group->children(); ++i)
            if (group->child(i))
                applyTo(look, group->child(i), inside);
    }
}

void LookKeeper::applyToItems(Look look, Fl_Widget* widget)
{
    auto* menu = dynamic_cast<Fl_Menu_*>(widget);
    if (!menu || !menu->menu())
        return;
    // The popup is drawn in the menu's colour; its items' labels on it.
    for (int i = 0; i < menu->size(); ++i) {
        auto* item = const_cast<Fl_Menu_Item*>(&menu->menu()[i]);
        if (!item->label())
            continue;
        const auto remembered = m_itemLabels.emplace(item, item->labelcolor()).first;
        item->labelcolor(look == Look::highContrast && !readsOn(remembered->second, menu->color())
                             ? FL_WHITE
                             : remembered->second);
    }
}
