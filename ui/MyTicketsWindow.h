#pragma once

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Int_Input;
class Fl_Output;
class Fl_Return_Button;
class Fl_Round_Button;
class Fl_Text_Buffer;
class Fl_Text_Display;
class NetChart;

// The layout of the My Tickets window, where the player's kept tickets are
// listed with what they won, and of its small window that keeps a new
// ticket. Widgets do no work themselves: each callback climbs to its window,
// whose user data is this object, and calls one of the virtual operations
// below, which the controller (app/MyTicketsController) implements.
//
// Every text is dark on a light ground or light on a dark one, at least
// 4.5:1 apart, so it reads on any screen.
class MyTicketsWindow {
public:
    virtual void chooseTicket() = 0;   // a line of the table was picked
    virtual void renameTicket() = 0;   // "Rename"
    virtual void removeTicket() = 0;   // "Remove..."
    virtual void chooseFirstDraw() = 0;  // "The next draw" or "Draw" of the keep window
    virtual void keepTicket() = 0;     // "Keep" of the keep window
    virtual void closeWindow() = 0;    // "Close" and the window's close box

    // Builds both windows, hidden, and returns the My Tickets window. Call
    // it once, after detailsBuffer exists.
    Fl_Double_Window* makeWindow();

    // Owned by the controller, created before makeWindow() attaches it.
    Fl_Text_Buffer* detailsBuffer = nullptr;

    Fl_Double_Window* myTicketsWindow = nullptr;
    Fl_Hold_Browser* ticketTable = nullptr;  // a heading line, then one line per ticket
    Fl_Input* nameInput = nullptr;
    Fl_Button* renameButton = nullptr;
    Fl_Button* removeButton = nullptr;
    Fl_Text_Display* detailsDisplay = nullptr;
    Fl_Output* paidOutput = nullptr;
    Fl_Output* wonOutput = nullptr;
    Fl_Output* netOutput = nullptr;
    NetChart* netChart = nullptr;
    Fl_Box* noteBox = nullptr;

    Fl_Double_Window* keepWindow = nullptr;
    Fl_Box* keepHint = nullptr;
    Fl_Input* keepName = nullptr;
    Fl_Choice* keepResults = nullptr;
    Fl_Round_Button* keepNextDraw = nullptr;
    Fl_Round_Button* keepOneDraw = nullptr;
    Fl_Int_Input* keepDrawNumber = nullptr;
    Fl_Int_Input* keepDraws = nullptr;
    Fl_Input* keepPrice = nullptr;
    Fl_Return_Button* keepButton = nullptr;

protected:
    MyTicketsWindow() = default;
    // Deleting the windows is left to the controller, which made them.
    virtual ~MyTicketsWindow() = default;
    MyTicketsWindow(const MyTicketsWindow&) = delete;
    MyTicketsWindow& operator=(const MyTicketsWindow&) = delete;

private:
    void makeKeepWindow();
};
