// Random games: ranges, distinct numbers, order, and the Powerball barrel.

#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Every game of the batch holds `distinct` different numbers in 1..45, in
// ascending order when `sorted`; returns how many games are not ascending.
int expectValidGames(const LottoGame& games, int distinct, bool sorted)
{
    int unsortedGames = 0;
    for (int g = 0; g < games.gameCount(); ++g) {
        const std::vector<int> game = games.game(g);
        const std::vector<int> numbers(game.begin(), game.begin() + distinct);
        for (int n : game)
            EXPECT_TRUE(n >= 1 && n <= 45) << "game " << g << " holds " << n;
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "game " << g;
        const bool ascending = std::is_sorted(numbers.begin(), numbers.end());
        if (sorted) {
            EXPECT_TRUE(ascending) << "game " << g;
        }
        unsortedGames += !ascending;
    }
    return unsortedGames;
}

}  // namespace

TEST(Generation, DrawLottoNumberCoversOneToFortyFiveOnly)
{
    int seen[47] = {};
    for (int i = 0; i < 45000; ++i) {
        const int n = drawLottoNumber();
        ASSERT_TRUE(n >= 1 && n <= 45) << n;
        ++seen[n];
    }
    for (int n = 1; n <= 45; ++n)
        EXPECT_GT(seen[n], 700) << n;  // about 1000 each
}

TEST(Generation, GamesHoldDistinctNumbersSortedExceptLottoStrike)
{
    tattslottoGame tatts(2000);
    ozlottoGame oz(2000);
    setforlifeGame life(2000);
    powerballGame powerball(2000, false);
    lottostrikeGame strike(2000);
    EXPECT_EQ(tatts.gameCount(), 2000);
    expectValidGames(tatts, 6, true);
    expectValidGames(oz, 7, true);
    expectValidGames(life, 8, true);
    expectValidGames(powerball, 6, true);
    // Drawn order is kept: most of 2000 random games are not ascending.
    EXPECT_GT(expectValidGames(strike, 4, false), 1500);

    tattslottoGame none(0);
    EXPECT_EQ(none.gameCount(), 0);
    EXPECT_EQ(none.listing(), "");
}

TEST(Generation, TheSameSeedGivesTheSameGames)
{
    randomEngine.seed(12345);
    tattslottoGame first(50);
    randomEngine.seed(12345);
    tattslottoGame second(50);
    for (int g = 0; g < 50; ++g)
        EXPECT_EQ(first.game(g), second.game(g));
}

TEST(Generation, EnsurePowerballHandsOutEachPowerballOncePerFortyFiveGames)
{
    powerballGame games(90, true);
    std::multiset<int> firstBlock, secondBlock;
    for (int g = 0; g < 90; ++g)
        (g < 45 ? firstBlock : secondBlock).insert(games.game(g)[6]);
    std::multiset<int> everyBall;
    for (int n = 1; n <= 45; ++n)
        everyBall.insert(n);
    EXPECT_EQ(firstBlock, everyBall);
    EXPECT_EQ(secondBlock, everyBall);
    expectValidGames(games, 6, true);

    // A batch that does not fill the barrel still never repeats a Powerball.
    powerballGame partial(30, true);
    std::set<int> balls;
    for (int g = 0; g < 30; ++g)
        balls.insert(partial.game(g)[6]);
    EXPECT_EQ(balls.size(), 30u);
}

TEST(Generation, TheBarrelFollowsTheCLibraryGeneratorAndNotTheEngine)
{
    auto powerballs = [](const powerballGame& games) {
        std::vector<int> balls;
        for (int g = 0; g < games.gameCount(); ++g)
            balls.push_back(games.game(g)[6]);
        return balls;
    };
    std::srand(1);  // the state of a program that never seeds it
    randomEngine.seed(1);
    powerballGame first(45, true);
    std::srand(1);
    randomEngine.seed(2);
    powerballGame second(45, true);
    EXPECT_EQ(powerballs(first), powerballs(second));
    int sameGames = 0;
    for (int g = 0; g < 45; ++g) {
        // game() returns a copy: compare two held copies, not two temporaries.
        const std::vector<int> a = first.game(g);
        const std::vector<int> b = second.game(g);
        sameGames += std::equal(a.begin(), a.begin() + 6, b.begin());
    }
    EXPECT_LT(sameGames, 5);

    // Without the option, Powerballs come from the engine and soon repeat.
    powerballGame free(45, false);
    const std::vector<int> balls = powerballs(free);
    EXPECT_LT(std::set<int>(balls.begin(), balls.end()).size(), 45u);
}
