// Every results file and every draw history the publisher really served,
// through every reader of results: an import, a ".csv" download from
// 127.0.0.1, a complete update from a stand-in of the results service on
// 127.0.0.1 that serves the history, an update on top of each file (all by
// the real pellora-cli), `results`, `check --results`, the My Tickets
// checks, and the check of the stored file at start with the Results
// Manager's verdict and the Statistics window (the real controller and its
// windows under Xvfb). Each reads it whole: every draw kept (the full line
// where a draw also has a short line), no word of another game or of
// damage, no ".damaged" copy, and an update with nothing new makes at most
// two requests.

#include "tests/app/ControllerFixture.h"

#include "app/DrawHistoryManager.h"
#include "app/StatisticsController.h"
#include "history/NumberStatistics.h"
#include "tests/history/FakeResultsService.h"
#include "tests/history/TestHttpServer.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FixedToday.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Output.H>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string realResults = PELLORA_REAL_RESULTS;
// A day after the last draw of every history, so every game's results are
// up to date and no draw is dated after it.
const char* const theDay = "20260803";

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines, const char* end)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + end;
    return bytes;
}

// Quirks real files are known to hold, made in the real files: LF line ends
// and no final line end.
std::string withoutFinalLineEnd(const std::string& bytes)
{
    std::vector<std::string> lines = linesOf(bytes);
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    const std::string lf = joined(lines, "\n");
    return lf.substr(0, lf.size() - 1);
}

// Each short line after its draw's full line rather than before it.
std::string shortLinesAfterFullLines(const std::string& bytes)
{
    std::vector<std::string> lines = linesOf(bytes);
    const auto drawOf = [](const std::string& line) { return line.substr(0, line.find(',')); };
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        if (std::count(lines[i].begin(), lines[i].end(), ',') == 7 && drawOf(lines[i]) == drawOf(lines[i + 1]))
            std::swap(lines[i], lines[i + 1]);
    return joined(lines, "\n");
}

// A draw's second supplementary left empty, and the first draws with one
// dividend fewer under the same heading.
std::string emptySupplementaryAndFewerDividends(const std::string& bytes)
{
    std::vector<std::string> lines = linesOf(bytes);
    for (std::size_t i = 1; i <= 10; ++i)
        lines[i] = lines[i].substr(0, lines[i].rfind(",\"$"));
    std::string& emptied = lines[lines.size() / 2];
    std::size_t at = 0;
    for (int comma = 0; comma < 10; ++comma)
        at = emptied.find(',', at) + 1;
    emptied.replace(at, emptied.find(',', at) - at, "\"\"");
    return joined(lines, "\n");
}

struct RealSource {
    const char* name;     // a file of tests/history/data/real-results/
    const char* game;     // as pellora-cli names it
    const char* history;  // the game's service history, for the stand-in
    bool isHistory;       // the history itself, made a results file
    std::string (*quirk)(const std::string& bytes) = nullptr;  // made in the file
    const char* quirkName = "";
};

const RealSource realSources[] = {
    {"TattsLotto.csv", "tatts", "tattslotto.json", false},
    {"OzLotto.csv", "ozlotto", "ozlotto.json", false},
    {"Powerball.csv", "powerball", "powerball.json", false},
    {"tattslotto.json", "tatts", "tattslotto.json", true},
    {"ozlotto.json", "ozlotto", "ozlotto.json", true},
    {"powerball.json", "powerball", "powerball.json", true},
    {"setforlife.json", "setforlife", "setforlife.json", true},
    {"weekdaywindfall.json", "monwed", "weekdaywindfall.json", true},
    {"TattsLotto.csv", "tatts", "tattslotto.json", false, withoutFinalLineEnd, ", LF and no final line end"},
    {"TattsLotto.csv", "tatts", "tattslotto.json", false, shortLinesAfterFullLines,
     ", each short line after its full line"},
    {"OzLotto.csv", "ozlotto", "ozlotto.json", false, emptySupplementaryAndFewerDividends,
     ", an empty supplementary and fewer dividends at first"},
};

// Words no reader may say of the publisher's own results.
const char* const wordsOfRefusal[] = {"not a results file", "damaged", "could not be read", "left out",
                                      "not of this game", "cannot be used"};

void expectNoRefusal(const std::string& text)
{
    for (const char* word : wordsOfRefusal)
        EXPECT_EQ(text.find(word), std::string::npos) << word << " in:\n" << text.substr(0, 2000);
}

// A draw as a player reads it: its day, its numbers (the winning numbers
// sorted, then the Powerball or the supplementaries sorted, 0 for one not
// drawn) and its dividends as "1234.56".
struct Draw {
    std::string day;
    std::vector<int> numbers;
    std::vector<std::string> dividends;

