// Checking tickets against runs of stored draws, against an independent
// count: every game a System or PowerHit entry stands for is made and looked
// up in the era's division table, and plain games are compared number by
// number. Plus the published System examples, era changes inside a range,
// formats that fit part of a range, draws without dividends, the summary to
// the cent and the table of wins byte for byte.

#include "games/Catalogue.h"
#include "games/Tickets.h"
#include "history/DrawTable.h"
#include "history/HistoryText.h"
#include "history/TicketHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace {

using Numbers = std::vector<int>;
using Counts = std::map<int, long long>;  // division -> games that won it

// The name must be one the catalogue holds, since the result is dereferenced as it comes. The same
// goes for format() below.
const ResultsGame& game(const char* name)
{
    return *resultsGameNamed(name);
}

// What comes back is a reference to the catalogue's own object, not a copy. The summary test
// relies on that: it tells whether a draw belongs to a format by comparing addresses.
const TicketFormat& format(const char* name)
{
    return *formatNamed(name);
}

// A stored draw as a results line gives it: for Powerball eras `extra` is
// the Powerball, stored after the balls.
StoredDraw draw(const ResultsGame& lottery, int drawNumber, const Numbers& winning, const Numbers& extra,
                const std::vector<Cents>& dividends = {})
{
    // The draw number does double duty: it identifies the draw and picks the era, and the era
    // decides where extra goes. With 1144 in Powerball, extra {7} is appended to the balls; with
    // 4091 in Saturday Lotto, {7, 8} becomes the supplementaries.
    DrawRecord record;
    record.drawNumber = drawNumber;
    // Every made-up draw gets the same date, which is why the expected table of wins below shows
    // 2020-01-01 on each line.
    record.date = Date(1, 1, 2020);
    record.balls = winning;
    if (lottery.eraOf(drawNumber).hasPowerball())
        record.balls.insert(record.balls.end(), extra.begin(), extra.end());
    else
        record.supplementaries = extra;
    // The list may be shorter than the era's divisions or empty. The divisions it does not reach
    // have no known prize, which the dividend tests make use of.
    record.dividends = dividends;
    // Going through storedDraw, as a results line would, means the tests also cover how balls are
    // split into winning and extra numbers.
    return storedDraw(lottery, record);
}

// Reads the game's whole sample results file and keeps every draw. The path is the build's
// PELLORA_ERA_RESULTS joined directly to the file name, so that macro has to end with a separator.
std::vector<StoredDraw> eraDraws(const char* lottery)
{
    const ResultsGame& results = game(lottery);
    DrawTable table(results, std::string(PELLORA_ERA_RESULTS) + results.fileName);
    return drawsInRange(results, table.records(), DrawRange::all());
}

// Entries go in in the order given, and their position, counted from 0, is the entry number that
// wins later refer to.
std::unique_ptr<Tickets> ticketsOf(const TicketFormat& f, const std::vector<TicketEntry>& entries)
{
    auto tickets = std::make_unique<Tickets>(f);
    for (const TicketEntry& entry : entries)
        tickets->add(entry);
    return tickets;
}

// A Powerball of 0 means none was chosen. That suits formats without a Powerball, and PowerHit
// entries, which play all of them.
TicketEntry entry(Numbers numbers, int powerball = 0, bool powerHit = false)
{
    return TicketEntry{std::move(numbers), powerball, powerHit};
}

// Runs the check and keeps every outcome handed to the callback, skipped draws included, so all[i]
// can be matched with draws[i]. The summary is copied out only when the caller passes somewhere to
// put it.
std::vector<DrawOutcome> outcomes(const Tickets& tickets, const std::vector<StoredDraw>& draws,
                                  HistorySummary* summary = nullptr, const HistoryOptions& options = {})
{
    std::vector<DrawOutcome> all;
    const HistorySummary s =
        checkHistory(tickets, draws, options, [&all](const DrawOutcome& outcome) { all.push_back(outcome); });
    if (summary)
        *summary = s;
    return all;
}

// What each entry won in a draw, as the engine counts it.
std::map<int, Counts> engineWins(const DrawOutcome& outcome)
{
    // Counts are added up per entry and division. An entry that won nothing gets no key, so asking
    // for [0] on the returned map gives an empty Counts, which equals what bruteForce returns for
    // a losing entry.
    std::map<int, Counts> wins;
    for (const EntryWin& win : outcome.wins)
        wins[win.entry][win.division] += win.count;
    return wins;
}

// ---- the independent count ----------------------------------------------------

void eachGame(const Numbers& numbers, int k, const std::function<void(const Numbers&)>& visit)
{
    // One buffer is shared by the whole recursion: each level pushes a number, goes deeper and
    // pops it again. The reference given to visit is therefore good only during the call.
    Numbers game;
    // Each level picks from positions after the last one taken, so every combination comes up once
    // and in order. For {1, 2, 3} and k = 2 the visits are {1, 2}, {1, 3}, {2, 3}. With fewer than
    // k numbers nothing is visited.
    std::function<void(std::size_t)> pick = [&](std::size_t from) {
        if (static_cast<int>(game.size()) == k) {
            visit(game);
            return;
        }
        for (std::size_t i = from; i < numbers.size(); ++i) {
            game.push_back(numbers[i]);
            pick(i + 1);
            game.pop_back();
        }
    };
    pick(0);
}

