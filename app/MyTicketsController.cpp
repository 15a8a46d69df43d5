/*
 * Runs the window of kept tickets and the form that keeps a new one. A refresh copies the tickets
 * and their results from the database into m_tickets and m_results, and the table, the details and
 * the totals are then drawn from those copies. The chosen ticket is remembered by its name in
 * m_chosenName, not by line or pointer, so that the choice outlives a reload. Renaming and
 * removing write to the store first and refresh afterwards. Keeping takes two calls: offerToKeep
 * fills the form and remembers the format and entries, then keepTicket builds the ticket from
 * them, stores it and checks it.
 */
#include "app/MyTicketsController.h"

#include "app/ControllerHelpers.h"

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "app/ShowError.h"
#include "app/TicketsController.h"
#include "games/Catalogue.h"
#include "games/Money.h"
#include "games/TicketText.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/HistoryText.h"
#include "ui/Dialogs.h"
#include "ui/NetChart.h"
#include "ui/WindowParts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace {

// The table's first line names its columns.
constexpr int kHeadingLines = 1;

std::string trimmedText(const char* text)
{
    // A null text counts as an empty one, since a std::string must not be made from null.
    return trimmed(text ? text : "");
}

// A column of the table, shown as it is: "@." keeps the toolkit from
// reading an '@' of a ticket's name as a format.
std::string column(const std::string& text, bool bold = false)
{
    // "@b" has to stand before "@.", which ends the reading of formats for the column.
    return std::string(bold ? "@b@." : "@.") + text;
}

// A whole number typed into a field; throws naming the field otherwise.
int wholeNumber(const char* text, const char* field)
{
    const std::string value = trimmedText(text);
    int number = 0;
    if (!isWholeNumber(value, number))
        throw PelloraException(std::string(field) + " is not a whole number: \"" + value + "\".",
                               "Type the number of the draw, or of draws, in figures.");
    return number;
}

// Reads the price field: " $45.00 " loses its blanks and the dollar sign and gives 4500 cents. An
// empty field, or a "$" alone, gives unknownAmount rather than 0, so that a ticket of unknown
// price is told apart from a free one.
Cents pricePaid(const char* text)
{
    std::string value = trimmedText(text);
    if (!value.empty() && value[0] == '$')
        value = trimmedText(value.c_str() + 1);
    if (value.empty())
        return unknownAmount;
    Cents price = 0;
    // The whole text has to be used up by the amount, so "45.00 each" is refused instead of being
    // read as 45.00.
    if (parseDollars(value.data(), value.size(), price) != value.size() || price < 0)
        throw PelloraException("The price paid is not an amount of dollars: \"" + value + "\".",
                               "Type what the ticket cost for all its draws, as 45.00 or $45, or leave it empty.");
    return price;
}

}  // namespace

MyTicketsController::MyTicketsController(const DrawHistory* history) : m_history(history)
{
    detailsBuffer = new Fl_Text_Buffer(0, 1024);
    // No undo record is kept for this text, which showChosen replaces whole each time.
    detailsBuffer->canUndo(0);
    makeWindow();
}

MyTicketsController::~MyTicketsController()
{
    // The windows go before the buffer: a text display takes its callbacks off its buffer while it
    // is destroyed, so the buffer must still exist then.
    delete keepWindow;
    delete myTicketsWindow;
    delete detailsBuffer;
}

void MyTicketsController::show()
{
    refresh();
    myTicketsWindow->show();
}

// The order matters: showTable settles m_chosenName, falling back to the first ticket when the old
// choice is gone, and showChosen then reads it.
void MyTicketsController::refresh()
{
    try {
        load();
    } catch (const PelloraException& error) {
        // A load can fail halfway, so both lists are emptied; the window then shows no tickets
        // rather than tickets without their results.
        m_tickets.clear();
        m_results.clear();
        showError(error);
    }
    showTable();
    showChosen();
    showTotals();
}

// Results not seen before count as seen once the window shows them; they
// stay marked new for as long as this run lasts.
void MyTicketsController::load()
{
    m_tickets.clear();
    m_results.clear();
    // Without a database the lists stay empty and no store is opened.
    if (!TicketStore::existsIn(m_history->dataFolder()))
        return;
    TicketStore store(m_history->dataFolder());
    const std::vector<TicketResult> fresh = store.newResults();
    // Noted before they are marked seen: once the store counts them as seen, m_fresh is what still
    // marks them new, and it must hold them even if a later step throws.
    noteAnnounced(fresh);
    store.markSeen(fresh);
    m_tickets = store.tickets();
    m_results = store.allResults();
}

