// Results files that hold draws of several eras, and checks against them by
// the rules each draw was played under.

#include "base/PelloraException.h"
#include "games/Batches.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/TattslottoGame.h"
#include "history/DrawHistory.h"
#include "history/DrawTable.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Numbers = std::vector<int>;

// Each test gets its own copy of the results files in a temporary folder, so a test can overwrite
// one without changing the shared originals.
class ErasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const ResultsGame& game : resultsGames())
            writeFile(folder.path() + game.fileName, readFile(std::string(PELLORA_ERA_RESULTS) + game.fileName));
        writeFile(folder.path() + "lottourls", "");
        // Built last, so the copied files and the empty lottourls are in place before the store is
        // given their paths.
        store = std::make_unique<DrawHistory>(folder.path(), folder.path() + "lottourls");
    }

    StoredDraw draw(int resultIndex, int drawNumber) const
    {
        StoredDraw found;
        // An ASSERT cannot be used in a function that returns a value, so a missing draw is
        // recorded as a failure and the test carries on with `found` as it stands.
        EXPECT_TRUE(store->storedDraw(resultIndex, drawNumber, found)) << drawNumber;
        return found;
    }

    // The report of `games` checked against a stored draw.
    std::string checked(LottoGame& games, int resultIndex, int drawNumber) const
    {
        // A ticket of other rules throws here, so check() is not reached.
        checkAgainstStoredDraw(games, draw(resultIndex, drawNumber));
        return games.check();
    }

    // Declared before the store, so it is destroyed after it and the folder outlives its user.
    TempFolder folder;
    std::unique_ptr<DrawHistory> store;
};

// The values are the store's game indexes, left unscoped so that they pass as plain ints.
enum { saturday = 0, ozLotto = 1, powerball = 2, setForLife = 3, weekday = 4 };

}  // namespace

TEST_F(ErasTest, EachLineIsReadByTheEraOfItsDraw)
{
    // Most cases stand on either side of a change of rules, such as Oz Lotto 1473 with 2 extra
    // numbers and 1474 with 3. Dividends are in cents: 2540 is $25.40.
    const struct {
        int game;
        int draw;
        Numbers winning;
        Numbers extra;
        Cents lastDividend;
        std::size_t divisions;
    } cases[] = {
        {ozLotto, 1473, {1, 3, 6, 7, 19, 42, 43}, {26, 28}, 2540, 7},
        {ozLotto, 1474, {5, 8, 21, 30, 39, 44, 45}, {1, 25, 40}, 2577, 7},
        {ozLotto, 1168, {43, 41, 37, 14, 9, 2, 31}, {1, 17}, 1520, 7},
        {powerball, 1143, {14, 16, 18, 31, 32, 33}, {17}, 1805, 8},
        {powerball, 1144, {4, 5, 9, 13, 25, 32, 33}, {7}, 1653, 9},
        {setForLife, 337, {20, 24, 22, 4, 23, 1, 33, 36}, {15, 9}, 1080, 8},
        {setForLife, 1691, {4, 8, 10, 17, 19, 38, 44}, {9, 16}, 2141, 8},
        {weekday, 4391, {4, 18, 23, 28, 41, 42}, {1, 6}, 3022, 6},
        {weekday, 4392, {3, 9, 25, 30, 31, 35}, {15, 43}, 3059, 6},
        {saturday, 3647, {5, 20, 16, 41, 12, 31}, {10, 29}, 1250, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " draw " + std::to_string(c.draw));
        const StoredDraw stored = draw(c.game, c.draw);
        // Vectors compare in order, so the numbers must keep the order given here, which is not
        // always ascending.
        EXPECT_EQ(stored.winning, c.winning);
        EXPECT_EQ(stored.extra, c.extra);
        // Stops the test on a wrong count, because back() on an empty vector is undefined.
        ASSERT_EQ(stored.dividends.size(), c.divisions);
        EXPECT_EQ(stored.dividends.back(), c.lastDividend);
    }
    // The real 2016 answer's dividend, to the cent.
    EXPECT_EQ(draw(saturday, 3647).dividends.front(), 101458429);
    // The table's columns fit its widest era.
    EXPECT_EQ(store->columnCount(ozLotto), 7 + 3 + 2);
    EXPECT_EQ(store->columnCount(powerball), 8 + 0 + 2);
    // The earlier era is the wider one here: draw 337 has 8 winning numbers, draw 1691 only 7.
    EXPECT_EQ(store->columnCount(setForLife), 8 + 2 + 2);
}

