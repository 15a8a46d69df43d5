// The report texts of a check, byte for byte, and the listings.

#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The whole report of a losing check, with no prize text even when prizes are set.
const std::string noWin = "You haven't won anything!\nBetter luck next time...\n";

}  // namespace

TEST(Reports, TattslottoListsWinsByDivisionWithPrizesAndTotal)
{
    tattslottoGame games;
    // Matches 11, 30 and 33 and the supplementary 2, which is division 5. The next game matches 3,
    // 11, 19 and 27 for division 4, and the third matches nothing. The report goes by division, so
    // game 2 comes before game 1.
    games.addGame({2, 7, 11, 30, 33, 40});
    games.addGame({3, 11, 19, 27, 38, 44});
    games.addGame({1, 4, 5, 6, 8, 9});
    games.setDrawNumbers({3, 11, 19, 27, 30, 33});
    games.setSupplementaries(2, 45);
    // %4 and %5 mark where the prize line of that division goes, so one text serves for the report
    // with prizes and without.
    const std::string blocks =
        "Division 4:\n  Game  2\n3\t11\t19\t27\t38\t44\t"
        "%4"
        "\n\nDivision 5:\n  Game  1\n2\t7\t11\t30\t33\t40\t"
        "%5"
        "\n\nYou've won 2 games.\n";
    // Works on a copy, which leaves the template whole for the next call. The 2 is the length of a
    // marker.
    auto fill = [&blocks](const std::string& four, const std::string& five) {
        std::string text = blocks;
        text.replace(text.find("%4"), 2, four);
        text.replace(text.find("%5"), 2, five);
        return text;
    };
    EXPECT_EQ(games.check(), fill("", ""));
    // Prizes are whole cents, with division 1 at index 0. Division 4 takes index 3, 3560 or
    // $35.60, and division 5 takes index 4, 1215 or $12.15. Together they are 4775, hence the
    // total of $47.75.
    games.setPrizes({100000000, 2000000, 300000, 3560, 1215, 1000});
    EXPECT_EQ(games.check(), fill("\nPrize : $35.60", "\nPrize : $12.15") + "Total prize money won = $47.75\n");
}

TEST(Reports, PrizesAreExactToTheCent)
{
    // $1,434,203.41 is $1434203.38 in single precision; three of them drift further.
    tattslottoGame games;
    for (int i = 0; i < 3; ++i)
        games.addGame({1, 2, 3, 4, 5, 6});
    games.setDrawNumbers({1, 2, 3, 4, 5, 6});
    // The supplementaries match nothing here but must be set, because check() refuses a Tattslotto
    // draw in which they are still zero.
    games.setSupplementaries(7, 8);
    games.setPrizes({143420341});
    const std::string report = games.check();
    EXPECT_NE(report.find("Prize : $1434203.41\n"), std::string::npos) << report;
    // Three times 143420341 cents is 430261023, which an int still holds.
    EXPECT_NE(report.find("Total prize money won = $4302610.23\n"), std::string::npos) << report;
}

TEST(Reports, AWinBeyondTheEndOfThePrizeTableHasNoPrizeLine)
{
    tattslottoGame games;
    games.addGame({2, 7, 11, 30, 33, 40});  // division 5
    games.addGame({3, 11, 19, 27, 38, 44});  // division 4
    games.setDrawNumbers({3, 11, 19, 27, 30, 33});
    games.setSupplementaries(2, 45);
    // The table stops at index 3, division 4. The division 5 win is still listed and counted, but
    // it gets no prize line and adds nothing to the total.
    games.setPrizes({100000000, 2000000, 300000, 3560});
    EXPECT_EQ(games.check(),
              "Division 4:\n  Game  2\n3\t11\t19\t27\t38\t44\t\nPrize : $35.60\n\n"
              "Division 5:\n  Game  1\n2\t7\t11\t30\t33\t40\t\n\n"
              "You've won 2 games.\nTotal prize money won = $35.60\n");
    // An empty table switches prizes off again, and the total line goes with them.
    games.setPrizes({});
    EXPECT_EQ(games.check().find("Prize"), std::string::npos);
}

