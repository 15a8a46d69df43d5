#pragma once

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Input;
class Fl_Int_Input;
class Fl_Output;
class Fl_Progress;

// The layout of the "Make a Wheel" window of the Tickets window: the
// player's numbers, typed or picked on a pad, a guarantee picked from those
// the format allows, and while the wheel is built its progress, games, bound
// and cost. Widgets do no work themselves: each callback climbs to the
// window, whose user data is this object, and calls one of the virtual
// operations below, which the controller (app/WheelController) implements.
class WheelDialog {
public:
    // The most numbers the pad offers: the highest number of any format.
    static constexpr int padNumbers = 47;

    virtual void wheelNumbersTyped() = 0;             // the numbers field changed
    virtual void wheelNumberPicked(int number) = 0;   // a pad button was pressed
    virtual void wheelGuaranteeChosen() = 0;          // the guarantee choice changed
    virtual void makeWheel() = 0;                     // "Make Wheel"
    virtual void cancelWheel() = 0;                   // "Cancel"
    virtual void addWheel() = 0;                      // "Add to Tickets"
    virtual void closeWheel() = 0;                    // "Close" and the window's close box

    // Builds the window, hidden. Call it once.
    Fl_Double_Window* makeWheelWindow();

    Fl_Double_Window* wheelWindow = nullptr;
    Fl_Box* wheelHint = nullptr;
    Fl_Input* wheelNumbers = nullptr;
    Fl_Button* numberPad[padNumbers] = {};  // number n at n - 1
    Fl_Choice* guaranteeChoice = nullptr;
    Fl_Box* guaranteeWords = nullptr;
    Fl_Int_Input* wheelPowerball = nullptr;
    Fl_Int_Input* wheelSeconds = nullptr;
    Fl_Input* wheelPrice = nullptr;
    Fl_Button* makeWheelButton = nullptr;
    Fl_Progress* wheelProgress = nullptr;
    Fl_Button* cancelWheelButton = nullptr;
    Fl_Output* wheelGames = nullptr;
    Fl_Output* wheelBound = nullptr;
    Fl_Output* wheelCost = nullptr;
    Fl_Box* wheelNote = nullptr;
    Fl_Button* addWheelButton = nullptr;

protected:
    WheelDialog() = default;
    // Deleting the window is left to the controller, which made it.
    virtual ~WheelDialog() = default;
    WheelDialog(const WheelDialog&) = delete;
    WheelDialog& operator=(const WheelDialog&) = delete;
};
