/*
 * Runs a set of tickets through stored draws one at a time and sums up what they won and cost.
 * checkHistory settles each draw's status, lets checkDraw fill in the wins of a complete one, then
 * hands the same outcome to the SummaryBuilder and to the caller's sink. In checkDraw, plain games
 * report through PlainWins and System and PowerHit entries are counted by findSpecialWins; both
 * add to one array of counts per division, which is priced after both are done. The entry wins
 * stay sorted by entry and division throughout, because the merge and the search for the best win
 * depend on it.
 */
#include "history/TicketHistory.h"

#include "base/PelloraException.h"
#include "games/Bits.h"
#include "games/PlainCheck.h"
#include "history/DrawGate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace {

using Word = std::uint64_t;

// Divisions are numbered from 1; no table pays more than this.
constexpr int mostDivisions = 15;
// A count per division, indexed by the division itself.
using PerDivision = std::array<long long, static_cast<std::size_t>(mostDivisions) + 1>;

// Adds two counts of zero or more, staying at the largest long long instead of overflowing. The
// room left is compared with the count because total + count could itself overflow in the test.
long long addCount(long long total, long long count)
{
    const long long most = std::numeric_limits<long long>::max();
    return count > most - total ? most : total + count;
}

// A draw's numbers as bits (bit n for number n), once they are known to be
// complete: every number inside the format's range and none drawn twice.
struct DrawBits {
    Word winning = 0;
    Word supplementaries = 0;
    int powerball = 0;
};

// Sets the bit of `number` in `bits`, or returns false when it is out of range or already drawn.
// `taken` holds numbers that also count as drawn but are not added to: with 7 among the winning
// numbers, a supplementary 7 is refused.
bool addNumber(Word& bits, Word taken, int number, int highest)
{
    // Must come before the shift, which is undefined for 64 or more; `highest` may therefore be 63
    // at most.
    if (number < 1 || number > highest)
        return false;
    const Word bit = Word{1} << number;
    if ((bits | taken) & bit)
        return false;
    bits |= bit;
    return true;
}

// Fills `bits` while checking, so after a false return they may be half filled and must not be
// used.
bool completeDraw(const TicketFormat& format, const StoredDraw& draw, DrawBits& bits)
{
    if (draw.winning.size() != static_cast<std::size_t>(format.drawSize))
        return false;
    for (int n : draw.winning)
        if (!addNumber(bits.winning, 0, n, format.highestNumber))
            return false;
    // With a Powerball, `extra` holds that one ball. It is not tested against the winning numbers,
    // so a draw of 7 with Powerball 7 is complete.
    if (format.hasPowerball()) {
        if (draw.extra.size() != 1 || draw.extra[0] < 1 || draw.extra[0] > format.highestPowerball)
            return false;
        bits.powerball = draw.extra[0];
        return true;
    }
    if (draw.extra.size() != static_cast<std::size_t>(format.supplementaries))
        return false;
    for (int n : draw.extra)
        if (!addNumber(bits.supplementaries, bits.winning, n, format.highestNumber))
            return false;
    return true;
}

// Whether a draw is incomplete only because a supplementary was not drawn:
// its winning numbers all stored and sound, a supplementary held as 0.
bool onlySupplementaryMissing(const TicketFormat& format, const StoredDraw& draw)
{
    // A supplementary of 0 has already made completeDraw refuse the draw, so this explains a
    // refusal and never lets a draw through.
    if (format.hasPowerball() || std::find(draw.extra.begin(), draw.extra.end(), 0) == draw.extra.end())
        return false;
    if (draw.winning.size() != static_cast<std::size_t>(format.drawSize))
        return false;
    DrawBits bits;
    for (int n : draw.winning)
        if (!addNumber(bits.winning, 0, n, format.highestNumber))
            return false;
    return true;
}

// Wins gathered in a small array on the stack and handed to the draw's list
// a few hundred at a time: the list's end then lives in memory only between
// handovers, not for every win.
class WinBuffer {
public:
    explicit WinBuffer(std::vector<EntryWin>& wins) : m_wins(wins) {}
    WinBuffer(const WinBuffer&) = delete;
    WinBuffer& operator=(const WinBuffer&) = delete;