// Adds to the marks without redrawing, so an open window shows them at its next refresh. The marks
// are a set, so a result noted twice counts once.
void MyTicketsController::noteAnnounced(const std::vector<TicketResult>& fresh)
{
    for (const TicketResult& result : fresh)
        m_fresh.insert({result.ticketId, result.drawNumber});
}

// The results come back in the order of m_results, as copies.
std::vector<TicketResult> MyTicketsController::resultsOf(long long ticketId) const
{
    std::vector<TicketResult> own;
    for (const TicketResult& result : m_results)
        if (result.ticketId == ticketId)
            own.push_back(result);
    return own;
}

void MyTicketsController::showTable()
{
    ticketTable->clear();
    ticketTable->add((column("", true) + "\t" + column("Name", true) + "\t" + column("Lottery", true) + "\t" +
                      column("Draws", true) + "\t" + column("Status", true))
                         .c_str());
    int chosenLine = 0;
    for (const KeptTicket& ticket : m_tickets) {
        const std::vector<TicketResult> own = resultsOf(ticket.id);
        const bool fresh = std::any_of(own.begin(), own.end(), [this](const TicketResult& r) { return isNew(r); });
        const std::string line = column(fresh ? "NEW" : "", true) + "\t" + column(ticket.name) + "\t" +
                                 column(ticket.results->title) + "\t" + column(ticketDraws(ticket, *m_history)) +
                                 "\t" + column(ticketStatus(ticket, own, *m_history));
        ticketTable->add(line.c_str());
        // The line just added is the last one, so the table's size is its number.
        if (ticket.name == m_chosenName)
            chosenLine = ticketTable->size();
    }
    if (chosenLine == 0 && !m_tickets.empty())
        chosenLine = kHeadingLines + 1;
    ticketTable->value(chosenLine);
    m_chosenName = chosenLine > kHeadingLines ? m_tickets[static_cast<std::size_t>(chosenLine - kHeadingLines - 1)].name
                                              : std::string();
}

// The pointer leads into m_tickets and is good only until the next load.
const KeptTicket* MyTicketsController::chosenTicket() const
{
    for (const KeptTicket& ticket : m_tickets)
        if (ticket.name == m_chosenName)
            return &ticket;
    return nullptr;
}

std::string MyTicketsController::detailsText() const
{
    const KeptTicket* ticket = chosenTicket();
    if (!ticket)
        return m_tickets.empty() ? "No ticket is kept yet.\n\nKeep one from the Tickets window (\"Keep as My "
                                   "Ticket...\") or from a game tab (Options > Keep These Games as My Ticket...).\n"
                                 : "Choose a ticket in the list.\n";
    const std::vector<TicketResult> own = resultsOf(ticket->id);
    std::string text = ticket->name + "\n" + ticket->format->title + " against " + ticket->results->title +
                       " results\nDraws: " + ticketDraws(*ticket, *m_history) + "\n";
    if (ticket->priced())
        text += "Paid: " + dollarsText(ticket->price) + "\n";
    text += "Status: " + ticketStatus(*ticket, own, *m_history) + "\n";
    // A finished ticket has no draws left to check, so the warning is given only for one still
    // running.
    const Outcome ofGame = m_history->storedFileOfGame(ticket->results->resultIndex);
    if (!ticket->finished() && !ofGame.ok())
        text += std::string("Not checked: the stored results are not of this game. ") +
                notOfGameError(*ticket->results, ofGame).detail() + "\n";
    text += "\nEntries:\n";
    // Entries that cannot be read put their error into the text in place of the list, so the
    // results below still show.
    try {
        const Result<Tickets> entries = readTicketText(*ticket->format, ticket->entries);
        for (int i = 0; i < entries->entryCount(); ++i)
            text += "  " + std::to_string(i + 1) + ". " + describeEntry(*ticket->format, entries->entry(i)) + "\n";
    } catch (const PelloraException& error) {
        text += "  " + std::string(error.what()) + "\n";
    }
    text += own.empty() ? "\nNo draw checked yet.\n" : "\nResults:\n";
    // "NEW " and the four blanks are equally wide, which keeps the results aligned.
    for (const TicketResult& result : own)
        text += (isNew(result) ? "NEW " : "    ") + ticketResultText(result, false);
    return text;
}

void MyTicketsController::showChosen()
{
    const KeptTicket* ticket = chosenTicket();
    nameInput->value(ticket ? ticket->name.c_str() : "");
    for (Fl_Widget* widget : {static_cast<Fl_Widget*>(nameInput), static_cast<Fl_Widget*>(renameButton),
                              static_cast<Fl_Widget*>(removeButton)}) {
        if (ticket)
            widget->activate();
        else
            widget->deactivate();
    }
    detailsBuffer->text(detailsText().c_str());
}

