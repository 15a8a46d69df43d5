// The commands on tickets with System and PowerHit entries and on the whole
// stored history: system, history, and check and list for such files.

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "app/cli/Commands.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "games/Money.h"
#include "games/TicketFile.h"
#include "games/Tickets.h"
#include "history/DrawHistory.h"
#include "history/DrawTable.h"
#include "history/HistoryText.h"
#include "history/TicketHistory.h"

#include <charconv>
#include <iostream>
#include <memory>

// Turns command-line text into ticket entries and ticket files, and scores the entries of such
// files against stored or typed draws. The commands settle their arguments first, then open the
// ticket file and, where needed, the store, and write their text to the given stream last. Both
// single-draw checks fill a StoredDraw and pass it through checkOneDraw and oneDrawReport, while
// historyCommand hands its whole list of draws to writeHistory. Refusals are thrown, so a returned
// 0 means that the command ran to its end.
const ResultsGame& resultsGameFrom(const std::string& name)
{
    if (const ResultsGame* game = resultsGameNamed(name))
        return *game;
    throw UsageError("unknown results game \"" + name + "\"");
}

// The tickets of a file checked against a lottery's stored results, refused
// as check refuses them when their format was never played there.
std::unique_ptr<Tickets> ticketsFor(const std::string& fileName, const ResultsGame& game)
{
    // The file has to be opened first, because its format is known only from its contents.
    std::unique_ptr<Tickets> tickets = openTickets(fileName);
    if (!playedIn(tickets->format(), game))
        throw UsageError("the games in " + fileName + " cannot be checked against " + game.title + " results");
    return tickets;
}

namespace {

void requireEntries(const Tickets& tickets)
{
    // historyCommand asks this before it opens the store, while the stored-draw check asks it
    // after finding the draw, so there a missing draw is reported ahead of an empty file.
    if (tickets.entryCount() == 0)
        throw PelloraException("No games to check.", " ");
}

}  // namespace

int positiveDrawNumber(const std::string& option, const std::string& text)
{
    // Zero is refused along with text that is not a number, so a user cannot type the 0 that
    // checkEntriesAgainstStoredDraw treats specially.
    int value = 0;
    if (!isWholeNumber(text, value) || value < 1)
        throw UsageError(option + " takes a draw number, not \"" + text + "\"");
    return value;
}

Cents dollarsFrom(const std::string& option, const std::string& text, const char* what)
{
    // One leading dollar sign is optional: "$1.10" is parsed as "1.10", and "$" alone leaves an
    // empty amount, which is refused below. The message still quotes the text as it was typed.
    const std::string amount = !text.empty() && text[0] == '$' ? text.substr(1) : text;
    Cents price = 0;
    // The count returned by parseDollars must equal the full length, so an amount followed by
    // other characters is refused. A price of zero passes.
    if (amount.empty() || parseDollars(amount.data(), amount.size(), price) != amount.size() || price < 0)
        throw UsageError(option + " takes " + what + " in dollars, not \"" + text + "\"");
    return price;
}