    // Does not test for room: the caller must call flushIfFull after each word of games.
    void add(const EntryWin& win) { m_found[m_count++] = win; }
    // Called after each word, which adds at most 64 wins.
    void flushIfFull()
    {
        // Keeps room for one more full word. At 192 wins exactly 64 places are left, so nothing is
        // flushed; at 193 the next word might not fit.
        if (m_count > size - 64)
            flush();
    }
    void flush()
    {
        m_wins.insert(m_wins.end(), m_found, m_found + m_count);
        m_count = 0;
    }

private:
    static constexpr std::size_t size = 256;
    std::vector<EntryWin>& m_wins;
    EntryWin m_found[size] = {};
    std::size_t m_count = 0;
};

// Hears of the wins of the plain games in one draw, as entries' wins and
// counts by division.
class PlainWins {
public:
    PlainWins(const Tickets& tickets, std::vector<EntryWin>& wins, PerDivision& counts)
        : m_tickets(tickets), m_found(wins), m_counts(counts)
    {
    }
    // The wins still in the buffer reach the draw's list here, so that list is complete only once
    // this object is gone.
    ~PlainWins() { m_found.flush(); }

    // `division` indexes the counts unchecked and must lie between 1 and mostDivisions. Each plain
    // game is an entry's single game, hence a count of 1.
    void win(int game, int division)
    {
        m_found.add({m_tickets.plainEntry(game), division, 1});
        ++m_counts[static_cast<std::size_t>(division)];
    }
    void wordDone() { m_found.flushIfFull(); }

private:
    const Tickets& m_tickets;
    WinBuffer m_found;
    PerDivision& m_counts;
};

// The games of a System or PowerHit entry that win each division, by the
// combination formula: of N numbers holding m winning numbers and s
// supplementaries, C(m, i) C(s, j) C(N - m - s, k - i - j) games of k
// numbers hold i winning numbers and j supplementaries.
void findSpecialWins(const TicketFormat& format, const Tickets::Special& special, const DrawBits& bits,
                     int powerballs, const DivisionTable& table, std::vector<EntryWin>& wins, PerDivision& counts)
{
    // Example with 8 numbers chosen, 6 to a game, holding 4 winning numbers and 1 supplementary:
    // games with all 4 and the supplementary number C(4,4) C(1,1) C(3,1) = 3, those with all 4 and
    // no supplementary C(4,4) C(1,0) C(3,2) = 3, out of C(8,6) = 28.
    const int chosen = static_cast<int>(special.entry.numbers.size());
    const int perGame = format.numbersPerGame;
    const int m = popCount(special.numbers & bits.winning);
    // Gathered per division first, since several pairs of held and extra numbers can fall in the
    // same division; the entry then gets one EntryWin for it, not several.
    PerDivision games{};
    const auto add = [&](int held, int extra, long long count) {
        // Supplementaries beyond the most the table tells apart count as that many. A result of 0
        // or less is no win.
        const int division = table.division(held, std::min(extra, DivisionTable::mostExtra));
        if (division > 0 && division <= mostDivisions)
            games[static_cast<std::size_t>(division)] += count;
    };
    if (format.hasPowerball()) {
        for (int i = 0; i <= std::min(m, perGame); ++i) {
            const long long sets = choose(m, i) * choose(chosen - m, perGame - i);
            if (special.entry.powerHit) {
                // One of the Powerballs played is the draw's, unless the
                // draw's lies outside them.
                const int matched = bits.powerball <= powerballs ? 1 : 0;
                // Each set of numbers is played once with every Powerball from 1 to `powerballs`.
                // With 3 sets, 20 Powerballs and a draw of 7, that is 3 games with the Powerball
                // and 57 without; `matched` is 0 for a draw above 20, and all 60 go without.
                add(i, 1, sets * matched);
                add(i, 0, sets * (powerballs - matched));
            } else {
                add(i, special.entry.powerball == bits.powerball ? 1 : 0, sets);
            }
        }
    } else {
        const int s = popCount(special.numbers & bits.supplementaries);
        for (int i = 0; i <= std::min(m, perGame); ++i)
            for (int j = 0; j <= std::min(s, perGame - i); ++j)
                add(i, j, choose(m, i) * choose(s, j) * choose(chosen - m - s, perGame - i - j));
    }
    // Rising divisions keep this entry's wins in the order that checkDraw's merge expects.
    for (int d = 1; d <= mostDivisions; ++d) {
        const long long count = games[static_cast<std::size_t>(d)];
        if (count == 0)
            continue;
        wins.push_back({special.index, d, count});
        counts[static_cast<std::size_t>(d)] = addCount(counts[static_cast<std::size_t>(d)], count);
    }
}