// The totals of every ticket, and the net after each checked draw of any of
// them, oldest first: what it won less its share of the price (the price
// spread evenly over the ticket's draws).
void MyTicketsController::showTotals()
{
    Cents paid = 0;
    Cents won = 0;
    std::map<long long, const KeptTicket*> byId;
    for (const KeptTicket& ticket : m_tickets) {
        byId[ticket.id] = &ticket;
        // A ticket of unknown price adds nothing to the sum paid, though its winnings still count
        // below.
        if (ticket.priced())
            paid += ticket.price;
    }
    for (const TicketResult& result : m_results)
        won += result.won;
    paidOutput->value(groupedDollars(paid).c_str());
    wonOutput->value(groupedDollars(won).c_str());
    netOutput->value(groupedDollars(won - paid).c_str());

    std::vector<const TicketResult*> inOrder;
    for (const TicketResult& result : m_results)
        inOrder.push_back(&result);
    // The sort is stable, so draws of the same day keep their order in m_results. Only pointers
    // are sorted; m_results must not change until the chart is filled.
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const TicketResult* a, const TicketResult* b) {
        return daysSinceEpoch(a->date) < daysSinceEpoch(b->date);
    });
    // Returning here also guards the front() and back() below, which need at least one result.
    if (inOrder.empty()) {
        netChart->clearSeries("No draw of a kept ticket has been checked yet.");
        return;
    }
    std::vector<double> series;
    double net = 0;
    for (const TicketResult* result : inOrder) {
        // A result whose ticket is not in the list gives null here, and is charted at no cost.
        const KeptTicket* ticket = byId[result->ticketId];
        Cents cost = 0;
        // A ticket of $45.00 for 10 draws costs 450 cents a draw, so a win of $12.00 raises the
        // net by 7.50. Draws not yet checked are not charged here, while the net field takes off
        // the full price at once; the chart's last value can therefore differ from that field.
        if (ticket && ticket->priced())
            cost = ticket->price / ticket->draws;
        net += static_cast<double>(result->won - cost) / 100.0;
        series.push_back(net);
    }
    netChart->setSeries(std::move(series), dateWithWeekday(inOrder.front()->date), dateWithWeekday(inOrder.back()->date),
                        "Net of all tickets, draw by draw");
}

bool MyTicketsController::chooseTicketNamed(const std::string& name)
{
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        if (m_tickets[i].name == name) {
            // Setting the browser's line from code does not run its callback, so chooseTicket is
            // called by hand.
            ticketTable->value(static_cast<int>(i) + kHeadingLines + 1);
            chooseTicket();
            return true;
        }
    }
    return false;
}

void MyTicketsController::chooseTicket()
{
    const int line = ticketTable->value();
    if (line > kHeadingLines && line - kHeadingLines - 1 < static_cast<int>(m_tickets.size()))
        m_chosenName = m_tickets[static_cast<std::size_t>(line - kHeadingLines - 1)].name;
    else if (!m_chosenName.empty())
        chooseTicketNamed(m_chosenName);  // the heading line chooses nothing
    showChosen();
}

void MyTicketsController::renameTicket()
{
    const KeptTicket* ticket = chosenTicket();
    if (!ticket)
        return;
    const std::string newName = nameInput->value();
    if (newName == ticket->name)
        return;
    try {
        TicketStore(m_history->dataFolder()).rename(ticket->name, newName);
        // Changed only once the store has taken the new name. After a refusal the old name is
        // still the chosen one, and the refresh puts it back into the field.
        m_chosenName = newName;
    } catch (const PelloraException& error) {
        showError(error);
    }
    refresh();
}

void MyTicketsController::removeTicket()
{
    const KeptTicket* ticket = chosenTicket();
    if (!ticket)
        return;
    // A copy, because the ticket points into m_tickets, which a reload rebuilds.
    const std::string name = ticket->name;
    if (askChoice("Remove the ticket \"" + printable(name) + "\" and every result of it?", "Cancel", "Remove",
                  nullptr, "Remove a Ticket") != 1)
        return;
    try {
        TicketStore(m_history->dataFolder()).remove(name);
        // With no name chosen, the refresh falls back to the first ticket left.
        m_chosenName.clear();
    } catch (const PelloraException& error) {
        showError(error);
    }
    refresh();
}

