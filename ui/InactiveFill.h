#pragma once

#include <FL/Enumerations.H>

// The toolkit draws a control out of reach faint: its text, and the fill of
// its box, each two thirds of the way to the window grey. With both faint
// no text can read at 4.5:1 on its box. While kept, the boxes of controls
// out of reach are filled in their own colour, so only the text (and the
// frame) turns faint and the Look's colours read as they are meant to.
//
// Covers the box types whose inside is one plain fill; a round box or a
// frame is left as the toolkit draws it.
void keepInactiveFills(bool keep);
bool inactiveFillsKept();

// The colour the inside of a `box` in `colour` is filled with when its
// widget is out of reach, as things stand.
Fl_Color inactiveFill(Fl_Boxtype box, Fl_Color colour);