bool byEntryThenDivision(const EntryWin& a, const EntryWin& b)
{
    return a.entry != b.entry ? a.entry < b.entry : a.division < b.division;
}

// Checks one complete draw: the wins by entry, then the totals by division.
void checkDraw(const Tickets& tickets, const StoredDraw& draw, const DrawBits& bits, DrawOutcome& outcome,
               std::vector<Word>& noGames)
{
    const DivisionTable& table = *draw.era->divisions;
    PerDivision counts{};
    {
        // The inner block ends the life of plainWins, whose destructor flushes the last wins.
        // Without it the size read below would miss them, and they would land after those of the
        // special entries.
        PlainWins plainWins(tickets, outcome.wins, counts);
        findTicketWins(tickets, PlainDraw(tickets.format(), draw.winning, draw.extra), table, plainWins, noGames);
    }

    const std::size_t plainWins = outcome.wins.size();
    for (const Tickets::Special& special : tickets.specials())
        findSpecialWins(tickets.format(), special, bits, draw.era->highestPowerball, table, outcome.wins, counts);
    // inplace_merge needs both halves sorted already, so the plain wins must arrive by entry and
    // the specials must be listed by rising entry index. With either half empty there is nothing
    // to merge.
    if (plainWins > 0 && plainWins < outcome.wins.size())
        std::inplace_merge(outcome.wins.begin(), outcome.wins.begin() + static_cast<std::ptrdiff_t>(plainWins),
                           outcome.wins.end(), byEntryThenDivision);

    for (int d = 1; d <= mostDivisions; ++d) {
        const long long count = counts[static_cast<std::size_t>(d)];
        if (count == 0)
            continue;
        // Reads outcome.dividends, which the caller must have set for this draw. A division with
        // an unknown dividend is still listed with its count, at an amount of 0.
        const Cents prize = outcome.prize(d);
        const Cents amount = timesCents(count, prize, outcome.pastLimit);
        outcome.divisions.push_back({d, count, prize, outcome.prizeKnown(d), amount});
        outcome.won = addCents(outcome.won, amount, outcome.pastLimit);
    }
}

// Adds one draw to the summary.
class SummaryBuilder {
public:
    explicit SummaryBuilder(const HistoryOptions& options)
    {
        // A negative price means none; the cost then stays 0 and the net equals what was won. A
        // price of 0 is a real price.
        m_summary.priced = options.pricePerGame >= 0;
        m_summary.price = m_summary.priced ? options.pricePerGame : 0;
    }

    void add(const DrawOutcome& outcome)
    {
        HistorySummary& s = m_summary;
        ++s.draws;
        // Skipped draws return before addDrought, so they neither lengthen nor break a run of
        // draws without a win.
        if (outcome.status == DrawStatus::OtherEra) {
            ++s.drawsOtherEra;
            return;
        }
        if (outcome.status == DrawStatus::Incomplete) {
            ++s.drawsIncomplete;
            if (outcome.supplementaryNotDrawn)
                ++s.drawsSupplementaryNotDrawn;
            return;
        }
        ++s.drawsChecked;
        // 0 stands for "not set yet", which works because draw numbers are positive. lastChecked
        // is simply overwritten, so the draws must come oldest first.
        if (s.firstChecked == 0)
            s.firstChecked = outcome.drawNumber;
        s.lastChecked = outcome.drawNumber;
        s.gamesPlayed = addCount(s.gamesPlayed, outcome.games);
        s.cost = addCents(s.cost, outcome.cost, s.pastLimit);
        s.won = addCents(s.won, outcome.won, s.pastLimit);
        s.pastLimit = s.pastLimit || outcome.pastLimit;
        // Must precede the return below, as the draws without wins are the ones that lengthen a
        // run.
        addDrought(outcome);
        if (!outcome.hasWins())
            return;
        ++s.drawsWithWins;
        for (const DivisionWins& division : outcome.divisions) {
            addDivision(division);
            consider(outcome, division);
        }
    }

