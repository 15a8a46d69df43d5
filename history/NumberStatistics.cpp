/*
 * Splits a lottery's eras into runs drawn from the same barrels, then counts how often each number
 * came out within one run. A caller takes a period from drawPeriods and hands it to
 * numberStatistics with the same game's records. There the draws in the period's range are
 * filtered to the complete ones, and a single pass over those fills the table of numbers. The
 * periods point into the game's eras, so the game must outlive them unchanged.
 */
#include "history/NumberStatistics.h"

#include "history/TicketHistory.h"

#include <algorithm>
#include <climits>

namespace {

bool drawsAlike(const DrawEra& a, const DrawEra& b)
{
    return a.balls == b.balls && a.highestNumber == b.highestNumber && a.supplementaries == b.supplementaries &&
           a.bonusNumbers == b.bonusNumbers && a.highestPowerball == b.highestPowerball;
}

std::string periodTitle(const DrawPeriod& period)
{
    const std::string draws = period.lastDraw == INT_MAX
                                  ? "Draws from " + std::to_string(period.firstDraw)
                                  : "Draws " + std::to_string(period.firstDraw) + " to " +
                                        std::to_string(period.lastDraw);
    return draws + ": " + period.era->describe();
}

// Whether every number of the draw is there, in range and drawn once.
bool complete(const DrawEra& era, const StoredDraw& draw)
{
    if (draw.winning.size() != static_cast<std::size_t>(era.balls))
        return false;
    // A Powerball era must have exactly one extra number, whatever its supplementaries field
    // holds.
    const std::size_t extras = era.hasPowerball() ? 1 : static_cast<std::size_t>(era.supplementaries);
    if (draw.extra.size() != extras)
        return false;
    // One slot more than the highest number lets a number be its own index; slot 0 stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(era.highestNumber) + 1, false);
    const auto fresh = [&seen, &era](int n) {
        if (n < 1 || n > era.highestNumber || seen[static_cast<std::size_t>(n)])
            return false;
        seen[static_cast<std::size_t>(n)] = true;
        return true;
    };
    for (int n : draw.winning)
        if (!fresh(n))
            return false;
    // The Powerball has its own range and skips the check for repeats: 7 may be both a winning
    // number and the Powerball.
    if (era.hasPowerball())
        return draw.extra[0] >= 1 && draw.extra[0] <= era.highestPowerball;
    for (int n : draw.extra)
        if (!fresh(n))
            return false;
    return true;
}

}  // namespace

std::vector<DrawPeriod> drawPeriods(const ResultsGame& game)
{
    std::vector<DrawPeriod> periods;
    for (std::size_t i = 0; i < game.eras.size(); ++i) {
        const DrawEra& era = game.eras[i];
        if (!periods.empty() && drawsAlike(*periods.back().era, era))
            continue;
        // A new run closes the one before it: if it starts at draw 101, the earlier run ends at
        // 100. This relies on eras standing in ascending order.
        if (!periods.empty())
            periods.back().lastDraw = era.firstDraw - 1;
        DrawPeriod period;
        period.era = &era;
        period.firstDraw = era.firstDraw;
        period.lastDraw = INT_MAX;
        periods.push_back(period);
    }
    // Draws older than every era belong to the first (eraOf): Saturday
    // draws from 101 in 1981, where the game's first draw is known.
    if (!periods.empty() && game.firstKnownDate != 0)
        periods.front().firstDraw = std::min(periods.front().firstDraw, game.firstKnownDraw);
    // Titles quote both bounds, so they wait until no bound can change any more.
    for (DrawPeriod& period : periods)
        period.title = periodTitle(period);
    return periods;
}

NumberStatistics numberStatistics(const ResultsGame& game, const DrawPeriod& period,
                                  const std::vector<DrawRecord>& records)
{
    const DrawEra& era = *period.era;
    NumberStatistics statistics;
    const int highest = std::max(era.highestNumber, era.highestPowerball);
    for (int n = 1; n <= highest; ++n) {
        NumberCount count;
        count.number = n;
        statistics.numbers.push_back(count);
    }

    std::vector<StoredDraw> draws = drawsInRange(game, records, {period.firstDraw, period.lastDraw});
    // Counting below indexes the table by number without a bounds check, so incomplete draws must
    // be gone first.
    draws.erase(std::remove_if(draws.begin(), draws.end(),
                               [&](const StoredDraw& draw) {
                                   if (complete(era, draw))
                                       return false;
                                   ++statistics.incomplete;
                                   return true;
                               }),
                draws.end());
    // With nothing to count, the result still carries the zeroed table and the number of
    // incomplete draws.
    if (draws.empty())
        return statistics;

    statistics.draws = static_cast<int>(draws.size());
    statistics.firstDraw = draws.front().drawNumber;
    statistics.firstDate = draws.front().date;
    statistics.lastDraw = draws.back().drawNumber;
    statistics.lastDate = draws.back().date;
    // Draws are taken as oldest first, so each later appearance overwrites the last one. With 10
    // draws, a number last seen at index 7 gets drawsAgo 10 - 1 - 7 = 2.
    for (std::size_t d = 0; d < draws.size(); ++d) {
        const StoredDraw& draw = draws[d];
        const auto cameOut = [&](int n, int NumberCount::*tally) {
            NumberCount& count = statistics.numbers[static_cast<std::size_t>(n - 1)];
            ++(count.*tally);
            count.lastDraw = draw.drawNumber;
            count.lastDate = draw.date;
            count.drawsAgo = static_cast<int>(draws.size() - 1 - d);
        };
        for (int n : draw.winning)
            cameOut(n, &NumberCount::winning);
        for (int n : draw.extra)
            cameOut(n, &NumberCount::extra);
    }
    return statistics;
}

const char* extraName(const DrawEra& era)
{
    // Tested first, so bonusNumbers only matters in an era without a Powerball.
    if (era.hasPowerball())
        return "Powerball";
    return era.bonusNumbers ? "bonus number" : "supplementary";
}