namespace {


// The outcome of checking the tickets against one draw; an incomplete draw
// is refused with `incomplete`.
DrawOutcome checkOneDraw(const Tickets& tickets, const StoredDraw& draw, const PelloraException& incomplete)
{
    // checkHistory delivers its results through a callback, so the outcome is copied out to live
    // past the call. The list holds a single draw, which is why one variable is enough.
    DrawOutcome kept;
    checkHistory(tickets, {draw}, HistoryOptions(), [&kept](const DrawOutcome& outcome) { kept = outcome; });
    // The caller supplies the exception because the cause differs: stored results may lack
    // numbers, while typed numbers may repeat.
    if (kept.status == DrawStatus::Incomplete)
        throw incomplete;
    return kept;
}

std::string oneDrawReport(const Tickets& tickets, const DrawOutcome& outcome, const std::string& title,
                          bool withPrizes)
{
    // withPrizes matters only when something was won; the line with the number of games closes
    // both forms of the report.
    std::string text;
    if (outcome.hasWins())
        appendDrawBlock(text, tickets, outcome, title, withPrizes);
    else
        text = title + "\nYou haven't won anything!\nBetter luck next time...\n\n";
    return text + "Games played: " + std::to_string(outcome.games) + "\n";
}

std::string numbersText(const std::vector<int>& numbers)
{
    // A space goes in only once the text has content, so 3, 7, 12 becomes "3 7 12" and an empty
    // list gives an empty string.
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

}  // namespace

const TicketFormat& formatFrom(const std::string& name)
{
    // The result refers to the object formatNamed points to, not a copy. ticketsToWrite depends on
    // this, since it compares formats by address.
    if (const TicketFormat* format = formatNamed(name))
        return *format;
    throw UsageError("unknown game \"" + name + "\"");
}

Cents priceFrom(const std::string& text)
{
    // Fixes the option name and wording for callers that have only the text, such as the wheel
    // command.
    return dollarsFrom("--price", text, "the price of one game");
}

std::unique_ptr<Tickets> ticketsToWrite(const TicketFormat& format, const std::string& fileName, bool append)
{
    // Existing entries are loaded only for an append to a file that can be read. With -o, with no
    // file name, or with -a and a file not yet there, the set starts empty.
    if (!append || fileName.empty() || !canOpenForReading(fileName))
        return std::make_unique<Tickets>(format);
    std::unique_ptr<Tickets> tickets = openTickets(fileName);
    // This compares identity, not content: a copied TicketFormat would be refused even with equal
    // fields, so pass the reference that formatFrom returned.
    if (&tickets->format() != &format)
        throw PelloraException(std::string("This file holds ") + tickets->format().title + " tickets.",
                               fileName + "\n" + format.title + " entries cannot be added to it.");
    return tickets;
}

void writeTickets(const Tickets& tickets, const std::string& fileName, std::ostream& out)
{
    // An empty name stands for the output stream. Otherwise the whole set is saved, so after an
    // append it holds the loaded entries as well as the new ones.
    if (fileName.empty())
        writeText(out, ticketFileText(tickets));
    else
        saveTickets(tickets, fileName);
}

int systemCommand(const CommandArguments& args, std::ostream& out)
{
    std::vector<std::string> positional;
    std::vector<int> powerball;
    bool havePowerball = false;
    bool powerHit = false;
    std::string fileName;
    bool haveOutput = false;
    bool append = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--powerball") {
            // No other line here sets havePowerball, so the tests after the loop rely on
            // requireOnce to raise the flag as well as to refuse a repeat.
            requireOnce(havePowerball, arg);
            powerball = parseNumberList(arg, optionValue(args, i));
        } else if (arg == "--powerhit") {
            powerHit = true;
        } else if (arg == "-o" || arg == "-a") {
            // One flag serves both options, so "-o a -a b" is refused just like a repeated -o.
            if (haveOutput)
                throw UsageError("system takes one of -o and -a, once");
            haveOutput = true;
            append = arg == "-a";
            fileName = optionValue(args, i);
        } else if (isOption(arg)) {
            // This test must stay below the known options, since it refuses whatever option
            // reaches it; what is left counts as positional.
            throw UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        throw UsageError("system takes a game and its numbers separated by commas");
    const TicketFormat& format = formatFrom(positional[0]);
    if (havePowerball && powerHit)
        throw UsageError("--powerball and --powerhit cannot go together: PowerHit plays every Powerball");
    // The pair was refused just above, so at most one flag is set here and the message names the
    // option that was really given.
    if ((havePowerball || powerHit) && !format.hasPowerball())
        throw UsageError(std::string(havePowerball ? "--powerball" : "--powerhit") + " is for powerball games only");
    if (format.hasPowerball() && !havePowerball && !powerHit)
        throw UsageError("a powerball entry needs --powerball P or --powerhit");
    // parseNumberList can return several numbers, as for "3,7", but an entry has room for one
    // Powerball. The size test also makes powerball[0] below valid.
    if (havePowerball && powerball.size() != 1)
        throw UsageError("--powerball takes one number");

    TicketEntry entry;
    entry.numbers = parseNumberList("N,N,...", positional[1]);
    // The field is 0 both for a game without a Powerball and for a PowerHit entry; powerHit tells
    // the two apart.
    entry.powerball = havePowerball ? powerball[0] : 0;
    entry.powerHit = powerHit;
    requireValidEntry(format, entry);
    // Validity is settled first, so numbers that get this far are allowed but form just one
    // ordinary game, which this command does not write.
    if (isPlainGame(format, entry))
        throw PelloraException("These numbers are a plain game, not a System entry.",
                               std::string("A ") + format.title + " System entry holds " +
                                   std::to_string(format.smallestSystem) + " to " +
                                   std::to_string(format.largestSystem) + " numbers.");

    // The output file is first touched here, after the entry has passed its checks, so a refused
    // entry leaves the file as it was. A file of another format is refused before anything is
    // written.
    std::unique_ptr<Tickets> tickets = ticketsToWrite(format, haveOutput ? fileName : std::string(), append);
    tickets->add(entry);
    writeTickets(*tickets, haveOutput ? fileName : std::string(), out);
    return 0;
}

int historyCommand(const CommandArguments& args, std::ostream& out)
{
    std::string fileName;
    std::string gameName;
    bool haveFile = false;
    bool haveGame = false;
    bool haveFrom = false;
    bool haveTo = false;
    bool havePrice = false;
    bool tsv = false;
    bool summaryOnly = false;
    // Both bounds are optional; one that is not given keeps the default of DrawRange.
    DrawRange range;
    HistoryOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--results") {
            requireOnce(haveGame, arg);
            gameName = optionValue(args, i);
        } else if (arg == "--from") {
            requireOnce(haveFrom, arg);
            range.first = positiveDrawNumber(arg, optionValue(args, i));
        } else if (arg == "--to") {
            requireOnce(haveTo, arg);
            range.last = positiveDrawNumber(arg, optionValue(args, i));
        } else if (arg == "--price") {
            requireOnce(havePrice, arg);
            options.pricePerGame = dollarsFrom(arg, optionValue(args, i), "the price of one game");
        } else if (arg == "--tsv") {
            tsv = true;
        } else if (arg == "--summary") {
            summaryOnly = true;
        } else if (isOption(arg)) {
            throw UsageError("unknown option " + arg);
        } else if (haveFile) {
            throw UsageError("history takes one file");
        } else {
            fileName = arg;
            haveFile = true;
        }
    }
    if (!haveFile)
        throw UsageError("history needs a file");
    if (!haveGame)
        throw UsageError("history needs --results GAME");
    const ResultsGame& game = resultsGameFrom(gameName);
    // Equal bounds are allowed: --from 5 --to 5 asks for draw 5 alone.
    if (range.first > range.last)
        throw UsageError("--from " + std::to_string(range.first) + " comes after --to " + std::to_string(range.last));
    if (tsv && summaryOnly)
        throw UsageError("--summary and --tsv cannot go together: the table has no summary");

    // The ticket file is opened and checked for entries before the store is opened, so its faults
    // are reported first.
    const std::unique_ptr<Tickets> tickets = ticketsFor(fileName, game);
    requireEntries(*tickets);
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    refuseNotOfGame(*history, game);
    reportLoadProblems(*history, game.resultIndex);
    // The hint appears only when the load report is empty too; otherwise reportLoadProblems has
    // already dealt with the cause. It goes to standard error and does not stop the command, so
    // the chosen layout is still written, with no draws.
    if (history->drawCount(game.resultIndex) == 0 && history->loadReport(game.resultIndex).empty())
        std::cerr << "No " << game.title << " results are stored. Download them with: pellora-cli update "
                  << game.commandName << "\n";
    const std::vector<StoredDraw> draws = drawsInRange(game, history->records(game.resultIndex), range);

    // The two flags were refused together above, so their order in this choice decides nothing.
    const HistoryLayout layout = tsv ? HistoryLayout::Table
                                     : summaryOnly ? HistoryLayout::Summary : HistoryLayout::Report;
    writeHistory(out, *tickets, game, draws, options, layout);
    return 0;
}