    bool operator==(const Draw& other) const
    {
        return day == other.day && numbers == other.numbers && dividends == other.dividends;
    }
};
using Draws = std::map<int, Draw>;

std::ostream& operator<<(std::ostream& out, const Draw& draw)
{
    out << draw.day << " [";
    for (int n : draw.numbers)
        out << " " << n;
    out << " ] [";
    for (const std::string& d : draw.dividends)
        out << " " << d;
    return out << " ]";
}

std::vector<int> inOrder(const ResultsGame& game, int drawNumber, std::vector<int> numbers)
{
    const std::size_t balls = static_cast<std::size_t>(game.eraOf(drawNumber).balls);
    const auto winning = numbers.begin() + static_cast<std::ptrdiff_t>(std::min(balls, numbers.size()));
    std::sort(numbers.begin(), winning);
    if (!game.eraOf(drawNumber).hasPowerball())
        std::sort(winning, numbers.end());
    return numbers;
}

// Splits a line at its commas, a comma inside double quotes kept; the
// quotes are dropped.
std::vector<std::string> csvFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// The draws of a results file, read here apart from Pellora's reader: a
// draw on several lines is the line with the most numbers, its full line.
Draws drawsOfFile(const ResultsGame& game, const std::string& bytes)
{
    Draws draws;
    std::map<int, std::size_t> numbersHeld;
    std::istringstream lines(bytes);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = csvFields(line);
        const int drawNumber = std::atoi(fields[0].c_str());
        const std::string& day = fields[1];
        Draw draw;
        draw.day = Date(day.c_str()).toString();
        for (std::size_t i = 2; i < fields.size(); ++i) {
            if (fields[i].find('$') != std::string::npos) {
                std::string amount;
                for (char c : fields[i])
                    if (c != '$' && c != ',')
                        amount += c;
                draw.dividends.push_back(amount);
            } else {
                draw.numbers.push_back(std::atoi(fields[i].c_str()));  // "-" is 0
            }
        }
        if (draws.count(drawNumber) && numbersHeld[drawNumber] >= draw.numbers.size())
            continue;
        numbersHeld[drawNumber] = draw.numbers.size();
        draw.numbers = inOrder(game, drawNumber, draw.numbers);
        draws[drawNumber] = draw;
    }
    return draws;
}

// The draws `pellora-cli results` lists, and how many lines it wrote.
Draws drawsListed(const ResultsGame& game, const std::string& listing, int& lines)
{
    Draws draws;
    lines = 0;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        ++lines;
        std::vector<std::string> columns;
        std::istringstream tabs(line);
        std::string column;
        while (std::getline(tabs, column, '\t'))
            columns.push_back(column);
        columns.resize(5);
        const int drawNumber = std::atoi(columns[0].c_str());
        Draw draw;
        draw.day = columns[1];
        std::istringstream numbers(columns[2] + " " + columns[3]);
        for (int n; numbers >> n;)
            draw.numbers.push_back(n);
        draw.numbers = inOrder(game, drawNumber, draw.numbers);
        std::istringstream dividends(columns[4]);
        for (std::string amount; dividends >> amount;)
            draw.dividends.push_back(amount);
        // A draw listed twice (a short and a full line) must read the same.
        if (draws.count(drawNumber)) {
            EXPECT_EQ(draws[drawNumber], draw) << "draw " << drawNumber << " listed twice";
        }
        draws[drawNumber] = draw;
    }
    return draws;
}

void expectSameDraws(const Draws& listed, const Draws& expected)
{
    EXPECT_EQ(listed.size(), expected.size());
    int shown = 0;
    for (const auto& [number, draw] : expected) {
        const auto found = listed.find(number);
        if (found == listed.end()) {
            ADD_FAILURE() << "draw " << number << " is missing";
        } else if (!(found->second == draw)) {
            ADD_FAILURE() << "draw " << number << " reads " << found->second << ", not " << draw;
        } else {
            continue;
        }
        if (++shown == 5)
            return;
    }
}

// Every reader of one game's results, on one data folder of its own.
class RealResultsTest : public ::testing::Test {
protected:
    RealResultsTest() { freshDataFolder(); }