    HistorySummary finish(bool cancelled)
    {
        if (cancelled)
            m_summary.status = Outcome::cancelled();
        // Both are at most the largest amount, so the difference fits.
        m_summary.net = m_summary.won - m_summary.cost;
        return m_summary;
    }

private:
    // The longest run is updated at every losing draw, so one still open at the end needs no
    // closing. Losses in 10 and 11, a win in 12 and losses in 13 and 14 leave 10 to 11 as the
    // longest, since an equal run does not replace an earlier one.
    void addDrought(const DrawOutcome& outcome)
    {
        if (outcome.hasWins()) {
            m_run = 0;
            return;
        }
        if (m_run++ == 0)
            m_runStart = outcome.drawNumber;
        HistorySummary::Drought& longest = m_summary.longestDrought;
        if (m_run > longest.length)
            longest = {m_run, m_runStart, outcome.drawNumber};
    }

    void addDivision(const DivisionWins& wins)
    {
        std::vector<DivisionWins>& all = m_summary.divisions;
        // Keeps the list sorted by division, a new one being inserted in its place. The prize
        // stays 0 because the dividend differs from draw to draw.
        auto at = std::lower_bound(all.begin(), all.end(), wins.division,
                                   [](const DivisionWins& d, int division) { return d.division < division; });
        if (at == all.end() || at->division != wins.division)
            at = all.insert(at, {wins.division, 0, 0, true, 0});
        at->count = addCount(at->count, wins.count);
        at->amount = addCents(at->amount, wins.amount, m_summary.pastLimit);
    }

    // The best win of a draw is the one of its best division; its entry is
    // the first that won it.
    void consider(const DrawOutcome& outcome, const DivisionWins& wins)
    {
        HistorySummary::Best& best = m_summary.best;
        // `any` is needed for a first win without a known dividend: its prize of 0 does not beat
        // the initial 0, nor its division the initial 0. Both comparisons are strict, so of equal
        // wins the earliest draw stays.
        const bool better = !best.any || wins.prize > best.prize ||
                            (wins.prize == best.prize && wins.division < best.division);
        if (!better)
            return;
        int entry = 0;
        // The wins are sorted by entry, so the first match is the lowest entry that won this
        // division.
        for (const EntryWin& win : outcome.wins)
            if (win.division == wins.division) {
                entry = win.entry;
                break;
            }
        best = {true, outcome.drawNumber, outcome.date, entry, wins.division, wins.prize, wins.prizeKnown};
    }

    HistorySummary m_summary;
    int m_run = 0;
    int m_runStart = 0;
};

}  // namespace

// The map puts the draws in rising order of number whatever the order of the lines. It holds
// pointers into `records`, and only the line finally chosen for each draw is converted.
std::vector<StoredDraw> drawsInRange(const ResultsGame& game, const std::vector<DrawRecord>& records,
                                     DrawRange range)
{
    // A draw on several lines is the line believed, as the table answers it.
    std::map<int, const DrawRecord*> latestLine;
    for (const DrawRecord& record : records)
        if (record.drawNumber > 0 && range.contains(record.drawNumber)) {
            // emplace leaves an existing entry alone and reports it, so a repeated draw number is
            // settled by believedOver, not by which line came last.
            const auto [at, first] = latestLine.emplace(record.drawNumber, &record);
            if (!first && believedOver(game, record, *at->second))
                at->second = &record;
        }
    std::vector<StoredDraw> draws;
    draws.reserve(latestLine.size());
    for (const auto& line : latestLine)
        draws.push_back(storedDraw(game, *line.second));
    return draws;
}

