// The commands on the player's kept tickets: tickets add, list, show,
// rename, remove, check, export and import. They use the database the
// windows use, in the same data folder, and check against the same stored
// results.

#include "base/PelloraException.h"
#include "base/PrintableText.h"
#include "app/cli/Commands.h"
#include "app/cli/DesktopNotification.h"
#include "games/Catalogue.h"
#include "games/GameFile.h"
#include "games/TicketText.h"
#include "games/Tickets.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/HistoryText.h"
#include "history/TicketStore.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// The words of a command that takes no options.
void requireWords(const CommandArguments& args, std::size_t count, const char* usage)
{
    // Options are looked for before the words are counted, so a mistyped option is named instead
    // of answered with the general usage text.
    for (const std::string& arg : args)
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
    if (args.size() != count)
        throw UsageError(usage);
}

// Turns a name that is not found into an error, so a caller can use the returned ticket without a
// test of its own.
KeptTicket keptTicketNamed(const TicketStore& store, const std::string& name)
{
    KeptTicket ticket;
    if (!store.find(name, ticket))
        throw PelloraException("No ticket of this name is kept.", "\"" + name + "\". pellora-cli tickets list shows them.");
    return ticket;
}

// Works in stages: read the options, build the ticket from the file, settle its first draw, store
// it, then check it. Nothing is stored before store.add, so an error in an earlier stage leaves
// the kept tickets as they were.
int addTicket(const CommandArguments& args, std::ostream& out)
{
    std::vector<std::string> positional;
    std::string gameName;
    bool haveGame = false;
    bool haveDraw = false;
    // Serves both as the choice itself and as the seen flag for requireOnce.
    bool next = false;
    bool haveDraws = false;
    bool havePrice = false;
    // Filled in while the options are read; draws and price keep the values KeptTicket starts with
    // when their options are left out.
    KeptTicket ticket;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--results") {
            requireOnce(haveGame, arg);
            gameName = optionValue(args, i);
        } else if (arg == "--draw") {
            requireOnce(haveDraw, arg);
            ticket.firstDraw = positiveDrawNumber(arg, optionValue(args, i));
        } else if (arg == "--next") {
            requireOnce(next, arg);
        } else if (arg == "--draws") {
            requireOnce(haveDraws, arg);
            ticket.draws = positiveDrawNumber(arg, optionValue(args, i));
            if (ticket.draws > mostTicketDraws)
                throw UsageError("--draws takes 1 to " + std::to_string(mostTicketDraws) + " draws");
        } else if (arg == "--price") {
            requireOnce(havePrice, arg);
            ticket.price = dollarsFrom(arg, optionValue(args, i), "what the ticket cost");
        } else if (isOption(arg)) {
            throw UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        throw UsageError("tickets add takes a name and a ticket file");
    if (!haveGame)
        throw UsageError("tickets add needs --results GAME");
    // The two are equal when both options are given and when neither is, so this one test refuses
    // both cases.
    if (haveDraw == next)
        throw UsageError("tickets add needs one of --draw N and --next");
    // The game is looked up first because ticketsFor needs it to read the ticket file.
    ticket.results = &resultsGameFrom(gameName);
    const std::unique_ptr<Tickets> entries = ticketsFor(positional[1], *ticket.results);
    ticket.name = positional[0];
    ticket.format = &entries->format();
    // The entries are kept as text, not as a path, so the ticket no longer depends on the file it
    // came from. showTicket reads the text back with the ticket's format.
    ticket.entries = ticketText(*entries);

    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    // "Next" is turned into a draw number now and stored as such, so the ticket does not move on
    // when later draws arrive.
    if (next) {
        // Another game's latest draw says nothing of this game's next.
        refuseNotOfGame(*history, *ticket.results);
        ticket.firstDraw = nextDrawOf(*ticket.results, *history, today());
    }
    TicketStore store(playerDataFolder());
    store.add(ticket, *history);
    out << "Kept \"" << ticket.name << "\": " << ticket.results->title << " draw"
        << (ticket.draws == 1 ? " " : "s ") << ticketDraws(ticket, *history) << "\n";
    // A ticket of draws stored already is checked at once. The ticket is kept
    // either way, but a check that failed is not a success.
    return checkKeptTickets(*history, out) ? 0 : 1;
}

