// Division rules and the validation of entered games and draws.

#include "base/PelloraException.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The division the report names first, 0 when nothing was won.
int firstDivision(const std::string& report)
{
    // The longer prefix has to be tried first. "Division " also begins "Division : 3", and
    // std::stoi() would then get ": 3" and throw. From "4:" and what follows, stoi() reads 4 and
    // stops at the colon.
    for (const char* prefix : {"Division : ", "Division "}) {
        const std::string p = prefix;
        if (report.compare(0, p.size(), p) == 0)
            return std::stoi(report.substr(p.size()));
    }
    // A report that names no division must be the losing one. Otherwise an unexpected text would
    // pass as division 0 in the rows that expect no win.
    EXPECT_EQ(report.rfind("You haven't won anything!", 0), 0u) << report;
    return 0;
}

// A game and the division it should win, with 0 for no win.
struct Case {
    std::vector<int> game;
    int division;
};

// Checks a batch of one game, so the first division in the report is that game's. The draw and
// both supplementaries must be in place before check(), which refuses zeros for Tattslotto and Oz
// Lotto. Powerball and Lotto Strike have entries of their own and are tested without this helper.
template <class Game>
int divisionFor(const std::vector<int>& game, const std::vector<int>& draw, int supp1, int supp2)
{
    Game games;
    games.addGame(game);
    games.setDrawNumbers(draw);
    games.setSupplementaries(supp1, supp2);
    return firstDivision(games.check());
}

}  // namespace

