/*
 * Gives a test its own Results Manager, cut off from real data by temporary folders and a local
 * HTTP server. The constructor writes the address list that start() later hands to the history,
 * and a test that needs stored results writes them to the data folder between the two.
 */
#include "tests/history_ui/ResultsManagerFixture.h"

#include "app/ShowError.h"
#include "history/Download.h"

#include <FL/Fl_Group.H>

#include <cstring>

const char* const fixtureFiles[DrawHistory::resultCount] = {
    "TattsLotto.csv", "OzLotto.csv", "Powerball.csv", "SetForLife.csv", "MondayWednesdayLotto.csv",
};

std::string fixture(const std::string& fileName)
{
    return readFile(std::string(PELLORA_UI_RESULTS) + fileName);
}

Fl_Widget* widgetAt(Fl_Group* group, int x, int y, const char* label)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        // A child without a label matches only when no label was asked for; the null test also
        // keeps strcmp off a null pointer.
        const bool labelMatches =
            !label || (child->label() && std::strcmp(child->label(), label) == 0);
        if (child->x() == x && child->y() == y && labelMatches)
            return child;
    }
    return nullptr;
}

ResultsManagerTest::ResultsManagerTest()
{
    std::string urls;
    // Paired by position with fixtureFiles, so both must keep one order: index 2 writes
    // "POWERBALL_GAME" and the address of "/Powerball.csv".
    const char* const tags[DrawHistory::resultCount] = {
        "TATTS_GAME", "OZLOTTO_GAME", "POWERBALL_GAME", "SETFORLIFE_GAME", "MONWED_TATTS_GAME",
    };
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        urls += std::string(tags[i]) + " " + server.url(std::string("/") + fixtureFiles[i]) + "\n";
    writeFile(workFolder.path() + "lottourls", urls);
}

ResultsManagerTest::~ResultsManagerTest()
{
    // The manager was handed a raw pointer to the history, so it has to go first.
    manager.reset();
    history.reset();
}

void ResultsManagerTest::storeFixtures(const std::vector<int>& resultIndices)
{
    for (int i : resultIndices)
        writeFile(storedPath(i), fixture(fixtureFiles[i]));
}

std::string ResultsManagerTest::storedPath(int resultIndex) const
{
    return dataFolder.path() + fixtureFiles[resultIndex];
}

void ResultsManagerTest::start()
{
    history = std::make_unique<DrawHistory>(dataFolder.path(), workFolder.path() + "lottourls");
    DownloadTimeouts quick;
    quick.connectSeconds = 2;
    quick.lowSpeedSeconds = 2;
    history->setDownloadTimeouts(quick);
    manager = std::make_unique<DrawHistoryManager>(history.get(), dataFolder.path());
    manager->makeWindow();
    manager->refreshLatest();
}
