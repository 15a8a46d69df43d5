/*
 * Writes the outcome of checking tickets against stored draws, as tab-separated lines or as a
 * readable report with a summary. The line writers ask a TextBuilder for room for a whole line,
 * write through a bare pointer and then commit the end they reached, so the room asked for must
 * cover the widest line. Text that repeats within a draw, such as its start, prizes and entry
 * titles, is prepared once and copied. writeHistory passes its text to a sink in pieces while the
 * check runs, whereas historyText and historyTsv build theirs whole from a finished report.
 */
#include "history/HistoryText.h"

#include "base/PrintableText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

void appendNumber(std::string& out, long long value)
{
    // The longest value takes 20 characters with its sign, so the conversion cannot run out of
    // room and its error code is not looked at.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendTwoDigits(std::string& out, int value)
{
    // Pads 7 to "07"; of a value above 99 only the last two digits remain.
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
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

// The text is handed on in pieces of this size.
constexpr std::size_t writeChunk = std::size_t{1} << 20;

// Room for a line of the table or the report besides an entry's title: the
// draw's start, a few counts of at most 20 digits, two amounts, and the
// slack of the fixed-size copies below.
constexpr std::size_t lineRoom = 192;

// Short texts of a known largest size, copied whole (a copy of fixed size
// is a few stores) and then cut to their length: the writer has room for
// the whole.
template <std::size_t Size>
struct ShortText {
    char text[Size] = {};
    std::size_t length = 0;

    // The text written into `text` ends at `end`.
    void endAt(const char* end) { length = static_cast<std::size_t>(end - text); }
    // Writes all Size bytes but moves on by length only, so the next write covers the surplus. A
    // 5-character text in a 24-byte buffer still needs 24 bytes of room at `out`.
    char* writeAt(char* out) const
    {
        std::memcpy(out, text, Size);
        return out + length;
    }
};

// Adds no terminating zero and checks no room; the caller must have counted the text's size in
// what it asked for.
char* writeString(char* out, const std::string& text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The prize of one game in each division of a draw, written once: every
// line of a division shows the same prize, and the amount of a line for one
// game is that prize again.
class DrawPrizes {
public:
    // Keeps a reference to `outcome`, which must outlive this object. Divisions outside 1 to 15
    // are passed over here and answered from the outcome on each call.
    explicit DrawPrizes(const DrawOutcome& outcome) : m_outcome(outcome)
    {
        for (const DivisionWins& wins : outcome.divisions)
            if (wins.division >= 1 && wins.division < divisions) {
                Prize& prize = m_prizes[static_cast<std::size_t>(wins.division)];
                prize.endAt(writeDollars(prize.text, outcome.prize(wins.division)));
                prize.known = outcome.prizeKnown(wins.division);
            }
    }

    bool known(int division) const
    {
        return inTable(division) ? m_prizes[static_cast<std::size_t>(division)].known
                                 : m_outcome.prizeKnown(division);
    }

    // Writes formatDollars of the prize of one game in `division`.
    char* write(char* out, int division) const
    {
        return inTable(division) ? m_prizes[static_cast<std::size_t>(division)].writeAt(out)
                                 : writeDollars(out, m_outcome.prize(division));
    }

    // Writes the amount of a win: count x prize.
    char* writeAmount(char* out, const EntryWin& win) const
    {
        // A single game reuses the prepared text; for two or more the outcome works out the
        // amount, which is then formatted anew.
        return win.count == 1 ? write(out, win.division) : writeDollars(out, m_outcome.amount(win));
    }

private:
    // No table pays more divisions than this; others are written line by
    // line.
    static constexpr int divisions = 16;
    struct Prize : ShortText<24> {
        bool known = false;
    };
    // The constructor lets writeDollars write straight into the buffer, so a longer dollar format
    // must stop the build rather than overrun it.
    static_assert(sizeof(Prize::text) >= maxDollarsChars, "a prize fits");

    bool inTable(int division) const
    {
        // A length of 0 marks a division the outcome did not list, since its slot was never
        // filled. The range is tested first to keep the index inside the array.
        return division >= 1 && division < divisions && m_prizes[static_cast<std::size_t>(division)].length > 0;
    }

    const DrawOutcome& m_outcome;
    Prize m_prizes[divisions];
};

// "Entry 3" or "Entry 1, System 7". A plain game's is written on the spot;
// a System or PowerHit entry's is made once, as its lines follow each other.
class EntryTitles {
public:
    explicit EntryTitles(const Tickets& tickets) : m_tickets(tickets) {}

    // The room a title needs at most.
    std::size_t room(int entry)
    {
        // 6 for "Entry ", 20 for the digits of the number, and 2 for the ", " before the kind.
        // special() runs before m_kind is read, so the size belongs to this entry and not to the
        // one before.
        return 6 + 20 + (special(entry) ? m_kind.size() + 2 : 0);
    }

    char* write(char* out, int entry)
    {
        out = writeText(out, "Entry ");
        // Entries are counted from 0 inside the program and from 1 for the player.
        out = writeCount(out, static_cast<unsigned long long>(entry) + 1);
        if (special(entry)) {
            out = writeText(out, ", ");
            out = writeString(out, m_kind);
        }
        return out;
    }

private:
    // Whether `entry` is a System or PowerHit entry; m_kind then says which.
    bool special(int entry)
    {
        if (!m_tickets.hasSpecialEntries())
            return false;
        // The kind is looked up again only when the entry changes. Entries in mixed order still
        // get the right title, at the cost of more look-ups.
        if (entry != m_entry) {
            m_entry = entry;
            const TicketEntry* found = m_tickets.specialEntry(entry);
            m_kind = found ? entryKind(m_tickets.format(), *found) : std::string();
        }
        return !m_kind.empty();
    }

    const Tickets& m_tickets;
    // No entry has this number, so the first one asked for is always looked up.
    int m_entry = -1;
    std::string m_kind;
};

}  // namespace

const char* const historyTsvHeader = "draw\tdate\tentry\tdivision\tcount\tprize\tamount\n";

std::string isoDate(const Date& date)
{
    // The table then has an empty date column, but its tab is still written, so the later columns
    // keep their places.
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

// The sign goes before the dollar sign, so the amount is made positive before it is formatted.
std::string dollarsText(Cents amount)
{
    // The most negative amount has no positive counterpart; no sum reaches it.
    return amount < 0 ? "-$" + formatDollars(-amount) : "$" + formatDollars(amount);
}

void appendTsvLines(TextBuilder& out, const DrawOutcome& outcome)
{
    if (outcome.wins.empty())
        return;
    // "4093\t2020-10-10\t" starts every line of the draw.
    ShortText<48> start;
    {
        std::string text;
        appendNumber(text, outcome.drawNumber);
        text += '\t';
        text += isoDate(outcome.date);
        text += '\t';
        // Cuts the text to the buffer's 48 bytes before the unchecked copy below. The usual start
        // is far shorter: a four-digit draw number, a ten-character date and two tabs make 16.
        text.resize(std::min(text.size(), sizeof start.text));
        start.endAt(writeString(start.text, text));
    }
    const DrawPrizes prizes(outcome);
    for (const EntryWin& win : outcome.wins) {
        // At their widest the fields take 48 for the start, 21 for the entry, 12 for the division,
        // 21 for the count and 25 for each of the two amounts, tabs and line end included: 152 of
        // the 192. A new column has to fit in what is left, or lineRoom must grow.
        char* line = out.room(lineRoom);
        line = start.writeAt(line);
        line = writeCount(line, static_cast<unsigned long long>(win.entry) + 1);
        *line++ = '\t';
        line = writeInt(line, win.division);
        *line++ = '\t';
        line = writeCount(line, static_cast<unsigned long long>(win.count));
        *line++ = '\t';
        // The table does not ask whether the prize is known, as the report does; it writes the
        // amount the outcome gives.
        line = prizes.write(line, win.division);
        *line++ = '\t';
        line = prizes.writeAmount(line, win);
        *line++ = '\n';
        // Only the bytes up to `line` become text; the surplus of the fixed-size copies beyond it
        // is left out.
        out.commit(line);
    }
}

void appendTsvLines(std::string& out, const DrawOutcome& outcome)
{
    // 64 bytes a line is an estimate to save growing, not a limit, as each line still asks for its
    // own room.
    TextBuilder text(outcome.wins.size() * 64);
    appendTsvLines(text, outcome);
    out.append(text.data(), text.size());
}

std::string historyTsv(const HistoryReport& report)
{
    TextBuilder text;
    // The heading is written even when no draw has a win, so the result is never empty.
    text.append(historyTsvHeader);
    for (const DrawOutcome& outcome : report.draws)
        appendTsvLines(text, outcome);
    return text.take();
}

void appendDrawBlock(TextBuilder& out, const Tickets& tickets, const DrawOutcome& outcome, const std::string& title,
                     bool withPrizes)
{
    // A draw without a win leaves no trace in the report, not even its title; the summary still
    // counts it.
    if (!outcome.hasWins())
        return;
    if (title.empty())
        out.append("Draw " + std::to_string(outcome.drawNumber) + ", " + outcome.date.toString() + "\n");
    else
        out.append(title + "\n");
    const DrawPrizes prizes(outcome);
    EntryTitles entries(tickets);
    for (const EntryWin& win : outcome.wins) {
        // The title's length depends on the entry's kind, so it is added to the fixed room for
        // each line.
        char* line = out.room(entries.room(win.entry) + lineRoom);
        line = writeText(line, "  ");
        line = entries.write(line, win.entry);
        line = writeText(line, ": Division ");
        line = writeInt(line, win.division);
        line = writeText(line, ", ");
        line = writeCount(line, static_cast<unsigned long long>(win.count));
        line = win.count == 1 ? writeText(line, " game") : writeText(line, " games");
        // Without prizes the line ends after the count, and the "Won" line below is left out too.
        if (!withPrizes) {
            *line++ = '\n';
        } else if (!prizes.known(win.division)) {
            line = writeText(line, ", prize not stored\n");
        } else {
            line = writeText(line, " at $");
            line = prizes.write(line, win.division);
            line = writeText(line, " = $");
            line = prizes.writeAmount(line, win);
            *line++ = '\n';
        }
        out.commit(line);
    }
    if (withPrizes) {
        out.append("  Won " + dollarsText(outcome.won) + "\n");
        if (outcome.pastLimit)
            out.append("  The amount is more than Pellora can count: it is at least the amount above.\n");
    }
    out.append("\n");
}

void appendDrawBlock(std::string& out, const Tickets& tickets, const DrawOutcome& outcome, const std::string& title,
                     bool withPrizes)
{
    TextBuilder text(outcome.wins.size() * 64);
    appendDrawBlock(text, tickets, outcome, title, withPrizes);
    out.append(text.data(), text.size());
}

// With no draws, `firstDraw` and `lastDraw` are not used, so callers may pass 0 for them. The span
// need not be unbroken: "3 stored ... draws, 4089 to 4095" is a valid heading.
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
    // Says that the totals below cover only part of the draws, which nothing else in the summary
    // shows.
    if (s.status.isCancelled())
        text += "  Stopped before the last draw: these are the draws checked until then.\n";
    line("Draws checked", s.drawsChecked == 0 ? "0"
                                              : std::to_string(s.drawsChecked) + ", " +
                                                    drawsNamed(s.firstChecked, s.lastChecked));
    line("Draws skipped as another era", std::to_string(s.drawsOtherEra));
    if (s.drawsSupplementaryNotDrawn > 0)
        line("Draws skipped, a supplementary not drawn (\"-\" in the results file)",
             std::to_string(s.drawsSupplementaryNotDrawn));
    // drawsIncomplete includes the draws reported just above, so they are taken off to avoid
    // counting them twice. With 5 incomplete draws, 2 of them for a supplementary not drawn, the
    // two lines show 2 and 3.
    if (s.drawsIncomplete > s.drawsSupplementaryNotDrawn)
        line("Draws skipped, their numbers incomplete in the results file",
             std::to_string(s.drawsIncomplete - s.drawsSupplementaryNotDrawn));
    line("Draws with a win", std::to_string(s.drawsWithWins));
    line("Games played", std::to_string(s.gamesPlayed));
    // The cost, and the net further down, appear only when a price was given; the winnings are
    // shown either way.
    if (s.priced)
        line("Cost at " + dollarsText(s.price) + " a game", dollarsText(s.cost));
    line("Won", dollarsText(s.won));
    // The label's own two blanks set the divisions one step deeper than "Won", whose parts they
    // are.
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
    TextBuilder text;
    // The draw count is tested before front() and back(), which must not be called on an empty
    // vector.
    text.append(historyHeading(tickets, game, draws, draws ? report.draws.front().drawNumber : 0,
                               draws ? report.draws.back().drawNumber : 0));
    for (const DrawOutcome& outcome : report.draws)
        appendDrawBlock(text, tickets, outcome);
    text.append(summaryText(report.summary));
    return text.take();
}

// Runs without progress reports. Failed writes are not looked at here, so a caller who needs to
// know must ask the stream afterwards.
HistorySummary writeHistory(std::ostream& out, const Tickets& tickets, const ResultsGame& game,
                            const std::vector<StoredDraw>& draws, const HistoryOptions& options,
                            HistoryLayout layout)
{
    const TextSink toStream = [&out](const char* data, std::size_t size) {
        out.write(data, static_cast<std::streamsize>(size));
    };
    return writeHistory(toStream, tickets, game, draws, options, layout, nullptr);
}

// `shownSummary`, when given, replaces only the printed summary; the one returned is always that
// of this run. After a cancelled check the sink may already hold some pieces, without their end or
// a summary, so the caller must look at the returned status before keeping them.
HistorySummary writeHistory(const TextSink& sink, const Tickets& tickets, const ResultsGame& game,
                            const std::vector<StoredDraw>& draws, const HistoryOptions& options,
                            HistoryLayout layout, const ProgressFunction& progress,
                            const HistorySummary* shownSummary)
{
    if (layout == HistoryLayout::Summary) {
        const HistorySummary summary = checkHistory(tickets, draws, options, nullptr, progress);
        // This layout sends its text only after the check, so a cancelled one sends nothing at
        // all.
        if (!summary.status.isCancelled()) {
            const std::string text = summaryText(shownSummary ? *shownSummary : summary);
            sink(text.data(), text.size());
        }
        return summary;
    }
    // The text is passed on once it reaches one chunk, so the second chunk is there to take the
    // draw that crosses the mark.
    TextBuilder text(2 * writeChunk);
    if (layout == HistoryLayout::Table)
        text.append(historyTsvHeader);
    else
        text.append(historyHeading(tickets, game, static_cast<int>(draws.size()),
                                   draws.empty() ? 0 : draws.front().drawNumber,
                                   draws.empty() ? 0 : draws.back().drawNumber));
    const HistorySummary summary = checkHistory(
        tickets, draws, options,
        [&](const DrawOutcome& outcome) {
            if (layout == HistoryLayout::Table)
                appendTsvLines(text, outcome);
            else
                appendDrawBlock(text, tickets, outcome);
            // Tested between draws, so a piece never breaks off inside one and may be longer than
            // 1048576 bytes. The buffer is cleared and filled again right after, so the sink must
            // be done with the data when it returns.
            if (text.size() >= writeChunk) {
                sink(text.data(), text.size());
                text.clear();
            }
        },
        progress);
    if (summary.status.isCancelled())
        return summary;
    if (layout == HistoryLayout::Report)
        text.append(summaryText(shownSummary ? *shownSummary : summary));
    // Sends what has gathered since the last full piece. In the table layout this can be empty,
    // when the last draw itself filled a piece, so a sink must accept a size of 0.
    sink(text.data(), text.size());
    return summary;
}
