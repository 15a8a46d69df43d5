#pragma once

#include <functional>

class WindowOpener;

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Output;
class Fl_Check_Button;
class Fl_Progress;
class Fl_Widget;
class ResultViewTable;

// The layout of the Results Manager window and its "Update Results" window.
// The two buttons with work behind them call the pure virtual operations,
// which DrawHistoryManager implements; every callback finds this object
// through the user data of the window that holds the button.
class DrawHistoryManagerGUI {
public:
    virtual void updateResults(Fl_Widget* pressed, void* userData) = 0;
    virtual void viewResults(int resultIndex) = 0;
    // "Import Results File...": a results file merged into the stored
    // results of the game the table shows.
    virtual void importResults() = 0;
    // A click on a row of the results table: that draw's dividends are
    // shown below the table.
    virtual void selectDraw(int row) = 0;

    // Builds both windows, hidden; returns the "Update Results" window.
    // Call it once.
    Fl_Double_Window* makeWindow();

    // The "Results Manager" window; the main window's Options menu shows it.
    Fl_Double_Window* m_window = nullptr;

    // The widgets, for the code that drives or inspects the windows. Games
    // are named by result index (0 Tattslotto, 1 Oz Lotto, 2 Powerball,
    // 3 Set For Life, 4 Monday/Wednesday Tattslotto).
    Fl_Output* latestNumberOutput(int resultIndex) const;
    Fl_Output* latestDateOutput(int resultIndex) const;
    ResultViewTable* resultTable() const { return m_resultTable; }
    Fl_Double_Window* updateWindow() const { return m_updateWindow; }
    Fl_Check_Button* updateChoice(int resultIndex) const;
    Fl_Progress* progressBar() const { return m_progress; }
    Fl_Button* updateButton() const { return m_updateButton; }
    // The lines of the shown game's results file that were left out; no
    // label when the whole file was read.
    Fl_Box* loadProblemsBox() const { return m_loadProblems; }
    // How old each game's stored results are, below its "View Results".
    Fl_Output* freshnessOutput(int resultIndex) const;
    Fl_Button* importButton() const { return m_importButton; }
    // Below the table: the dividends of the picked draw (at first the
    // latest), or what to do when nothing is stored.
    Fl_Box* drawDetailBox() const { return m_drawDetail; }

    // Opens the windows of the "Tickets" and "Statistics" buttons (the
    // statistics on the lottery the table shows); the owner sets it.
    // Nothing while null.
    WindowOpener* opener = nullptr;
    // Called once the stored results have been read again after an update
    // or an import, for whoever checks tickets against them.
    std::function<void()> resultsChanged;
    Fl_Button* ticketsButton() const { return m_ticketsButton; }
    Fl_Button* statisticsButton() const { return m_statisticsButton; }

protected:
    // Deleting the windows is left to the derived class, which knows where
    // they came from.
    virtual ~DrawHistoryManagerGUI() = default;

    Fl_Output* m_latestNumber[5] = {};  // by result index
    Fl_Output* m_latestDate[5] = {};    // by result index
    ResultViewTable* m_resultTable = nullptr;
    Fl_Double_Window* m_updateWindow = nullptr;
    Fl_Check_Button* m_updateChoice[5] = {};  // by result index
    Fl_Progress* m_progress = nullptr;
    Fl_Button* m_updateButton = nullptr;
    Fl_Box* m_loadProblems = nullptr;
    Fl_Output* m_freshness[5] = {};  // by result index
    Fl_Button* m_importButton = nullptr;
    Fl_Box* m_drawDetail = nullptr;
    Fl_Button* m_ticketsButton = nullptr;
    Fl_Button* m_statisticsButton = nullptr;
};