// Every game the entry stands for, made one by one and looked up in the
// draw's division table.
Counts bruteForce(const TicketFormat& f, const TicketEntry& e, const StoredDraw& d)
{
    Counts counts;
    // A set makes each lookup yield 0 or 1, which can be added straight to the number of winning
    // numbers held.
    const std::set<int> winning(d.winning.begin(), d.winning.end());
    // A PowerHit entry plays each combination once with every Powerball of the draw's era, so the
    // count depends on the draw and not on the format alone. Other entries get a list of one,
    // which is just a 0 placeholder in formats without a Powerball, so that the loop below still
    // runs once per game.
    Numbers powerballs;
    if (e.powerHit)
        for (int p = 1; p <= d.era->highestPowerball; ++p)
            powerballs.push_back(p);
    else
        powerballs.push_back(e.powerball);
    eachGame(e.numbers, f.numbersPerGame, [&](const Numbers& played) {
        int held = 0;
        int supplementaries = 0;
        // Supplementaries are counted only in formats without a Powerball. In the others extra
        // holds the Powerball, which comes from its own range, and a main number equal to it must
        // not count as a match.
        for (int n : played) {
            held += static_cast<int>(winning.count(n));
            if (!f.hasPowerball())
                supplementaries += static_cast<int>(std::count(d.extra.begin(), d.extra.end(), n));
        }
        for (int p : powerballs) {
            // The second figure for the division table is 1 or 0 for the right Powerball, or the
            // number of supplementaries held. Three winning numbers and supplementary 7 are looked
            // up as (3, 1), which is Division 5 on Saturday.
            const int extra = f.hasPowerball() ? (p == d.extra[0] ? 1 : 0) : supplementaries;
            // Division 0 means the game won nothing. Leaving it out keeps losing games from adding
            // a key that the engine's wins would not have.
            if (const int division = d.era->divisions->division(held, extra))
                ++counts[division];
        }
    });
    return counts;
}

// Gives count different numbers from 1 to highest, sorted, with none from avoid. Enough numbers
// must be left outside avoid, because the loop goes on until it has them all. A count of 0 gives
// an empty list.
Numbers randomNumbers(std::mt19937& random, int count, int highest, const Numbers& avoid = {})
{
    std::uniform_int_distribution<int> number(1, highest);
    Numbers numbers;
    while (static_cast<int>(numbers.size()) < count) {
        // Repeats and avoided numbers are thrown away and drawn again, so each number still
        // allowed stays equally likely.
        const int n = number(random);
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end() &&
            std::find(avoid.begin(), avoid.end(), n) == avoid.end())
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A random draw of an era, skewed towards the entry's numbers so that the
// higher divisions come up too.
StoredDraw randomDraw(std::mt19937& random, const ResultsGame& lottery, const DrawEra& era, const Numbers& likely)
{
    // Values 0 to 2 with only 0 accepted: each of the entry's numbers is offered a place with a
    // chance of one in three. Purely random draws would rarely hold enough of them to reach the
    // upper divisions.
    std::uniform_int_distribution<int> coin(0, 2);
    Numbers winning;
    for (int n : likely)
        if (static_cast<int>(winning.size()) < era.balls && n <= era.highestNumber && coin(random) == 0)
            winning.push_back(n);
    // Fills the places left over, avoiding the numbers already taken, since a draw with a repeated
    // number would be skipped as incomplete. If four of six places are filled, two more are drawn.
    const Numbers rest = randomNumbers(random, era.balls - static_cast<int>(winning.size()), era.highestNumber, winning);
    winning.insert(winning.end(), rest.begin(), rest.end());
    // The Powerball has its own range and may equal a winning number. Supplementaries share the
    // range of the winning numbers, so those are avoided.
    Numbers extra;
    if (era.hasPowerball())
        extra.push_back(std::uniform_int_distribution<int>(1, era.highestPowerball)(random));
    else
        extra = randomNumbers(random, era.supplementaries, era.highestNumber, winning);
    // The era's first draw number is used so that draw() finds this same era again and applies its
    // rules.
    return draw(lottery, era.firstDraw, winning, extra);
}

// Each format and a lottery and era it was played in.
struct Played {
    // Only pointers are kept, so the catalogue's objects must outlive the list.
    const TicketFormat* format;
    const ResultsGame* lottery;
    const DrawEra* era;
};

// Goes through the catalogue instead of naming formats, so a format added there is tested without
// changes here. Eras without a format are left out, and one format can appear several times, as
// tatts does for Saturday and weekday draws.
std::vector<Played> everyFormatPlayed()
{
    std::vector<Played> played;
    for (const ResultsGame& lottery : resultsGames())
        for (const DrawEra& era : lottery.eras)
            if (era.format)
                played.push_back({era.format, &lottery, &era});
    return played;
}

}  // namespace

TEST(TicketHistory, ThePublishedSystemExamplesWinWhatTheyPublish)
{
    // System 7 holding 3 winning numbers and both supplementaries; System 10
    // holding 4 winning numbers and one supplementary. Saturday draws
    // 4091 (old Division 6) and 4093 (Division 6 is 3 winning numbers).
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    const Numbers supplementaries = {7, 8};
    // First case: leaving out one of the 3 winning numbers leaves 2 and both supplementaries, 3
    // games in Division 6; leaving out any of the other 4 keeps 3 winning numbers and a
    // supplementary, Division 5. For System 10, C(6, 2) = 15 games hold all four winning numbers,
    // 4 x C(5, 2) = 40 hold three and the supplementary, and 4 x C(5, 3) = 40 hold three without
    // it, which pays only from 4093.
    const struct {
        Numbers numbers;
        int drawNumber;
        Counts expected;
    } cases[] = {
        {{1, 2, 3, 7, 8, 20, 21}, 4091, {{5, 4}, {6, 3}}},
        {{1, 2, 3, 4, 7, 20, 21, 22, 23, 24}, 4091, {{4, 15}, {5, 40}}},
        {{1, 2, 3, 4, 7, 20, 21, 22, 23, 24}, 4093, {{4, 15}, {5, 40}, {6, 40}}},
    };
    const TicketFormat& tatts = format("tatts");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawNumber);
        const StoredDraw d = draw(game("tatts"), c.drawNumber, winning, supplementaries);
        const auto tickets = ticketsOf(tatts, {entry(c.numbers)});
        const std::vector<DrawOutcome> all = outcomes(*tickets, {d});
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(engineWins(all[0])[0], c.expected);
        // The independent count is held to the published figures as well, since the random tests
        // below have nothing else to compare the engine with.
        EXPECT_EQ(bruteForce(tatts, tickets->entry(0), d), c.expected);
        EXPECT_EQ(all[0].games, choose(static_cast<int>(c.numbers.size()), 6));
    }
}

