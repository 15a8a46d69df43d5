// How often each number came out, against a count made here straight from
// the results files of every era, and the draws left out or counted once.

#include "history/DrawTable.h"
#include "history/NumberStatistics.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

namespace {

// One draw as the test reads it from a line of the file by itself.
struct Line {
    int draw;
    std::vector<int> winning;
    std::vector<int> extra;
};

// The values of a publisher's line: "a","b",... split at the quotes.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> values;
    std::string value;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            values.push_back(value), value.clear();
        else if (c != '\r')
            value += c;
    }
    values.push_back(value);
    return values;
}

// The draws of `file` from `first` to `last`, `winning` numbers then
// `extra` numbers on each line.
std::vector<Line> linesOf(const std::string& file, int first, int last, int winning, int extra)
{
    std::istringstream text(readFile(std::string(PELLORA_ERA_RESULTS) + file));
    std::string line;
    std::getline(text, line);  // the heading
    std::vector<Line> lines;
    while (std::getline(text, line) && !line.empty()) {
        const std::vector<std::string> values = fields(line);
        Line read{std::stoi(values[0]), {}, {}};
        if (read.draw < first || read.draw > last)
            continue;
        for (int i = 0; i < winning; ++i)
            read.winning.push_back(std::stoi(values[static_cast<std::size_t>(i) + 2]));
        for (int i = 0; i < extra; ++i)
            read.extra.push_back(std::stoi(values[static_cast<std::size_t>(winning) + static_cast<std::size_t>(i) + 2]));
        lines.push_back(read);
    }
    return lines;
}

std::vector<DrawRecord> recordsOf(const ResultsGame& game, const std::string& path)
{
    DrawTable table(game, path);
    return table.records();
}

}  // namespace

