// Wheels: the exact check of a guarantee against a brute-force count, the
// sizes the search reaches where the smallest is known, and the promise
// that no wheel handed out fails its guarantee.

#include "base/PelloraException.h"
#include "games/Wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

using Numbers = std::vector<int>;
using Games = std::vector<Numbers>;

const TicketFormat& format(const char* name)
{
    return *formatNamed(name);
}

Numbers oneTo(int v)
{
    Numbers numbers;
    for (int n = 1; n <= v; ++n)
        numbers.push_back(n);
    return numbers;
}

// Every set of `size` of `from`, by plain recursion: nothing shared with the
// bit walk of the code under test.
void subsets(const Numbers& from, int size, std::size_t start, Numbers& current, Games& out)
{
    if (static_cast<int>(current.size()) == size) {
        out.push_back(current);
        return;
    }
    for (std::size_t i = start; i < from.size(); ++i) {
        current.push_back(from[i]);
        subsets(from, size, i + 1, current, out);
        current.pop_back();
    }
}

Games subsetsOf(const Numbers& from, int size)
{
    Games out;
    Numbers current;
    subsets(from, size, 0, current, out);
    return out;
}

int common(const Numbers& a, const Numbers& b)
{
    int count = 0;
    for (int n : a)
        count += std::count(b.begin(), b.end(), n) > 0;
    return count;
}

// The guarantee by brute force: every P-set of the chosen numbers has M in
// some game.
bool bruteForceHolds(const Games& games, const Numbers& chosen, Guarantee g)
{
    for (const Numbers& set : subsetsOf(chosen, g.ofDrawn)) {
        const bool held = std::any_of(games.begin(), games.end(),
                                      [&](const Numbers& game) { return common(game, set) >= g.match; });
        if (!held)
            return false;
    }
    return true;
}

Games without(Games games, std::size_t index)
{
    games.erase(games.begin() + static_cast<std::ptrdiff_t>(index));
    return games;
}

// The Fano plane, the smallest wheel of 7 numbers with 3 a game that holds
// 2 of any 2: seven games, Schönheim's bound.
const Games fanoPlane = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
// The affine plane of order 3: 12 games of 3 on 9 numbers, every pair once.
const Games affinePlane = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9},
                           {1, 5, 9}, {2, 6, 7}, {3, 4, 8}, {1, 6, 8}, {2, 4, 9}, {3, 5, 7}};

Wheel build(const char* formatName, Numbers numbers, Guarantee g, double seconds, std::uint64_t seed = 7)
{
    WheelRequest request;
    request.format = &format(formatName);
    request.numbers = std::move(numbers);
    request.guarantee = g;
    request.seconds = seconds;
    request.seed = seed;
    return buildWheel(request);
}

}  // namespace

TEST(WheelCheck, AgreesWithBruteForceOnFullAndMinimalAndBrokenWheels)
{
    const struct {
        const char* name;
        Games games;
        Numbers chosen;
        Guarantee guarantee;
        bool holds;
    } cases[] = {
        {"System 8 of 6: 6 if 6", subsetsOf(oneTo(8), 6), oneTo(8), {6, 6}, true},
        {"System 9 of 6: 5 if 6", subsetsOf(oneTo(9), 6), oneTo(9), {5, 6}, true},
        {"System 9 of 6 less one: 6 if 6", without(subsetsOf(oneTo(9), 6), 40), oneTo(9), {6, 6}, false},
        {"Fano plane: 2 if 2", fanoPlane, oneTo(7), {2, 2}, true},
        {"Fano plane: 2 if 3", fanoPlane, oneTo(7), {2, 3}, true},
        {"Fano plane: 3 if 3", fanoPlane, oneTo(7), {3, 3}, false},
        {"affine plane: 2 if 2", affinePlane, oneTo(9), {2, 2}, true},
        {"games beyond the chosen numbers count for nothing", {{1, 2, 10}, {3, 4, 11}}, {1, 2, 3, 4}, {2, 2}, false},
        {"a System entry counts as all its games", {{1, 2, 3, 4, 5, 6, 7}}, oneTo(8), {3, 4}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bruteForceHolds(c.games, c.chosen, c.guarantee), c.holds);
        Numbers uncovered;
        EXPECT_EQ(guaranteeHolds(c.games, c.chosen, c.guarantee, &uncovered), c.holds);
        if (!c.holds) {
            // The set named is one that no game holds M of.
            ASSERT_EQ(static_cast<int>(uncovered.size()), c.guarantee.ofDrawn);
            EXPECT_TRUE(std::is_sorted(uncovered.begin(), uncovered.end()));
            EXPECT_FALSE(bruteForceHolds(c.games, uncovered, c.guarantee));
        }
    }
    // Each game of a smallest wheel is needed.
    for (const Games* design : {&fanoPlane, &affinePlane})
        for (std::size_t i = 0; i < design->size(); ++i)
            EXPECT_FALSE(guaranteeHolds(without(*design, i), oneTo(design == &fanoPlane ? 7 : 9), {2, 2}));
}