TEST(TicketHistory, SystemAndPowerHitEntriesCountAsEveryGameTheyStandFor)
{
    // The fixed seed makes runs repeatable, but the standard leaves the distributions' exact
    // output to each library. Expected values in the random tests are therefore worked out, not
    // written down.
    std::mt19937 random(4093);
    for (const Played& p : everyFormatPlayed()) {
        const TicketFormat& f = *p.format;
        // A smallestSystem of 0 means the format has no System entries. Otherwise the smallest
        // size, two above it and 12 are tried: a smallest of 7 gives 7, 9 and 12. Powerball
        // formats add PowerHit, both on a plain set of numbers and on a System one.
        std::vector<std::pair<int, bool>> kinds;  // numbers chosen, PowerHit
        if (f.smallestSystem > 0)
            for (int size : {f.smallestSystem, f.smallestSystem + 2, 12})
                kinds.push_back({size, false});
        if (f.hasPowerball()) {
            kinds.push_back({f.numbersPerGame, true});
            if (f.smallestSystem > 0)
                kinds.push_back({f.smallestSystem + 1, true});
        }
        for (const auto& kind : kinds) {
            for (int round = 0; round < 12; ++round) {
                TicketEntry e = entry(randomNumbers(random, kind.first, f.highestNumber));
                e.powerHit = kind.second;
                // Drawn from the era's own range, as the randomly drawn Powerball is, so the two
                // can match.
                if (f.hasPowerball() && !e.powerHit)
                    e.powerball = std::uniform_int_distribution<int>(1, p.era->highestPowerball)(random);
                const StoredDraw d = randomDraw(random, *p.lottery, *p.era, e.numbers);
                SCOPED_TRACE(std::string(f.title) + ", " + describeEntry(f, e) + ", draw " +
                             std::to_string(d.drawNumber));
                const auto tickets = ticketsOf(f, {e});
                const std::vector<DrawOutcome> all = outcomes(*tickets, {d});
                // Asked first because a skipped draw has no wins and would pass the next
                // comparison whenever the entry happened to lose.
                ASSERT_EQ(all[0].status, DrawStatus::Checked);
                // The independent count works on the entry read back from the tickets, not on e,
                // so both sides judge the same stored numbers.
                EXPECT_EQ(engineWins(all[0])[0], bruteForce(f, tickets->entry(0), d));
                EXPECT_EQ(all[0].games, gamesOf(f, tickets->entry(0), p.era->highestPowerball));
            }
        }
    }
}

TEST(TicketHistory, PowerHitPlaysEveryPowerballOfTheEra)
{
    // Powerball from draw 1144: 7 of 1..35 and one of 20 Powerballs. The
    // entry holds all seven winning numbers: one game wins Division 1, the
    // other 19 Division 2.
    const TicketFormat& f = format("powerball-2018");
    // The Powerball here is 7, which is not among the entry's main numbers. The entry gives no
    // Powerball at all, and still one of its 20 games has the right one.
    const StoredDraw d = draw(game("powerball"), 1144, {4, 5, 9, 13, 25, 32, 33}, {7});
    const auto alone = ticketsOf(f, {entry({4, 5, 9, 13, 25, 32, 33}, 0, true)});
    const DrawOutcome outcome = outcomes(*alone, {d})[0];
    EXPECT_EQ(outcome.games, 20);
    EXPECT_EQ(engineWins(outcome)[0], (Counts{{1, 1}, {2, 19}}));

    // System 8 PowerHit: C(8, 7) x 20 = 160 games.
    const auto system = ticketsOf(f, {entry({4, 5, 9, 13, 25, 32, 33, 34}, 0, true)});
    const DrawOutcome eight = outcomes(*system, {d})[0];
    EXPECT_EQ(eight.games, 160);
    EXPECT_EQ(engineWins(eight)[0], bruteForce(f, system->entry(0), d));
    // Of the 8 sets of seven numbers, one leaves out 34 and holds all seven winners: 1 game in
    // Division 1 and 19 in Division 2. The other 7 hold six winners: 7 x 1 in Division 3 and 7 x
    // 19 = 133 in Division 4.
    EXPECT_EQ(engineWins(eight)[0], (Counts{{1, 1}, {2, 19}, {3, 7}, {4, 133}}));
}

TEST(TicketHistory, PlainGamesWinWhatEachGameHoldsInEveryFormat)
{
    std::mt19937 random(1144);
    for (const Played& p : everyFormatPlayed()) {
        const TicketFormat& f = *p.format;
        SCOPED_TRACE(f.title);
        // Not a whole number of 64-game words, so the last word is partly used.
        std::vector<TicketEntry> games;
        // 1000 is 15 x 64 + 40, so the last word has 40 games and 24 unused places. A win reported
        // from one of those would show up as an entry that does not exist.
        for (int g = 0; g < 1000; ++g) {
            TicketEntry e = entry(randomNumbers(random, f.numbersPerGame, f.highestNumber));
            if (f.hasPowerball())
                e.powerball = std::uniform_int_distribution<int>(1, p.era->highestPowerball)(random);
            games.push_back(e);
        }
        const auto tickets = ticketsOf(f, games);
        for (int round = 0; round < 20; ++round) {
            // Each round leans the draw towards the numbers of a different game, the first 20 in
            // turn, so that at least one game has a fair chance of a high division.
            const StoredDraw d = randomDraw(random, *p.lottery, *p.era, games[static_cast<std::size_t>(round)].numbers);
            const DrawOutcome outcome = outcomes(*tickets, {d})[0];
            // Only games that won are put in, to match engineWins. Comparing whole maps then
            // catches a missing winner as well as one too many.
            std::map<int, Counts> expected;
            for (int g = 0; g < static_cast<int>(games.size()); ++g) {
                const Counts won = bruteForce(f, games[static_cast<std::size_t>(g)], d);
                if (!won.empty())
                    expected[g] = won;
            }
            ASSERT_EQ(engineWins(outcome), expected) << "round " << round;
            EXPECT_EQ(outcome.games, 1000);
        }
    }
}