    std::string dataFolder() const { return appData.path() + "pellora/"; }
    void freshDataFolder()
    {
        const std::string remove = "rm -rf '" + dataFolder() + "'";
        ASSERT_EQ(std::system(remove.c_str()), 0);
        ASSERT_EQ(mkdir(dataFolder().c_str(), 0700), 0);
    }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        writeFile(work.path() + name, bytes);
        return work.path() + name;
    }

    // pellora-cli in the working folder, on the test's own data and
    // configuration folders, on theDay.
    CommandRun run(const std::vector<std::string>& args) const
    {
        return runCommand("cd '" + work.path() + "' && APPDATA='" + appData.path() + "' XDG_CONFIG_HOME='" +
                              appData.path() + "config' PELLORA_TODAY=" + theDay + " " + environment + " ",
                          PELLORA_CLI, args, output.path());
    }

    // The stored draws as `pellora-cli results` lists them, said without a
    // warning.
    Draws listed(const ResultsGame& game, int* lines = nullptr)
    {
        const CommandRun listing = run({"results", game.commandName});
        EXPECT_EQ(listing.status, 0);
        EXPECT_EQ(listing.err, "");
        int count = 0;
        Draws draws = drawsListed(game, listing.out, count);
        if (lines)
            *lines = count;
        return draws;
    }

    void expectNoDamagedCopy()
    {
        for (const std::string& name : folderEntries(dataFolder()))
            EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    }

    // A ticket file of one game holding the winning numbers of draw
    // `drawNumber` (and its Powerball), in the format played in it.
    std::string winningTicket(const ResultsGame& game, int drawNumber, const Draw& draw) const
    {
        const DrawEra& era = game.eraOf(drawNumber);
        std::string entry;
        for (int i = 0; i < era.storedBalls(); ++i)
            entry += (i ? " " : "") + std::to_string(draw.numbers[static_cast<std::size_t>(i)]);
        return write("draw" + std::to_string(drawNumber) + ".tatts", era.format->tag + "\n1\n" + entry + "\n");
    }

    // `check --results` and a ticket kept in My Tickets find Division 1 in
    // a draw for its winning numbers.
    void expectDivisionOneIn(const ResultsGame& game, int drawNumber, const Draw& draw)
    {
        SCOPED_TRACE("draw " + std::to_string(drawNumber));
        const std::string ticket = winningTicket(game, drawNumber, draw);
        const CommandRun checked =
            run({"check", ticket, "--results", game.commandName, "--draw-number", std::to_string(drawNumber)});
        EXPECT_EQ(checked.status, 0) << checked.err;
        // Powerball's report writes "Division : 1".
        EXPECT_TRUE(checked.out.find("Division 1") != std::string::npos ||
                    checked.out.find("Division : 1\n") != std::string::npos)
            << checked.out;
        expectNoRefusal(checked.err);

        const std::string name = "Draw " + std::to_string(drawNumber);
        const CommandRun kept = run({"tickets", "add", name, ticket, "--results", game.commandName, "--draw",
                                     std::to_string(drawNumber)});
        EXPECT_EQ(kept.status, 0) << kept.err;
        expectNoRefusal(kept.err);
        const CommandRun shown = run({"tickets", "show", name});
        EXPECT_NE(shown.out.find("Division 1: 1 game"), std::string::npos) << shown.out << shown.err;
        EXPECT_EQ(shown.out.find("waiting"), std::string::npos) << shown.out;
    }

    // The program's start on the data folder: the Results Manager's verdict
    // on the game's file and what Statistics counts, run by run.
    void expectWindowsReadItWhole(const ResultsGame& game, const Draws& expected)
    {
        FixedToday fixed(theDay);
        ScriptedDialogs dialogs;
        EnvironmentVariable config("XDG_CONFIG_HOME", (appData.path() + "config").c_str());
        writeFile(work.path() + "lottourls", "");
        auto* history = new DrawHistory(dataFolder(), work.path() + "lottourls");
        Pellora pellora(history, dataFolder());
        pellora.openWindows();
        Fl::check();
        EXPECT_TRUE(history->storedFileOfGame(game.resultIndex).ok())
            << history->storedFileOfGame(game.resultIndex).reason();
        DrawHistoryManager& manager = *pellora.resultsManager();
        manager.viewResults(game.resultIndex);
        EXPECT_STRNE(manager.freshnessOutput(game.resultIndex)->value(), wrongFileText);
        EXPECT_STREQ(manager.loadProblemsBox()->label() ? manager.loadProblemsBox()->label() : "", "");
        for (const ScriptedDialogs::Shown& shown : dialogs.shown)
            expectNoRefusal(shown.title + shown.text);

        StatisticsController& statistics = *pellora.statisticsWindow();
        statistics.chooseGame(game.resultIndex);
        statistics.show();
        const std::vector<DrawPeriod> periods = drawPeriods(game);
        int counted = 0;
        for (std::size_t p = 0; p < periods.size(); ++p) {
            const DrawPeriod& period = periods[p];
            SCOPED_TRACE(period.title);
            statistics.choosePeriod(static_cast<int>(p));
            const NumberStatistics& counts = statistics.statistics();
            // Each number's draws as a winning number, over the draws whose
            // numbers are all drawn.
            std::map<int, int> winning;
            int draws = 0;
            int complete = 0;
            for (const auto& [number, draw] : expected) {
                if (!period.contains(number))
                    continue;
                ++draws;
                if (std::count(draw.numbers.begin(), draw.numbers.end(), 0))
                    continue;
                ++complete;
                for (int i = 0; i < period.era->balls; ++i)
                    ++winning[draw.numbers[static_cast<std::size_t>(i)]];
            }
            EXPECT_EQ(counts.draws + counts.incomplete, draws);
            EXPECT_EQ(counts.draws, complete);
            std::map<int, int> countedWinning;
            for (const NumberCount& count : counts.numbers)
                if (count.winning > 0)
                    countedWinning[count.number] = count.winning;
            EXPECT_EQ(countedWinning, winning);
            counted += counts.draws + counts.incomplete;
        }
        EXPECT_EQ(counted, static_cast<int>(expected.size()));
    }

    TempFolder appData;
    TempFolder work;
    TempFolder output;
    std::string environment;
};

}  // namespace

