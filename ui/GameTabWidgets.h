#pragma once

#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Group;
class Fl_Round_Button;
class Fl_Text_Buffer;
class Fl_Text_Display;
class Fl_Value_Input;
struct TabGame;
struct TabLayout;

// The widgets of one game tab of the main window, and its two windows: the
// entry form and its own table of divisions. UserInterface makes them from
// the tab's catalogue row and layout; the controller reads and fills them.
// A part the tab does not have is null (or empty).
struct GameTabWidgets {
    const TabGame* game = nullptr;
    const TabLayout* layout = nullptr;
    Fl_Group* tab = nullptr;
    // Enough fields for the draws of every game the tab plays, left to
    // right; those the game played lacks are hidden.
    std::vector<Fl_Value_Input*> drawFields;   // the winning numbers
    Fl_Group* extrasGroup = nullptr;
    std::vector<Fl_Value_Input*> extraFields;  // the supplementaries, bonus numbers or the Powerball
    Fl_Text_Display* display = nullptr;
    Fl_Text_Buffer* buffer = nullptr;          // the games the display shows
    Fl_Button* formButton = nullptr;
    Fl_Check_Button* ensurePowerball = nullptr;
    Fl_Value_Input* drawNumber = nullptr;      // for "Use Draw Results"
    // The choice of the lottery whose draws "Use Draw Results" takes, by
    // TabGame::results(); empty where the tab's games are checked against
    // one lottery's draws.
    Fl_Group* dayGroup = nullptr;
    std::vector<Fl_Round_Button*> dayButtons;
    // The choice of the game played, and the numbers that game takes below
    // it; null where the tab plays one.
    Fl_Choice* formatChoice = nullptr;
    Fl_Box* formatNumbers = nullptr;
    Fl_Double_Window* formWindow = nullptr;
    Fl_Group* formGroup = nullptr;             // empty: the controller fills in the grid
    Fl_Double_Window* divisionsWindow = nullptr;
};