TEST_F(ErasTest, APowerballLineOfFiveNumbersIsReadAsItsEra)
{
    // Both lines have the same layout, so only the draw number tells that 876 ends its winning
    // numbers after five and 877 after six.
    writeFile(folder.path() + "Powerball.csv",
              "Format: heading\n"
              "\"876\",\"20130228\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"$1.00\"\n"
              "\"877\",\"20130307\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"$2.00\"\n");
    // The store was built in SetUp from the copied file, so it must read the folder again to see
    // these lines.
    store->reloadAll();
    EXPECT_EQ(draw(powerball, 876).winning, (Numbers{1, 2, 3, 4, 5}));
    EXPECT_EQ(draw(powerball, 876).extra, (Numbers{6}));
    EXPECT_EQ(draw(powerball, 877).extra, (Numbers{7}));
    // No format of Pellora's was played in 2012: the check is refused.
    powerballGame games;
    games.addPowerballGame(1, 2, 3, 4, 5, 6, 7);
    EXPECT_THROW(checked(games, powerball, 876), PelloraException);
}

TEST_F(ErasTest, SaturdayDivisionSixFollowsTheDrawsRules)
{
    tattslottoGame games;
    games.addGame({5, 12, 24, 40, 41, 42});  // 3 of draw 4093, none of its supplementaries
    games.addGame({1, 2, 3, 11, 36, 40});    // 2 of draw 4091 and both its supplementaries
    // The same two games are checked against both draws, and each report must name only the game
    // that wins under that draw's rules.
    EXPECT_EQ(checked(games, saturday, 4093),
              "Division 6:\n  Game  1\n5\t12\t24\t40\t41\t42\t\nPrize : $39.60\n\nYou've won a single game.\n");
    EXPECT_EQ(checked(games, saturday, 4091),
              "Division 6:\n  Game  2\n1\t2\t3\t11\t36\t40\t\nPrize : $38.86\n\nYou've won a single game.\n");

    // Three winning numbers alone never win on a weekday draw, before or
    // after Weekday Windfall.
    tattslottoGame weekdayGames;
    weekdayGames.addGame({3, 9, 25, 1, 2, 4});
    EXPECT_EQ(checked(weekdayGames, weekday, 4392), "You haven't won anything!\nBetter luck next time...\n");
    // The first game stays on the ticket. Against draw 4391 it has one winning number, 4, and one
    // supplementary, 1, so neither game wins.
    weekdayGames.addGame({4, 18, 23, 2, 3, 5});
    EXPECT_EQ(checked(weekdayGames, weekday, 4391), "You haven't won anything!\nBetter luck next time...\n");
}

TEST_F(ErasTest, TicketsAreCheckedOnlyAgainstDrawsOfTheirEra)
{
    powerballGame classic;
    classic.addPowerballGame(14, 16, 18, 31, 32, 33, 17);
    // rfind with position 0 matches only at the start, so this tests the report's first line and
    // leaves the prize open.
    EXPECT_EQ(checked(classic, powerball, 1143).rfind("Division : 1\n", 0), 0u);
    // Calls the check directly, without asking for a report, so the refusal has to come before
    // check().
    EXPECT_THROW(checkAgainstStoredDraw(classic, draw(powerball, 1144)), PelloraException);

    powerballGame today(ticketFormat(Format::Powerball2018));
    today.addPowerballGame({4, 5, 9, 13, 25, 32, 33}, 7);
    EXPECT_EQ(checked(today, powerball, 1144),
              "Division : 1\n  Game  1\n4\t5\t9\t13\t25\t32\t33\nPowerball :7\nPrize : $1000004.65\n\n"
              "You've won a single game.\n");
    EXPECT_THROW(checkAgainstStoredDraw(today, draw(powerball, 1143)), PelloraException);

    ozlottoGame oz(ticketFormat(Format::OzLotto2022));
    // 46 is a number only the later format allows, since draws up to 1473 stop at 45.
    oz.addGame({5, 19, 29, 37, 45, 46, 40});  // six of draw 1475 and a supplementary
    EXPECT_EQ(checked(oz, ozLotto, 1475).rfind("Division 2:\n", 0), 0u);
    EXPECT_THROW(checkAgainstStoredDraw(oz, draw(ozLotto, 1473)), PelloraException);
}