TEST(WheelCheck, AgreesWithBruteForceOnRandomGames)
{
    std::mt19937 random(23);
    for (int round = 0; round < 300; ++round) {
        const int v = 7 + static_cast<int>(random() % 6);
        const int k = 3 + static_cast<int>(random() % 3);
        const int m = 1 + static_cast<int>(random() % 3);
        const int p = m + static_cast<int>(random() % 3);
        Numbers chosen = oneTo(v);
        Games games(1 + random() % 12);
        for (Numbers& game : games) {
            std::shuffle(chosen.begin(), chosen.end(), random);
            game.assign(chosen.begin(), chosen.begin() + k);
        }
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(guaranteeHolds(games, chosen, {m, p}), bruteForceHolds(games, chosen, {m, p}))
            << "round " << round;
    }
}

TEST(WheelSearch, ReachesTheBoundWhereItIsKnownToBeMet)
{
    // C(11, 6, 3) = 11, Schönheim's bound: the search proves it smallest.
    const Wheel eleven = build("tatts", {3, 8, 12, 17, 21, 25, 30, 33, 38, 41, 44}, {3, 3}, 5);
    EXPECT_EQ(eleven.games.size(), 11u);
    EXPECT_EQ(eleven.bound, 11);
    EXPECT_TRUE(eleven.provenSmallest);
    EXPECT_FALSE(eleven.stopped);
    for (std::size_t i = 0; i < eleven.games.size(); ++i)
        EXPECT_FALSE(guaranteeHolds(without(eleven.games, i), {3, 8, 12, 17, 21, 25, 30, 33, 38, 41, 44}, {3, 3}));
}

// Twenty numbers 3 if 3: the searches from single games end at 76 games,
// the wheel of a cycle of 19; the rotations of a dodecahedron on the twenty
// numbers map a wheel of 70 onto itself, made of three short orbits, which
// a small budget finds.
TEST(WheelSearch, TwentyNumbersThreeIfThreeTakeSeventyGames)
{
    const Numbers chosen = oneTo(20);
    const Wheel wheel = build("tatts", chosen, {3, 3}, 0.5);
    EXPECT_LE(wheel.games.size(), 70u);
    EXPECT_EQ(wheel.bound, 64);
    EXPECT_TRUE(bruteForceHolds(wheel.games, chosen, {3, 3}));
}