int listTickets(const CommandArguments& args, std::ostream& out)
{
    requireWords(args, 0, "tickets list takes nothing more");
    const TicketStore store(playerDataFolder(), TicketStore::Access::ReadOnly);
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    std::map<long long, std::vector<TicketResult>> results;
    // Grouped by ticket id in one pass, so the loop below finds a ticket's results without asking
    // the store again.
    for (TicketResult& result : store.allResults())
        results[result.ticketId].push_back(std::move(result));
    for (const KeptTicket& ticket : store.tickets()) {
        // A ticket with no results gets an empty list from the map, and its status is worked out
        // from that.
        const std::vector<TicketResult>& own = results[ticket.id];
        int fresh = 0;
        for (const TicketResult& result : own)
            fresh += result.seen ? 0 : 1;
        // A line has four fields separated by tabs: name, game, draws and status. A fifth appears
        // only when there are unseen results, so a reader of this output must allow for both
        // lengths. Listing does not mark results as seen.
        out << ticket.name << '\t' << ticket.results->title << '\t' << ticketDraws(ticket, *history) << '\t'
            << ticketStatus(ticket, own, *history);
        if (fresh > 0)
            out << '\t' << plural(fresh, "new result", "new results");
        out << '\n';
    }
    return 0;
}

int showTicket(const CommandArguments& args, std::ostream& out)
{
    requireWords(args, 1, "tickets show takes a ticket's name");
    const TicketStore store(playerDataFolder(), TicketStore::Access::ReadOnly);
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    const KeptTicket ticket = keptTicketNamed(store, args[0]);
    const std::vector<TicketResult> results = store.results(ticket.id);
    // The text is gathered whole and written at the end, so an error on the way leaves no
    // half-written ticket on the output.
    std::string text = ticket.name + "\n" + ticket.format->title + " against " + ticket.results->title + " results\n" +
                       "Draws: " + ticketDraws(ticket, *history) + "\n";
    if (ticket.priced())
        text += "Paid: " + dollarsText(ticket.price) + "\n";
    text += "Status: " + ticketStatus(ticket, results, *history) + "\n\nEntries:\n";
    const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
    // entry() counts from 0, while the player sees entries numbered from 1.
    for (int i = 0; i < entries->entryCount(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + describeEntry(*ticket.format, entries->entry(i)) + "\n";
    text += results.empty() ? "\nNo draw checked yet.\n" : "\nResults:\n";
    for (const TicketResult& result : results)
        text += ticketResultText(result, false);
    writeText(out, text);
    return 0;
}

int renameTicket(const CommandArguments& args, std::ostream& out)
{
    requireWords(args, 2, "tickets rename takes the old name and the new one");
    // The store is a temporary, gone by the end of this statement. If rename throws, the
    // confirmation below is not written.
    TicketStore(playerDataFolder()).rename(args[0], args[1]);
    out << "Renamed \"" << args[0] << "\" to \"" << args[1] << "\"\n";
    return 0;
}

int removeTicket(const CommandArguments& args, std::ostream& out)
{
    requireWords(args, 1, "tickets remove takes a ticket's name");
    // As in renameTicket, the confirmation follows only when the store has not thrown.
    TicketStore(playerDataFolder()).remove(args[0]);
    out << "Removed \"" << args[0] << "\"\n";
    return 0;
}

// The games whose tickets were left unchecked because their stored file is
// not of them, on standard error, with the update that fetches their own.
void warnNotOfGame(const DrawHistory& history, const CheckRun& run)
{
    // Written to standard error so that the warnings do not mix with the results on out. The loop
    // does nothing when every game's file was in order.
    for (const ResultsGame* game : run.notOfGame)
        std::cerr << "Warning : The stored results are not of this game, so its tickets are not checked. "
                  << history.storedFileOfGame(game->resultIndex).reason()
                  << ".\nFetch its complete history anew with: pellora-cli update " << game->commandName << "\n";
}

// The order matters: check the stored draws, collect the unseen results, write them, and only then
// mark them as seen. Marking earlier could lose results the player was never shown if something
// failed in between.
int checkTickets(const CommandArguments& args, std::ostream& out)
{
    bool all = false;
    for (const std::string& arg : args) {
        if (arg == "--all")
            all = true;
        else
            throw UsageError(isOption(arg) ? "unknown option " + arg : "tickets check takes only --all");
    }
    TicketStore store(playerDataFolder());
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    warnNotOfGame(*history, store.checkTickets(*history));
    // Taken after the check, so it includes what this run has just found. It is kept apart from
    // the shown list because --all adds results seen before, and just the fresh ones need marking.
    const std::vector<TicketResult> fresh = store.newResults();
    const std::vector<TicketResult> shown = all ? store.allResults() : fresh;
    std::string text;
    for (const TicketResult& result : shown)
        text += ticketResultText(result, true);
    if (shown.empty())
        text = all ? "No ticket has a checked draw yet.\n" : "No new results.\n";
    writeText(out, text);
    store.markSeen(fresh);
    return 0;
}

int exportTickets(const CommandArguments& args, std::ostream& out)
{
    if (args.size() > 1 || (args.size() == 1 && isOption(args[0]) && args[0] != "-"))
        throw UsageError("tickets export takes at most a file");
    // The text is complete before any output is chosen, so a store that cannot be read leaves an
    // existing export file untouched.
    const std::string text = TicketStore(playerDataFolder(), TicketStore::Access::ReadOnly).exportText();
    if (args.empty() || args[0] == "-")
        writeText(out, text);
    else
        replaceFileContents(args[0], text, "Could not save file");
    return 0;
}

int importTickets(const CommandArguments& args, std::ostream& out)
{
    requireWords(args, 1, "tickets import takes a file written by tickets export");
    // Binary mode hands importText the bytes exactly as they are in the file.
    std::ifstream in(args[0], std::ios::binary);
    if (!in)
        throw PelloraException("Could not open file", args[0]);
    std::ostringstream text;
    text << in.rdbuf();
    // Each result is checked against the draw stored of it.
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    TicketStore store(playerDataFolder());
    // The store's size before and after gives the number to report: 3 tickets before and 5 after
    // are "2 tickets" imported.
    const std::size_t before = store.tickets().size();
    store.importText(text.str(), *history);
    out << "Imported " << plural(static_cast<long long>(store.tickets().size() - before), "ticket", "tickets") << "\n";
    return 0;
}

// One word after "tickets" and the function that carries it out; run receives the arguments
// without that word.
struct Subcommand {
    const char* name;
    int (*run)(const CommandArguments& args, std::ostream& out);
};

// A new subcommand needs an entry here, and its name in the message of ticketsCommand, which is
// written out by hand.
const Subcommand subcommands[] = {
    {"add", addTicket},       {"list", listTickets},    {"show", showTicket},
    {"rename", renameTicket}, {"remove", removeTicket}, {"check", checkTickets},
    {"export", exportTickets}, {"import", importTickets},
};

}  // namespace

// Names must match exactly. The first word is cut off before the call: "rename", "A", "B" reaches
// renameTicket as "A", "B", which is why requireWords counts two there.
int ticketsCommand(const CommandArguments& args, std::ostream& out)
{
    if (args.empty())
        throw UsageError("tickets needs what to do: add, list, show, rename, remove, check, export or import");
    for (const Subcommand& subcommand : subcommands)
        if (args[0] == subcommand.name)
            return subcommand.run(CommandArguments(args.begin() + 1, args.end()), out);
    throw UsageError("unknown tickets command \"" + args[0] + "\"");
}

// Run after a ticket is added and after results are updated or imported. A PelloraException is
// reported here and becomes false, so the caller's finished work stands and only its exit code
// tells of the failure. True also covers having nothing to check or nothing new.
bool checkKeptTickets(const DrawHistory& history, std::ostream& out, bool notify)
{
    try {
        if (!TicketStore::existsIn(history.dataFolder()))
            return true;
        // Opened in the history's own data folder, so the tickets are those that lie beside the
        // results they are checked against.
        TicketStore store(history.dataFolder());
        const CheckRun run = store.checkTickets(history);
        warnNotOfGame(history, run);
        // A result not yet seen stays to be announced until a notification
        // of it was shown: one that found no desktop is sent by the next run.
        const bool toAnnounce = notify && store.anyUnannounced();
        // Without --notify, a run that changed nothing stays silent even if unseen results remain;
        // with it, an announcement still owed is enough to go on.
        if (!run.changedAny() && !toAnnounce)
            return true;
        // These are not marked as seen here: they stay new until tickets check has shown them.
        const std::vector<TicketResult> fresh = store.newResults();
        if (fresh.empty())
            return true;  // seen meanwhile, in another Pellora
        const std::string announcement = newResultsAnnouncement(fresh);
        out << announcement << " See them with: pellora-cli tickets check\n";
        // The order of the conditions matters: results are marked as announced only after the
        // notification service has taken the message.
        if (toAnnounce && sendDesktopNotification("Pellora", announcement))
            store.markAnnounced(fresh);
        return true;
    } catch (const PelloraException& error) {
        // What was already written to out is pushed through first, so that the error appears after
        // it and not in the middle.
        out.flush();
        std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << "\n";
        return false;
    }
}
