#pragma once

#include "history/TicketStore.h"
#include "ui/MyTicketsWindow.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class DrawHistory;
class PelloraException;
struct ResultsGame;
struct TicketFormat;

// The My Tickets window's work: the kept tickets listed from the tickets
// database with their status, the chosen one's entries and results, the
// totals and the net of every ticket draw by draw; tickets renamed and
// removed (after asking); and new tickets kept from the Tickets window or a
// game tab through the keep window.
//
// The window reads the database afresh each time it is shown or changed,
// so what pellora-cli or a timer did meanwhile shows too. Results the player
// has not seen are marked new while the window is open in this run, and
// count as seen from then on. Errors go to the error box.
class MyTicketsController : public MyTicketsWindow {
public:
    // `history` is the store the draws are read from; not owned, it must
    // outlive the controller. Builds the windows, hidden.
    explicit MyTicketsController(const DrawHistory* history);
    ~MyTicketsController() override;
    MyTicketsController(const MyTicketsController&) = delete;
    MyTicketsController& operator=(const MyTicketsController&) = delete;

    // Reads the tickets again and shows the window, or brings it to the front.
    void show();
    // Reads the tickets again; the chosen one stays chosen.
    void refresh();

    // Opens the keep window for these entries (one per line, as ticket
    // files hold them) of `format`, `results` offered first when the format
    // is played in more than one lottery.
    void offerToKeep(const TicketFormat& format, const std::string& entries, const ResultsGame* results);
    // Results the main window announced: marked new in the window in this run.
    void noteAnnounced(const std::vector<TicketResult>& fresh);

    void chooseTicket() override;
    void renameTicket() override;
    void removeTicket() override;
    void chooseFirstDraw() override;
    void keepTicket() override;
    void closeWindow() override;

    // What the window shows, for tests.
    const std::vector<KeptTicket>& shownTickets() const { return m_tickets; }
    // Chooses a ticket of the table by name; false when none is so named.
    bool chooseTicketNamed(const std::string& name);
    std::string detailsText() const;
    const std::vector<const ResultsGame*>& offeredResults() const { return m_offeredResults; }

private:
    using ResultKey = std::pair<long long, int>;  // ticket id, draw number

    void load();
    void showTable();
    void showChosen();
    void showTotals();
    const KeptTicket* chosenTicket() const;
    bool isNew(const TicketResult& result) const { return m_fresh.count({result.ticketId, result.drawNumber}) > 0; }
    std::vector<TicketResult> resultsOf(long long ticketId) const;
    KeptTicket ticketToKeep() const;

    const DrawHistory* m_history;
    std::vector<KeptTicket> m_tickets;
    std::vector<TicketResult> m_results;  // of every ticket, by ticket then draw
    std::set<ResultKey> m_fresh;
    std::string m_chosenName;

    const TicketFormat* m_keepFormat = nullptr;
    std::string m_keepEntries;
    std::vector<const ResultsGame*> m_offeredResults;
};
