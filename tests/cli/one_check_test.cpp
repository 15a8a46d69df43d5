// The same games and the same draw through every way Pellora checks plain
// games: a tab's check (the batch handed the draw as the tab hands it over),
// pellora-cli check --results and the history check (pellora-cli history,
// the check of the Tickets window and My Tickets) must find the same
// division for every game.

#include "tests/support/TempFolder.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "history/DrawTable.h"
#include "history/TicketHistory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Division won by game (from 0); games that won nothing are absent.
using Divisions = std::map<int, int>;

struct Case {
    const char* name;
    Format format;
    const char* results;  // pellora-cli's name of the results game; null for a typed draw
    int drawNumber;
    std::vector<int> winning;  // a typed draw's (Lotto Strike)
};

// A game of `format` holding `held` of the winning numbers and `extra` of
// the extra numbers (supplementaries, or the Powerball when `extra` is 1),
// the rest numbers the draw does not have. `turn` varies which of the
// draw's numbers it holds.
std::vector<int> gameHolding(const TicketFormat& format, const std::vector<int>& winning,
                             const std::vector<int>& extras, int held, int extra, int turn)
{
    std::vector<int> game;
    for (int i = 0; i < held; ++i)
        game.push_back(winning[static_cast<std::size_t>(i + turn) % winning.size()]);
    if (!format.hasPowerball())
        for (int j = 0; j < extra; ++j)
            game.push_back(extras[static_cast<std::size_t>(j + turn) % extras.size()]);
    const auto drawn = [&](int n) {
        return std::count(winning.begin(), winning.end(), n) > 0 ||
               (!format.hasPowerball() && std::count(extras.begin(), extras.end(), n) > 0);
    };
    for (int n = 1 + turn; static_cast<int>(game.size()) < format.numbersPerGame; n = n % format.highestNumber + 1)
        if (!drawn(n) && std::count(game.begin(), game.end(), n) == 0)
            game.push_back(n);
    if (!format.ordered)
        std::sort(game.begin(), game.end());
    if (format.hasPowerball())
        game.push_back(extra ? extras[0] : extras[0] % format.highestPowerball + 1);
    return game;
}

// Games of every count of winning numbers and extra hits, a few of each,
// then random games.
std::vector<std::vector<int>> gamesFor(const TicketFormat& format, const std::vector<int>& winning,
                                       const std::vector<int>& extras)
{
    std::vector<std::vector<int>> games;
    const int mostExtra = format.hasPowerball() ? 1 : static_cast<int>(extras.size());
    for (int held = 0; held <= std::min(format.numbersPerGame, static_cast<int>(winning.size())); ++held)
        for (int extra = 0; extra <= (format.hasPowerball() ? 1 : std::min(mostExtra, format.numbersPerGame - held));
             ++extra)
            for (int turn = 0; turn < 3; ++turn)
                games.push_back(gameHolding(format, winning, extras, held, extra, turn));
    if (format.ordered) {
        // Every order of the draw's numbers, and of three of them.
        std::vector<int> order = winning;
        std::sort(order.begin(), order.end());
        do {
            games.push_back(order);
            games.push_back({order[0], order[1], order[2], 44 - order[3] % 2});
        } while (std::next_permutation(order.begin(), order.end()));
    }
    const std::unique_ptr<LottoGame> random = generateBatch(format, 400, false);
    for (int g = 0; g < random->gameCount(); ++g)
        games.push_back(random->game(g));
    return games;
}

std::string gamesFileText(const TicketFormat& format, const std::vector<std::vector<int>>& games)
{
    std::string text = format.tag + "\n" + std::to_string(games.size()) + "\n";
    for (const std::vector<int>& game : games) {
        for (std::size_t i = 0; i < game.size(); ++i)
            text += std::to_string(game[i]) + (i + 1 < game.size() ? "\t" : "\n");
    }
    return text;
}

// The divisions a check's report names: "Division D:" or "Division : D",
// then "  Game  G" for each game that won it.
Divisions divisionsOfReport(const std::string& report)
{
    Divisions won;
    std::istringstream lines(report);
    std::string line;
    int division = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("Division", 0) == 0)
            division = std::stoi(line.substr(line.find_first_of("0123456789")));
        else if (line.rfind("  Game  ", 0) == 0)
            won[std::stoi(line.substr(8)) - 1] = division;
    }
    return won;
}

// The divisions of pellora-cli history's table: draw, date, entry (from 1),
// division, count, ...
Divisions divisionsOfTable(const std::string& tsv)
{
    Divisions won;
    std::istringstream lines(tsv);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string draw, date, entry, division, count;
        std::getline(fields, draw, '\t');
        std::getline(fields, date, '\t');
        std::getline(fields, entry, '\t');
        std::getline(fields, division, '\t');
        std::getline(fields, count, '\t');
        EXPECT_EQ(count, "1") << line;
        won[std::stoi(entry) - 1] = std::stoi(division);
    }
    return won;
}

class OneCheck : public ::testing::Test {
protected:
    OneCheck() { mkdir(dataFolder().c_str(), 0700); }

    std::string dataFolder() const { return appData.path() + "pellora/"; }

    // pellora-cli's standard output, with APPDATA set to ours; the run
    // must succeed.
    std::string run(const std::vector<std::string>& args) const
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() + "' XDG_CONFIG_HOME='" +
                              appData.path() + "config' '" + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + work.path() + "out' 2>'" + work.path() + "err'";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readFile(work.path() + "err");
        return readFile(work.path() + "out");
    }

    TempFolder work;
    TempFolder appData;
};