void MyTicketsController::offerToKeep(const TicketFormat& format, const std::string& entries,
                                      const ResultsGame* results)
{
    // The format is kept by its address, so it must live on until the form is done with; the
    // entries are copied.
    m_keepFormat = &format;
    m_keepEntries = entries;
    m_offeredResults.clear();
    keepResults->clear();
    int chosen = 0;
    for (const ResultsGame& game : resultsGames()) {
        if (!playedIn(format, game))
            continue;
        // The lottery is matched by address, so `results` has to point into resultsGames(). Null,
        // or a lottery the format is not played in, leaves the first one offered chosen.
        if (&game == results)
            chosen = static_cast<int>(m_offeredResults.size());
        m_offeredResults.push_back(&game);
        keepResults->add(menuLabel(game.title).c_str());
    }
    // With nothing to offer, -1 leaves the choice empty, which ticketToKeep refuses.
    keepResults->value(m_offeredResults.empty() ? -1 : chosen);
    // Line ends are counted, so every entry has to end with one: "1 2\n3 4\n" is two entries.
    const long long entryCount = std::count(entries.begin(), entries.end(), '\n');
    const std::string hint = std::to_string(entryCount) + (entryCount == 1 ? " entry of " : " entries of ") +
                             format.title + ", kept under a name of your own and checked after every update.";
    keepHint->copy_label(hint.c_str());
    keepName->value("");
    keepNextDraw->setonly();
    keepDrawNumber->value("");
    keepDraws->value("1");
    keepPrice->value("");
    // setonly above runs no callback, so the draw number field is switched off here.
    chooseFirstDraw();
    keepWindow->show();
}

void MyTicketsController::chooseFirstDraw()
{
    if (keepOneDraw->value())
        keepDrawNumber->activate();
    else
        keepDrawNumber->deactivate();
}

// Builds the ticket from the form and throws at the first field that will not do; nothing is
// stored yet. A typed first draw is taken as it is, without a look at the stored results, which
// only the next draw is worked out from.
KeptTicket MyTicketsController::ticketToKeep() const
{
    KeptTicket ticket;
    ticket.name = keepName->value();
    ticket.format = m_keepFormat;
    ticket.entries = m_keepEntries;
    const int chosen = keepResults->value();
    if (chosen < 0 || chosen >= static_cast<int>(m_offeredResults.size()))
        throw PelloraException("These games are not played in any lottery whose results Pellora keeps.",
                               "Only games checked against stored draws can be kept as a ticket.");
    ticket.results = m_offeredResults[static_cast<std::size_t>(chosen)];
    ticket.draws = wholeNumber(keepDraws->value(), "Draws");
    ticket.price = pricePaid(keepPrice->value());
    if (keepOneDraw->value()) {
        ticket.firstDraw = wholeNumber(keepDrawNumber->value(), "The first draw");
        return ticket;
    }
    // Another game's latest draw says nothing of this game's next.
    const Outcome ofGame = m_history->storedFileOfGame(ticket.results->resultIndex);
    if (!ofGame.ok())
        throw notOfGameError(*ticket.results, ofGame);
    ticket.firstDraw = nextDrawOf(*ticket.results, *m_history, today());
    return ticket;
}

// The new ticket is kept, and checked at once against the draws stored of it.
void MyTicketsController::keepTicket()
{
    if (!m_keepFormat)
        return;
    KeptTicket ticket;
    // Declared outside the try because the check further down uses the same store. Up to the add,
    // a failure leaves the form open with what was typed, ready to be corrected.
    std::unique_ptr<TicketStore> store;
    try {
        ticket = ticketToKeep();
        store = std::make_unique<TicketStore>(m_history->dataFolder());
        store->add(ticket, *m_history);
    } catch (const PelloraException& error) {
        showError(error);
        return;
    }
    // The ticket is kept now, whatever its check says: the form closes, so
    // that a second Keep does not try to keep it again.
    m_chosenName = ticket.name;
    keepWindow->hide();
    CheckRun run;
    try {
        run = store->checkTickets(*m_history);
    } catch (const PelloraException& error) {
        // The ticket is stored although its check failed, so the window is reloaded to list it
        // before the error is shown.
        show();
        showError(error);
        return;
    }
    show();
    // It is checked once its game's own results are in.
    if (std::find(run.notOfGame.begin(), run.notOfGame.end(), ticket.results) != run.notOfGame.end())
        showError(notOfGameError(*ticket.results, m_history->storedFileOfGame(ticket.results->resultIndex)));
}

void MyTicketsController::closeWindow()
{
    // Only hides the window: the choice and the new marks are still there when it is shown again.
    myTicketsWindow->hide();
}
