// The commands on the stored draw results: results, check against a stored
// draw, and update. They find the data folder and "lottourls" exactly as the
// program does, so the tool and the windows share their results files;
// reading stored results needs no "lottourls" at all.

#include "app/PelloraException.h"
#include "app/cli/Commands.h"
#include "games/LottoGame.h"
#include "games/Money.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

constexpr int powerballResults = 2;
constexpr int setforlifeResults = 3;

struct ResultGame {
    const char* name;   // on the command line
    const char* title;  // for people
    int resultIndex;
    std::size_t drawSize;  // winning numbers a check takes, the Powerball not counted
};

const ResultGame resultGames[DrawHistory::resultCount] = {
    {"tatts", "Tattslotto", 0, 6},
    {"ozlotto", "Oz Lotto", 1, 7},
    {"powerball", "Powerball", powerballResults, 6},
    {"setforlife", "Set For Life", setforlifeResults, 8},
    {"monwed", "Monday/Wednesday Tattslotto", 4, 6},
};

const ResultGame& resultGameNamed(const std::string& name)
{
    for (const ResultGame& game : resultGames)
        if (name == game.name)
            return game;
    throw UsageError("unknown results game \"" + name + "\"");
}

bool isOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

int drawNumberFrom(const std::string& text)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0)
        throw UsageError("a draw number is a whole number from 0 (the latest draw), not \"" + text + "\"");
    return value;
}

std::string playerDataFolder()
{
    std::string folder;
    std::string error;
    if (!dataFolderPath(folder, error))
        throw PelloraException("Could not find a folder for the results files", error);
    return folder;
}

// The store over the player's data folder, with the addresses from
// "lottourls", found where the program finds it.
std::unique_ptr<DrawHistory> openStore()
{
    return std::make_unique<DrawHistory>(playerDataFolder());
}

// The store over the player's data folder, for reading what is stored.
std::unique_ptr<DrawHistory> openStoreForReading()
{
    return DrawHistory::forReading(playerDataFolder());
}

PelloraException invalidDraw(int drawNumber)
{
    return PelloraException("Invalid draw.",
                            "There are no results available for draw " +
                                std::to_string(static_cast<unsigned>(drawNumber)) +
                                ".  Try downloading the latest results and trying again.");
}

