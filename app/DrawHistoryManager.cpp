#include "app/DrawHistoryManager.h"

#include "app/ShowError.h"
#include "games/Catalogue.h"
#include "games/Money.h"
#include "history/DataFolder.h"
#include "history/Date.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "ui/Dialogs.h"
#include "ui/ResultViewTable.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <algorithm>
#include <string>
#include <vector>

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

// "Downloading Weekday Lotto results 3100/3100" fits the bar at this size.
constexpr int countingLabelSize = 12;

// Light red behind the age of results a draw is missing from, dark red
// text, so it stands out from the fields beside it.
const Fl_Color staleBackground = fl_rgb_color(255, 214, 214);
const Fl_Color staleText = fl_rgb_color(150, 0, 0);

// What the player reads about a stored file that is not of its game, and
// what an update does about it.
std::string notOfGameText(const DrawHistory& history, const ResultsGame& game)
{
    const Outcome ofGame = history.storedFileOfGame(game.resultIndex);
    if (ofGame.ok())
        return std::string();
    return ofGame.reason() + ".\nUpdate Results fetches the complete " + game.title +
           " history anew and keeps this file beside it as " + game.fileName + ".damaged.";
}

void showFreshness(Fl_Output& output, const ResultsGame& game, const DrawHistory& history, const Date& now)
{
    const std::string notOfGame = notOfGameText(history, game);
    if (!notOfGame.empty()) {
        output.value(wrongFileText);
        output.color(staleBackground);
        output.textcolor(staleText);
        output.copy_tooltip(notOfGame.c_str());
        output.redraw();
        return;
    }
    const Date latest = history.drawDate(game.resultIndex, 0);
    const Freshness freshness = freshnessOf(game, latest, now);
    output.value(freshnessLabel(freshness).c_str());
    output.color(freshness.stale ? staleBackground : FL_BACKGROUND2_COLOR);
    output.textcolor(freshness.stale ? staleText : FL_FOREGROUND_COLOR);
    const std::string tip =
        freshness.known ? freshnessSentence(game, history.latestDrawNumber(game.resultIndex), latest, freshness)
                        : std::string();
    output.copy_tooltip(tip.empty() ? nullptr : tip.c_str());
    output.redraw();
}

// "Tattslotto, Oz Lotto" for the summary of an update.
std::string gameList(const std::vector<int>& resultIndices)
{
    std::string list;
    for (int i : resultIndices)
        list += (list.empty() ? "" : ", ") + std::string(resultsGame(i)->title);
    return list;
}

// "Tattslotto (3 new draws)" for the summary of an update.
std::string updatedGame(const ResultsGame& game, int newDraws)
{
    if (newDraws == 0)
        return std::string(game.title) + " (no new draws)";
    return std::string(game.title) + " (" + std::to_string(newDraws) + (newDraws == 1 ? " new draw)" : " new draws)");
}

}  // namespace

const char* const nothingStoredText = "No results stored yet: press Update Results";

const char* const wrongFileText = "Wrong results file";

const char* const unreachableAdvice =
    "Pellora could not reach the results service: check the internet connection, then press Update again.";

DrawHistoryManager::DrawHistoryManager(DrawHistory* history, const std::string& dataFolder)
    : m_history(history), m_dataFolder(dataFolder)
{
    m_history->setProgressTarget(downloadProgress, this);
    // Failures of an update reach the player in the error box.
    m_history->setProblemReporter(showError);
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
    rememberPosition();
    if (!m_viewed || m_resultTable->resultIndex() != resultIndex)
        m_resultTable->selectRow(-1);
    m_viewed = true;
    m_resultTable->setSource(m_history, resultIndex);
    m_resultTable->label(blankTitle);
    m_resultTable->label(tableTitles[resultIndex]);
    m_resultTable->refresh();
    if (m_topRow[resultIndex] < 0)
        m_resultTable->showLatest();
    else
        m_resultTable->row_position(m_topRow[resultIndex]);
    showDrawDetail();
    if (m_loadProblems) {
        const std::string notOfGame = notOfGameText(*m_history, *resultsGame(resultIndex));
        const std::string report = m_history->loadReport(resultIndex);
        if (!notOfGame.empty())
            m_loadProblems->copy_label(notOfGame.c_str());
        else
            m_loadProblems->copy_label(report.empty() ? nullptr : ("Some lines could not be read:\n" + report).c_str());
        m_loadProblems->redraw_label();
    }
}

