/*
 * Replaces the drawing functions in FLTK's box type table with wrappers that paint the inside
 * again when a widget is inactive, and puts the saved ones back. The table serves the whole
 * program, so a switch reaches every widget using these box types. Nothing is redrawn here; the
 * caller has to ask for that.
 */
#include "ui/InactiveFill.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <array>
#include <utility>

namespace {

// The box types that get their fill back; each keeps the toolkit's own
// drawing function, called first.
constexpr std::array<Fl_Boxtype, 8> kPlainBoxes = {FL_FLAT_BOX,      FL_UP_BOX,     FL_DOWN_BOX,
                                                   FL_THIN_UP_BOX,   FL_THIN_DOWN_BOX, FL_ENGRAVED_BOX,
                                                   FL_EMBOSSED_BOX, FL_BORDER_BOX};

struct Original {
    Fl_Box_Draw_F* draw = nullptr;
    int dx = 0, dy = 0, dw = 0, dh = 0;
};

std::array<Original, kPlainBoxes.size()> originals;
bool kept = false;

// A box drawing function receives no data of its own, so each box type gets its own instance,
// whose Index finds the saved original.
template <std::size_t Index>
void drawKeepingFill(int x, int y, int w, int h, Fl_Color colour)
{
    const Original& original = originals[Index];
    original.draw(x, y, w, h, colour);
    if (Fl::draw_box_active())
        return;
    // Drawn faint: fill the inside again, in the colour itself.
    fl_color(colour);
    fl_rectf(x + original.dx, y + original.dy, w - original.dw, h - original.dh);
}

template <std::size_t... Index>
void setDrawing(bool keep, std::index_sequence<Index...>)
{
    constexpr Fl_Box_Draw_F* wrappers[] = {&drawKeepingFill<Index>...};
    for (std::size_t i = 0; i < kPlainBoxes.size(); ++i) {
        Original& original = originals[i];
        const Fl_Boxtype box = kPlainBoxes[i];
        // Saved only once: on a later call the table may hold the wrapper, and saving that as the
        // original would make it call itself without end.
        if (!original.draw)
            original = {Fl::get_boxtype(box), Fl::box_dx(box), Fl::box_dy(box), Fl::box_dw(box), Fl::box_dh(box)};
        // The insets are set along with the function, so the saved ones are passed back to leave
        // the layout inside the boxes unchanged.
        Fl::set_boxtype(box, keep ? wrappers[i] : original.draw, static_cast<uchar>(original.dx),
                        static_cast<uchar>(original.dy), static_cast<uchar>(original.dw),
                        static_cast<uchar>(original.dh));
    }
}

bool isPlain(Fl_Boxtype box)
{
    for (Fl_Boxtype plain : kPlainBoxes)
        if (box == plain)
            return true;
    return false;
}

}  // namespace

void keepInactiveFills(bool keep)
{
    if (keep == kept)
        return;
    setDrawing(keep, std::make_index_sequence<kPlainBoxes.size()>());
    kept = keep;
}

bool inactiveFillsKept()
{
    return kept;
}

// Follows the same list of box types as the wrappers, so a type added there changes the drawing
// and this answer together.
Fl_Color inactiveFill(Fl_Boxtype box, Fl_Color colour)
{
    return kept && isPlain(box) ? colour : fl_inactive(colour);
}