TEST(WheelSearch, BoundsAsSchonheimGivesThem)
{
    const struct {
        int v, k, m;
        long long bound;
    } cases[] = {
        {7, 3, 2, 7}, {9, 3, 2, 12}, {11, 6, 3, 11}, {12, 6, 3, 14}, {15, 6, 3, 30}, {10, 6, 1, 2}, {8, 6, 6, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schonheimBound(c.v, c.k, c.m), c.bound) << c.v << "," << c.k << "," << c.m;
}

// Random small requests with small budgets: whatever the search reached, the
// wheel holds its guarantee, by brute force, and is made of the chosen
// numbers a game at a time.
TEST(WheelSearch, NeverReturnsAWheelThatFailsItsGuarantee)
{
    std::mt19937 random(5);
    const char* const formats[] = {"tatts", "ozlotto-2022", "setforlife-2020", "powerball-2018"};
    for (int round = 0; round < 40; ++round) {
        const TicketFormat& f = format(formats[random() % 4]);
        const int v = f.numbersPerGame + 1 + static_cast<int>(random() % 7);
        Numbers pool = oneTo(f.highestNumber);
        std::shuffle(pool.begin(), pool.end(), random);
        const Numbers chosen(pool.begin(), pool.begin() + v);
        const std::vector<Guarantee> allowed = allowedGuarantees(f, v);
        const Guarantee g = allowed[random() % allowed.size()];
        SCOPED_TRACE(std::string(f.commandName) + " V " + std::to_string(v) + " " + guaranteeName(g));

        Wheel wheel;
        try {
            wheel = build(f.commandName, chosen, g, 0.02, random());
        } catch (const PelloraException& error) {
            // Only a guarantee past a wheel's size is refused.
            EXPECT_STREQ(error.what(), "This guarantee needs more games than a wheel may hold.");
            continue;
        }
        ASSERT_FALSE(wheel.games.empty());
        EXPECT_TRUE(bruteForceHolds(wheel.games, chosen, g));
        for (const Numbers& game : wheel.games) {
            EXPECT_EQ(static_cast<int>(game.size()), f.numbersPerGame);
            EXPECT_TRUE(std::is_sorted(game.begin(), game.end()));
            EXPECT_EQ(common(game, chosen), f.numbersPerGame);
        }
        if (g.match == g.ofDrawn) {
            EXPECT_GE(static_cast<long long>(wheel.games.size()), wheel.bound);
        }
    }
}

TEST(WheelSearch, TheSameSeedGivesTheSameWheel)
{
    const Numbers chosen = oneTo(13);
    const Wheel first = build("tatts", chosen, {3, 4}, 0.3, 99);
    const Wheel again = build("tatts", chosen, {3, 4}, 0.3, 99);
    EXPECT_EQ(first.games, again.games);
    EXPECT_EQ(first.bound, 0);
    EXPECT_FALSE(first.provenSmallest);
}

// The searches run side by side on threads whose speeds vary from run to
// run: the wheel kept must not depend on which finished first or whether a
// search reached the bound and stopped the others.
TEST(WheelSearch, SearchesSideBySideGiveTheSameWheelEveryTime)
{
    const struct {
        const char* format;
        int v;
        Guarantee g;
        double seconds;
    } cases[] = {
        {"tatts", 11, {3, 3}, 2},   // the bound is reached
        {"tatts", 20, {3, 3}, 0.3}, // symmetric starts take part
        {"ozlotto-2022", 16, {3, 4}, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " V " + std::to_string(c.v) + " " + guaranteeName(c.g));
        const Wheel first = build(c.format, oneTo(c.v), c.g, c.seconds, 3);
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(build(c.format, oneTo(c.v), c.g, c.seconds, 3).games, first.games);
    }
}

TEST(WheelSearch, StopsWhenAskedAndKeepsTheBestWheelFound)
{
    WheelRequest request;
    request.format = &format("ozlotto-2022");
    request.numbers = oneTo(30);
    request.guarantee = {3, 5};
    request.seconds = 600;

    // Stopped at the first report: the greedy start had not finished.
    int reports = 0;
    Wheel stopped = buildWheel(request, [&](const WheelProgress& progress) {
        EXPECT_EQ(progress.bestGames, 0);
        return ++reports < 1;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(stopped.games.empty());

    // Stopped once a full wheel is known: that wheel, checked.
    int smallest = 0;
    Wheel later = buildWheel(request, [&](const WheelProgress& progress) {
        EXPECT_GE(progress.done, 0.0);
        EXPECT_LE(progress.done, 1.0);
        smallest = progress.bestGames;
        return progress.bestGames == 0;
    });
    EXPECT_TRUE(later.stopped);
    ASSERT_FALSE(later.games.empty());
    EXPECT_EQ(static_cast<int>(later.games.size()), smallest);
    EXPECT_TRUE(guaranteeHolds(later.games, oneTo(30), {3, 5}));
}

// The budget is shared by searches from fresh starts: one stopped late,
// while a fresh start's wheel is still larger than an earlier search's,
// keeps the smaller, and the smallest shown never grows.
TEST(WheelSearch, StoppedLateKeepsTheSmallestWheelOfEverySearch)
{
    WheelRequest request;
    request.format = &format("tatts");
    request.numbers = oneTo(16);
    request.guarantee = {3, 3};
    request.seconds = 0.5;

    int smallest = 0;
    bool grew = false;
    Wheel stopped = buildWheel(request, [&](const WheelProgress& progress) {
        grew = grew || (smallest > 0 && progress.bestGames > smallest);
        smallest = progress.bestGames;
        return progress.done < 0.9;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(grew);
    ASSERT_FALSE(stopped.games.empty());
    EXPECT_EQ(static_cast<int>(stopped.games.size()), smallest);
    EXPECT_TRUE(guaranteeHolds(stopped.games, oneTo(16), {3, 3}));
}

// A progress report that throws, while the searches run on their threads:
// the error reaches the caller once every search has stopped.
TEST(WheelSearch, AnErrorInAProgressReportStopsEverySearch)
{
    WheelRequest request;
    request.format = &format("tatts");
    request.numbers = oneTo(20);
    request.guarantee = {3, 3};
    request.seconds = 600;
    int reports = 0;
    EXPECT_THROW(buildWheel(request,
                            [&](const WheelProgress&) -> bool {
                                if (++reports == 3)
                                    throw std::runtime_error("report failed");
                                return true;
                            }),
                 std::runtime_error);
    EXPECT_EQ(reports, 3);
}

TEST(WheelRequests, ProblemsSayWhatIsAllowed)
{
    const struct {
        const char* format;
        Numbers numbers;
        Guarantee guarantee;
        const char* problem;
    } cases[] = {
        {"tatts", oneTo(12), {3, 3}, ""},
        {"tatts", oneTo(6), {3, 3}, "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45, not 6."},
        {"tatts", oneTo(31), {3, 3}, "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45, not 31."},
        {"tatts", {1, 2, 3, 4, 5, 6, 46}, {3, 3},
         "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45: 46 is not one."},
        {"tatts", {1, 2, 3, 4, 5, 6, 6}, {3, 3},
         "A Saturday Lotto wheel is made from 7 to 30 different numbers of 1..45: 6 is chosen twice."},
        {"tatts", oneTo(12), {4, 3},
         "The guarantee M-if-P takes 1 <= M <= P, M at most 6 (the numbers of a game) and P at most 6 (the "
         "winning numbers drawn, and your numbers): 4-if-3 is not one."},
        {"tatts", oneTo(12), {3, 7},
         "The guarantee M-if-P takes 1 <= M <= P, M at most 6 (the numbers of a game) and P at most 6 (the "
         "winning numbers drawn, and your numbers): 3-if-7 is not one."},
        {"ozlotto-2022", oneTo(12), {3, 7}, ""},
        {"powerball", oneTo(12), {3, 3},
         "Wheels are made for Saturday Lotto, Oz Lotto, Oz Lotto (2022), Powerball (2018), Set for Life (2020) games, "
         "not for Powerball."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkWheel(format(c.format), c.numbers, c.guarantee).reason(), c.problem) << c.problem;

    // A guarantee past a wheel's size is refused before any search.
    try {
        build("tatts", oneTo(30), {6, 6}, 1);
        ADD_FAILURE() << "not refused";
    } catch (const PelloraException& error) {
        EXPECT_EQ(std::string(error.detail()), "It needs at least 593775 games; a wheel holds at most 5000. Choose fewer numbers "
                                  "or a weaker guarantee.");
    }
}

TEST(WheelRequests, GuaranteesAreNamedAndSaidInWords)
{
    Guarantee g;
    EXPECT_TRUE(parseGuarantee("3-if-4", g));
    EXPECT_EQ(g, (Guarantee{3, 4}));
    for (const char* wrong : {"", "3", "3-if-", "-if-4", "3if4", "34-if-4", "3-if-44", "0-if-3", "3-of-4", "3-if-4 "})
        EXPECT_FALSE(parseGuarantee(wrong, g)) << wrong;
    EXPECT_EQ(guaranteeName({2, 5}), "2-if-5");
    EXPECT_EQ(guaranteeInWords(format("tatts"), 12, {3, 3}),
              "if 3 of the 6 winning numbers are among your 12 numbers, at least one game holds 3 of them");

    // Strongest first; every M <= P within the game and the draw.
    const std::vector<Guarantee> allowed = allowedGuarantees(format("tatts"), 7);
    EXPECT_EQ(allowed.size(), 21u);
    EXPECT_EQ(allowed.front(), (Guarantee{6, 6}));
    EXPECT_EQ(allowed.back(), (Guarantee{1, 6}));
}