std::string numberList(const std::vector<int>& numbers, std::size_t from, std::size_t count,
                       char separator)
{
    std::string text;
    for (std::size_t i = from; i < from + count && i < numbers.size(); ++i) {
        if (!text.empty())
            text += separator;
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Amounts as the reports write them: dollars with two decimals.
std::string amountList(const std::vector<Cents>& amounts, char separator)
{
    std::string text;
    for (Cents amount : amounts) {
        if (!text.empty())
            text += separator;
        appendDollars(text, amount);
    }
    return text;
}

// One line per stored draw, oldest first, tab between the groups:
// number, date, balls, supplementaries, dividends.
void listDraws(const DrawHistory& history, int index, std::ostream& out)
{
    const int count = history.drawCount(index);
    for (int row = 0; row < count; ++row) {
        const int drawNumber = history.drawNumberAt(index, static_cast<unsigned>(row));
        const std::vector<int> balls = history.balls(index, drawNumber);
        const std::vector<int> supplementaries = history.supplementaries(index, drawNumber);
        out << drawNumber << '\t' << history.drawDate(index, drawNumber).toString() << '\t'
            << numberList(balls, 0, balls.size(), ' ') << '\t'
            << numberList(supplementaries, 0, supplementaries.size(), ' ') << '\t'
            << amountList(history.dividends(index, drawNumber), ' ') << '\n';
    }
}

void showDraw(const DrawHistory& history, const ResultGame& game, int drawNumber, std::ostream& out)
{
    const std::vector<int> balls = history.balls(game.resultIndex, drawNumber);
    const std::vector<int> supplementaries = history.supplementaries(game.resultIndex, drawNumber);
    out << game.title << " draw " << drawNumber << ", "
        << history.drawDate(game.resultIndex, drawNumber).toString() << '\n';
    if (game.resultIndex == powerballResults) {
        out << "Winning numbers: " << numberList(balls, 0, game.drawSize, ' ') << '\n';
        out << "Powerball: " << numberList(balls, game.drawSize, 1, ' ') << '\n';
    } else {
        out << "Winning numbers: " << numberList(balls, 0, balls.size(), ' ') << '\n';
        out << (game.resultIndex == setforlifeResults ? "Bonus numbers: " : "Supplementaries: ")
            << numberList(supplementaries, 0, supplementaries.size(), ' ') << '\n';
    }
    const std::vector<Cents> dividends = history.dividends(game.resultIndex, drawNumber);
    for (std::size_t division = 0; division < dividends.size(); ++division)
        out << "Division " << division + 1 << ": $" << formatDollars(dividends[division]) << '\n';
}

// Which stored results a saved-game file may be checked against, as each
// tab's "Use Draw Results" allows: the Tattslotto tab takes the Saturday or
// the Monday/Wednesday draws, every other tab its own game's.
bool resultsFitGames(GameType games, int resultIndex)
{
    switch (games) {
    case TATTS: return resultIndex == 0 || resultIndex == 4;
    case OZLOTTO: return resultIndex == 1;
    case POWERBALL: return resultIndex == 2;
    case SETFORLIFE: return resultIndex == 3;
    default: return false;
    }
}

// The value at `at`, or 0 where a short line has none: the fields of the
// window would show 0 there too.
int valueAt(const std::vector<int>& values, std::size_t at)
{
    return at < values.size() ? values[at] : 0;
}

// A progress bar on standard error, drawn only when that is a terminal and
// only when the shown share changes.
class TerminalProgress {
public:
    TerminalProgress() : m_enabled(isatty(STDERR_FILENO) == 1) {}

    void begin(const char* title)
    {
        m_title = title;
        m_shown = -1;
        draw(0);
    }
    // Ends the bar's line, so what is written next starts on a line of its
    // own.
    void finish()
    {
        if (m_enabled && m_shown >= 0)
            std::cerr << '\n' << std::flush;
        m_shown = -1;
    }

    static int update(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
    {
        TerminalProgress& progress = *static_cast<TerminalProgress*>(self);
        progress.draw(total > 0 ? static_cast<int>(std::min<curl_off_t>(100, now * 100 / total)) : 0);
        return 0;
    }

private:
    void draw(int percent)
    {
        if (!m_enabled || percent == m_shown)
            return;
        m_shown = percent;
        constexpr int width = 30;
        const int filled = percent * width / 100;
        std::cerr << '\r' << m_title << " [" << std::string(filled, '#')
                  << std::string(width - filled, ' ') << "] " << percent << "%" << std::flush;
    }

    bool m_enabled;
    const char* m_title = "";
    int m_shown = -1;
};

// While it lives, a failed download is written below the progress bar's
// line rather than into it, in the tool's usual error form.
class ErrorsAfterProgress {
public:
    explicit ErrorsAfterProgress(TerminalProgress& progress)
    {
        setDownloadErrorReporter([&progress](const PelloraException& error) {
            progress.finish();
            std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << "\n";
        });
    }
    ~ErrorsAfterProgress() { setDownloadErrorReporter(nullptr); }
    ErrorsAfterProgress(const ErrorsAfterProgress&) = delete;
    ErrorsAfterProgress& operator=(const ErrorsAfterProgress&) = delete;
};

}  // namespace

int resultsCommand(const CommandArguments& args, std::ostream& out)
{
    for (const std::string& arg : args)
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
    if (args.empty() || args.size() > 2)
        throw UsageError("results takes a game and optionally a draw number");
    const ResultGame& game = resultGameNamed(args[0]);
    const bool oneDraw = args.size() == 2;
    int drawNumber = oneDraw ? drawNumberFrom(args[1]) : 0;

    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    if (!oneDraw) {
        if (history->drawCount(game.resultIndex) == 0)
            std::cerr << "No " << game.title << " results are stored. Download them with: pellora-cli update "
                      << game.name << "\n";
        listDraws(*history, game.resultIndex, out);
        return 0;
    }
    if (drawNumber == 0)
        drawNumber = history->latestDrawNumber(game.resultIndex);
    if (history->balls(game.resultIndex, drawNumber).empty())
        throw invalidDraw(drawNumber);
    showDraw(*history, game, drawNumber, out);
    return 0;
}

int checkResultsCommand(const CommandArguments& args, std::ostream& out)
{
    std::string fileName;
    std::string gameName;
    std::string drawText = "0";
    bool haveFile = false;
    bool haveGame = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--results" || arg == "--draw-number") {
            if (i + 1 >= args.size())
                throw UsageError(arg + " needs a value");
            (arg == "--results" ? gameName : drawText) = args[++i];
            haveGame = haveGame || arg == "--results";
        } else if (arg == "--draw" || arg == "--supp" || arg == "--powerball" || arg == "--prizes") {
            throw UsageError(arg + " cannot be used with --results: the stored draw brings its own");
        } else if (isOption(arg)) {
            throw UsageError("unknown option " + arg);
        } else if (haveFile) {
            throw UsageError("check takes one file");
        } else {
            fileName = arg;
            haveFile = true;
        }
    }
    if (!haveFile)
        throw UsageError("check needs a file");
    if (!haveGame)
        throw UsageError("check needs --results GAME");
    const ResultGame& game = resultGameNamed(gameName);
    int drawNumber = drawNumberFrom(drawText);

    // A file of no known game is left to check, which says so.
    const GameType games = readGameType(fileName.c_str());
    if (games == LOTTOSTRIKE)
        throw UsageError("Lotto Strike has no stored results to check against");
    if (games != NO_GAME && !resultsFitGames(games, game.resultIndex))
        throw UsageError("the games in " + fileName + " cannot be checked against " + game.title + " results");

    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    if (drawNumber == 0)
        drawNumber = history->latestDrawNumber(game.resultIndex);
    const std::vector<int> balls = history->balls(game.resultIndex, drawNumber);
    if (balls.empty())
        throw invalidDraw(drawNumber);
    const std::vector<int> supplementaries = history->supplementaries(game.resultIndex, drawNumber);
    const std::vector<Cents> dividends = history->dividends(game.resultIndex, drawNumber);

    // The stored draw goes through check exactly as typed numbers would, so
    // both check the same way.
    CommandArguments checkArgs{fileName};
    std::vector<int> drawn;
    for (std::size_t i = 0; i < game.drawSize; ++i)
        drawn.push_back(valueAt(balls, i));
    checkArgs.insert(checkArgs.end(), {"--draw", numberList(drawn, 0, drawn.size(), ',')});
    if (game.resultIndex == powerballResults) {
        checkArgs.insert(checkArgs.end(), {"--powerball", std::to_string(valueAt(balls, game.drawSize))});
    } else {
        const std::vector<int> supps = {valueAt(supplementaries, 0), valueAt(supplementaries, 1)};
        checkArgs.insert(checkArgs.end(), {"--supp", numberList(supps, 0, 2, ',')});
    }
    if (!dividends.empty())
        checkArgs.insert(checkArgs.end(), {"--prizes", amountList(dividends, ',')});
    return checkCommand(checkArgs, out);
}