void DrawHistoryManager::rememberPosition()
{
    if (!m_viewed)
        return;
    m_topRow[m_resultTable->resultIndex()] = m_resultTable->showsLatest() ? -1 : m_resultTable->row_position();
}

void DrawHistoryManager::selectDraw(int row)
{
    if (!m_resultTable || !m_viewed)
        return;
    m_resultTable->selectRow(row);
    showDrawDetail();
}

void DrawHistoryManager::showDrawDetail()
{
    if (!m_drawDetail)
        return;
    const int game = m_resultTable->resultIndex();
    const int rows = m_history->drawCount(game);
    std::string text;
    if (rows == 0) {
        text = nothingStoredText;
    } else {
        const int row = m_resultTable->selectedRow() >= 0 ? m_resultTable->selectedRow() : rows - 1;
        const int draw = m_history->drawNumberAt(game, static_cast<unsigned>(row));
        text = "Draw " + std::to_string(draw) + ", " + m_history->drawDate(game, draw).toString() + "\n";
        const std::vector<Cents> dividends = m_history->dividends(game, draw);
        if (dividends.empty())
            text += "No dividends are stored for this draw.";
        for (std::size_t d = 0; d < dividends.size(); ++d)
            text += "Division " + std::to_string(d + 1) + ": " +
                    (dividends[d] > 0 ? "$" + formatDollarsGrouped(dividends[d]) : std::string("not won")) + "\n";
    }
    m_drawDetail->copy_label(text.c_str());
    if (m_window)
        m_window->redraw();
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
    const Date now = today();
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        if (Fl_Output* output = m_freshness[i])
            showFreshness(*output, *resultsGame(i), *m_history, now);
    // The table was first filled before the box below it was built.
    if (m_viewed)
        showDrawDetail();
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
        showError(busy);
        return;
    }

    // Mistakes in the address list are told once, before the downloads
    // they may spoil.
    m_history->reportUrlProblems();
    std::vector<int> updated;
    std::string failures;
    std::string changes;
    std::string unreadable;     // stored lines no draw could be read from
    std::string replacedFiles;  // stored files that were not of their game
    // Games whose server could not be reached are told together, with one
    // piece of advice and the network's own words once.
    std::vector<int> unreached;
    std::string unreachedReason;
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        if (!m_updateChoice[i] || !m_updateChoice[i]->value())
            continue;
        showStatus(resultsGame(i)->statusText);
        // The count of draws after the status text takes a smaller font to
        // fit the bar.
        m_progress->labelsize(m_history->usesResultsService(i) ? countingLabelSize : FL_NORMAL_SIZE);
        m_updatingGame = i;
        // A failed game is told in the summary; the next ticked game is
        // fetched all the same.
        const UpdateOutcome outcome = m_history->update(i);
        m_updatingGame = -1;
        if (outcome.ok()) {
            updated.push_back(i);
        } else if (outcome.status.isUnreachable()) {
            unreached.push_back(i);
            if (unreachedReason.empty())
                unreachedReason = outcome.status.reason();
        } else {
            failures += std::string(resultsGame(i)->title) + ": " + outcome.status.reason() + "\n";
        }
        for (const std::string& change : outcome.changes)
            changes += std::string(resultsGame(i)->title) + ": " + change + ".\n";
        for (const std::string& line : outcome.unreadable)
            unreadable += std::string(resultsGame(i)->title) + ": " + line + ".\n";
        if (!outcome.damagedKept.empty())
            replacedFiles += std::string(resultsGame(i)->title) + ": " + outcome.damagedKept + ".\n";
    }
    m_progress->labelsize(FL_NORMAL_SIZE);
    m_progress->label("Finished.");
    m_progress->redraw();

    int drawsBefore[DrawHistory::resultCount];
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        drawsBefore[i] = m_history->drawCount(i);
    m_history->reloadAll();
    // The table stays on the game the player was looking at.
    viewResults(m_resultTable ? m_resultTable->resultIndex() : 0);
    refreshLatest();
    if (resultsChanged)
        resultsChanged();

    // Numbers the service changed on stored draws are told whatever else
    // happened: a check made against the old numbers may have to be redone.
    if (!replacedFiles.empty())
        showMessage("Stored results files that were not of their game were replaced:\n" + replacedFiles);
    if (!changes.empty())
        showMessage("The results service gave other numbers or dates for stored draws:\n" + changes);
    if (!unreadable.empty())
        showMessage("Some stored results lines could not be read:\n" + unreadable);
    if (failures.empty() && unreached.empty())
        return;
    std::string summary;
    if (!unreached.empty())
        summary = std::string(unreachableAdvice) + "\nNot reached: " + gameList(unreached) + ". (" +
                  unreachedReason + ")\n";
    summary += failures + "\n";
    if (updated.empty()) {
        summary += "No results were updated.";
    } else {
        summary += "Updated: ";
        for (std::size_t n = 0; n < updated.size(); ++n) {
            const int i = updated[n];
            summary += (n > 0 ? ", " : "") + updatedGame(*resultsGame(i), m_history->drawCount(i) - drawsBefore[i]);
        }
        summary += ".";
    }
    showError(PelloraException(downloadFailureMessage, summary));
}

