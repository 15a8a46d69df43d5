#pragma once

#include <string>

struct ResultsGame;
struct TicketFormat;

// How a window opens a window of another layout: the main window's Options
// menu opens the Results Manager, Tickets and My Tickets; the Results
// Manager's buttons open Tickets and Statistics; "Keep as My Ticket..." of
// Tickets opens My Tickets' keep window. Each layout that opens one holds
// the opener its owner gives it (`opener`, nothing while null) and asks it;
// the main controller, which owns every window, is the opener. A layout
// shows its own secondary windows itself.
class WindowOpener {
public:
    virtual void showResultsManager() = 0;
    virtual void showTickets() = 0;
    virtual void showMyTickets() = 0;
    // The Statistics window, on the lottery of `resultIndex`.
    virtual void showStatistics(int resultIndex) = 0;
    // My Tickets' keep window for the tickets `entries` (one entry a line,
    // as ticket files hold them) of `format`, `results` offered first when
    // the format is played in more than one lottery (null: the first).
    virtual void showKeepWindow(const TicketFormat& format, const std::string& entries,
                                const ResultsGame* results) = 0;

protected:
    // Never deleted through this type.
    ~WindowOpener() = default;
};