int checkEntriesAgainstStoredDraw(const std::string& fileName, const ResultsGame& game, int drawNumber,
                                  std::ostream& out)
{
    const std::unique_ptr<Tickets> tickets = ticketsFor(fileName, game);
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    refuseNotOfGame(*history, game);
    reportLoadProblems(*history, game.resultIndex);
    StoredDraw draw;
    // A request for draw 0 is reported under the latest stored number, because 0 would mean
    // nothing to the user.
    if (!history->storedDraw(game.resultIndex, drawNumber, draw))
        throw invalidDraw(drawNumber == 0 ? history->latestDrawNumber(game.resultIndex) : drawNumber);
    requireEntries(*tickets);
    // This reads through draw.era, so it must follow a successful storedDraw; until then the draw
    // has not been filled.
    requireFits(tickets->format(), game, *draw.era, draw.drawNumber);

    const std::string title = game.title + std::string(" draw ") + std::to_string(draw.drawNumber) + ", " +
                              draw.date.toString();
    // Built in advance but thrown only by checkOneDraw, if the draw turns out to be incomplete.
    const PelloraException incomplete("The results file does not hold all the numbers of this draw.",
                                      title + ". Download the results again: pellora-cli update " +
                                          game.commandName);
    writeText(out, oneDrawReport(*tickets, checkOneDraw(*tickets, draw, incomplete), title, true));
    return 0;
}