void DrawHistoryManager::updateGames(const std::vector<int>& resultIndices)
{
    if (m_updating || !m_updateWindow)
        return;
    for (int i = 0; i < DrawHistory::resultCount; ++i)
        if (m_updateChoice[i])
            m_updateChoice[i]->value(std::find(resultIndices.begin(), resultIndices.end(), i) != resultIndices.end());
    m_updateWindow->show();
    updateResults(nullptr, nullptr);
}

void DrawHistoryManager::importResults()
{
    if (m_updating || !m_resultTable || !m_history->urlsLoaded())
        return;
    const ResultsGame& game = *resultsGame(m_resultTable->resultIndex());
    const std::optional<std::string> file =
        chooseFile("Import " + std::string(game.title) + " Results File", "*.{csv,CSV}", std::string(), FileUse::open);
    if (!file)
        return;
    FlagGuard running(m_updating);
    FileLock lock;
    try {
        lockForUpdate(m_history->dataFolder(), lock);
    } catch (const PelloraException& busy) {
        showError(busy);
        return;
    }
    const UpdateOutcome outcome = m_history->importFile(game.resultIndex, *file);
    if (!outcome.ok()) {
        showError(PelloraException("Could not import the results file.", outcome.status.reason()));
        return;
    }
    m_history->reloadAll();
    viewResults(game.resultIndex);
    refreshLatest();
    if (resultsChanged)
        resultsChanged();
    showMessage("Imported " + std::to_string(outcome.draws) + (outcome.draws == 1 ? " draw" : " draws") +
                " into the " + game.title + " results, " + std::to_string(outcome.added) + " of them new. " +
                std::to_string(m_history->drawCount(game.resultIndex)) + " draws are stored.");
}

void DrawHistoryManager::showProgress(curl_off_t total, curl_off_t done)
{
    if (!m_progress)
        return;
    m_progress->value(total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f);
    // An update from the results service counts draws over many requests;
    // the count goes after the status text.
    if (m_updatingGame >= 0 && total > 0 && m_history->usesResultsService(m_updatingGame)) {
        const std::string status = std::string(resultsGame(m_updatingGame)->statusText) + " " +
                                   std::to_string(done) + "/" + std::to_string(total);
        if (!m_progress->label() || status != m_progress->label())
            m_progress->copy_label(status.c_str());
    }
    m_progress->redraw();
}

int downloadProgress(void* manager, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                     curl_off_t)
{
    DrawHistoryManager* owner = static_cast<DrawHistoryManager*>(manager);
    if (!owner || !owner->progressBar())
        return 0;
    owner->showProgress(downloadTotal, downloaded);
    Fl::check();
    return 0;
}