TEST_F(OneCheck, TabCheckResultsCheckAndHistoryCheckFindTheSameDivisions)
{
    const Case cases[] = {
        {"Saturday, 2016 Division 6", Format::Tattslotto, "tatts", 3647, {}},
        {"Saturday, 2020 Division 6", Format::Tattslotto, "tatts", 4093, {}},
        {"Oz Lotto 2022, 3 supplementaries", Format::OzLotto2022, "ozlotto", 1475, {}},
        {"Powerball 2018", Format::Powerball2018, "powerball", 1145, {}},
        {"Powerball (2013)", Format::Powerball2013, "powerball", 1142, {}},
        {"classic Powerball against a 2013 draw", Format::Powerball, "powerball", 1142, {}},
        {"Set for Life 2020", Format::SetForLife2020, "setforlife", 1695, {}},
        {"Set for Life, bonus numbers", Format::SetForLife, "setforlife", 337, {}},
        {"Lotto Strike, typed", Format::LottoStrike, nullptr, 0, {30, 7, 41, 12}},
    };
    for (const char* name : {"TattsLotto.csv", "OzLotto.csv", "Powerball.csv", "SetForLife.csv"})
        writeFile(dataFolder() + name, readFile(std::string(PELLORA_ERA_RESULTS) + name));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TicketFormat& format = ticketFormat(c.format);
        StoredDraw draw;
        if (c.results) {
            const ResultsGame& game = *resultsGameNamed(c.results);
            const DrawTable table(game, dataFolder() + game.fileName);
            const std::vector<StoredDraw> draws =
                drawsInRange(game, table.records(), DrawRange::only(c.drawNumber));
            ASSERT_EQ(draws.size(), 1u);
            draw = draws[0];
        } else {
            draw.winning = c.winning;
        }
        const std::vector<std::vector<int>> games = gamesFor(format, draw.winning, draw.extra);
        const std::string file = work.path() + "games";
        writeFile(file, gamesFileText(format, games));

        // The tab: the stored draw's era and dividends, then its numbers as
        // the tab's fields hand them over.
        const std::unique_ptr<LottoGame> tab = openBatch(file);
        ASSERT_EQ(tab->gameCount(), static_cast<int>(games.size()));
        if (c.results)
            tab->useEra(*draw.game, *draw.era, draw.drawNumber);
        tab->setDraw(draw.winning, draw.extra);
        const Divisions ofTab = divisionsOfReport(tab->check());

        if (c.results) {
            const std::string number = std::to_string(c.drawNumber);
            const Divisions ofResults = divisionsOfReport(run({"check", file, "--results", c.results, "--draw-number", number}));
            const Divisions ofHistory =
                divisionsOfTable(run({"history", file, "--results", c.results, "--from", number, "--to", number, "--tsv"}));
            EXPECT_EQ(ofResults, ofTab);
            EXPECT_EQ(ofHistory, ofTab);

            // In process too, as the Tickets window and My Tickets check.
            Tickets tickets(format);
            tickets.addGames(*tab);
            Divisions ofTickets;
            checkHistory(tickets, {draw}, HistoryOptions(), [&](const DrawOutcome& outcome) {
                EXPECT_EQ(outcome.status, DrawStatus::Checked);
                for (const EntryWin& win : outcome.wins)
                    ofTickets[win.entry] = win.division;
            });
            EXPECT_EQ(ofTickets, ofTab);
        } else {
            std::string typed;
            for (int n : c.winning)
                typed += (typed.empty() ? "" : ",") + std::to_string(n);
            EXPECT_EQ(divisionsOfReport(run({"check", file, "--draw", typed})), ofTab);
        }

        // Every division of the draw's table is won by some game, and the
        // first game, which holds no number drawn, wins nothing.
        const int divisions = c.results ? draw.era->divisions->divisions() : 4;
        for (int d = 1; d <= divisions; ++d)
            EXPECT_TRUE(std::any_of(ofTab.begin(), ofTab.end(), [d](const auto& won) { return won.second == d; }))
                << "division " << d;
        EXPECT_EQ(ofTab.count(0), 0u);
    }
}

TEST_F(OneCheck, LottoStrikeGoesByTheOrderOfTheDraw)
{
    // The draw 30 7 41 12: the game in draw order wins Division 1, the same
    // numbers in another order only by their longest run in order.
    const struct {
        std::vector<int> game;
        int division;  // 0: none
    } games[] = {
        {{30, 7, 41, 12}, 1},
        {{30, 7, 41, 1}, 2},
        {{1, 7, 41, 12}, 2},
        {{41, 12, 30, 7}, 3},
        {{12, 41, 7, 30}, 4},
        {{7, 2, 3, 4}, 4},
        {{1, 2, 3, 4}, 0},
    };
    std::vector<std::vector<int>> numbers;
    for (const auto& g : games)
        numbers.push_back(g.game);
    const std::string file = work.path() + "strike";
    writeFile(file, gamesFileText(ticketFormat(Format::LottoStrike), numbers));
    const std::unique_ptr<LottoGame> tab = openBatch(file);
    tab->setDraw({30, 7, 41, 12}, {});
    const Divisions won = divisionsOfReport(tab->check());
    for (std::size_t g = 0; g < numbers.size(); ++g) {
        const auto at = won.find(static_cast<int>(g));
        EXPECT_EQ(at == won.end() ? 0 : at->second, games[g].division) << "game " << g + 1;
    }
}

}  // namespace
