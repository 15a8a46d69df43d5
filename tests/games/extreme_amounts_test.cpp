// Prize tables come from downloaded results files, so a check must cope with
// any amount the reader can produce, the largest included, and with prizes
// the file did not give.

#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ExtremeAmounts, APrizeTotalPastTheLargestAmountStaysAtTheLimitAndSaysSo)
{
    constexpr Cents most = std::numeric_limits<Cents>::max();
    const char* const pastTheLimit = "The total is more than Pellora can count";
    const struct {
        Cents first, second;
        const char* total;
        bool saysPastTheLimit;
    } cases[] = {
        {most, most, "Total prize money won = $92233720368547758.07\n", true},
        {most, 0, "Total prize money won = $92233720368547758.07\n", false},
        {most - 1, 1, "Total prize money won = $92233720368547758.07\n", false},
        // An unknown prize (negative) adds nothing and shows no prize line.
        {most, -1, "Total prize money won = $92233720368547758.07\n", false},
        {-1, 150, "Total prize money won = $1.50\n", false},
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
        EXPECT_EQ(report.find(pastTheLimit) != std::string::npos, c.saysPastTheLimit) << report;
        EXPECT_EQ(report.find("$-"), std::string::npos) << report;
    }
}
