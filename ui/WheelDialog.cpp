/*
 * Builds one modal window and wires its widgets to the virtual operations of the object that made
 * it. A widget's callback climbs to its window, reads that object from the window's user data and
 * calls one operation on it, so no wheel logic runs here. The widgets are stored in the object's
 * members, through which their contents are read and set after building.
 */
#include "ui/WheelDialog.h"

#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <string>

namespace {

// Colour indexes of the toolkit's default colour map, as the Tickets window
// uses them.
constexpr Fl_Color kWindow = 12;
constexpr Fl_Color kBanner = 4;
constexpr Fl_Color kPicked = 138;

constexpr int kWidth = 560;
constexpr int kHeight = 520;
constexpr int kPadColumns = 10;

WheelDialog* ownerOf(Fl_Widget* widget)
{
    // The leading :: reaches the template of ui/WindowParts.h; unqualified, the name would find
    // this function instead.
    return ::ownerOf<WheelDialog>(widget);
}

// This callback and those below do nothing when the widget sits in no window or the window carries
// no owner.
void cbNumbersTyped(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->wheelNumbersTyped(); }
void cbGuaranteeChosen(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->wheelGuaranteeChosen(); }
void cbMakeWheel(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->makeWheel(); }
void cbCancelWheel(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->cancelWheel(); }
void cbAddWheel(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->addWheel(); }
void cbCloseWheel(Fl_Widget* w, void*) { if (auto* o = ownerOf(w)) o->closeWheel(); }

// The button's user data holds its number, so the owner has to come from the window's user data
// instead.
void cbNumberPicked(Fl_Widget* w, void* number)
{
    if (auto* o = ownerOf(w))
        o->wheelNumberPicked(static_cast<int>(reinterpret_cast<fl_intptr_t>(number)));
}

Fl_Box* makeNote(int x, int y, int w, int h)
{
    auto* note = new Fl_Box(x, y, w, h);
    note->box(FL_NO_BOX);
    note->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    note->labelsize(12);
    return note;
}

// The field starts at x 90 because the toolkit puts its label to the left, and ends at 550, 10
// short of the window's edge.
Fl_Output* makeFigure(int y, const char* label)
{
    auto* figure = new Fl_Output(90, y, kWidth - 100, 25, label);
    figure->textsize(14);
    return figure;
}

}  // namespace

Fl_Double_Window* WheelDialog::makeWheelWindow()
{
    // The caller's open group is put back at the end, so widgets it makes afterwards still land in
    // its own group.
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    // The new window becomes the open group, so each widget made before end() is its child and is
    // deleted with it; the member pointers must not be used after that.
    wheelWindow = new Fl_Double_Window(kWidth, kHeight, "Make a Wheel");
    // Stored from a WheelDialog pointer and cast back to the same type in ownerOf; storing a
    // derived pointer could give a wrong address.
    wheelWindow->user_data(this);
    wheelWindow->color(kWindow);
    // Replaces the toolkit's default of just hiding the window, so the close box takes the same
    // path as the Close button.
    wheelWindow->callback(cbCloseWheel);
    wheelWindow->set_modal();

    wheelHint = makeNote(10, 8, kWidth - 20, 38);
    wheelNumbers = new Fl_Input(90, 50, kWidth - 100, 25, "Numbers");
    wheelNumbers->tooltip("Your numbers, separated by blanks or commas; or pick them below");
    wheelNumbers->callback(cbNumbersTyped);
    // Reports each edit as it is typed, not only when the field loses focus.
    wheelNumbers->when(FL_WHEN_CHANGED);

    // The pad: a button per number, down while the number is chosen.
    for (int n = 1; n <= padNumbers; ++n) {
        // Ten to a row: 47 gives column 6 and row 4, so its button stands at x 366, y 194 and ends
        // at 219, above the guarantee row at 232.
        const int column = (n - 1) % kPadColumns;
        const int row = (n - 1) / kPadColumns;
        auto* button = new Fl_Button(90 + column * 46, 82 + row * 28, 42, 25);
        // The label must be copied, since the string made here is gone after this statement.
        button->copy_label(std::to_string(n).c_str());
        button->type(FL_TOGGLE_BUTTON);
        button->selection_color(kPicked);
        button->callback(cbNumberPicked, reinterpret_cast<void*>(static_cast<fl_intptr_t>(n)));
        numberPad[n - 1] = button;
    }

    guaranteeChoice = new Fl_Choice(90, 232, 110, 25, "Guarantee");
    guaranteeChoice->tooltip("M if P: a game holds M winning numbers whenever P of the winning numbers are yours");
    guaranteeChoice->callback(cbGuaranteeChosen);
    guaranteeChoice->when(FL_WHEN_CHANGED);
    guaranteeWords = makeNote(210, 228, kWidth - 220, 50);
    guaranteeWords->labelsize(13);

    wheelPowerball = new Fl_Int_Input(90, 282, 50, 25, "Powerball");
    wheelPowerball->tooltip("The Powerball every game of the wheel plays");
    wheelSeconds = new Fl_Int_Input(225, 282, 45, 25, "Search for");
    wheelSeconds->tooltip("How long to look for fewer games, in seconds");
    auto* unit = new Fl_Box(272, 282, 60, 25, "seconds");
    unit->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    wheelPrice = new Fl_Input(470, 282, 80, 25, "Price per game  $");
    wheelPrice->tooltip("What one game costs, in dollars (1.35); empty for no cost");

    makeWheelButton = makeButton(10, 320, 110, 30, "Make Wheel", cbMakeWheel);
    wheelProgress = new Fl_Progress(125, 320, 330, 30);
    wheelProgress->selection_color(kBanner);
    // Progress runs as a fraction from 0 to 1.
    wheelProgress->minimum(0);
    wheelProgress->maximum(1);
    wheelProgress->value(0);
    wheelProgress->labelsize(12);
    cancelWheelButton = makeButton(460, 320, 90, 30, "Cancel", cbCancelWheel);
    // Starts inactive, as no wheel is being built yet.
    cancelWheelButton->deactivate();

    wheelGames = makeFigure(362, "Games");
    wheelBound = makeFigure(390, "Smallest");
    wheelCost = makeFigure(418, "Cost");

    wheelNote = makeNote(10, 448, kWidth - 20, 34);
    addWheelButton = makeButton(345, 484, 110, 30, "Add to Tickets", cbAddWheel);
    addWheelButton->tooltip("Add the wheel's games to the tickets list");
    makeButton(460, 484, 90, 30, "Close", cbCloseWheel);
    wheelWindow->end();

    Fl_Group::current(openGroup);
    return wheelWindow;
}
