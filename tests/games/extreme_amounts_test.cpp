// Prize tables come from downloaded results files, so a check must cope with
// any amount the reader can produce, the largest and smallest included.

#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ExtremeAmounts, APrizeTotalPastTheLargestAmountStaysAtTheLimit)
{
    constexpr Cents most = std::numeric_limits<Cents>::max();
    constexpr Cents least = std::numeric_limits<Cents>::min();
    const struct {
        Cents first, second;
        const char* total;
    } cases[] = {
        {most, most, "Total prize money won = $92233720368547758.07\n"},
        {least, least, "Total prize money won = $-92233720368547758.08\n"},
        {most, least, "Total prize money won = $-0.01\n"},
        {most, 0, "Total prize money won = $92233720368547758.07\n"},
    };
    for (const auto& c : cases) {
        // Two games: one wins division 1, the other division 2.
        tattslottoGame games;
        games.addGame({1, 2, 3, 4, 5, 6});
        games.addGame({1, 2, 3, 4, 5, 7});
        games.setDrawNumbers({1, 2, 3, 4, 5, 6});
        games.setSupplementaries(7, 8);
        games.setPrizes({c.first, c.second});
        const std::string report = games.check();
        EXPECT_NE(report.find(c.total), std::string::npos) << report;
    }
}
