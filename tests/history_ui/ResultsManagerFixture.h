#pragma once

#include "base/PelloraException.h"
#include "history/DrawHistory.h"
#include "app/DrawHistoryManager.h"
#include "tests/support/TempFolder.h"
#include "tests/history/TestHttpServer.h"
#include "tests/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Fl_Group;
class Fl_Widget;

// The five hand-made results files in tests/history_ui/data, by result index.
extern const char* const fixtureFiles[DrawHistory::resultCount];

// A fixture results file's content.
std::string fixture(const std::string& fileName);

// The widget of `window` (searched through its groups) whose top left corner
// is at x, y and whose label is `label` (nullptr: any label).
Fl_Widget* widgetAt(Fl_Group* window, int x, int y, const char* label = nullptr);

// A Results Manager over a data folder in a temporary folder, with a
// "lottourls" of its own pointing every game at a 127.0.0.1 test server
// ("/TattsLotto.csv" and so on). Download failures go to the error box as in
// the program, which the scripted dialogs answer and record; time-outs are
// short.
class ResultsManagerTest : public ::testing::Test {
protected:
    ResultsManagerTest();
    ~ResultsManagerTest() override;

    // Copies the fixture files of the given games into the data folder.
    void storeFixtures(const std::vector<int>& resultIndices = {0, 1, 2, 3, 4});
    // The path of a game's results file in the data folder.
    std::string storedPath(int resultIndex) const;

    // Builds the store and the windows as the program does at start-up.
    void start();

    TempFolder dataFolder;
    TempFolder workFolder;
    TestHttpServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<DrawHistory> history;
    std::unique_ptr<DrawHistoryManager> manager;
};