TEST(TicketHistory, EachEntryKeepsItsPlaceAmongPlainGamesAndSystems)
{
    // A plain game after a System entry, the System between plain games: the
    // wins come by entry in the order entered.
    const TicketFormat& tatts = format("tatts");
    const auto tickets = ticketsOf(tatts, {entry({1, 2, 3, 4, 5, 6}), entry({1, 2, 3, 7, 8, 20, 21}),
                                           entry({1, 2, 3, 4, 5, 9}), entry({1, 2, 3, 4, 10, 11})});
    const StoredDraw d = draw(game("tatts"), 4091, {1, 2, 3, 4, 5, 6}, {7, 8});
    const DrawOutcome outcome = outcomes(*tickets, {d})[0];
    std::vector<std::pair<int, int>> order;
    for (const EntryWin& win : outcome.wins)
        order.push_back({win.entry, win.division});
    // Divisions within an entry rise too: the System wins 5 before 6. A change that handled plain
    // games first and Systems afterwards would put entries 2 and 3 ahead of entry 1 and fail here.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {1, 5}, {1, 6}, {2, 3}, {3, 4}}));
    EXPECT_EQ(tickets->entry(2).numbers, (Numbers{1, 2, 3, 4, 5, 9}));
    EXPECT_EQ(tickets->entry(1).numbers, (Numbers{1, 2, 3, 7, 8, 20, 21}));
    // The System of 7 numbers stands for 7 games, the three plain entries for one each.
    EXPECT_EQ(outcome.games, 1 + 7 + 1 + 1);
}

TEST(TicketHistory, EachDrawOfARangeIsCheckedByTheRulesOfItsEra)
{
    // Saturday: 3 winning numbers without a supplementary win Division 6
    // from draw 4093; 2 winning numbers with both supplementaries win it
    // before. Weekday Lotto kept the old Division 6 across draw 4392.
    const struct {
        // Saturday and weekday draws are both played with the tatts format, so the difference in
        // Division 6 has to come from the draw's era and not from the ticket.
        const char* lottery;
        std::vector<int> draws;
        Numbers winning;
        Numbers supplementaries;
        Numbers game;
        std::vector<int> expectedDivision6;  // draws where the game wins Division 6
    } cases[] = {
        {"tatts", {4089, 4091, 4093, 4095}, {1, 2, 3, 4, 5, 6}, {7, 8}, {1, 2, 3, 20, 21, 22}, {4093, 4095}},
        {"tatts", {4089, 4091, 4093, 4095}, {1, 2, 3, 4, 5, 6}, {7, 8}, {1, 2, 7, 8, 21, 22}, {4089, 4091}},
        {"monwed", {4390, 4391, 4392, 4393}, {1, 2, 3, 4, 5, 6}, {7, 8}, {1, 7, 8, 20, 21, 22}, {4390, 4391, 4392, 4393}},
        {"monwed", {4390, 4391, 4392, 4393}, {1, 2, 3, 4, 5, 6}, {7, 8}, {1, 2, 3, 20, 21, 22}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lottery) + " " + describeEntry(format("tatts"), entry(c.game)));
        std::vector<StoredDraw> draws;
        for (int number : c.draws)
            draws.push_back(draw(game(c.lottery), number, c.winning, c.supplementaries));
        const auto tickets = ticketsOf(format("tatts"), {entry(c.game)});
        std::vector<int> won;
        // Looking at the first win is enough, because a single plain game wins at most one
        // division in a draw.
        for (const DrawOutcome& outcome : outcomes(*tickets, draws))
            if (!outcome.wins.empty() && outcome.wins[0].division == 6)
                won.push_back(outcome.drawNumber);
        EXPECT_EQ(won, c.expectedDivision6);
    }
}

