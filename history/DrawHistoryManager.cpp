#include "history/DrawHistoryManager.h"

#include "games/Catalogue.h"
#include "history/DataFolder.h"
#include "history/Date.h"
#include "history/DrawHistory.h"
#include "history/ResultViewTable.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <string>

namespace {

// By result index.
const char* const tableTitles[DrawHistory::resultCount] = {
    "Tattslotto Results",
    "OzLotto Results",
    "Powerball Results",
    "Set For Life Results",
    "Monday, Wednesday Tattslotto Results",
};

// Wider than any title. The toolkit repaints only the area of the label it
// is given; passing through this one first makes it clear all of a longer
// title before a shorter one is drawn.
const char* const blankTitle =
    "                                                                             ";

// Clears a flag on every way out of a scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

DrawHistoryManager::DrawHistoryManager(DrawHistory* history, const std::string& dataFolder)
    : m_history(history), m_dataFolder(dataFolder)
{
    m_history->setProgressTarget(downloadProgress, this);
}

DrawHistoryManager::~DrawHistoryManager()
{
    // Later downloads must not reach a bar that is gone, and no button may
    // call into this object once it is gone.
    m_history->setProgressTarget(nullptr, nullptr);
    delete m_window;
    delete m_updateWindow;
}

void DrawHistoryManager::viewResults(int resultIndex)
{
    if (!m_history->urlsLoaded() || !m_resultTable)
        return;
    if (resultIndex < 0 || resultIndex >= DrawHistory::resultCount)
        return;
    m_resultTable->setSource(m_history, resultIndex);
    m_resultTable->label(blankTitle);
    m_resultTable->label(tableTitles[resultIndex]);
    m_resultTable->refresh();
    if (m_loadProblems) {
        const std::string report = m_history->loadReport(resultIndex);
        m_loadProblems->copy_label(report.empty() ? nullptr : ("Some lines could not be read:\n" + report).c_str());
        m_loadProblems->redraw_label();
    }
}

void DrawHistoryManager::refreshLatest()
{
    if (!m_history->urlsLoaded())
        return;
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        if (m_latestNumber[i])
            m_latestNumber[i]->value(std::to_string(m_history->latestDrawNumber(i)).c_str());
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        if (m_latestDate[i])
            m_latestDate[i]->value(m_history->drawDate(i, 0).toString().c_str());
}

void DrawHistoryManager::showStatus(const char* text)
{
    m_progress->label(text);
    m_progress->value(0);
    m_progress->redraw();
}

void DrawHistoryManager::updateResults(Fl_Widget*, void*)
{
    // The progress callback lets the toolkit handle events mid-transfer, and
    // "Update" stays pressable; a second run inside the first would download
    // the same files again and reload the tables under the running one.
    if (m_updating || !m_progress)
        return;
    FlagGuard running(m_updating);

    // Another window or pellora-cli updating the same folder finishes first;
    // the lock is held until every ticked game is fetched and read again.
    showStatus("Beginning transfer...");
    Fl::check();
    FileLock lock;
    try {
        lockForUpdate(m_history->dataFolder(), lock);
    } catch (const PelloraException& busy) {
        showStatus("");
        m_progress->copy_label(busy.what());
        reportUpdateProblem(busy);
        return;
    }

    // Mistakes in the address list are told once, before the downloads
    // they may spoil.
    m_history->reportUrlProblems();
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        if (!m_updateChoice[i] || !m_updateChoice[i]->value())
            continue;
        showStatus(resultsGame(i)->statusText);
        // A failure has been reported by the download itself; the next
        // ticked game is fetched all the same.
        m_history->download(i);
    }
    m_progress->label("Finished.");
    m_progress->redraw();

    m_history->reloadAll();
    for (int i : {0, 1, 3, 2, 4})
        viewResults(i);
    refreshLatest();
}

int downloadProgress(void* manager, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                     curl_off_t)
{
    DrawHistoryManager* owner = static_cast<DrawHistoryManager*>(manager);
    if (!owner || !owner->progressBar())
        return 0;
    Fl_Progress* bar = owner->progressBar();
    const float share =
        downloadTotal > 0 ? static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(downloadTotal))
                          : 0.0f;
    bar->value(share);
    bar->redraw();
    Fl::check();
    return 0;
}