TEST(Reports, SingleWinsAndNoWins)
{
    tattslottoGame tatts;
    tatts.addGame({1, 2, 3, 4, 5, 6});
    tatts.setDrawNumbers({1, 2, 3, 4, 5, 6});
    tatts.setSupplementaries(7, 8);
    tatts.setPrizes({123456});
    // A single win shows its prize but no total line, which would repeat the same amount.
    EXPECT_EQ(tatts.check(), "Division 1:\n  Game  1\n1\t2\t3\t4\t5\t6\t\nPrize : $1234.56\n\nYou've won a single game.\n");
    // Replaces the winning numbers alone; the supplementaries 7 and 8 and the prize table stay as
    // they were set.
    tatts.setDrawNumbers({11, 12, 13, 14, 15, 16});
    EXPECT_EQ(tatts.check(), noWin);

    ozlottoGame oz;
    // Entered in descending order to show that the report prints the sorted game.
    oz.addGame({7, 6, 5, 4, 3, 2, 1});
    oz.setDrawNumbers({1, 2, 3, 4, 5, 6, 7});
    oz.setSupplementaries(8, 9);
    EXPECT_EQ(oz.check(), "Division 1:\n  Game  1\n1\t2\t3\t4\t5\t6\t7\t\n\nYou've won a single game.\n");

    // Set For Life ends a single win without a line end.
    setforlifeGame life;
    // Seven of the eight winning numbers and the bonus number 9 make division 2. Its prize is at
    // index 1, 2 cents, and must be printed with the leading zero as $0.02.
    life.addGame({1, 2, 3, 4, 5, 6, 7, 9});
    life.setDrawNumbers({1, 2, 3, 4, 5, 6, 7, 8});
    life.setSupplementaries(9, 10);
    life.setPrizes({1, 2});
    EXPECT_EQ(life.check(), "Division 2:\n  Game  1\n1\t2\t3\t4\t5\t6\t7\t9\t\nPrize : $0.02\n\nYou've won a single game.");
    life.setDrawNumbers({11, 12, 13, 14, 15, 16, 17, 18});
    EXPECT_EQ(life.check(), noWin);
}

TEST(Reports, PowerballHasItsOwnDivisionAndPowerballLinesAndNoWinCount)
{
    powerballGame games;
    // The last argument is the Powerball. Its 1 does not match the 1 drawn among the six winning
    // numbers, because the two are compared separately, so these filler games win nothing.
    games.addPowerballGame(2, 3, 5, 6, 7, 8, 1);
    games.addPowerballGame(44, 9, 17, 23, 33, 1, 5);   // division 7
    for (int i = 0; i < 4; ++i)
        games.addPowerballGame(2, 3, 5, 6, 7, 8, 1);
    games.addPowerballGame(4, 9, 17, 23, 31, 40, 12);  // division 3
    games.setPowerballDraw(9, 17, 23, 31, 40, 1, 12);
    // The Powerball follows its colon without a space here, while the listing writes one. Game 2
    // was entered as 44 9 17 23 33 1 and appears sorted.
    const std::string blocks =
        "Division : 3\n  Game  7\n4\t9\t17\t23\t31\t40\nPowerball :12"
        "%3"
        "\n\nDivision : 7\n  Game  2\n1\t9\t17\t23\t33\t44\nPowerball :5"
        "%7"
        "\n\n";
    std::string withoutPrizes = blocks;
    withoutPrizes.replace(withoutPrizes.find("%3"), 2, "");
    withoutPrizes.replace(withoutPrizes.find("%7"), 2, "");
    EXPECT_EQ(games.check(), withoutPrizes);

    // Index 2 pays division 3 and index 6 pays division 7: 50130 and 2515 cents add up to 52645,
    // or $526.45.
    games.setPrizes({0, 0, 50130, 0, 0, 0, 2515, 0});
    std::string withPrizes = blocks;
    withPrizes.replace(withPrizes.find("%3"), 2, "\nPrize : $501.30");
    withPrizes.replace(withPrizes.find("%7"), 2, "\nPrize : $25.15");
    EXPECT_EQ(games.check(), withPrizes + "Total prize money won = $526.45\n");

    // Game 7 now has 9, 17, 23 and the Powerball, which is division 6. That prize is a zero inside
    // the table, so it prints as $0.00, unlike a division beyond the table's end, which has no
    // prize line.
    games.setPowerballDraw(9, 17, 23, 41, 42, 43, 12);
    EXPECT_EQ(games.check(),
              "Division : 6\n  Game  7\n4\t9\t17\t23\t31\t40\nPowerball :12\nPrize : $0.00\n\nYou've won a single game.\n");
}