TEST(TicketHistory, DrawsOfAnEraTheTicketsDoNotFitAreSkippedAndCounted)
{
    // The era files hold one 2016 line and draws on both sides of a change.
    const struct {
        // otherEra counts the draws in the file that the format does not fit. The 9 Oz Lotto draws
        // split 5 and 4 for one format and 4 and 5 for the other, so together the two formats
        // cover each draw once.
        const char* lottery;
        const char* format;
        int checked;
        int otherEra;
        int firstChecked;
        int lastChecked;
    } cases[] = {
        {"ozlotto", "ozlotto", 5, 4, 1168, 1473},
        {"ozlotto", "ozlotto-2022", 4, 5, 1474, 1477},
        {"powerball", "powerball", 5, 4, 1051, 1143},
        {"powerball", "powerball-2018", 4, 5, 1144, 1147},
        {"setforlife", "setforlife", 1, 8, 337, 337},
        {"setforlife", "setforlife-2020", 8, 1, 1691, 1698},
        {"tatts", "tatts", 5, 0, 3647, 4095},
        {"monwed", "tatts", 13, 0, 3571, 4397},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " against " + c.lottery);
        const TicketFormat& f = format(c.format);
        std::mt19937 random(1);
        // Numbers stop at 35 because powerball-2018 goes no higher, which lets one range serve
        // every format in the table. The numbers themselves do not matter: only counts that hold
        // for any entry are compared.
        TicketEntry e = entry(randomNumbers(random, f.numbersPerGame, 35));
        if (f.hasPowerball())
            e.powerball = 1;
        const auto tickets = ticketsOf(f, {e});
        HistorySummary summary;
        const std::vector<DrawOutcome> all = outcomes(*tickets, eraDraws(c.lottery), &summary);
        EXPECT_EQ(summary.drawsChecked, c.checked);
        EXPECT_EQ(summary.drawsOtherEra, c.otherEra);
        EXPECT_EQ(summary.draws, c.checked + c.otherEra);
        EXPECT_EQ(summary.firstChecked, c.firstChecked);
        EXPECT_EQ(summary.lastChecked, c.lastChecked);
        // One plain game is entered, so the games played equal the draws checked. Skipped draws
        // must add nothing here, or the cost would be too high.
        EXPECT_EQ(summary.gamesPlayed, c.checked);
        // Skipped draws are still handed on, with their status, no wins and no games, so a reader
        // of the outcomes can tell them from draws that were checked and lost.
        for (const DrawOutcome& outcome : all) {
            if (outcome.status == DrawStatus::OtherEra) {
                EXPECT_TRUE(outcome.wins.empty());
                EXPECT_EQ(outcome.games, 0);
            }
        }
    }
}

TEST(TicketHistory, ARangeTakesTheDrawsFromFirstToLastBothIncluded)
{
    // The lambda returns the records by value, so they stay usable after the table is gone.
    const std::vector<DrawRecord> records = [] {
        DrawTable table(game("monwed"), std::string(PELLORA_ERA_RESULTS) + "MondayWednesdayLotto.csv");
        return table.records();
    }();
    const struct {
        // The cases cover both ends included, a single draw, an open end taken from the default
        // range, a start before the first draw, a range past the last draw and one inside a gap in
        // the numbers. The last two give an empty list.
        DrawRange range;
        std::vector<int> draws;
    } cases[] = {
        {DrawRange{4390, 4393}, {4390, 4391, 4392, 4393}},
        {DrawRange::only(4392), {4392}},
        {DrawRange{4396, DrawRange().last}, {4396, 4397}},
        {DrawRange{1, 3571}, {3571}},
        {DrawRange{4398, 5000}, {}},
        {DrawRange{3572, 4385}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> numbers;
        for (const StoredDraw& d : drawsInRange(game("monwed"), records, c.range))
            numbers.push_back(d.drawNumber);
        EXPECT_EQ(numbers, c.draws) << c.range.first << " to " << c.range.last;
    }

    // A draw found on two lines counts once, from the later line.
    std::vector<DrawRecord> twice = records;
    DrawRecord again = twice.back();
    // Changed dividends tell the two lines apart. Six times 123 in the result shows that the later
    // line replaced the earlier one.
    again.dividends.assign(6, 123);
    twice.push_back(again);
    const std::vector<StoredDraw> draws = drawsInRange(game("monwed"), twice, DrawRange::only(4397));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].dividends, std::vector<Cents>(6, 123));
}

TEST(TicketHistory, ADivisionWithoutAStoredDividendWinsWithAPrizeOfNothing)
{
    // 4091 has every dividend, 4093 none, 4095 an unknown first division and
    // no sixth; the game wins Division 1 in 4091 and 4095 and Division 6 in
    // 4093.
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    // Three ways for a dividend to be missing: no list at all, -1 in its place, and a list that
    // ends before the division. The 4095 list has only five amounts, but the game wins Division 1
    // there, so it is the -1 that counts.
    const std::vector<StoredDraw> draws = {
        draw(game("tatts"), 4091, winning, {7, 8}, {100000000, 2500000, 300000, 9000, 4500, 3000}),
        draw(game("tatts"), 4093, {1, 2, 3, 40, 41, 42}, {7, 8}),
        draw(game("tatts"), 4095, winning, {7, 8}, {-1, 2500000, 300000, 9000, 4500}),
    };
    const auto tickets = ticketsOf(format("tatts"), {entry(winning)});
    HistorySummary summary;
    const std::vector<DrawOutcome> all = outcomes(*tickets, draws, &summary);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].won, 100000000);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(all[i].hasWins());
        EXPECT_EQ(all[i].won, 0);
        EXPECT_FALSE(all[i].divisions[0].prizeKnown);
        EXPECT_EQ(all[i].divisions[0].prize, 0);
    }
    EXPECT_EQ(summary.drawsChecked, 3);
    EXPECT_EQ(summary.drawsWithWins, 3);
    EXPECT_EQ(summary.won, 100000000);
    // A win without a known prize still counts as a win, so it ends a run of draws without one
    // even though it adds nothing to the amount won.
    EXPECT_EQ(summary.longestDrought.length, 0);

    std::string tsv = historyTsvHeader;
    for (const DrawOutcome& outcome : all)
        appendTsvLines(tsv, outcome);
    // Entries are numbered from 1 in the table, though EntryWin counts from 0, and cents are
    // written as dollars: 100000000 becomes 1000000.00. An unknown prize is written as 0.00.
    EXPECT_EQ(tsv,
              "draw\tdate\tentry\tdivision\tcount\tprize\tamount\n"
              "4091\t2020-01-01\t1\t1\t1\t1000000.00\t1000000.00\n"
              "4093\t2020-01-01\t1\t6\t1\t0.00\t0.00\n"
              "4095\t2020-01-01\t1\t1\t1\t0.00\t0.00\n");
}

