#pragma once

#include "ui/WindowOpener.h"

#include <memory>
#include <string>
#include <vector>

class DrawHistory;
class DrawHistoryManager;
class Fl_Widget;
class MyTicketsController;
class StatisticsController;
class TicketsController;

// The controllers of the windows beside the main one (the Results Manager,
// Tickets, My Tickets and Statistics), and the one opener every window asks
// to open another's. Builds their windows, hidden.
class WindowControllers : public WindowOpener {
public:
    // `history` is the store they read and download through; not owned, it
    // must outlive them. `dataFolder` is where the results files are kept.
    WindowControllers(DrawHistory& history, const std::string& dataFolder);
    ~WindowControllers();
    WindowControllers(const WindowControllers&) = delete;
    WindowControllers& operator=(const WindowControllers&) = delete;

    DrawHistoryManager& resultsManager() { return *m_manager; }
    TicketsController& tickets() { return *m_tickets; }
    StatisticsController& statistics() { return *m_statistics; }
    MyTicketsController& myTickets() { return *m_myTickets; }

    void showResultsManager() override;
    void showTickets() override;
    void showMyTickets() override;
    void showStatistics(int resultIndex) override;
    void showKeepWindow(const TicketFormat& format, const std::string& entries,
                        const ResultsGame* results) override;

    // After an update or import: an open Statistics window counts the draws
    // again.
    void resultsStored();
    // Every window they show, for the look.
    std::vector<Fl_Widget*> windows();

private:
    // In this order, so that My Tickets, Tickets and Statistics go before
    // the Results Manager.
    std::unique_ptr<DrawHistoryManager> m_manager;
    std::unique_ptr<StatisticsController> m_statistics;
    std::unique_ptr<TicketsController> m_tickets;
    std::unique_ptr<MyTicketsController> m_myTickets;
};