TEST(Reports, LottoStrikeCountsWinsAndNeverShowsPrizes)
{
    lottostrikeGame games;
    // The draw 7 12 30 41 is matched by runs. This game holds 12 30 41, a run of three, for
    // division 2. The next holds 30 41 for division 3, and the third has the same numbers as the
    // first but reversed, so no run is longer than one and it falls to division 4.
    games.addStrikeGame(12, 30, 41, 7);
    games.addStrikeGame(5, 30, 41, 12);
    games.addStrikeGame(41, 30, 12, 7);
    games.addStrikeGame(1, 2, 3, 4);
    games.setDrawNumbers({7, 12, 30, 41});
    games.setPrizes({100, 200, 300, 400});
    EXPECT_EQ(games.check(),
              "Division 2:\n  Game  1\n12\t30\t41\t7\t\n\n"
              "Division 3:\n  Game  2\n5\t30\t41\t12\t\n\n"
              "Division 4:\n  Game  3\n41\t30\t12\t7\t\n\n"
              "You've won 3 games.\n");
}

TEST(Reports, ChecksChangeNothingAndCanBeRepeated)
{
    tattslottoGame games;
    games.addGame({2, 7, 11, 30, 33, 40});
    games.addGame({3, 11, 19, 27, 38, 44});
    games.addGame({1, 4, 5, 6, 8, 9});
    games.setDrawNumbers({3, 11, 19, 27, 30, 33});
    games.setSupplementaries(2, 45);
    // The games win in different divisions and are reported out of entry order, so a check that
    // sorted or removed stored games would change the second report.
    const std::string first = games.check();
    EXPECT_EQ(games.check(), first);
    EXPECT_EQ(games.gameCount(), 3);
}

TEST(Listing, EachGameHasItsLayoutAndIsWrittenOnce)
{
    tattslottoGame tatts;
    tatts.addGame({6, 5, 4, 3, 2, 1});
    std::ostringstream out;
    out << tatts;
    tatts.addGame({10, 20, 30, 40, 41, 45});
    // The batch remembers how far it has been listed. The first of these writes game 2 alone, the
    // second finds nothing new and writes nothing.
    out << tatts << tatts;
    EXPECT_EQ(out.str(), "Game  1\n1\t2\t3\t4\t5\t6\t\n\nGame  2\n10\t20\t30\t40\t41\t45\t\n\n");

    ozlottoGame oz;
    oz.addGame({1, 2, 3, 4, 5, 6, 7});
    std::ostringstream ozOut;
    ozOut << oz;
    // Oz Lotto has no tab after the last number, whereas Tattslotto and Lotto Strike have one. The
    // layouts are fixed separately for each format.
    EXPECT_EQ(ozOut.str(), "Game  1\n1\t2\t3\t4\t5\t6\t7\n\n");

    setforlifeGame life;
    life.addGame({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(life.listing(), "Game  1\n1\t2\t3\t4\t5\t6\t7\t8\n\n");

    powerballGame powerball;
    powerball.addPowerballGame(6, 5, 4, 3, 2, 1, 3);
    std::ostringstream powerballOut;
    powerballOut << powerball;
    EXPECT_EQ(powerballOut.str(), "Game  1\n1\t2\t3\t4\t5\t6\nPowerball : 3\n\n");

    lottostrikeGame strike;
    // Stays in the order entered, since the order decides the division in Lotto Strike.
    strike.addStrikeGame(40, 3, 21, 9);
    std::ostringstream strikeOut;
    strikeOut << strike;
    EXPECT_EQ(strikeOut.str(), "Game  1\n40\t3\t21\t9\t\n\n");
}

TEST(Listing, ListingContinuesAfterAGeneratedBatch)
{
    tattslottoGame games(1000);
    const std::string first = games.listing();
    EXPECT_NE(first.find("\n\nGame  1000\n"), std::string::npos);
    EXPECT_EQ(first.find("Game  1001"), std::string::npos);
    // The first call used up the whole batch, so there is nothing left to list until a game is
    // added. The numbering then goes on at 1001 instead of starting again.
    EXPECT_EQ(games.listing(), "");
    games.addGame({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(games.listing(), "Game  1001\n1\t2\t3\t4\t5\t6\t\n\n");
}
