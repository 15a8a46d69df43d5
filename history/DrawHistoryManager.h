#pragma once

#include "history/DrawHistoryManagerGUI.h"

#include <curl/curl.h>

#include <string>

class DrawHistory;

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

    // "Update": downloads every ticked game in result-index order (a failed
    // one is reported through the download's error reporter and the next one
    // follows), re-reads all five results files and refreshes the window,
    // leaving the table on Monday/Wednesday Tattslotto. A press while a
    // download runs (the progress callback lets events through) is ignored.
    void updateResults(Fl_Widget* pressed, void* userData) override;

    // Shows one game (result index 0..4) in the results table.
    void viewResults(int resultIndex) override;

    // Writes each game's latest draw number and date into the window.
    void refreshLatest();

    bool updating() const { return m_updating; }
    const std::string& dataFolder() const { return m_dataFolder; }

private:
    void showStatus(const char* text);

    DrawHistory* m_history;
    std::string m_dataFolder;
    bool m_updating = false;
};

// The store's download progress function (libcurl's transfer-information
// shape). `manager` is the DrawHistoryManager: its bar shows the share
// downloaded (0 while the size is unknown), and the toolkit gets to handle
// events and repaint. Always returns 0: the player cannot cancel.
int downloadProgress(void* manager, curl_off_t downloadTotal, curl_off_t downloaded,
                     curl_off_t uploadTotal, curl_off_t uploaded);
