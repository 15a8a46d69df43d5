#pragma once

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Group;
class Fl_Input;
class Fl_Int_Input;
class Fl_Output;
class Fl_Progress;
class Fl_Return_Button;
class Fl_Round_Button;
class Fl_Text_Buffer;
class Fl_Text_Editor;
class NetChart;
class WinsTable;
class WindowOpener;

// The layout of the Tickets window, where tickets are checked against a run
// of stored draws, and of its small window for a System or PowerHit entry.
// Widgets do no work themselves: each callback climbs to its window, whose
// user data is this object, and calls one of the virtual operations below,
// which the controller (app/TicketsController) implements.
class TicketsWindow {
public:
    virtual void chooseFormat() = 0;     // the format chosen changed
    virtual void openTickets() = 0;      // "Open..."
    virtual void saveTickets() = 0;      // "Save..."
    virtual void clearTickets() = 0;     // "Clear"
    virtual void showEntryWindow() = 0;  // "Add System or PowerHit..."
    virtual void addEntry() = 0;         // "Add" of the entry window
    virtual void togglePowerHit() = 0;   // its PowerHit box
    virtual void showWheelDialog() = 0;  // "Make a Wheel..."
    virtual void chooseDraws() = 0;      // a choice of draws was picked
    virtual void check() = 0;            // "Check"
    virtual void keepAsMyTicket() = 0;   // "Keep as My Ticket..."
    virtual void cancel() = 0;           // "Cancel"
    virtual void saveReport() = 0;       // "Save report..."
    virtual void exportTable() = 0;      // "Export..."
    virtual void closeWindow() = 0;      // "Close" and the window's close box

    // Builds both windows, hidden, and returns the Tickets window. Call it
    // once, after ticketsBuffer exists.
    Fl_Double_Window* makeWindow();

    // Owned by the controller, created before makeWindow() attaches it.
    Fl_Text_Buffer* ticketsBuffer = nullptr;
    // Opens My Tickets' keep window for "Keep as My Ticket..."; the owner
    // sets it. Nothing while null.
    WindowOpener* opener = nullptr;

    Fl_Double_Window* ticketsWindow = nullptr;
    Fl_Choice* formatChoice = nullptr;
    Fl_Button* openButton = nullptr;
    Fl_Button* saveButton = nullptr;
    Fl_Choice* resultsChoice = nullptr;
    Fl_Box* ticketsHint = nullptr;
    Fl_Text_Editor* ticketsEditor = nullptr;
    Fl_Button* addEntryButton = nullptr;
    Fl_Button* wheelButton = nullptr;
    Fl_Button* clearButton = nullptr;
    Fl_Group* drawsGroup = nullptr;
    Fl_Round_Button* latestDraw = nullptr;
    Fl_Round_Button* oneDraw = nullptr;
    Fl_Int_Input* drawNumberInput = nullptr;
    Fl_Round_Button* drawRange = nullptr;
    Fl_Int_Input* fromInput = nullptr;
    Fl_Int_Input* toInput = nullptr;
    Fl_Round_Button* allDraws = nullptr;
    Fl_Input* priceInput = nullptr;
    Fl_Button* keepButton = nullptr;
    Fl_Button* checkButton = nullptr;
    Fl_Progress* progressBar = nullptr;
    Fl_Button* cancelButton = nullptr;

    Fl_Output* drawsOutput = nullptr;
    Fl_Output* gamesOutput = nullptr;
    Fl_Output* costOutput = nullptr;
    Fl_Output* skippedOutput = nullptr;
    Fl_Output* wonOutput = nullptr;
    Fl_Output* netOutput = nullptr;
    Fl_Output* bestOutput = nullptr;
    Fl_Output* droughtOutput = nullptr;
    Fl_Box* noteBox = nullptr;
    WinsTable* winsTable = nullptr;
    NetChart* netChart = nullptr;
    Fl_Button* saveReportButton = nullptr;
    Fl_Button* exportButton = nullptr;

    Fl_Double_Window* entryWindow = nullptr;
    Fl_Box* entryHint = nullptr;
    Fl_Input* entryNumbers = nullptr;
    Fl_Int_Input* entryPowerball = nullptr;
    Fl_Check_Button* entryPowerHit = nullptr;
    Fl_Return_Button* entryAddButton = nullptr;

protected:
    TicketsWindow() = default;
    // Deleting the windows is left to the controller, which made them.
    virtual ~TicketsWindow() = default;
    TicketsWindow(const TicketsWindow&) = delete;
    TicketsWindow& operator=(const TicketsWindow&) = delete;

private:
    void makeTicketsPanel();
    void makeResultsPanel();
    void makeEntryWindow();
};
