/*
 * Builds the controllers of the secondary windows over one shared draw store and passes each
 * request to show a window to the controller that owns it. The Results Manager and Tickets
 * controllers get a pointer back to this object, through which they open windows that are not
 * their own.
 */
#include "app/WindowControllers.h"

#include "app/DrawHistoryManager.h"
#include "app/MyTicketsController.h"
#include "app/StatisticsController.h"
#include "app/TicketsController.h"
#include "app/WheelController.h"

#include <FL/Fl_Double_Window.H>

WindowControllers::WindowControllers(DrawHistory& history, const std::string& dataFolder)
    : m_manager(std::make_unique<DrawHistoryManager>(&history, dataFolder))
{
    m_manager->makeWindow();
    m_manager->refreshLatest();
    m_tickets = std::make_unique<TicketsController>(&history);
    m_statistics = std::make_unique<StatisticsController>(&history);
    // The openers are set once all four controllers exist, so a request made through them finds
    // its target. They hold this object's address, so it must stay in place.
    m_myTickets = std::make_unique<MyTicketsController>(&history);
    // Every window that opens another's asks this object.
    m_manager->opener = this;
    m_tickets->opener = this;
}

WindowControllers::~WindowControllers()
{
    // The same order as the members' own destruction, the reverse of their declaration; keep the
    // two in step.
    m_myTickets.reset();
    m_tickets.reset();
    m_statistics.reset();
    m_manager.reset();
}

void WindowControllers::showResultsManager()
{
    m_manager->m_window->show();
}

void WindowControllers::showTickets()
{
    m_tickets->show();
}

void WindowControllers::showMyTickets()
{
    m_myTickets->show();
}

void WindowControllers::showStatistics(int resultIndex)
{
    // The game is chosen first, so the window comes up on it.
    m_statistics->chooseGame(resultIndex);
    m_statistics->show();
}

void WindowControllers::showKeepWindow(const TicketFormat& format, const std::string& entries,
                                       const ResultsGame* results)
{
    m_myTickets->offerToKeep(format, entries, results);
}

void WindowControllers::resultsStored()
{
    if (m_statistics->window()->shown())
        m_statistics->refresh();
}

std::vector<Fl_Widget*> WindowControllers::windows()
{
    // The pointers stay owned by the controllers and are good only while these live. A new window
    // has to be added here by hand.
    return {m_manager->m_window,          m_manager->updateWindow(),
            m_tickets->ticketsWindow,     m_tickets->entryWindow,
            m_tickets->wheelWindow().wheelWindow, m_myTickets->myTicketsWindow,
            m_myTickets->keepWindow,      m_statistics->window()};
}
