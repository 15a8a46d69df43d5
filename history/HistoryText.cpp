#include "history/HistoryText.h"

#include <charconv>

namespace {

void appendNumber(std::string& out, long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendTwoDigits(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

std::string plural(long long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string drawSpan(int first, int last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last);
}

// "draw 4093" or "draws 4089 to 4095".
std::string drawsNamed(int first, int last)
{
    return (first == last ? "draw " : "draws ") + drawSpan(first, last);
}

// "Entry 3" or "Entry 1, System 7".
std::string entryTitle(const Tickets& tickets, int entry)
{
    const std::string title = "Entry " + std::to_string(entry + 1);
    const TicketEntry* special = tickets.specialEntry(entry);
    return special ? title + ", " + entryKind(tickets.format(), *special) : title;
}

}  // namespace

const char* const historyTsvHeader = "draw\tdate\tentry\tdivision\tcount\tprize\tamount\n";

std::string isoDate(const Date& date)
{
    if (date.isNull())
        return std::string();
    std::string text;
    appendNumber(text, date.year());
    text += '-';
    appendTwoDigits(text, date.month());
    text += '-';
    appendTwoDigits(text, date.day());
    return text;
}

std::string dollarsText(Cents amount)
{
    // The most negative amount has no positive counterpart; no sum reaches it.
    return amount < 0 ? "-$" + formatDollars(-amount) : "$" + formatDollars(amount);
}

void appendTsvLines(std::string& out, const DrawOutcome& outcome)
{
    if (outcome.wins.empty())
        return;
    const std::string date = isoDate(outcome.date);
    for (const EntryWin& win : outcome.wins) {
        appendNumber(out, outcome.drawNumber);
        out += '\t';
        out += date;
        out += '\t';
        appendNumber(out, static_cast<long long>(win.entry) + 1);
        out += '\t';
        appendNumber(out, win.division);
        out += '\t';
        appendNumber(out, win.count);
        out += '\t';
        appendDollars(out, outcome.prize(win.division));
        out += '\t';
        appendDollars(out, outcome.amount(win));
        out += '\n';
    }
}

std::string historyTsv(const HistoryReport& report)
{
    std::string text = historyTsvHeader;
    for (const DrawOutcome& outcome : report.draws)
        appendTsvLines(text, outcome);
    return text;
}

void appendDrawBlock(std::string& out, const Tickets& tickets, const DrawOutcome& outcome, const std::string& title,
                     bool withPrizes)
{
    if (!outcome.hasWins())
        return;
    if (title.empty())
        out += "Draw " + std::to_string(outcome.drawNumber) + ", " + outcome.date.toString() + "\n";
    else
        out += title + "\n";
    // Entry titles are looked up once per entry, not once per division.
    int titled = -1;
    std::string entry;
    for (const EntryWin& win : outcome.wins) {
        if (win.entry != titled) {
            entry = entryTitle(tickets, win.entry);
            titled = win.entry;
        }
        out += "  " + entry + ": Division " + std::to_string(win.division) + ", " +
               plural(win.count, "game", "games");
        if (!withPrizes)
            out += "\n";
        else if (!outcome.prizeKnown(win.division))
            out += ", prize not stored\n";
        else
            out += " at " + dollarsText(outcome.prize(win.division)) + " = " + dollarsText(outcome.amount(win)) + "\n";
    }
    if (withPrizes) {
        out += "  Won " + dollarsText(outcome.won) + "\n";
        if (outcome.pastLimit)
            out += "  The amount is more than Pellora can count: it is at least the amount above.\n";
    }
    out += "\n";
}

std::string historyHeading(const Tickets& tickets, const ResultsGame& game, int draws, int firstDraw, int lastDraw)
{
    std::string text = std::string(tickets.format().title) + " tickets, " +
                       plural(tickets.entryCount(), "entry", "entries") + ", against ";
    if (draws == 0)
        text += std::string("no stored ") + game.title + " draw in the range";
    else
        text += std::to_string(draws) + " stored " + game.title + (draws == 1 ? " draw, " : " draws, ") +
                drawSpan(firstDraw, lastDraw);
    return text + "\n\n";
}

std::string summaryText(const HistorySummary& s)
{
    std::string text = "Summary\n";
    const auto line = [&text](const std::string& label, const std::string& value) {
        text += "  " + label + ": " + value + "\n";
    };
    if (s.cancelled)
        text += "  Stopped before the last draw: these are the draws checked until then.\n";
    line("Draws checked", s.drawsChecked == 0 ? "0"
                                              : std::to_string(s.drawsChecked) + ", " +
                                                    drawsNamed(s.firstChecked, s.lastChecked));
    line("Draws skipped as another era", std::to_string(s.drawsOtherEra));
    if (s.drawsIncomplete > 0)
        line("Draws skipped, their numbers incomplete in the results file", std::to_string(s.drawsIncomplete));
    line("Draws with a win", std::to_string(s.drawsWithWins));
    line("Games played", std::to_string(s.gamesPlayed));
    if (s.priced)
        line("Cost at " + dollarsText(s.price) + " a game", dollarsText(s.cost));
    line("Won", dollarsText(s.won));
    for (const DivisionWins& division : s.divisions)
        line("  Division " + std::to_string(division.division),
             plural(division.count, "game", "games") + ", " + dollarsText(division.amount));
    if (s.priced)
        line("Net", dollarsText(s.net));
    if (s.pastLimit)
        text += "  A total is more than Pellora can count: it is at least the amount shown.\n";
    if (!s.best.any)
        line("Best win", "none");
    else
        line("Best win", (s.best.prizeKnown ? dollarsText(s.best.prize) : std::string("prize not stored")) +
                             ", Division " + std::to_string(s.best.division) + " in draw " +
                             std::to_string(s.best.drawNumber) + " (entry " + std::to_string(s.best.entry + 1) +
                             ")");
    const HistorySummary::Drought& drought = s.longestDrought;
    line("Longest run of draws without a win",
         drought.length == 0 ? "0"
                             : std::to_string(drought.length) + ", " +
                                   drawsNamed(drought.firstDraw, drought.lastDraw));
    return text;
}

std::string historyText(const Tickets& tickets, const ResultsGame& game, const HistoryReport& report)
{
    const int draws = static_cast<int>(report.draws.size());
    std::string text = historyHeading(tickets, game, draws, draws ? report.draws.front().drawNumber : 0,
                                      draws ? report.draws.back().drawNumber : 0);
    for (const DrawOutcome& outcome : report.draws)
        appendDrawBlock(text, tickets, outcome);
    return text + summaryText(report.summary);
}