int checkEntriesAgainstTypedDraw(const std::string& fileName, const std::vector<int>& winning,
                                 const std::vector<int>& extra, const std::vector<Cents>* prizes, std::ostream& out)
{
    const std::unique_ptr<Tickets> tickets = openTickets(fileName);
    const TicketFormat& format = tickets->format();
    requireEntries(*tickets);
    // The batch's own checks give the messages a check of plain games gives.
    emptyBatch(format)->setDraw(winning, extra);

    // The draw keeps a pointer to this local, so era must stay in scope until the report is
    // written.
    const DrawEra era = typedDrawEra(format);
    StoredDraw draw;
    draw.era = &era;
    draw.winning = winning;
    draw.extra = extra;
    // A null pointer means that no prizes were typed: the dividends keep their default and the
    // report is made without prizes.
    if (prizes)
        draw.dividends = *prizes;
    // Winning numbers 1 to 6 with extras 7 and 8 give "Draw 1 2 3 4 5 6, supplementaries 7 8".
    // Without extras, a game that has no Powerball gets no suffix.
    std::string title = "Draw " + numbersText(winning);
    if (format.hasPowerball())
        title += ", Powerball " + numbersText(extra);
    else if (!extra.empty())
        title += ", supplementaries " + numbersText(extra);
    // For typed numbers an incomplete outcome is explained as a repeat between the two lists, not
    // as a gap in the results.
    const PelloraException incomplete("A number cannot be drawn twice.",
                                      "A supplementary number is never one of the winning numbers.");
    writeText(out, oneDrawReport(*tickets, checkOneDraw(*tickets, draw, incomplete), title, prizes != nullptr));
    return 0;
}

void listEntries(const std::string& fileName, std::ostream& out)
{
    const std::unique_ptr<Tickets> tickets = openTickets(fileName);
    std::string text;
    // Entries are stored from 0 but shown from 1. A file without entries is no error here and
    // gives empty text, unlike in the checks.
    for (int i = 0; i < tickets->entryCount(); ++i)
        text += "Entry " + std::to_string(i + 1) + "\n" + describeEntry(tickets->format(), tickets->entry(i)) + "\n\n";
    writeText(out, text);
}