TEST(TicketHistory, ADrawWhoseNumbersAreIncompleteIsSkippedAndCounted)
{
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    // A 0 stands for a number missing from the line. Any repeat among the drawn numbers, or a
    // number past 45, also makes the draw unfit to check, because the divisions would be counted
    // wrongly.
    const struct {
        const char* why;
        Numbers winning;
        Numbers extra;
    } cases[] = {
        {"a short line", {1, 2, 3, 4, 5, 0}, {7, 8}},
        {"no supplementaries", winning, {0, 0}},
        {"a number drawn twice", {1, 2, 3, 4, 5, 5}, {7, 8}},
        {"a supplementary among the winning numbers", winning, {6, 8}},
        {"a number past the range", {1, 2, 3, 4, 5, 46}, {7, 8}},
    };
    // One plain and one System entry, so that neither kind is counted against an incomplete draw.
    const auto tickets = ticketsOf(format("tatts"), {entry(winning), entry({1, 2, 3, 4, 5, 6, 7, 8})});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HistorySummary summary;
        const std::vector<DrawOutcome> all =
            outcomes(*tickets, {draw(game("tatts"), 4091, c.winning, c.extra), draw(game("tatts"), 4093, winning, {7, 8})},
                     &summary);
        EXPECT_EQ(all[0].status, DrawStatus::Incomplete);
        EXPECT_TRUE(all[0].wins.empty());
        EXPECT_EQ(summary.drawsIncomplete, 1);
        EXPECT_EQ(summary.drawsChecked, 1);
        // Only the complete draw counts: 1 plain game and C(8, 6) = 28 from the System of eight
        // numbers.
        EXPECT_EQ(summary.gamesPlayed, 1 + 28);
    }
}

// Old Saturday lines write "-" for a supplementary not drawn: such a draw is
// skipped and counted apart, and the summary says why in plain words.
TEST(TicketHistory, ADrawWithoutASupplementaryIsSkippedAndTheSummarySaysWhy)
{
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    const auto tickets = ticketsOf(format("tatts"), {entry(winning)});
    HistorySummary summary;
    // 4089 lacks one supplementary and 4091 both, but their winning numbers are whole. 4093 lacks
    // a winning number, so it must not be marked as merely short of a supplementary.
    const std::vector<DrawOutcome> all =
        outcomes(*tickets,
                 {draw(game("tatts"), 4089, winning, {7, 0}), draw(game("tatts"), 4091, winning, {0, 0}),
                  draw(game("tatts"), 4093, {1, 2, 3, 4, 5, 0}, {7, 8}), draw(game("tatts"), 4095, winning, {7, 8})},
                 &summary);
    EXPECT_TRUE(all[0].supplementaryNotDrawn);
    EXPECT_TRUE(all[1].supplementaryNotDrawn);
    EXPECT_FALSE(all[2].supplementaryNotDrawn);
    // The total of 3 includes the 2 without a supplementary. The text shows them as separate
    // lines, 2 and 1, so no draw is reported twice.
    EXPECT_EQ(summary.drawsIncomplete, 3);
    EXPECT_EQ(summary.drawsSupplementaryNotDrawn, 2);
    const std::string text = summaryText(summary);
    EXPECT_NE(text.find("  Draws skipped, a supplementary not drawn (\"-\" in the results file): 2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Draws skipped, their numbers incomplete in the results file: 1\n"), std::string::npos)
        << text;
}

