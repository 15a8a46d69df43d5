#pragma once

#include "ui/DrawHistoryManagerGUI.h"

#include <curl/curl.h>

#include <string>
#include <vector>

class DrawHistory;

// The advice that heads the summary of an update when a game's server could
// not be reached.
extern const char* const unreachableAdvice;

// The Results Manager: shows the latest draw of each game and a table of all
// draws of one game, and downloads the results files the player ticks in
// the "Update Results" window.
//
// Create it, call makeWindow() once, then refreshLatest(); the windows stay
// hidden until shown and are deleted with the manager.
class DrawHistoryManager : public DrawHistoryManagerGUI {
public:
    // Makes this object the store's download progress target, so every
    // download moves the bar of the "Update Results" window. `history` is
    // not owned and must outlive the manager; `dataFolder` is kept as given.
    DrawHistoryManager(DrawHistory* history, const std::string& dataFolder);
    ~DrawHistoryManager() override;
    DrawHistoryManager(const DrawHistoryManager&) = delete;
    DrawHistoryManager& operator=(const DrawHistoryManager&) = delete;

    // "Update": updates every ticked game in result-index order, from the
    // results service or its results file (a failed one does not stop the
    // next), re-reads all five results files and refreshes the window,
    // leaving the table on the game it showed. When any game failed, one
    // error box at the end says which games were updated and which failed
    // and why; the games whose server could not be reached are named
    // together after one line of advice. A press while an update runs (the progress
    // callback lets events through) is ignored.
    void updateResults(Fl_Widget* pressed, void* userData) override;

    // Ticks the games `resultIndices` alone in the "Update Results" window,
    // shows it and runs "Update" on them, as the player would.
    void updateGames(const std::vector<int>& resultIndices);

    // Shows one game (result index 0..4) in the results table.
    void viewResults(int resultIndex) override;

    // Asks for a results file and merges it into the stored results of the
    // game the table shows; says how many draws it brought, or in the error
    // box why it was refused. Ignored while an update runs.
    void importResults() override;

    // Shows the dividends of the draw in `row` of the table below it.
    void selectDraw(int row) override;

    // Writes each game's latest draw number and date into the window, and
    // how old they are.
    void refreshLatest();

    bool updating() const { return m_updating; }
    const std::string& dataFolder() const { return m_dataFolder; }

    // The bar of the "Update Results" window follows the game being
    // updated: its share done, and for an update from the results service
    // the draws fetched of the draws to fetch after its status text.
    void showProgress(curl_off_t total, curl_off_t done);

private:
    void showStatus(const char* text);

    DrawHistory* m_history;
    std::string m_dataFolder;
    bool m_updating = false;
    int m_updatingGame = -1;  // result index, while its update runs
    // Where the player left each game's table: its top row, or -1 while the
    // latest draw was in view (a game is first shown at its latest draw,
    // and after an update that brings more, still at its latest).
    int m_topRow[5] = {-1, -1, -1, -1, -1};
    bool m_viewed = false;  // a game has been shown in the table
    void rememberPosition();
    void showDrawDetail();
};

// Shown below the results table while the game shown has nothing stored.
extern const char* const nothingStoredText;
// Shown in a game's results age while its stored file is not of the game;
// its tooltip, and the box below the table, say why.
extern const char* const wrongFileText;

// The store's download progress function (libcurl's transfer-information
// shape). `manager` is the DrawHistoryManager: its bar shows the share
// downloaded (0 while the size is unknown), and the toolkit gets to handle
// events and repaint. Always returns 0: the player cannot cancel.
int downloadProgress(void* manager, curl_off_t downloadTotal, curl_off_t downloaded,
                     curl_off_t uploadTotal, curl_off_t uploaded);
