#pragma once

class Fl_Double_Window;
class Fl_Output;
class Fl_Check_Button;
class Fl_Progress;
class Fl_Widget;
class ResultViewTable;

// The layout of the Results Manager window and its "Update Results" window.
// The two buttons with work behind them call the pure virtual operations,
// which DrawHistoryManager implements.
class DrawHistoryManagerGUI {
public:
    virtual void updateResults(Fl_Widget* pressed, void* userData) = 0;
    virtual void viewResults(int resultIndex) = 0;

    // Builds both windows, hidden; returns the "Update Results" window.
    Fl_Double_Window* makeWindow();

    // The "Results Manager" window; the main window's Options menu shows it.
    Fl_Double_Window* m_window = nullptr;

protected:
    ~DrawHistoryManagerGUI() = default;

    Fl_Output* m_latestNumber[5] = {};  // by result index
    Fl_Output* m_latestDate[5] = {};    // by result index
    ResultViewTable* m_resultTable = nullptr;
    Fl_Double_Window* m_updateWindow = nullptr;
    Fl_Check_Button* m_updateChoice[5] = {};  // by result index
    Fl_Progress* m_progress = nullptr;
};