TEST(Divisions, Tattslotto)
{
    // The draw is 1 to 6 with supplementaries 7 and 8. Five winning numbers make division 2 with a
    // supplementary and 3 without. Four make division 4 whatever the rest, and three need at least
    // one supplementary for division 5. One or two winning numbers with a single supplementary win
    // nothing.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, 1},     {{1, 2, 3, 4, 5, 7}, 2},    {{1, 2, 3, 4, 5, 9}, 3},
        {{1, 2, 3, 4, 7, 8}, 4},     {{1, 2, 3, 4, 7, 9}, 4},    {{1, 2, 3, 4, 9, 10}, 4},
        {{1, 2, 3, 7, 9, 10}, 5},    {{1, 2, 3, 7, 8, 10}, 5},   {{1, 2, 3, 9, 10, 11}, 0},
        // Division 6 wants one or two winning numbers besides both supplementaries.
        {{1, 2, 7, 8, 9, 10}, 6},    {{1, 7, 8, 9, 10, 11}, 6},  {{7, 8, 9, 10, 11, 12}, 0},
        {{1, 2, 7, 9, 10, 11}, 0},   {{9, 10, 11, 12, 13, 14}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(divisionFor<tattslottoGame>(c.game, {1, 2, 3, 4, 5, 6}, 7, 8), c.division)
            << ::testing::PrintToString(c.game);
}

TEST(Divisions, SupplementariesThatAreEqualCountTwiceForTattsAndSetForLifeButOnceForOzLotto)
{
    // Tattslotto: two winning numbers and the doubled supplementary is S = 2.
    EXPECT_EQ(divisionFor<tattslottoGame>({1, 2, 7, 9, 10, 11}, {1, 2, 3, 4, 5, 6}, 7, 7), 6);
    // Set For Life: the doubled bonus number counts twice as well; B >= 1 is all
    // its divisions ask, so the game wins division 8 either way.
    EXPECT_EQ(divisionFor<setforlifeGame>({1, 2, 3, 4, 9, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, 9, 9), 8);
    // Oz Lotto has no division for supplementaries alone, however they count.
    EXPECT_EQ(divisionFor<ozlottoGame>({1, 2, 8, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 7}, 8, 8), 0);
    // Three winning numbers need a supplementary to win in Oz Lotto, so division 7 proves that the
    // doubled 8 does count.
    EXPECT_EQ(divisionFor<ozlottoGame>({1, 2, 3, 8, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7}, 8, 8), 7);
}

TEST(Divisions, OzLotto)
{
    // The draw is 1 to 7 with supplementaries 8 and 9. A supplementary lifts six winning numbers
    // from division 3 to 2 and five from 5 to 4, but makes no difference to four, which stay in
    // division 6. Three win division 7 with a supplementary and nothing without.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 1},      {{1, 2, 3, 4, 5, 6, 8}, 2},      {{1, 2, 3, 4, 5, 6, 10}, 3},
        {{1, 2, 3, 4, 5, 8, 10}, 4},     {{1, 2, 3, 4, 5, 10, 11}, 5},    {{1, 2, 3, 4, 8, 9, 10}, 6},
        {{1, 2, 3, 4, 10, 11, 12}, 6},   {{1, 2, 3, 8, 10, 11, 12}, 7},   {{1, 2, 3, 10, 11, 12, 13}, 0},
        {{1, 2, 8, 9, 10, 11, 12}, 0},   {{8, 9, 10, 11, 12, 13, 14}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(divisionFor<ozlottoGame>(c.game, {1, 2, 3, 4, 5, 6, 7}, 8, 9), c.division)
            << ::testing::PrintToString(c.game);
}

TEST(Divisions, SetForLife)
{
    // The draw is 1 to 8 with bonus numbers 9 and 10. From seven winning numbers down to four, a
    // bonus number is worth one division: seven give 2 or 3, six give 4 or 5, five give 6 or 7,
    // and four give 8 or nothing. A second bonus number adds nothing, and both together do not
    // save a game with three winning numbers.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1},     {{1, 2, 3, 4, 5, 6, 7, 9}, 2},
        {{1, 2, 3, 4, 5, 6, 7, 11}, 3},    {{1, 2, 3, 4, 5, 6, 9, 11}, 4},
        {{1, 2, 3, 4, 5, 6, 9, 10}, 4},    {{1, 2, 3, 4, 5, 6, 11, 12}, 5},
        {{1, 2, 3, 4, 5, 9, 10, 11}, 6},   {{1, 2, 3, 4, 5, 11, 12, 13}, 7},
        {{1, 2, 3, 4, 9, 11, 12, 13}, 8},  {{1, 2, 3, 4, 11, 12, 13, 14}, 0},
        {{1, 2, 3, 9, 10, 11, 12, 13}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(divisionFor<setforlifeGame>(c.game, {1, 2, 3, 4, 5, 6, 7, 8}, 9, 10), c.division)
            << ::testing::PrintToString(c.game);
}

TEST(Divisions, PowerballRanksThreeWithThePowerballAboveFourWithout)
{
    // The draw is 1 to 6 with Powerball 7. Three numbers with the Powerball make division 6, ahead
    // of four without it in division 7. Two with the Powerball still win division 8, but one with
    // it does not, nor do three without. In the last row the 7 among the six matches no winning
    // number; the five others and the Powerball make division 3.
    const struct {
        std::vector<int> game;  // six numbers and the Powerball
        int division;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 1},     {{1, 2, 3, 4, 5, 6, 8}, 2},    {{1, 2, 3, 4, 5, 9, 7}, 3},
        {{1, 2, 3, 4, 5, 9, 8}, 4},     {{1, 2, 3, 4, 9, 10, 7}, 5},   {{1, 2, 3, 9, 10, 11, 7}, 6},
        {{1, 2, 3, 4, 9, 10, 8}, 7},    {{1, 2, 9, 10, 11, 12, 7}, 8}, {{1, 2, 3, 9, 10, 11, 8}, 0},
        {{1, 9, 10, 11, 12, 13, 7}, 0}, {{1, 2, 9, 10, 11, 12, 8}, 0},
        // The game's Powerball may equal one of its own numbers.
        {{7, 1, 2, 3, 4, 5, 7}, 3},
    };
    for (const auto& c : cases) {
        powerballGame games;
        const auto& n = c.game;
        // The Powerball goes last, both in the row and in the call. The entry takes separate
        // arguments, not a vector.
        games.addPowerballGame(n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
        games.setPowerballDraw(1, 2, 3, 4, 5, 6, 7);
        EXPECT_EQ(firstDivision(games.check()), c.division) << ::testing::PrintToString(c.game);
    }
}

TEST(Divisions, LottoStrikeByTheLongestRunInDrawOrder)
{
    // The draw order is 7 12 30 41, and a run of four, three, two or one gives division 1, 2, 3 or
    // 4. The run may start anywhere in the game: 9 7 12 30 has three. It does not wrap round, so
    // 30 41 7 12 counts as two runs of two and wins division 3. 7 30 12 41 holds all four numbers,
    // but no neighbours follow each other as drawn, which leaves division 4.
    const Case cases[] = {
        {{7, 12, 30, 41}, 1}, {{12, 30, 41, 7}, 2}, {{5, 30, 41, 12}, 3}, {{41, 30, 12, 7}, 4},
        {{1, 2, 3, 4}, 0},    {{9, 7, 12, 30}, 2},  {{30, 41, 7, 12}, 3}, {{1, 2, 3, 41}, 4},
        {{7, 30, 12, 41}, 4}, {{12, 7, 41, 30}, 4},
    };
    for (const Case& c : cases) {
        lottostrikeGame games;
        games.addStrikeGame(c.game[0], c.game[1], c.game[2], c.game[3]);
        games.setDrawNumbers({7, 12, 30, 41});
        EXPECT_EQ(firstDivision(games.check()), c.division) << ::testing::PrintToString(c.game);
    }
}

namespace {

// One call that must throw, with a label for failure messages and the exact texts expected from
// what() and detail().
struct Refusal {
    const char* what;
    std::function<void()> action;
    const char* message;
    const char* detail;
};

// Goes through the whole list even when a row fails. An exception of another type is not caught
// here and ends the test as a failure.
void expectRefusals(const std::vector<Refusal>& refusals)
{
    for (const Refusal& r : refusals) {
        try {
            r.action();
            ADD_FAILURE() << r.what << ": nothing thrown";
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), r.message) << r.what;
            EXPECT_STREQ(error.detail(), r.detail) << r.what;
        }
    }
}

}  // namespace

// Rows with two faults fix which one is reported. Tattslotto goes by position: 0 before 50 reports
// the missing number, 50 before 0 the number that is too high. Powerball and Lotto Strike report a
// zero first wherever it stands, as with 46 in front and a Powerball of 0 at the end. Too few
// numbers give the same message as a zero.
TEST(Validation, EnteredGamesAreRefusedWithTheirMessagesInOrder)
{
    expectRefusals({
        {"duplicate", [] { tattslottoGame().addGame({5, 3, 3, 9, 1, 2}); },
         "Can not have duplicate numbers.", "The duplicate is 3"},
        {"zero first", [] { tattslottoGame().addGame({0, 50, 1, 2, 3, 4}); }, "Not enough numbers entered", " "},
        {"above 45 first", [] { tattslottoGame().addGame({50, 0, 1, 2, 3, 4}); },
         "Can not have a number greater than 45.", "You chose 50"},
        {"too few", [] { ozlottoGame().addGame({1, 2, 3, 4, 5, 6}); }, "Not enough numbers entered", " "},
        {"too many", [] { tattslottoGame().addGame({1, 2, 3, 4, 5, 6, 7}); }, "Too many numbers entered",
         "A game holds 6 numbers."},
        {"powerball zero beats 46", [] { powerballGame().addPowerballGame(46, 2, 3, 4, 5, 6, 0); },
         "Not enough numbers entered", " "},
        {"powerball above 45", [] { powerballGame().addPowerballGame(1, 2, 3, 4, 5, 6, 46); },
         "Can not have a number greater than 45", " "},
        {"powerball duplicate", [] { powerballGame().addPowerballGame(9, 2, 9, 4, 5, 6, 1); },
         "Can not have duplicate numbers", "You chose 9"},
        {"strike duplicate", [] { lottostrikeGame().addStrikeGame(9, 3, 3, 20); },
         "Can not have duplicate numbers", "You chose 3"},
        {"strike zero and 50", [] { lottostrikeGame().addStrikeGame(50, 3, 0, 20); }, "Not enough numbers entered",
         " "},
        {"strike above 45", [] { lottostrikeGame().addStrikeGame(50, 3, 4, 20); },
         "Can not have a number greater than 45", " "},
    });
}

// In a draw, too, the fault that comes first is the one reported, for the numbers and for the two
// supplementaries. A short list is treated as if the rest were zeros, so {1, 2, 3} is refused for
// a zero and not for its length. Powerball has separate messages for its six numbers and for the
// Powerball itself.
TEST(Validation, DrawsAreRefusedWithTheirMessagesInOrder)
{
    expectRefusals({
        {"46 before 0", [] { tattslottoGame().setDrawNumbers({46, 0, 1, 2, 3, 4}); },
         "Can not have a lotto number greater than 45", " "},
        {"0 before 46", [] { tattslottoGame().setDrawNumbers({0, 46, 1, 2, 3, 4}); },
         "Can not have a lottery number of zero", "Try again"},
        {"duplicate", [] { ozlottoGame().setDrawNumbers({1, 2, 3, 4, 5, 6, 1}); },
         "Can not have duplicate draw numbers", " "},
        {"short draw is empty fields", [] { tattslottoGame().setDrawNumbers({1, 2, 3}); },
         "Can not have a lottery number of zero", "Try again"},
        {"supplementary 46", [] { tattslottoGame().setSupplementaries(46, 0); },
         "Can not have a supplementary number greater than 45.", "You entered 46"},
        {"supplementary 0", [] { tattslottoGame().setSupplementaries(0, 46); },
         "Can not have a supplementary number which is zero", " "},
        {"second supplementary", [] { tattslottoGame().setSupplementaries(5, 46); },
         "Can not have a supplementary number greater than 45.", "You entered 46"},
        {"powerball draw 46", [] { powerballGame().setPowerballDraw(46, 2, 3, 4, 5, 6, 7); },
         "Can not have a lotto number greater than 45", "You chose 46"},
        {"powerball draw 0", [] { powerballGame().setPowerballDraw(1, 0, 3, 4, 5, 6, 7); },
         "Can not have a lottery number of zero", " "},
        {"powerball 46", [] { powerballGame().setPowerballDraw(1, 2, 3, 4, 5, 6, 46); },
         "Powerball cannot be greater than 45", "You chose 46"},
        {"powerball 0", [] { powerballGame().setPowerballDraw(1, 2, 3, 4, 5, 6, 0); },
         "Cannot have a powerball number of zero", " "},
        {"powerball duplicates", [] { powerballGame().setPowerballDraw(1, 2, 3, 4, 2, 6, 7); },
         "Can not have duplicate draw numbers", "You chose 2"},
    });
}

TEST(Validation, CheckValidatesTheStoredDrawItself)
{
    // Each check runs on a draw the setters refused, as a careless caller might.
    expectRefusals({
        {"tatts zero wins over 46",
         [] {
             tattslottoGame games;
             games.addGame({1, 2, 3, 4, 5, 6});
             games.setDrawNumbers({1, 2, 3, 4, 5, 6});
             // The empty handler is intended: the refusal is tested elsewhere, and what matters
             // here is the state it leaves. The setter would name the 46, which comes first, but
             // check() looks for zeros before it looks for high numbers.
             try { games.setSupplementaries(46, 0); } catch (const PelloraException&) {}
             games.check();
         },
         "Can't have zero as a lottery number.", " "},
        {"tatts 46",
         [] {
             tattslottoGame games;
             games.addGame({1, 2, 3, 4, 5, 6});
             games.setDrawNumbers({1, 2, 3, 4, 5, 6});
             // The setter keeps the values it complains about. Had the 46 not been stored, the
             // second supplementary would still be zero and check() would give its message about
             // zero instead.
             try { games.setSupplementaries(7, 46); } catch (const PelloraException&) {}
             games.check();
         },
         "You have entered a number greater than the maximum possible.", "Results should only go up to 45."},
        {"oz 46",
         [] {
             ozlottoGame games;
             games.addGame({1, 2, 3, 4, 5, 6, 7});
             games.setDrawNumbers({1, 2, 3, 4, 5, 6, 7});
             try { games.setSupplementaries(46, 8); } catch (const PelloraException&) {}
             games.check();
         },
         "You have entered a number greater than the maximum possible.", " "},
        {"oz without supplementaries",
         [] {
             // Supplementaries that were never set are zero, and Oz Lotto refuses to check without
             // them even though the seven winning numbers are complete.
             ozlottoGame games;
             games.addGame({1, 2, 3, 4, 5, 6, 7});
             games.setDrawNumbers({1, 2, 3, 4, 5, 6, 7});
             games.check();
         },
         "Can't have zero as a lottery number.", " "},
        {"set for life 46",
         [] {
             // No winning numbers are set and the first bonus number is zero, yet the complaint is
             // about the 46. Set For Life tolerates zeros in check() but still enforces the upper
             // limit.
             setforlifeGame games;
             games.addGame({1, 2, 3, 4, 5, 6, 7, 8});
             try { games.setSupplementaries(0, 46); } catch (const PelloraException&) {}
             games.check();
         },
         "You have entered a number greater than the maximum possible.", " "},
        {"powerball zero wins over 46",
         [] {
             powerballGame games;
             games.addPowerballGame(1, 2, 3, 4, 5, 6, 7);
             // The setter meets the 46 first, while check() reports the Powerball of 0, so the
             // order of the faults differs between the two.
             try { games.setPowerballDraw(46, 2, 3, 4, 5, 6, 0); } catch (const PelloraException&) {}
             games.check();
         },
         "Can't have zero as a number.", " "},
        {"powerball 46",
         [] {
             powerballGame games;
             games.addPowerballGame(1, 2, 3, 4, 5, 6, 7);
             try { games.setPowerballDraw(1, 2, 3, 4, 5, 6, 46); } catch (const PelloraException&) {}
             games.check();
         },
         "Cannot have a ball higher than the maximum allowed", " "},
        {"strike zero wins over 50",
         [] {
             // With no draw entered, the winning numbers are still zero, which is enough for Lotto
             // Strike to refuse the check.
             lottostrikeGame games;
             games.addStrikeGame(1, 2, 3, 4);
             games.check();
         },
         "Can't have zero as a lottery number.", " "},
    });
}

TEST(Validation, SetForLifeChecksADrawWithAZeroAndNeverMatchesIt)
{
    // No draw is set, so it consists of zeros. Unlike the other formats, Set For Life accepts
    // that, and since a stored game cannot hold a zero the result is an ordinary loss.
    setforlifeGame games;
    games.addGame({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(games.check(), "You haven't won anything!\nBetter luck next time...\n");
}

TEST(Validation, FailedEntriesStoreNothing)
{
    tattslottoGame games;
    // The duplicate is the third number, so two acceptable numbers precede it. A game must be
    // validated as a whole before it is stored, or a partial one would remain.
    EXPECT_THROW(games.addGame({1, 2, 2, 4, 5, 6}), PelloraException);
    powerballGame powerball;
    EXPECT_THROW(powerball.addPowerballGame(1, 2, 3, 4, 5, 5, 9), PelloraException);
    lottostrikeGame strike;
    EXPECT_THROW(strike.addStrikeGame(1, 2, 2, 4), PelloraException);
    // Counts cannot be negative, so a sum of zero means that each of the three batches is empty.
    // The joined listings work in the same way.
    EXPECT_EQ(games.gameCount() + powerball.gameCount() + strike.gameCount(), 0);
    EXPECT_EQ(games.listing() + powerball.listing() + strike.listing(), "");
}

// A typed game goes in by its format's own entry: Tattslotto's sorted, Lotto
// Strike's in the order typed with its own words, Powerball's last number
// the Powerball; and each is refused as its entry refuses it.
TEST(Validation, EnterGameAddsAsTheFormatsOwnEntryDoes)
{
    // The same call sorts for Tattslotto, keeps the typed order for Lotto Strike, and for
    // Powerball sorts the first six while leaving the seventh in place. The Powerball 4 may
    // therefore repeat a number of its own game.
    tattslottoGame tatts;
    tatts.enterGame({30, 4, 17, 9, 45, 1});
    EXPECT_EQ(tatts.game(0), (std::vector<int>{1, 4, 9, 17, 30, 45}));
    lottostrikeGame strike;
    strike.enterGame({30, 4, 17, 9});
    EXPECT_EQ(strike.game(0), (std::vector<int>{30, 4, 17, 9}));
    powerballGame powerball;
    powerball.enterGame({6, 5, 4, 3, 2, 1, 4});
    EXPECT_EQ(powerball.game(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 4}));

    // The expected texts are those of each format's own entry, down to the full stop that
    // Tattslotto's duplicate message has and Lotto Strike's lacks. Six numbers are one short for
    // Powerball, since the seventh must be the Powerball, and eight are one too many.
    expectRefusals({
        {"strike duplicate", [] { lottostrikeGame().enterGame({9, 3, 3, 20}); }, "Can not have duplicate numbers",
         "You chose 3"},
        {"strike too many", [] { lottostrikeGame().enterGame({9, 3, 4, 20, 21}); }, "Too many numbers entered",
         "A game holds 4 numbers."},
        {"tatts duplicate", [] { tattslottoGame().enterGame({5, 3, 3, 9, 1, 2}); },
         "Can not have duplicate numbers.", "The duplicate is 3"},
        {"powerball without its Powerball", [] { powerballGame().enterGame({1, 2, 3, 4, 5, 6}); },
         "Not enough numbers entered", " "},
        {"powerball too many", [] { powerballGame().enterGame({1, 2, 3, 4, 5, 6, 7, 8}); },
         "Too many numbers entered", "A game holds 6 numbers and a Powerball."},
    });
}
