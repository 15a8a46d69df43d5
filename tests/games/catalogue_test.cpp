// The catalogue against the official rules: each era's division table, the
// era boundaries, the published System examples, and the formats of today.

#include "base/PelloraException.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using Grid = std::vector<std::string>;

// A table as rows from the most winning numbers down: "M: d d d" with a
// division (0 for none) per count of extra hits from 0 to `mostExtra`.
Grid grid(const DivisionTable& table, int mostWinning, int mostExtra)
{
    Grid rows;
    for (int m = mostWinning; m >= 0; --m) {
        std::string row = std::to_string(m) + ":";
        for (int e = 0; e <= mostExtra; ++e)
            row += " " + std::to_string(table.division(m, e));
        rows.push_back(row);
    }
    return rows;
}

const ResultsGame& game(const char* name)
{
    const ResultsGame* found = resultsGameNamed(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Written out from the official tables, one column per count of
// supplementaries held (or Powerball missed / matched).
const Grid saturdayUntil4092 = {"6: 1 1 1", "5: 3 2 2", "4: 4 4 4", "3: 0 5 5", "2: 0 0 6", "1: 0 0 6", "0: 0 0 0"};
const Grid saturdayFrom4093 = {"6: 1 1 1", "5: 3 2 2", "4: 4 4 4", "3: 6 5 5", "2: 0 0 0", "1: 0 0 0", "0: 0 0 0"};

}  // namespace

TEST(Eras, EachEraPaysItsOfficialDivisions)
{
    const struct {
        const char* game;
        int draw;
        int mostWinning;
        int mostExtra;
        Grid table;
    } cases[] = {
        {"tatts", 4091, 6, 2, saturdayUntil4092},
        {"tatts", 4093, 6, 2, saturdayFrom4093},
        {"monwed", 4391, 6, 2, saturdayUntil4092},
        {"monwed", 4392, 6, 2, saturdayUntil4092},  // Weekday Windfall kept the old Division 6
        {"ozlotto", 1473, 7, 2,
         {"7: 1 1 1", "6: 3 2 2", "5: 5 4 4", "4: 6 6 6", "3: 0 7 7", "2: 0 0 0", "1: 0 0 0", "0: 0 0 0"}},
        {"ozlotto", 1474, 7, 3,
         {"7: 1 1 1 1", "6: 3 2 2 2", "5: 5 4 4 4", "4: 6 6 6 6", "3: 0 7 7 7", "2: 0 0 0 0", "1: 0 0 0 0",
          "0: 0 0 0 0"}},
        {"powerball", 1143, 6, 1, {"6: 2 1", "5: 4 3", "4: 7 5", "3: 0 6", "2: 0 8", "1: 0 0", "0: 0 0"}},
        {"powerball", 1144, 7, 1,
         {"7: 2 1", "6: 4 3", "5: 7 5", "4: 0 6", "3: 0 8", "2: 0 9", "1: 0 0", "0: 0 0"}},
        {"setforlife", 1690, 8, 2,
         {"8: 1 1 1", "7: 3 2 2", "6: 5 4 4", "5: 7 6 6", "4: 0 8 8", "3: 0 0 0", "2: 0 0 0", "1: 0 0 0",
          "0: 0 0 0"}},
        {"setforlife", 1691, 7, 2,
         {"7: 1 1 1", "6: 3 2 2", "5: 5 4 4", "4: 7 6 6", "3: 0 8 8", "2: 0 0 0", "1: 0 0 0", "0: 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " draw " + std::to_string(c.draw));
        const DrawEra& era = game(c.game).eraOf(c.draw);
        EXPECT_EQ(grid(*era.divisions, c.mostWinning, c.mostExtra), c.table);
    }
}

TEST(Eras, ADrawBelongsToTheEraItWasPlayedIn)
{
    const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of test cases, laid out to read
        const char* game;
        int draw;
        const char* product;
        int balls;
        int supplementaries;
        int highestPowerball;
        const char* format;  // command name, or "" when none fits
    } cases[] = {
        {"tatts", 4091, "TattsLotto", 6, 2, 0, "tatts"},
        {"tatts", 4093, "TattsLotto", 6, 2, 0, "tatts"},
        {"monwed", 4391, "MonWedLotto", 6, 2, 0, "tatts"},
        {"monwed", 4392, "MondayWednesdayFridayLotto", 6, 2, 0, "tatts"},
        {"ozlotto", 1473, "OzLotto", 7, 2, 0, "ozlotto"},
        {"ozlotto", 1474, "OzLotto", 7, 3, 0, "ozlotto-2022"},
        {"powerball", 876, "Powerball", 5, 0, 45, ""},
        {"powerball", 877, "Powerball", 6, 0, 20, "powerball-2013"},
        {"powerball", 1143, "Powerball", 6, 0, 20, "powerball-2013"},
        {"powerball", 1144, "Powerball", 7, 0, 20, "powerball-2018"},
        {"setforlife", 1690, "SetForLife", 8, 2, 0, "setforlife"},
        {"setforlife", 1691, "SetForLife744", 7, 2, 0, "setforlife-2020"},
        // Oz Lotto's first era: 6 numbers, no ticket format, no divisions known.
        {"ozlotto", 12, "OzLotto", 6, 2, 0, ""},
        {"ozlotto", 608, "OzLotto", 6, 2, 0, ""},
        // Draws older than any era known are read as the first.
        {"tatts", 12, "TattsLotto", 6, 2, 0, "tatts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " draw " + std::to_string(c.draw));
        const DrawEra& era = game(c.game).eraOf(c.draw);
        EXPECT_STREQ(era.product, c.product);
        EXPECT_EQ(era.balls, c.balls);
        EXPECT_EQ(era.supplementaries, c.supplementaries);
        EXPECT_EQ(era.highestPowerball, c.highestPowerball);
        EXPECT_STREQ(era.format ? era.format->commandName : "", c.format);
    }
}

namespace {

// Every game of `picks` numbers a System entry stands for, checked on its own
// by brute force: how many win each division.
std::map<int, int> systemWins(const std::vector<int>& entry, int picks, const std::set<int>& winning,
                              const std::set<int>& supplementaries, const DivisionTable& table)
{
    std::map<int, int> wins;
    std::vector<bool> chosen(entry.size(), false);
    std::fill(chosen.begin(), chosen.begin() + picks, true);
    do {
        int m = 0;
        int s = 0;
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (!chosen[i])
                continue;
            m += static_cast<int>(winning.count(entry[i]));
            s += static_cast<int>(supplementaries.count(entry[i]));
        }
        if (const int division = table.division(m, s))
            ++wins[division];
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return wins;
}

}  // namespace

// The published examples of System entries hold for the division tables.
// Each lottery as it is played today is named by the year its latest era
// began, as the Winning Divisions menu and its windows name it.
TEST(Eras, TodaysTitleNamesTheYearTheLatestEraBegan)
{
    const char* const expected[resultsGameCount] = {"Saturday Lotto (2020 on)", "Oz Lotto (2022 on)",
                                                    "Powerball (2018 on)", "Set for Life (2020 on)",
                                                    "Weekday Windfall (2024 on)"};
    for (const ResultsGame& game : resultsGames())
        EXPECT_EQ(game.todaysTitle(), expected[game.resultIndex]);
}

TEST(Eras, ThePublishedSystemExamplesHold)
{
    const std::set<int> winning = {1, 2, 3, 4, 5, 6};
    const std::set<int> supplementaries = {7, 8};
    const DivisionTable& before = *game("tatts").eraOf(4091).divisions;
    const DivisionTable& after = *game("tatts").eraOf(4093).divisions;

    // System 7 holding 3 winning numbers and both supplementaries.
    const std::vector<int> system7 = {1, 2, 3, 7, 8, 20, 21};
    EXPECT_EQ(systemWins(system7, 6, winning, supplementaries, before), (std::map<int, int>{{5, 4}, {6, 3}}));

    // System 10 holding 4 winning numbers and one supplementary.
    const std::vector<int> system10 = {1, 2, 3, 4, 7, 20, 21, 22, 23, 24};
    EXPECT_EQ(systemWins(system10, 6, winning, supplementaries, before), (std::map<int, int>{{4, 15}, {5, 40}}));
    EXPECT_EQ(systemWins(system10, 6, winning, supplementaries, after),
              (std::map<int, int>{{4, 15}, {5, 40}, {6, 40}}));
}

TEST(Formats, TodaysFormatsPlayInTheirOwnRangesAndReportLikeTheirGame)
{
    const struct {
        const char* name;
        int highest;
        int highestPowerball;
        const char* tag;
    } cases[] = {
        {"ozlotto-2022", 47, 0, "OZLOTTO_2022_GAME"},
        {"powerball-2018", 35, 20, "POWERBALL_2018_GAME"},
        {"setforlife-2020", 44, 0, "SETFORLIFE_2020_GAME"},
        {"powerball-2013", 40, 20, "POWERBALL_2013_GAME"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TicketFormat& format = *formatNamed(c.name);
        EXPECT_EQ(format.tag, c.tag);
        std::unique_ptr<LottoGame> batch = generateBatch(format, 2000, format.hasPowerball());
        bool reachedHighest = false;
        for (int g = 0; g < batch->gameCount(); ++g) {
            const std::vector<int> game = batch->game(g);
            ASSERT_EQ(game.size(), static_cast<std::size_t>(format.savedNumbers()));
            for (int i = 0; i < format.numbersPerGame; ++i) {
                EXPECT_GE(game[i], 1);
                EXPECT_LE(game[i], c.highest);
                reachedHighest = reachedHighest || game[i] == c.highest;
                if (i > 0) {
                    EXPECT_LT(game[i - 1], game[i]);
                }
            }
            if (format.hasPowerball()) {
                EXPECT_GE(game.back(), 1);
                EXPECT_LE(game.back(), c.highestPowerball);
            }
        }
        EXPECT_TRUE(reachedHighest);

        // Saved and opened again under its own tag.
        const std::string file = folder.path() + c.name + ".tatts";
        batch->saveToFile(file);
        EXPECT_EQ(readFile(file).rfind(std::string(c.tag) + "\n2000\n", 0), 0u);
        std::unique_ptr<LottoGame> reopened = openBatch(file);
        EXPECT_EQ(&reopened->format(), &format);
        for (int g = 0; g < 2000; ++g)
            ASSERT_EQ(reopened->game(g), batch->game(g));
        // Opened as a classic game it would be the wrong game: no tab takes it.
        EXPECT_EQ(readGameType(file.c_str()), NO_GAME);
    }

    // "Ensure Powerball" hands out the 20 Powerballs of today's game in turn.
    std::unique_ptr<LottoGame> ensured = generateBatch(ticketFormat(Format::Powerball2018), 40, true);
    for (int first = 0; first < 40; first += 20) {
        std::set<int> powerballs;
        for (int g = first; g < first + 20; ++g)
            powerballs.insert(ensured->game(g).back());
        EXPECT_EQ(powerballs.size(), 20u);
    }
}

TEST(Formats, TodaysGamesAreCheckedAndReportedLikeTheClassicOnes)
{
    ozlottoGame oz(ticketFormat(Format::OzLotto2022));
    oz.addGame({1, 2, 3, 4, 5, 6, 46});   // six numbers and the third supplementary
    oz.addGame({1, 2, 3, 41, 42, 43, 44});  // three numbers, no supplementary
    oz.setDraw({1, 2, 3, 4, 5, 6, 7}, {45, 47, 46});
    EXPECT_EQ(oz.check(), "Division 2:\n  Game  1\n1\t2\t3\t4\t5\t6\t46\t\n\nYou've won a single game.\n");

    powerballGame powerball(ticketFormat(Format::Powerball2018));
    powerball.addPowerballGame({1, 2, 9, 10, 11, 12, 13}, 20);
    powerball.setDraw({1, 2, 3, 4, 5, 6, 7}, {20});
    powerball.setPrizes({100, 200, 300, 400, 500, 600, 700, 800, 1650});
    EXPECT_EQ(powerball.check(),
              "Division : 9\n  Game  1\n1\t2\t9\t10\t11\t12\t13\nPowerball :20\nPrize : $16.50\n\n"
              "You've won a single game.\n");

    // Powerball from 2013 to 2018: six numbers of 1..40, the classic divisions.
    powerballGame powerball2013(ticketFormat(Format::Powerball2013));
    powerball2013.addPowerballGame({1, 2, 3, 4, 39, 40}, 20);
    powerball2013.addPowerballGame({1, 2, 3, 38, 39, 40}, 19);
    powerball2013.setDraw({1, 2, 3, 4, 5, 6}, {20});
    powerball2013.setPrizes({100, 200, 300, 400, 500, 600, 700, 800});
    EXPECT_EQ(powerball2013.check(),
              "Division : 5\n  Game  1\n1\t2\t3\t4\t39\t40\nPowerball :20\nPrize : $5.00\n\n"
              "You've won a single game.\n");

    setforlifeGame life(ticketFormat(Format::SetForLife2020));
    life.addGame({1, 2, 3, 8, 20, 30, 44});
    life.setDraw({1, 2, 3, 4, 5, 6, 7}, {8, 9});
    EXPECT_EQ(life.check(), "Division 8:\n  Game  1\n1\t2\t3\t8\t20\t30\t44\t\n\nYou've won a single game.");
}

TEST(Formats, RangesOfTheEraAreEnforced)
{
    ozlottoGame oz(ticketFormat(Format::OzLotto2022));
    EXPECT_NO_THROW(oz.addGame({41, 42, 43, 44, 45, 46, 47}));
    EXPECT_THROW(oz.addGame({41, 42, 43, 44, 45, 46, 48}), PelloraException);

    powerballGame powerball(ticketFormat(Format::Powerball2018));
    EXPECT_NO_THROW(powerball.addPowerballGame({29, 30, 31, 32, 33, 34, 35}, 20));
    try {
        powerball.addPowerballGame({1, 2, 3, 4, 5, 6, 7}, 21);
        ADD_FAILURE() << "a Powerball of 21 went in";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Can not have a Powerball greater than 20");
    }
    try {
        powerball.setDraw({1, 2, 3, 4, 5, 6, 7}, {21});
        ADD_FAILURE() << "a drawn Powerball of 21 went in";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Powerball cannot be greater than 20");
    }
    // Six numbers are not a game of today's Powerball.
    EXPECT_THROW(powerball.addPowerballGame(1, 2, 3, 4, 5, 6, 7), PelloraException);
    try {
        oz.setDraw({1, 2, 3, 4, 5, 6, 7}, {8, 9});
        ADD_FAILURE() << "a draw without its third supplementary was taken";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "Can not have a supplementary number which is zero");
    }
}

TEST(Formats, ABatchIsRefusedADrawOfAnotherEra)
{
    const ResultsGame& powerball = game("powerball");
    powerballGame classic;
    EXPECT_NO_THROW(classic.useEra(powerball, powerball.eraOf(1143), 1143));
    try {
        classic.useEra(powerball, powerball.eraOf(1144), 1144);
        ADD_FAILURE() << "a classic ticket took draw 1144";
    } catch (const PelloraException& error) {
        EXPECT_STREQ(error.what(), "These games do not fit this draw.");
        const std::string detail = error.detail();
        EXPECT_NE(detail.find("Powerball draw 1144"), std::string::npos) << detail;
        EXPECT_NE(detail.find("Powerball (2018)"), std::string::npos) << detail;
        EXPECT_NE(detail.find("These are Powerball tickets: 6 numbers of 1..45"), std::string::npos) << detail;
    }
    powerballGame today(ticketFormat(Format::Powerball2018));
    EXPECT_THROW(today.useEra(powerball, powerball.eraOf(1100), 1100), PelloraException);
    EXPECT_THROW(classic.useEra(powerball, powerball.eraOf(800), 800), PelloraException);

    // The tickets of 2013 to 2018 take the draws of their era alone; the
    // classic tickets share those draws with them.
    powerballGame of2013(ticketFormat(Format::Powerball2013));
    for (int draw : {877, 1143})
        EXPECT_NO_THROW(of2013.useEra(powerball, powerball.eraOf(draw), draw)) << draw;
    for (int draw : {876, 1144})
        EXPECT_THROW(of2013.useEra(powerball, powerball.eraOf(draw), draw), PelloraException) << draw;
    EXPECT_NO_THROW(classic.useEra(powerball, powerball.eraOf(877), 877));
    EXPECT_EQ(&powerball.classicEra(), &powerball.eraOf(877));
    try {
        today.useEra(powerball, powerball.eraOf(1143), 1143);
        ADD_FAILURE() << "a ticket of 2018 took draw 1143";
    } catch (const PelloraException& error) {
        EXPECT_NE(std::string(error.detail()).find("Powerball (2013) tickets (6 numbers of 1..40"), std::string::npos)
            << error.detail();
    }

    // A Tattslotto ticket serves the Saturday draw and the weekday draws alike.
    tattslottoGame tatts;
    for (const char* name : {"tatts", "monwed"})
        for (int draw : {4000, 4500})
            EXPECT_NO_THROW(tatts.useEra(game(name), game(name).eraOf(draw), draw)) << name << " " << draw;
}

TEST(Formats, NumberDrawerGivesDrawLottoNumbersSequenceFor45AndStaysInRange)
{
    randomEngine.seed(2024);
    std::vector<int> classic;
    for (int i = 0; i < 100000; ++i)
        classic.push_back(drawLottoNumber());
    randomEngine.seed(2024);
    const NumberDrawer drawer(45);
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(drawer.next(), classic[static_cast<std::size_t>(i)]) << i;

    for (int highest : {20, 35, 44, 47}) {
        const NumberDrawer other(highest);
        std::vector<int> seen(static_cast<std::size_t>(highest) + 1, 0);
        for (int i = 0; i < 20000; ++i) {
            const int n = other.next();
            ASSERT_GE(n, 1);
            ASSERT_LE(n, highest);
            ++seen[static_cast<std::size_t>(n)];
        }
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 0), 0) << highest;
    }
}

// The tabs stand in GameType order, and each tab's own table lists a line
// for every division its format pays (Lotto Strike's four by runs).
TEST(Tabs, EachTabListsEveryDivisionOfItsOwnGame)
{
    ASSERT_EQ(tabGames().size(), 5u);
    for (std::size_t i = 0; i < tabGames().size(); ++i) {
        const TabGame& tab = tabGames()[i];
        SCOPED_TRACE(tab.label);
        EXPECT_EQ(tab.game, static_cast<GameType>(i));
        EXPECT_EQ(tabGame(tab.game), &tab);
        const TicketFormat& format = tab.classicFormat();
        const int divisions = format.divisions ? format.divisions->divisions() : 4;
        ASSERT_EQ(static_cast<int>(tab.divisionLines.size()), divisions);
        for (int d = 0; d < divisions; ++d)
            EXPECT_EQ(tab.divisionLines[static_cast<std::size_t>(d)].rfind("Division " + std::to_string(d + 1) + " : ", 0),
                      0u);
    }
    EXPECT_EQ(tabGame(MONWED_TATTS), nullptr);
    EXPECT_EQ(tabGame(NO_GAME), nullptr);
}

// Today's table of a lottery is listed before its tab's own where today's
// game pays otherwise: Saturday Lotto's Division 6 since 2020, or is played
// with other tickets; Weekday Windfall pays the tab's own table and has
// none.
TEST(Tabs, TheDivisionsMenuListsTodaysTablesWhereTheyDiffer)
{
    std::vector<std::string> items;
    for (const DivisionsSheet& sheet : divisionsSheets()) {
        items.push_back(sheet.item);
        EXPECT_EQ(sheet.title, sheet.today ? sheet.item + " Divisions" : tabGame(sheet.tab)->divisionsTitle);
        if (sheet.today) {
            const DrawEra& era = sheet.today->latestEra();
            EXPECT_EQ(sheet.lines, divisionLines(*era.format, *era.divisions)) << sheet.item;
            EXPECT_EQ(sheet.today->tab(), sheet.tab);
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Saturday Lotto (2020 on)", "Tattslotto", "Oz Lotto (2022 on)",
                                               "Oz Lotto", "Powerball (2018 on)", "Powerball", "Lotto Strike",
                                               "Set for Life (2020 on)", "Set For Life"}));
    // The tab's draws: the Saturday draw first, the weekday draws by choice.
    const std::vector<const ResultsGame*> tatts = tabGame(TATTS)->results();
    ASSERT_EQ(tatts.size(), 2u);
    EXPECT_STREQ(tatts[0]->dayChoice, "Saturday Lotto");
    EXPECT_STREQ(tatts[1]->dayChoice, "Mon, Wed Lotto");
    EXPECT_TRUE(tabGame(LOTTOSTRIKE)->results().empty());
}
