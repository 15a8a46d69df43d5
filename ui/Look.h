#pragma once

#include <FL/Enumerations.H>

#include <unordered_map>
#include <vector>

class Fl_Widget;
struct Fl_Menu_Item;

// The two looks of the program's windows. The standard look is the colours
// each window is built with. The high-contrast look keeps each colour's hue
// but darkens every background until white text, even drawn faint as the
// toolkit draws a control out of reach, reads at 4.5:1 or better; each text
// that does not read on its darkened background turns white.
enum class Look { standard, highContrast };

// Puts windows into a look and back. It remembers the colours each widget
// had in the standard look, so the high-contrast one is always worked out
// from them and the standard one comes back exactly. A colour the program
// sets on a widget after a look was applied (a status turning red, say) is
// taken as the widget's own from then on.
class LookKeeper {
public:
    // Applies `look` to `root` and everything below it. Cheap to call again
    // on windows built later or changed since.
    void apply(Look look, Fl_Widget* root);

private:
    struct Colours {
        Fl_Color color, selection, label, text;
    };
    struct Remembered {
        Colours standard;
        Colours applied;
    };
    void applyTo(Look look, Fl_Widget* widget, Fl_Color behind);
    void applyToItems(Look look, Fl_Widget* menu);
    std::unordered_map<Fl_Widget*, Remembered> m_widgets;
    std::unordered_map<const Fl_Menu_Item*, Fl_Color> m_itemLabels;
};

// A colour with the same hue, dark enough that white on it, faint or not,
// reads at 4.5:1 or better; the colour itself when it already is.
Fl_Color darkenedForWhiteText(Fl_Color colour);
