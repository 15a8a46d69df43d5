#pragma once

#include "base/PrintableText.h"
#include "base/Outcome.h"
#include "games/Money.h"
#include "history/TicketHistory.h"
#include "ui/TicketsWindow.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawHistory;
class WheelController;
class PelloraException;
struct ResultsGame;
struct TicketFormat;

// The Tickets window's work: the tickets typed, pasted or opened, checked
// against a run of stored draws of one lottery, with the summary, the table
// of wins by draw and the chart of the net shown, and the report and the
// table of wins saved.
//
// A check of a million games against every stored draw takes a while: the
// progress bar moves, the window keeps answering (the check lets the toolkit
// handle events as it goes), "Cancel" stops it, and a second "Check" meanwhile
// is ignored. Errors go to the error box.
class TicketsController : public TicketsWindow {
public:
    // `history` is the store the draws are read from; not owned, it must
    // outlive the controller. Builds the windows, hidden.
    explicit TicketsController(const DrawHistory* history);
    ~TicketsController() override;
    TicketsController(const TicketsController&) = delete;
    TicketsController& operator=(const TicketsController&) = delete;

    // Shows the window, or brings it to the front.
    void show();

    void chooseFormat() override;
    void openTickets() override;
    void saveTickets() override;
    void clearTickets() override;
    void showEntryWindow() override;
    void addEntry() override;
    void togglePowerHit() override;
    void showWheelDialog() override;
    void chooseDraws() override;
    void check() override;
    // Opens My Tickets' keep window on the tickets of the list, with their
    // format and lottery; an empty list or one that does not read is told.
    void keepAsMyTicket() override;
    void cancel() override;
    void saveReport() override;
    void exportTable() override;
    void closeWindow() override;

    // "Open..." without the chooser: the tickets of a ticket file, with its
    // format chosen, or the error box.
    void openTicketsFile(const std::string& path);
    // Chooses a format and shows what it plays.
    void selectFormat(const TicketFormat& format);
    const TicketFormat& chosenFormat() const;
    // The lotteries the chosen format's tickets can be checked against, in
    // the order the results choice offers them, and the one chosen.
    const std::vector<const ResultsGame*>& offeredResults() const { return m_offeredResults; }
    const ResultsGame* chosenResults() const;

    bool running() const { return m_running; }
    // The "Make a Wheel" window's controller.
    WheelController& wheelWindow() { return *m_wheel; }

    // The last check, once there has been one.
    const HistoryReport* lastReport() const;

private:
    // Everything a finished check was made of, so the report and the table
    // of wins are written from the very tickets and draws it checked.
    struct CheckedRun {
        std::shared_ptr<const Tickets> tickets;
        const ResultsGame* game = nullptr;
        std::vector<StoredDraw> draws;  // the draws checked, a stopped check's too
        HistoryOptions options;
        HistoryReport report;  // each draw's division totals
    };
    class Busy;

    void refreshFormat();
    // Only the chosen draws' number fields take input.
    void refreshDrawInputs();
    // The tickets of the list, read again only when it changed; cancelled
    // when the player stopped the reading.
    Result<std::shared_ptr<const Tickets>> readTickets();
    // Reads the list with the window busy, clearing the status first when
    // `clearStatus`: cancelled when the reading was stopped, a failure after
    // the error box when the list cannot be read.
    Result<std::shared_ptr<const Tickets>> readListShowingErrors(bool clearStatus);
    // The text of the list; cancelled when Cancel was pressed meanwhile.
    Result<std::string> listText();
    // Cancelled when the reading of the tickets was stopped.
    Result<std::unique_ptr<CheckedRun>> runCheck();
    DrawRange chosenRange(const ResultsGame& game) const;
    HistoryOptions chosenOptions() const;
    void showRun();
    void showSummary(const CheckedRun& run);
    void showWins(const CheckedRun& run);
    void showChart(const CheckedRun& run);
    void clearRun();
    // Writes the report (or the table of wins) of the last check to `path`.
    void writeRunFile(const std::string& path, bool table);
    // Asks before a file is replaced; true to go on.
    bool mayReplace(const std::string& path);

    // The progress bar and its text; lets the toolkit handle events now and
    // then. False once the player pressed "Cancel".
    bool showProgress(const std::string& doing, std::size_t done, std::size_t total);
    void showStatus(const std::string& text);
    // Adds entries after the tickets of the list, as "Add" does.
    void appendEntries(const std::vector<TicketEntry>& entries);

    static void ticketsEdited(int position, int inserted, int deleted, int restyled, const char* deletedText,
                              void* controller);

    const DrawHistory* m_history;
    std::vector<const ResultsGame*> m_offeredResults;
    std::shared_ptr<const Tickets> m_readTickets;  // the list as last read, while it is unchanged
    bool m_ticketsEdited = false;                  // typed into since opened, saved or cleared
    std::unique_ptr<CheckedRun> m_run;
    bool m_running = false;
    bool m_cancelRequested = false;
    std::chrono::steady_clock::time_point m_lastShown;
    std::unique_ptr<WheelController> m_wheel;
};