TEST(NumberStatistics, EachRunOfRulesIsCountedNumberByNumberAsTheFileHoldsIt)
{
    const struct {
        int game;
        int period;  // in drawPeriods order
        int first, last;
        int winning, extra;  // numbers on a line of the run
        int numbers;         // rows: the highest number (or Powerball)
    } cases[] = {
        {0, 0, 101, INT_MAX, 6, 2, 45},  // both Saturday eras draw alike, and so did draws 101 to 1620
        {1, 1, 609, 1473, 7, 2, 45},      {1, 2, 1474, INT_MAX, 7, 3, 47},
        {2, 1, 877, 1143, 6, 1, 40},      {2, 2, 1144, INT_MAX, 7, 1, 35},
        {3, 0, 1, 1690, 8, 2, 37},        {3, 1, 1691, INT_MAX, 7, 2, 44},
        {4, 0, 1638, INT_MAX, 6, 2, 45},  // Weekday Windfall draws as Mon & Wed did
    };
    for (const auto& c : cases) {
        const ResultsGame& game = *resultsGame(c.game);
        SCOPED_TRACE(std::string(game.title) + " from " + std::to_string(c.first));
        const std::vector<DrawPeriod> periods = drawPeriods(game);
        ASSERT_LT(c.period, static_cast<int>(periods.size()));
        const DrawPeriod& period = periods[static_cast<std::size_t>(c.period)];
        EXPECT_EQ(period.firstDraw, c.first);
        EXPECT_EQ(period.lastDraw, c.last);

        const std::vector<Line> lines = linesOf(game.fileName, c.first, c.last, c.winning, c.extra);
        const NumberStatistics counted =
            numberStatistics(game, period, recordsOf(game, std::string(PELLORA_ERA_RESULTS) + game.fileName));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(counted.draws, static_cast<int>(lines.size()));
        EXPECT_EQ(counted.incomplete, 0);
        EXPECT_EQ(counted.firstDraw, lines.front().draw);
        EXPECT_EQ(counted.lastDraw, lines.back().draw);
        ASSERT_EQ(static_cast<int>(counted.numbers.size()), c.numbers);

        for (int n = 1; n <= c.numbers; ++n) {
            int winning = 0, extra = 0, last = 0, ago = -1;
            for (std::size_t d = 0; d < lines.size(); ++d) {
                const auto has = [n](const std::vector<int>& drawn) {
                    return std::count(drawn.begin(), drawn.end(), n);
                };
                winning += static_cast<int>(has(lines[d].winning));
                extra += static_cast<int>(has(lines[d].extra));
                if (has(lines[d].winning) || has(lines[d].extra)) {
                    last = lines[d].draw;
                    ago = static_cast<int>(lines.size() - 1 - d);
                }
            }
            const NumberCount& count = counted.numbers[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(count.number, n);
            EXPECT_EQ(count.winning, winning) << n;
            EXPECT_EQ(count.extra, extra) << n;
            EXPECT_EQ(count.lastDraw, last) << n;
            EXPECT_EQ(count.drawsAgo, ago) << n;
            EXPECT_EQ(count.lastDate.isNull(), last == 0) << n;
        }
    }
}

TEST(NumberStatistics, RunsOfRulesAreNamedByTheirDrawsAndWhatTheyDrew)
{
    const std::map<int, std::vector<std::string>> titles = {
        {0, {"Draws from 101: 6 numbers of 1..45 and 2 supplementaries"}},
        {1,
         {"Draws 1 to 608: 6 numbers of 1..45 and 2 supplementaries",
          "Draws 609 to 1473: 7 numbers of 1..45 and 2 supplementaries",
          "Draws from 1474: 7 numbers of 1..47 and 3 supplementaries"}},
        {2,
         {"Draws 1 to 876: 5 numbers of 1..45 and a Powerball of 1..45",
          "Draws 877 to 1143: 6 numbers of 1..40 and a Powerball of 1..20",
          "Draws from 1144: 7 numbers of 1..35 and a Powerball of 1..20"}},
        {3,
         {"Draws 1 to 1690: 8 numbers of 1..37 and 2 bonus numbers",
          "Draws from 1691: 7 numbers of 1..44 and 2 supplementaries"}},
        {4, {"Draws from 1638: 6 numbers of 1..45 and 2 supplementaries"}},
    };
    for (const auto& [index, expected] : titles) {
        std::vector<std::string> named;
        for (const DrawPeriod& period : drawPeriods(*resultsGame(index)))
            named.push_back(period.title);
        EXPECT_EQ(named, expected) << index;
    }
}

TEST(NumberStatistics, ADrawWithNumbersMissingIsLeftOutAndADrawStoredTwiceCountsOnce)
{
    TempFolder folder;
    const std::string file = folder.path() + "TattsLotto.csv";
    writeFile(file,
              "Draw Number, Draw Date, Winning Number 1,2,3,4,5,6, Supplementary 1,2\n"
              "\"4001\",\"20191012\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\n"
              "\"4003\",\"20191019\",\"1\",\"2\",\"3\",\"4\",\"5\",\"0\",\"7\",\"8\"\n"     // a zero
              "\"4005\",\"20191026\",\"1\",\"2\",\"3\",\"4\",\"5\",\"5\",\"7\",\"8\"\n"     // 5 twice
              "\"4007\",\"20191102\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"6\"\n"     // 6 twice
              "\"4009\",\"20191109\",\"9\",\"10\",\"11\",\"12\",\"13\",\"14\",\"15\"\n"     // one short
              "\"4011\",\"20191116\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\n"
              "\"4011\",\"20191116\",\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"27\",\"28\"\n");
    const ResultsGame& saturday = *resultsGame(0);
    const NumberStatistics counted = numberStatistics(saturday, drawPeriods(saturday)[0], recordsOf(saturday, file));
    // The lines with a zero or a number twice are no draws: the table leaves
    // them out. The short line is kept and counted as incomplete.
    EXPECT_EQ(counted.draws, 2);
    EXPECT_EQ(counted.incomplete, 1);
    EXPECT_EQ(counted.firstDraw, 4001);
    EXPECT_EQ(counted.lastDraw, 4011);
    // Draw 4011 counts from its last line.
    EXPECT_EQ(counted.numbers[0].winning, 1);
    EXPECT_EQ(counted.numbers[0].lastDraw, 4001);
    EXPECT_EQ(counted.numbers[0].drawsAgo, 1);
    EXPECT_EQ(counted.numbers[20].winning, 1);
    EXPECT_EQ(counted.numbers[26].extra, 1);
    EXPECT_EQ(counted.numbers[26].drawsAgo, 0);
    EXPECT_EQ(counted.numbers[8].lastDraw, 0);  // 9 came out only in the short line

    const NumberStatistics none = numberStatistics(saturday, drawPeriods(saturday)[0], {});
    EXPECT_EQ(none.draws, 0);
    EXPECT_EQ(none.numbers.size(), 45u);
    EXPECT_EQ(none.numbers[44].drawsAgo, -1);
}