TEST(TicketHistory, TheSummaryAddsUpEveryDrawToTheCent)
{
    // Random plain and System entries against the real draws of the era
    // files, the totals worked out again from the independent count.
    std::mt19937 random(3647);
    const struct {
        const char* lottery;
        const char* format;
    } cases[] = {{"tatts", "tatts"}, {"monwed", "tatts"}, {"ozlotto", "ozlotto-2022"},
                 {"powerball", "powerball-2018"}, {"setforlife", "setforlife-2020"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const TicketFormat& f = format(c.format);
        const std::vector<StoredDraw> draws = eraDraws(c.lottery);
        std::vector<TicketEntry> entries;
        // Entries built from the draws' own numbers, so that they win.
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const StoredDraw& d = draws[i];
            // Draws of other eras are left out here and in the recount below, just as the check
            // skips them. Comparing addresses works because the format and the era's pointer lead
            // to the same catalogue object.
            if (d.era->format != &f)
                continue;
            // Starts with three or four of the draw's winning numbers, by turns, and adds its
            // first supplementary or plays its Powerball. The remaining places are filled at
            // random without repeats.
            Numbers numbers(d.winning.begin(), d.winning.begin() + (i % 2 ? 4 : 3));
            if (!f.hasPowerball())
                numbers.push_back(d.extra[0]);
            // Every third draw gives a System entry one above the smallest size, where the format
            // has them, so the totals mix entries worth one game and entries worth many.
            const int size = i % 3 == 0 && f.smallestSystem > 0 ? f.smallestSystem + 1 : f.numbersPerGame;
            const Numbers rest = randomNumbers(random, size - static_cast<int>(numbers.size()), f.highestNumber, numbers);
            numbers.insert(numbers.end(), rest.begin(), rest.end());
            entries.push_back(entry(numbers, f.hasPowerball() ? d.extra[0] : 0, false));
        }
        const auto tickets = ticketsOf(f, entries);
        const Cents price = 135;  // $1.35 a game
        HistorySummary summary;
        const std::vector<DrawOutcome> all = outcomes(*tickets, draws, &summary, HistoryOptions{price});

        Cents won = 0;
        long long games = 0;
        int winningDraws = 0;
        int run = 0;
        int longest = 0;
        // Starts below zero so that even a win with no known dividend, worth 0, becomes the best
        // so far.
        Cents best = -1;
        std::map<int, std::pair<long long, Cents>> byDivision;
        for (const StoredDraw& d : draws) {
            if (d.era->format != &f)
                continue;
            bool any = false;
            for (int i = 0; i < tickets->entryCount(); ++i) {
                const TicketEntry e = tickets->entry(i);
                games += gamesOf(f, e, d.era->highestPowerball);
                for (const auto& division : bruteForce(f, e, d)) {
                    const std::size_t at = static_cast<std::size_t>(division.first - 1);
                    // Divisions count from 1 and dividends from 0. A dividend past the end of the
                    // list or unknown is worth 0, but the win itself is still counted.
                    const Cents prize = at < d.dividends.size() && d.dividends[at] > 0 ? d.dividends[at] : 0;
                    won += prize * division.second;
                    byDivision[division.first].first += division.second;
                    byDivision[division.first].second += prize * division.second;
                    best = std::max(best, prize);
                    any = true;
                }
            }
            winningDraws += any ? 1 : 0;
            // The run is measured in checked draws: those of other eras neither lengthen nor break
            // it. Taking the longest after each draw also catches a run that is still open at the
            // end.
            run = any ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_EQ(summary.won, won);
        EXPECT_EQ(summary.gamesPlayed, games);
        EXPECT_EQ(summary.cost, games * price);
        EXPECT_EQ(summary.net, won - games * price);
        EXPECT_EQ(summary.drawsWithWins, winningDraws);
        EXPECT_EQ(summary.longestDrought.length, longest);
        EXPECT_EQ(summary.best.prize, best);
        // The sizes are compared first because byDivision[...] below would quietly add an empty
        // division, and one missing from the summary would never be looked at.
        ASSERT_EQ(summary.divisions.size(), byDivision.size());
        for (const DivisionWins& division : summary.divisions) {
            EXPECT_EQ(division.count, byDivision[division.division].first) << division.division;
            EXPECT_EQ(division.amount, byDivision[division.division].second) << division.division;
        }
        Cents drawTotal = 0;
        // Adding up the single draws must give the summary's total again, so the two ways of
        // reporting cannot drift apart.
        for (const DrawOutcome& outcome : all)
            drawTotal += outcome.won;
        EXPECT_EQ(drawTotal, won);
    }
}

TEST(TicketHistory, TheBestWinAndTheLongestDroughtNameTheirDraws)
{
    // Wins in 4091 (Division 4) and 4097 (Division 1 with an unknown prize,
    // Division 5); none in 4093, 4095, 4099, 4101, 4103.
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    const Numbers nothing = {30, 31, 32, 33, 34, 35};
    const std::vector<Cents> dividends = {100000000, 2500000, 300000, 9000, 4500, 3000};
    // Two droughts, so the longer has to be chosen: 4093 to 4095 is two draws, 4099 to 4103 three.
    // The second also lasts to the final draw and must count without a later win to close it.
    std::vector<StoredDraw> draws = {
        draw(game("tatts"), 4091, {1, 2, 3, 4, 40, 41}, {7, 8}, dividends),
        draw(game("tatts"), 4093, nothing, {36, 37}, dividends),
        draw(game("tatts"), 4095, nothing, {36, 37}, dividends),
        draw(game("tatts"), 4097, winning, {7, 8}, {-1, 2500000, 300000, 9000, 4500, 3000}),
        draw(game("tatts"), 4099, nothing, {36, 37}, dividends),
        draw(game("tatts"), 4101, nothing, {36, 37}, dividends),
        draw(game("tatts"), 4103, nothing, {36, 37}, dividends),
    };
    // The first entry never wins, which puts the best win at entry 1 and not at 0. The third wins
    // Division 5 in 4091 and 4097 for 4500, less than the 9000 of Division 4. The Division 1 win
    // has no known prize and cannot be the best.
    const auto tickets = ticketsOf(format("tatts"), {entry({10, 11, 12, 13, 14, 15}), entry(winning),
                                                     entry({1, 2, 3, 7, 20, 21})});
    HistorySummary summary;
    outcomes(*tickets, draws, &summary);
    EXPECT_TRUE(summary.best.any);
    EXPECT_EQ(summary.best.drawNumber, 4091);
    EXPECT_EQ(summary.best.division, 4);
    EXPECT_EQ(summary.best.entry, 1);
    EXPECT_EQ(summary.best.prize, 9000);
    EXPECT_EQ(summary.longestDrought.length, 3);
    EXPECT_EQ(summary.longestDrought.firstDraw, 4099);
    EXPECT_EQ(summary.longestDrought.lastDraw, 4103);
    EXPECT_EQ(summary.drawsWithWins, 2);
}

TEST(TicketHistory, SumsPastTheLargestAmountStayThereAndSaySo)
{
    // Adding 1 to this value would overflow a signed amount, so sums have to be capped before the
    // addition and not after it.
    const Cents most = std::numeric_limits<Cents>::max();
    const Numbers winning = {1, 2, 3, 4, 5, 6};
    const std::vector<StoredDraw> draws = {
        draw(game("tatts"), 4091, winning, {7, 8}, {most, 1, 1, 1, 1, 1}),
        draw(game("tatts"), 4093, winning, {7, 8}, {most, 1, 1, 1, 1, 1}),
    };
    // Both entries win Division 1, so a single draw already goes past the limit: twice the largest
    // amount, and six games of the System in Division 3 on top.
    const auto tickets = ticketsOf(format("tatts"), {entry(winning), entry({1, 2, 3, 4, 5, 6, 9})});
    HistorySummary summary;
    const std::vector<DrawOutcome> all = outcomes(*tickets, draws, &summary, HistoryOptions{most / 2});
    EXPECT_TRUE(all[0].pastLimit);
    EXPECT_EQ(all[0].won, most);
    EXPECT_TRUE(summary.pastLimit);
    EXPECT_EQ(summary.won, most);
    EXPECT_EQ(summary.cost, most);
    // Eight games a draw at half the largest amount take the cost past the limit as well. The net
    // is the difference of the two capped sums, hence 0, and pastLimit tells the reader that it is
    // not exact.
    EXPECT_EQ(summary.net, 0);
}

TEST(TicketHistory, TheProgressFunctionSeesEveryDrawAndCanStopTheCheck)
{
    const std::vector<StoredDraw> draws = eraDraws("monwed");
    const auto tickets = ticketsOf(format("tatts"), {entry({1, 2, 3, 4, 5, 6})});
    std::vector<std::size_t> seen;
    const HistoryReport report = collectHistory(*tickets, draws, HistoryOptions(), false,
                                                [&seen](std::size_t done, std::size_t total) {
                                                    EXPECT_EQ(total, 13u);
                                                    seen.push_back(done);
                                                    // Returning false after the fifth draw ends the
                                                    // check there. That draw is already done, so it
                                                    // stays in the counts and in the report, and the
                                                    // function is not called again.
                                                    return done < 5;
                                                });
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(report.summary.status.isCancelled());
    // A cancelled check still gives a usable report of the 5 draws it got through, out of 13.
    EXPECT_EQ(report.summary.drawsChecked, 5);
    EXPECT_EQ(report.draws.size(), 5u);
}

TEST(TicketHistory, AKeptReportGivesTheSameTableAsTheDrawsHandedOn)
{
    std::mt19937 random(4392);
    std::vector<TicketEntry> entries;
    for (int g = 0; g < 300; ++g)
        entries.push_back(entry(randomNumbers(random, 6, 45)));
    entries.push_back(entry({1, 3, 4, 8, 11, 20, 26, 27, 37, 40, 42}));
    const auto tickets = ticketsOf(format("tatts"), entries);
    const std::vector<StoredDraw> draws = eraDraws("monwed");

    std::string streamed = historyTsvHeader;
    // Lines are added as each outcome arrives, without keeping the outcomes, and must come out the
    // same as from the kept report.
    checkHistory(*tickets, draws, HistoryOptions(), [&streamed](const DrawOutcome& o) { appendTsvLines(streamed, o); });
    const HistoryReport kept = collectHistory(*tickets, draws, HistoryOptions());
    EXPECT_EQ(historyTsv(kept), streamed);
    // Makes sure there were wins to compare; otherwise two tables with nothing but a header would
    // pass.
    EXPECT_GT(streamed.size(), std::string(historyTsvHeader).size());

    // With the last argument false the single wins are dropped to save memory, but each draw keeps
    // its amount won and its divisions.
    const HistoryReport totalsOnly = collectHistory(*tickets, draws, HistoryOptions(), false);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_TRUE(totalsOnly.draws[i].wins.empty());
        EXPECT_EQ(totalsOnly.draws[i].won, kept.draws[i].won);
        EXPECT_EQ(totalsOnly.draws[i].divisions.size(), kept.draws[i].divisions.size());
    }
}

