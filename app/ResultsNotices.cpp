/*
 * Compares the stored results with today's date and with the kept tickets, and speaks to the
 * player only when there is something to tell. The offer gathers the outdated games into one
 * question and hands their indexes to the Results Manager. The ticket notice checks the tickets,
 * shows the fresh results and then marks them seen, an order that keeps unshown results from being
 * lost.
 */
#include "app/ResultsNotices.h"

#include "app/DrawHistoryManager.h"
#include "app/MyTicketsController.h"
#include "app/PlayerSettings.h"
#include "app/ShowError.h"
#include "app/WindowControllers.h"
#include "base/PelloraException.h"
#include "games/Catalogue.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/TicketStore.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

ResultsNotices::ResultsNotices(DrawHistory& history, WindowControllers& windows, PlayerSettings& settings)
    : m_history(history), m_windows(windows), m_settings(settings)
{
}

void ResultsNotices::offerUpdate()
{
    if (m_offered)
        return;
    // Set before the settings are looked at, so a later call returns at once whatever happened in
    // this one.
    m_offered = true;
    if (!m_settings.offerUpdateAtStart())
        return;
    const Date now = today();
    std::vector<int> outdated;
    std::string sentences;
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        if (m_history.drawCount(i) == 0)
            continue;
        // Another game's latest draw says nothing of this game's age, and an
        // update fetches the whole history anew.
        if (!m_history.storedFileOfGame(i).ok()) {
            // Listed without a look at dates, since the draws in the file belong to another game.
            outdated.push_back(i);
            sentences += std::string(resultsGame(i)->title) +
                         " results: the stored file holds another game's draws, not this game's.\n";
            continue;
        }
        // Index 0 is the newest draw, the one whose age decides.
        const Date latest = m_history.drawDate(i, 0);
        const Freshness freshness = freshnessOf(*resultsGame(i), latest, now);
        if (!freshness.stale)
            continue;
        outdated.push_back(i);
        sentences += freshnessSentence(*resultsGame(i), m_history.latestDrawNumber(i), latest, freshness) + "\n";
    }
    if (outdated.empty())
        return;
    // Each sentence ends its own line, so the extra break leaves an empty line before the
    // question.
    const int answer = askChoice(sentences + "\nUpdate " + (outdated.size() == 1 ? "it" : "them") + " now?",
                                 "Not Now", "Update", "Don't Ask Again", "Outdated Results");
    // Answers count from 0: "Not Now" is 0 and changes nothing, so the offer returns in the next
    // run.
    if (answer == 2)
        m_settings.stopOfferingUpdates();
    else if (answer == 1)
        m_windows.resultsManager().updateGames(outdated);
}

void ResultsNotices::announceKeptTickets()
{
    const std::string& folder = m_history.dataFolder();
    // Without a ticket store there is nothing to check, and none is opened.
    if (!TicketStore::existsIn(folder))
        return;
    MyTicketsController& myTickets = m_windows.myTickets();
    try {
        TicketStore store(folder);
        // The check has to come before newResults(), which reports what it found.
        store.checkTickets(m_history);
        const std::vector<TicketResult> fresh = store.newResults();
        if (!fresh.empty()) {
            myTickets.noteAnnounced(fresh);
            const int choice =
                askChoice(newResultsAnnouncement(fresh), "Close", "Open My Tickets", nullptr, "My Tickets");
            // Seen once the box has shown them, not before.
            store.markSeen(fresh);
            // Opening the window takes the place of the refresh below.
            if (choice == 1) {
                m_windows.showMyTickets();
                return;
            }
        }
        // An open My Tickets window shows what the update brought.
        if (myTickets.myTicketsWindow->shown())
            myTickets.refresh();
    } catch (const PelloraException& error) {
        showError(error);
    }
}
