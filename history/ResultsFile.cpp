#include "history/ResultsFile.h"

#include "app/FileReplacement.h"
#include "app/FileSystem.h"
#include "app/PrintableText.h"
#include "games/Money.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// How much of a refused line a message quotes.
constexpr std::size_t quotedLineLength = 40;

// The lines of a file without their line ends; a carriage return before the
// line feed belongs to the line end. A final line feed ends the last line
// rather than starting an empty one.
std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

bool withinLimits(const std::string& line)
{
    return line.size() <= maxLineLength && !tooManyFields(line);
}

// A number field of a draw must be a whole number within 1..highest; the
// reader's tolerance of words and signs is for reading, not for telling a
// results file from something else. Empty when it is.
std::string numberProblem(const std::string& field, int highest, const std::string& name)
{
    const int value = parseDrawNumber(field);
    if (value >= 1 && value <= highest)
        return std::string();
    return "its " + name + " (" + printable(field, quotedLineLength) + ") is not a number from 1 to " +
           std::to_string(highest);
}

// Why `line` is not a draw of `game`; empty when it is one.
std::string drawLineProblem(const ResultsGame& game, const std::string& line)
{
    if (line.size() > maxLineLength)
        return "it is longer than " + std::to_string(maxLineLength) + " characters";
    if (!withinLimits(line))
        return "it has more than " + std::to_string(maxFieldCount) + " fields";
    FieldCursor fields(line);
    const int drawNumber = parseDrawNumber(fields.next());
    if (drawNumber <= 0)
        return "its draw number is not a whole number above 0";
    if (parseDate(fields.next()).isNull())
        return "its date is not a real date written YYYYMMDD";

    const DrawEra& era = game.eraOf(drawNumber);
    for (int i = 0; i < era.balls; ++i) {
        const std::string problem =
            numberProblem(fields.next(), era.highestNumber, "winning number " + std::to_string(i + 1));
        if (!problem.empty())
            return problem;
    }
    if (era.hasPowerball()) {
        const std::string problem = numberProblem(fields.next(), era.highestPowerball, "Powerball");
        if (!problem.empty())
            return problem;
    }
    // Some published lines end after the winning numbers.
    if (fields.usedUp())
        return std::string();
    const char* const extra = era.bonusNumbers ? "bonus number " : "supplementary ";
    for (int i = 0; i < era.supplementaries; ++i) {
        const std::string problem = numberProblem(fields.next(), era.highestNumber, extra + std::to_string(i + 1));
        if (!problem.empty())
            return problem;
    }
    if (fields.usedUp())
        return std::string();
    std::vector<Cents> dividends;
    readDividends(fields.rest(), dividends);
    const int divisions = era.divisions ? era.divisions->divisions() : 0;
    if (divisions > 0 && static_cast<int>(dividends.size()) > divisions)
        return "it has " + std::to_string(dividends.size()) + " dividends, but " + era.title + " pays " +
               std::to_string(divisions) + " divisions";
    return std::string();
}

std::string lineReport(std::size_t lineIndex, const std::string& line, const std::string& problem)
{
    return "line " + std::to_string(lineIndex + 1) + " (" + printable(line, quotedLineLength) + "): " + problem;
}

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

std::string replacementFailure(const AtomicReplacement& file, const std::string& path, const FileResult& result)
{
    if (result.ok())
        return std::string();
    switch (file.failedStep()) {
    case AtomicReplacement::Step::target:
        return "The stored file '" + printable(path) + "' cannot be replaced: " + result.reason();
    case AtomicReplacement::Step::create:
        return "A temporary file beside '" + printable(path) + "' could not be created: " + result.reason();
    case AtomicReplacement::Step::write:
        return "The file '" + printable(file.temporaryPath().empty() ? path : file.temporaryPath()) +
               "' could not be written: " + result.reason();
    default:
        return "The file '" + printable(path) + "' could not be replaced: " + result.reason();
    }
}

ResultsFileCheck checkResultsFile(const ResultsGame& game, const std::string& bytes)
{
    ResultsFileCheck check;
    const std::vector<std::string> lines = splitLines(bytes);
    bool ended = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            ended = true;
            continue;
        }
        if (ended) {
            check.problem = lineReport(i, line, "it follows an empty line, after which nothing is read");
            return check;
        }
        const std::string problem = drawLineProblem(game, line);
        if (!problem.empty()) {
            check.problem = lineReport(i, line, problem);
            return check;
        }
        ++check.draws;
    }
    if (check.draws == 0)
        check.problem = "it holds no draws";
    return check;
}

ResultsLines resultsLines(const std::string& bytes)
{
    ResultsLines draws;
    const std::vector<std::string> lines = splitLines(bytes);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            break;
        if (!withinLimits(line))
            continue;
        FieldCursor fields(line);
        const int drawNumber = parseDrawNumber(fields.next());
        if (drawNumber > 0 && !parseDate(fields.next()).isNull())
            draws[drawNumber] = line;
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

std::string writeResultsFile(const ResultsGame& game, const std::string& path, const ResultsLines& lines,
                             int divisions)
{
    std::string bytes = resultsHeading(game, lines, divisions) + "\n";
    for (const auto& entry : lines)
        bytes += entry.second + "\n";

    AtomicReplacement file;
    FileResult result = file.open(path);
    if (result.ok())
        result = file.write(bytes.data(), bytes.size());
    if (result.ok())
        result = file.commit();
    return replacementFailure(file, path, result);
}