TEST_F(RealResultsTest, EveryRealFileAndServiceHistoryIsReadWholeByEveryReader)
{
    for (const RealSource& source : realSources) {
        SCOPED_TRACE(std::string(source.name) + source.quirkName);
        const ResultsGame& game = *resultsGameNamed(source.game);
        const std::string history = realResults + "service-history/" + source.history;
        std::string bytes = source.isHistory ? FakeResultsService::historyResultsFile(game, history)
                                             : readFile(realResults + source.name);
        if (source.quirk)
            bytes = source.quirk(bytes);
        const Draws expected = drawsOfFile(game, bytes);
        const int latest = expected.rbegin()->first;
        const std::string offered = write(game.fileName, bytes);

        // An import into an empty data folder.
        freshDataFolder();
        const CommandRun imported = run({"import", game.commandName, offered});
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err, "");
        EXPECT_NE(imported.out.find("; imported " + std::to_string(expected.size()) + " draws, " +
                                    std::to_string(expected.size()) + " of them new"),
                  std::string::npos)
            << imported.out;
        expectSameDraws(listed(game), expected);
        expectNoDamagedCopy();

        // A download of the whole file from a ".csv" address on 127.0.0.1,
        // then the file as it was served read at start.
        freshDataFolder();
        {
            TestHttpServer server;
            server.setReply({TestHttpServer::Behaviour::Answer, 200, bytes, ""});
            write("lottourls", gameTag(game.urlTag) + " " + server.url(std::string("/") + game.fileName) + "\n");
            const CommandRun downloaded = run({"update", game.commandName});
            EXPECT_EQ(downloaded.status, 0) << downloaded.err;
            EXPECT_EQ(downloaded.err, "");
            expectNoRefusal(downloaded.out);
            EXPECT_TRUE(readFile(dataFolder() + game.fileName) == bytes);
        }
        int lines = 0;
        expectSameDraws(listed(game, &lines), expected);
        // A draw on a short and a full line is listed on both, as the full one.
        EXPECT_EQ(lines, static_cast<int>(linesOf(bytes).size()) - 1);
        const CommandRun latestShown = run({"results", game.commandName, "0"});
        EXPECT_EQ(latestShown.status, 0);
        expectNoRefusal(latestShown.err);
        expectDivisionOneIn(game, latest, expected.at(latest));
        if (&game == resultsGameNamed("tatts") && expected.count(1497))  // a short line, then its full line
            expectDivisionOneIn(game, 1497, expected.at(1497));
        expectWindowsReadItWhole(game, expected);
        expectNoDamagedCopy();

        // The results service on 127.0.0.1 serving the game's history: an
        // update on top of the stored file keeps every stored draw and adds
        // the service's later ones, or, into an empty data folder, brings the
        // complete history. Then an update with nothing new asks twice.
        FakeResultsService service;
        service.serveHistory(game, history);
        environment = "PELLORA_RESULTS_SERVICE='" + service.base() + "'";
        const Draws served = drawsOfFile(game, FakeResultsService::historyResultsFile(game, history));
        Draws after = expected;
        for (const auto& [number, draw] : served)
            if (number >= latest - 4 * game.drawStep)  // the last stored draws fetched again, and the new ones
                after[number] = draw;
        if (source.isHistory)
            freshDataFolder();
        const CommandRun updated = run({"update", game.commandName});
        EXPECT_EQ(updated.status, 0) << updated.err;
        EXPECT_EQ(updated.err, "");
        expectNoRefusal(updated.out);
        EXPECT_EQ(updated.out.find(" now "), std::string::npos) << updated.out;  // no draw changed
        expectSameDraws(listed(game), source.isHistory ? served : after);
        service.forgetSeen();
        const CommandRun again = run({"update", game.commandName});
        EXPECT_EQ(again.status, 0) << again.err;
        expectNoRefusal(again.out + again.err);
        EXPECT_LE(service.seen().size(), 2u);
        expectWindowsReadItWhole(game, source.isHistory ? served : after);
        expectNoDamagedCopy();
        environment.clear();
    }
}