int checkAnyCommand(const CommandArguments& args, std::ostream& out)
{
    if (std::find(args.begin(), args.end(), "--results") != args.end())
        return checkResultsCommand(args, out);
    return checkCommand(args, out);
}

int updateCommand(const CommandArguments& args, std::ostream& out)
{
    std::vector<int> chosen;
    for (const std::string& arg : args) {
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
        chosen.push_back(resultGameNamed(arg).resultIndex);
    }
    if (chosen.empty())
        for (const ResultGame& game : resultGames)
            chosen.push_back(game.resultIndex);
    // Each game once, in the order the window fetches them.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    const std::unique_ptr<DrawHistory> history = openStore();
    TerminalProgress progress;
    history->setProgressTarget(TerminalProgress::update, &progress);
    const ErrorsAfterProgress reporter(progress);

    int failures = history->reportUrlProblems() ? 1 : 0;
    for (int index : chosen) {
        const ResultGame& game = resultGames[index];
        progress.begin(game.title);
        const int result = history->download(index);
        progress.finish();
        if (result != 0) {
            ++failures;
            continue;
        }
        history->reloadAll();
        out << game.name << ": " << history->drawCount(index) << " draws, latest draw "
            << history->latestDrawNumber(index) << " on " << history->drawDate(index, 0).toString() << '\n';
    }
    return failures == 0 ? 0 : 1;
}