HistorySummary checkHistory(const Tickets& tickets, const std::vector<StoredDraw>& draws,
                            const HistoryOptions& options, const DrawSink& onDraw, const ProgressFunction& progress)
{
    const TicketFormat& format = tickets.format();
    SummaryBuilder summary(options);
    // One outcome serves all draws, so its lists can keep their memory. Each field must therefore
    // be set again for every draw, or a value from the previous one would show through.
    DrawOutcome outcome;
    std::vector<Word> noGames;
    bool cancelled = false;
    for (std::size_t i = 0; i < draws.size() && !cancelled; ++i) {
        const StoredDraw& draw = draws[i];
        outcome.drawNumber = draw.drawNumber;
        outcome.date = draw.date;
        outcome.games = 0;
        outcome.cost = 0;
        outcome.won = 0;
        outcome.pastLimit = false;
        outcome.supplementaryNotDrawn = false;
        outcome.dividends = draw.dividends;
        outcome.divisions.clear();
        outcome.wins.clear();

        DrawBits bits;
        // The order matters: the later branches use draw.era without testing it, and checkDraw
        // relies on both the era's divisions and the completed bits.
        if (!draw.era || !draw.era->checks(format)) {
            outcome.status = DrawStatus::OtherEra;
        } else if (!draw.era->divisions || !completeDraw(format, draw, bits)) {
            outcome.status = DrawStatus::Incomplete;
            outcome.supplementaryNotDrawn = draw.era->divisions && onlySupplementaryMissing(format, draw);
        } else {
            outcome.status = DrawStatus::Checked;
            // The games depend on the era's Powerballs, the same figure findSpecialWins gets, so
            // games and wins are counted over the same play.
            outcome.games = tickets.gamesPerDraw(draw.era->highestPowerball);
            if (options.pricePerGame >= 0)
                outcome.cost = timesCents(outcome.games, options.pricePerGame, outcome.pastLimit);
            checkDraw(tickets, draw, bits, outcome, noGames);
        }
        summary.add(outcome);
        if (onDraw)
            onDraw(outcome);
        // Asked after the draw has been added, so a cancelled summary includes the draw just
        // reported. Stopping at the last draw still gives a cancelled status.
        if (progress && !progress(i + 1, draws.size()))
            cancelled = true;
    }
    return summary.finish(cancelled);
}

HistoryReport collectHistory(const Tickets& tickets, const std::vector<StoredDraw>& draws,
                             const HistoryOptions& options, bool keepEntryWins, const ProgressFunction& progress)
{
    HistoryReport report;
    report.draws.reserve(draws.size());
    report.summary = checkHistory(
        tickets, draws, options,
        [&](const DrawOutcome& outcome) {
            if (keepEntryWins) {
                // A copy is needed because checkHistory reuses the outcome for the next draw.
                report.draws.push_back(outcome);
                return;
            }
            // Filled field by field so that the entry wins, which grow with the number of tickets,
            // are not copied for every draw.
            DrawOutcome totals;
            totals.drawNumber = outcome.drawNumber;
            totals.date = outcome.date;
            totals.status = outcome.status;
            totals.games = outcome.games;
            totals.cost = outcome.cost;
            totals.won = outcome.won;
            totals.pastLimit = outcome.pastLimit;
            // Kept along with the totals, since prize and prizeKnown read this list.
            totals.dividends = outcome.dividends;
            totals.divisions = outcome.divisions;
            report.draws.push_back(std::move(totals));
        },
        progress);
    return report;
}

Cents DrawOutcome::prize(int division) const
{
    return prizeKnown(division) ? dividends[static_cast<std::size_t>(division - 1)] : 0;
}

// Division 1 is at index 0. With dividends {100000, -1}, division 1 is known, division 2 is
// unknown and division 3 is past the end; prize gives 0 for the last two. A stored 0 counts as
// known.
bool DrawOutcome::prizeKnown(int division) const
{
    return division >= 1 && static_cast<std::size_t>(division) <= dividends.size() &&
           dividends[static_cast<std::size_t>(division - 1)] >= 0;
}

Cents DrawOutcome::amount(const EntryWin& win) const
{
    // Needed for the call only: the caller gets the held amount without being told that the limit
    // was reached.
    bool pastTheLimit = false;
    return timesCents(win.count, prize(win.division), pastTheLimit);
}

DrawEra typedDrawEra(const TicketFormat& format)
{
    // Searches the eras of all stored games for the one with the highest first draw; between
    // equals the first found stays.
    const DrawEra* latest = nullptr;
    for (const ResultsGame& game : resultsGames())
        for (const DrawEra& era : game.eras)
            if (era.checks(format) && (!latest || era.firstDraw > latest->firstDraw))
                latest = &era;
    // The format's own divisions are required too: with none, checkHistory would count the typed
    // draw as incomplete.
    if (!latest || !format.divisions)
        throw PelloraException(std::string(format.title) + " tickets cannot be checked here.",
                               "No stored lottery plays them.");
    // Changed on a copy, leaving the shared era table as it is. Whatever is not overridden, such
    // as highestPowerball, still comes from the stored era.
    DrawEra era = *latest;
    era.title = "a draw typed by hand";
    era.highestNumber = format.highestNumber;
    era.divisions = format.divisions;
    return era;
}