// The texts written a megabyte at a time as the check goes are the texts of
// a kept report, over more than one piece: plain games, a System entry,
// dividends known and unknown, a price.
TEST(TicketHistory, TheTextsWrittenAsTheCheckGoesAreThoseOfAKeptReport)
{
    std::mt19937 random(4093);
    std::vector<TicketEntry> entries;
    for (int g = 0; g < 10000; ++g)
        entries.push_back(entry(randomNumbers(random, 6, 45)));
    entries.push_back(entry({2, 5, 9, 14, 20, 27, 33, 41}));
    const auto tickets = ticketsOf(format("tatts"), entries);
    const ResultsGame& saturday = game("tatts");
    std::vector<StoredDraw> draws;
    for (int d = 4093; d < 4193; ++d) {
        // Eight different numbers are drawn at once, so winning numbers and supplementaries cannot
        // overlap. As the list is sorted, the supplementaries are always the two highest, which
        // makes no difference to comparing texts.
        const Numbers balls = randomNumbers(random, 8, 45);
        // Division 1 is unknown in every third draw and Division 6 in every fifth, on different
        // cycles, so draws with either, both or neither missing come up. Adding d makes the known
        // first prizes differ from draw to draw.
        const Cents division1 = d % 3 == 0 ? unknownAmount : 100000000 + d;
        draws.push_back(draw(saturday, d, Numbers(balls.begin(), balls.begin() + 6), Numbers(balls.begin() + 6, balls.end()),
                             {division1, 2500015, 300026, 9037, 4548, d % 5 == 0 ? unknownAmount : 3059}));
    }
    const HistoryOptions options{135};
    const HistoryReport kept = collectHistory(*tickets, draws, options);

    const struct {
        // Each layout is paired with the text made from the kept report, which has to be
        // reproduced exactly, including where one piece ends and the next begins.
        HistoryLayout layout;
        std::string expected;
    } layouts[] = {
        {HistoryLayout::Report, historyText(*tickets, saturday, kept)},
        {HistoryLayout::Table, historyTsv(kept)},
        {HistoryLayout::Summary, summaryText(kept.summary)},
    };
    for (const auto& c : layouts) {
        std::ostringstream written;
        const HistorySummary summary = writeHistory(written, *tickets, saturday, draws, options, c.layout);
        EXPECT_EQ(written.str(), c.expected);
        EXPECT_EQ(summary.won, kept.summary.won);
    }
    // Guards the test itself: if fewer games or draws made the report shorter than 1048576 bytes,
    // the joins between pieces would no longer be tested.
    EXPECT_GT(layouts[0].expected.size(), std::size_t{1} << 20);  // more than one piece
    // Likewise makes sure that at least one win with an unknown prize is in the text compared.
    EXPECT_NE(layouts[0].expected.find(", prize not stored\n"), std::string::npos);
}
