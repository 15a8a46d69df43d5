// The commands on the stored draw results: results, check against a stored
// draw, and update. They find the data folder and "lottourls" exactly as the
// program does, so the tool and the windows share their results files;
// reading stored results needs no "lottourls" at all.

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "app/cli/Commands.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "games/Money.h"
#include "games/TicketFile.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"
#include "history/DrawTable.h"
#include "history/Freshness.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

int drawNumberFrom(const std::string& text)
{
    int value = 0;
    if (!isWholeNumber(text, value) || value < 0)
        throw UsageError("a draw number is a whole number from 0 (the latest draw), not \"" + text + "\"");
    return value;
}

}  // namespace

std::string playerDataFolder()
{
    Result<std::string> folder = dataFolderPath();
    if (!folder.ok())
        throw PelloraException("Could not find a folder for the results files", folder.reason());
    return *folder;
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

// Lines of the game's results file that were left out, on standard error,
// so a damaged file is never taken silently.
void reportLoadProblems(const DrawHistory& history, int resultIndex)
{
    const std::string report = history.loadReport(resultIndex);
    if (!report.empty())
        std::cerr << "Warning : Some results could not be read.\n\n" << report;
}

// A stored file that is not of its game, on standard error, with the
// update that replaces it; true when there was one.
bool reportNotOfGame(const DrawHistory& history, const ResultsGame& game)
{
    const Outcome ofGame = history.storedFileOfGame(game.resultIndex);
    if (ofGame.ok())
        return false;
    std::cerr << "Warning : " << ofGame.reason() << ".\nFetch its complete history anew with: pellora-cli update "
              << game.commandName << " (the file is kept beside it as " << game.fileName << ".damaged)\n";
    return true;
}

void refuseNotOfGame(const DrawHistory& history, const ResultsGame& game)
{
    const Outcome ofGame = history.storedFileOfGame(game.resultIndex);
    if (!ofGame.ok())
        throw PelloraException("The stored results are not of this game.",
                               ofGame.reason() + ".\nFetch its complete history anew with: pellora-cli update " +
                                   game.commandName);
}

PelloraException invalidDraw(int drawNumber)
{
    return PelloraException("Invalid draw.",
                            "There are no results available for draw " +
                                std::to_string(static_cast<unsigned>(drawNumber)) +
                                ".  Try downloading the latest results and trying again.");
}

namespace {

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

// A dividend as the listing and the draw show it: dollars, or "unknown"
// where the results file held no amount.
std::string dividendText(Cents amount)
{
    return amount < 0 ? std::string("unknown") : formatDollars(amount);
}

std::string dividendList(const std::vector<Cents>& dividends)
{
    std::string text;
    for (Cents amount : dividends) {
        if (!text.empty())
            text += ' ';
        text += dividendText(amount);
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
            << dividendList(history.dividends(index, drawNumber)) << '\n';
    }
}

void showDraw(const DrawHistory& history, const ResultsGame& game, int drawNumber, std::ostream& out)
{
    const int index = game.resultIndex;
    const DrawEra& era = game.eraOf(drawNumber);
    const std::vector<int> balls = history.balls(index, drawNumber);
    const std::vector<int> supplementaries = history.supplementaries(index, drawNumber);
    const std::size_t winning = static_cast<std::size_t>(era.balls);
    out << game.title << " draw " << drawNumber << ", " << history.drawDate(index, drawNumber).toString() << '\n';
    out << "Winning numbers: " << numberList(balls, 0, winning, ' ') << '\n';
    if (era.hasPowerball())
        out << "Powerball: " << numberList(balls, winning, 1, ' ') << '\n';
    else
        out << (era.bonusNumbers ? "Bonus numbers: " : "Supplementaries: ")
            << numberList(supplementaries, 0, supplementaries.size(), ' ') << '\n';
    const std::vector<Cents> dividends = history.dividends(index, drawNumber);
    for (std::size_t division = 0; division < dividends.size(); ++division)
        out << "Division " << division + 1 << ": " << (dividends[division] < 0 ? "" : "$")
            << dividendText(dividends[division]) << '\n';
}

// A progress bar on standard error, drawn only when that is a terminal and
// only when the shown share changes.
class TerminalProgress {
public:
    TerminalProgress() : m_enabled(isatty(STDERR_FILENO) == 1) {}

    // `countsDraws`: the totals are draws (an update from the results
    // service) rather than bytes, and are shown.
    void begin(const char* title, bool countsDraws)
    {
        m_title = title;
        m_countsDraws = countsDraws;
        m_shown = -1;
        m_done = m_total = 0;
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
        const bool newCount = progress.m_countsDraws && (now != progress.m_done || total != progress.m_total);
        progress.m_done = now;
        progress.m_total = total;
        if (newCount)
            progress.m_shown = -1;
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
        std::cerr << '\r' << m_title << " [" << std::string(filled, '#') << std::string(width - filled, ' ')
                  << "] ";
        if (!m_countsDraws)
            std::cerr << percent << "%";
        else if (m_total > 0)
            std::cerr << m_done << " of " << m_total << " draws";
        std::cerr << std::flush;
    }

    bool m_enabled;
    const char* m_title = "";
    bool m_countsDraws = false;
    curl_off_t m_done = 0;
    curl_off_t m_total = 0;
    int m_shown = -1;
};

// A failed download is written below the progress bar's line rather than
// into it, in the tool's usual error form.
ProblemReporter errorsAfterProgress(TerminalProgress& progress)
{
    return [&progress](const PelloraException& error) {
        progress.finish();
        std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << "\n";
    };
}

// How old the latest stored draw is, on standard error, with a warning
// and the command that mends it when a later draw is missing.
void reportFreshness(const DrawHistory& history, const ResultsGame& game)
{
    const Date latest = history.drawDate(game.resultIndex, 0);
    const Freshness freshness = freshnessOf(game, latest, today());
    const std::string sentence =
        freshnessSentence(game, history.latestDrawNumber(game.resultIndex), latest, freshness);
    if (freshness.stale)
        std::cerr << "Warning : " << sentence << " Update them with: pellora-cli update " << game.commandName
                  << "\n";
    else
        std::cerr << sentence << "\n";
}

// What a game's stored file holds after it changed.
void describeStored(const DrawHistory& history, const ResultsGame& game, std::ostream& out)
{
    const int index = game.resultIndex;
    out << game.commandName << ": " << history.drawCount(index) << " draws, latest draw "
        << history.latestDrawNumber(index) << " on " << history.drawDate(index, 0).toString();
}

}  // namespace

int resultsCommand(const CommandArguments& args, std::ostream& out)
{
    for (const std::string& arg : args)
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
    if (args.empty() || args.size() > 2)
        throw UsageError("results takes a game and optionally a draw number");
    const ResultsGame& game = resultsGameFrom(args[0]);
    const bool oneDraw = args.size() == 2;
    int drawNumber = oneDraw ? drawNumberFrom(args[1]) : 0;

    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    reportNotOfGame(*history, game);
    reportLoadProblems(*history, game.resultIndex);
    if (!oneDraw) {
        // A stored file that could not be read is named above; an update
        // would not mend it.
        if (history->drawCount(game.resultIndex) == 0 && history->loadReport(game.resultIndex).empty())
            std::cerr << "No " << game.title << " results are stored. Download them with: pellora-cli update "
                      << game.commandName << "\n";
        listDraws(*history, game.resultIndex, out);
        return 0;
    }
    if (drawNumber == 0) {
        drawNumber = history->latestDrawNumber(game.resultIndex);
        if (!history->balls(game.resultIndex, drawNumber).empty())
            reportFreshness(*history, game);
    }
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
    bool haveDrawNumber = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--results") {
            requireOnce(haveGame, arg);
            gameName = optionValue(args, i);
        } else if (arg == "--draw-number") {
            requireOnce(haveDrawNumber, arg);
            drawText = optionValue(args, i);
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
    const ResultsGame& game = resultsGameFrom(gameName);
    const int drawNumber = drawNumberFrom(drawText);
    if (systemFileFormat(fileName))
        return checkEntriesAgainstStoredDraw(fileName, game, drawNumber, out);

    const std::unique_ptr<LottoGame> games = openBatch(fileName);
    if (!playedIn(games->format(), game))
        throw UsageError("the games in " + fileName + " cannot be checked against " + game.title + " results");

    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    refuseNotOfGame(*history, game);
    reportLoadProblems(*history, game.resultIndex);
    StoredDraw draw;
    if (!history->storedDraw(game.resultIndex, drawNumber, draw))
        throw invalidDraw(drawNumber == 0 ? history->latestDrawNumber(game.resultIndex) : drawNumber);
    if (games->gameCount() == 0)
        throw PelloraException("No games to check.", " ");
    checkAgainstStoredDraw(*games, draw);
    writeText(out, games->check());
    return 0;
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
    bool notify = false;
    for (const std::string& arg : args) {
        if (arg == "--notify") {
            notify = true;
            continue;
        }
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
        chosen.push_back(resultsGameFrom(arg).resultIndex);
    }
    if (chosen.empty())
        for (const ResultsGame& game : resultsGames())
            chosen.push_back(game.resultIndex);
    // Each game once, in the order the window fetches them.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    const std::unique_ptr<DrawHistory> history = openStore();
    // Held to the end of the run: another update of the same folder waits
    // for it, and gives up with a clear error after a few seconds.
    FileLock lock;
    lockForUpdate(history->dataFolder(), lock);
    TerminalProgress progress;
    history->setProgressTarget(TerminalProgress::update, &progress);
    history->setProblemReporter(errorsAfterProgress(progress));

    int failures = history->reportUrlProblems() ? 1 : 0;
    for (int index : chosen) {
        const ResultsGame& game = *resultsGame(index);
        progress.begin(game.title, history->usesResultsService(index));
        // A failure is reported at once, naming the game; the next game
        // is fetched all the same.
        std::vector<std::string> changes;
        const int result = history->download(index, &changes);
        progress.finish();
        if (result != 0) {
            ++failures;
            continue;
        }
        history->reloadAll();
        reportLoadProblems(*history, index);
        describeStored(*history, game, out);
        out << '\n';
        for (const std::string& change : changes)
            out << game.commandName << ": " << change << '\n';
    }
    if (!checkKeptTickets(*history, out, notify))
        ++failures;
    return failures == 0 ? 0 : 1;
}

int importCommand(const CommandArguments& args, std::ostream& out)
{
    for (const std::string& arg : args)
        if (isOption(arg))
            throw UsageError("unknown option " + arg);
    if (args.size() != 2)
        throw UsageError("import takes a game and a results file");
    const ResultsGame& game = resultsGameFrom(args[0]);

    // Importing needs no address list: it only writes the data folder.
    const std::unique_ptr<DrawHistory> history = openStoreForReading();
    FileLock lock;
    lockForUpdate(history->dataFolder(), lock);
    const UpdateOutcome outcome = history->importFile(game.resultIndex, args[1]);
    if (!outcome.ok())
        throw PelloraException("Could not import the results file.", outcome.status.reason());
    history->reloadAll();
    reportLoadProblems(*history, game.resultIndex);
    describeStored(*history, game, out);
    out << "; imported " << outcome.draws << " draws, " << outcome.added << " of them new\n";
    return checkKeptTickets(*history, out) ? 0 : 1;
}
