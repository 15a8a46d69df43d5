#include "history/ResultsFile.h"

#include "base/FileReplacement.h"
#include "base/FileSystem.h"
#include "base/PrintableText.h"
#include "history/DrawGate.h"
#include "history/Freshness.h"
#include "games/Money.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A stored file is judged without today's bound: the day after any draw.
const Date lastDayJudged(31, 12, 9999);

// How many copies of damaged stored files may stand beside one file.
constexpr int maxDamagedCopies = 999;

void appendQuoted(std::string& line, const std::string& field)
{
    if (!line.empty())
        line += ',';
    line += '"';
    line += field;
    line += '"';
}

std::string numberList(int count)
{
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += (i > 1 ? "," : "") + std::to_string(i);
    return list;
}

}  // namespace

Outcome replacementOutcome(const AtomicReplacement& file, const std::string& path, const Outcome& result)
{
    return replacementOutcome(file.failedStep(), file.temporaryPath(), path, result);
}

Outcome replacementOutcome(AtomicReplacement::Step failedStep, const std::string& temporaryPath,
                          const std::string& path, const Outcome& result)
{
    if (result.ok())
        return result;
    switch (failedStep) {
    case AtomicReplacement::Step::target:
        return Outcome::failure("The stored file '" + printable(path) + "' cannot be replaced: " + result.reason());
    case AtomicReplacement::Step::create:
        return Outcome::failure("A temporary file beside '" + printable(path) +
                               "' could not be created: " + result.reason());
    case AtomicReplacement::Step::write:
        return Outcome::failure("The file '" + printable(temporaryPath.empty() ? path : temporaryPath) +
                               "' could not be written: " + result.reason());
    default:
        return Outcome::failure("The file '" + printable(path) + "' could not be replaced: " + result.reason());
    }
}

Result<int> checkResultsFile(const ResultsGame& game, const std::string& bytes)
{
    return checkResultsFile(game, bytes, today());
}

Result<int> checkResultsFile(const ResultsGame& game, const std::string& bytes, const Date& today)
{
    const ResultsRead read = readResults(game, bytes, today);
    Outcome checked = read.check();
    if (!checked.ok())
        return checked;
    return static_cast<int>(read.draws.size());
}

Outcome checkStoredFile(const ResultsGame& game, const std::string& bytes)
{
    const ResultsRead read = readResults(game, bytes, lastDayJudged);
    if (!read.ofGame.ok())
        return read.ofGame;
    // Lines damaged past reading (no draw number, no real date) say nothing
    // of the game; the table leaves them out and names them.
    const int refused = read.refusedDraws;
    const int draws = static_cast<int>(read.draws.size());
    if (refused > 0 && (draws == 0 || refused > movedDrawsAllowed(draws + refused)))
        return Outcome::failure(read.firstRefusedDraw);
    return Outcome();
}

Result<std::string> keepDamagedFile(const std::string& path, const std::string& bytes)
{
    for (int copy = 0; copy <= maxDamagedCopies; ++copy) {
        const std::string name = path + ".damaged" + (copy == 0 ? std::string() : "." + std::to_string(copy));
        FileInfo info;
        const Outcome looked = inspectFile(name, info);
        if (!looked.ok())
            return Outcome::failure("The stored file '" + printable(path) + "' could not be kept as '" +
                                   printable(name) + "': " + looked.reason());
        if (info.exists)
            continue;
        const Outcome written = replaceWholeFile(name, bytes);
        if (!written.ok())
            return Outcome::failure("The stored file '" + printable(path) + "' could not be kept as '" +
                                   printable(name) + "': " + written.reason());
        return name;
    }
    return Outcome::failure("The stored file '" + printable(path) + "' could not be kept: " +
                           std::to_string(maxDamagedCopies + 1) + " copies kept earlier stand beside it.");
}

std::string damagedFileReplacedText(const ResultsGame& game, const std::string& problem, const std::string& keptAs)
{
    return "the stored file was not a results file of " + std::string(game.title) + " (" + problem +
           "), so its complete history was fetched anew and the old file kept as " + printable(keptAs);
}

ResultsLines resultsLines(const ResultsGame& game, const std::string& bytes)
{
    // Every line the reader takes as a draw, as it stands: what is stored is
    // never dropped by a merge, and what enters was checked as it entered.
    const std::vector<std::string> lines = splitFileLines(bytes);
    ResultsLines draws;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            if (i == 0)
                continue;
            break;
        }
        DrawRecord record;
        if (readResultsLine(game, lines[i], record).ok())
            draws[record.drawNumber] = lines[i];
    }
    return draws;
}

std::string resultsLine(const DrawRecord& draw)
{
    std::string line;
    appendQuoted(line, std::to_string(draw.drawNumber));
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", draw.date.year(), draw.date.month(), draw.date.day());
    appendQuoted(line, date);
    for (int ball : draw.balls)
        appendQuoted(line, std::to_string(ball));
    for (int supplementary : draw.supplementaries)
        appendQuoted(line, std::to_string(supplementary));
    for (Cents dividend : draw.dividends)
        appendQuoted(line, "$" + (dividend < 0 ? std::string("unknown") : formatDollarsGrouped(dividend)));
    return line;
}

int divisionsOf(const ResultsGame& game, const ResultsLines& lines)
{
    int divisions = 0;
    for (const auto& entry : lines) {
        const DrawEra& era = game.eraOf(entry.first);
        if (era.divisions)
            divisions = std::max(divisions, era.divisions->divisions());
    }
    return divisions;
}

std::string resultsHeading(const ResultsGame& game, const ResultsLines& lines, int divisions)
{
    int balls = 0;
    int supplementaries = 0;
    bool powerball = false;
    const auto widen = [&](const DrawEra& era) {
        balls = std::max(balls, era.balls);
        supplementaries = std::max(supplementaries, era.supplementaries);
        powerball = powerball || era.hasPowerball();
    };
    if (lines.empty())
        widen(game.latestEra());
    // Each era once: the lines of one era share everything the heading says.
    const DrawEra* last = nullptr;
    for (const auto& entry : lines) {
        const DrawEra& era = game.eraOf(entry.first);
        if (&era != last)
            widen(era);
        last = &era;
    }
    std::string heading = "Format: Draw Number, Draw Date (yyyymmdd), Winning Number " + numberList(balls);
    if (powerball)
        heading += ", Powerball";
    if (supplementaries > 0)
        heading += ", Supplementary " + numberList(supplementaries);
    if (divisions > 0)
        heading += ", Division " + numberList(divisions);
    return heading;
}

Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const ResultsLines& lines,
                        int divisions)
{
    std::string bytes = resultsHeading(game, lines, divisions) + "\n";
    for (const auto& entry : lines)
        bytes += entry.second + "\n";

    AtomicReplacement::Step failedStep = AtomicReplacement::Step::none;
    std::string temporaryPath;
    const Outcome result = replaceWholeFile(path, bytes, &failedStep, &temporaryPath);
    return replacementOutcome(failedStep, temporaryPath, path, result);
}
