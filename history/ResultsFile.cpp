#include "history/ResultsFile.h"

#include "base/FileReplacement.h"
#include "base/FileSystem.h"
#include "base/PrintableText.h"
#include "history/DrawGate.h"
#include "history/Freshness.h"
#include "games/Money.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// A stored file is judged without today's bound: the day after any draw.
const Date lastDayJudged(31, 12, 9999);

// How many copies of damaged stored files may stand beside one file.
constexpr int maxDamagedCopies = 999;

// How much of a line a message quotes.
constexpr std::size_t quotedLineLength = 40;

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
    // Lines damaged past naming a draw (no draw number, no real date) say
    // nothing of the game; the table leaves them out and names them.
    const ResultsRead read = readResults(game, bytes, lastDayJudged);
    if (read.accepted == read.readable)
        return Outcome();
    // Another game's check can take at most every readable line.
    const ResultsGame* fitsBetter = nullptr;
    int theirs = 0;
    if (2 * read.accepted < read.readable)
        for (const ResultsGame& other : resultsGames()) {
            if (&other == &game)
                continue;
            const int accepted = readResults(other, bytes, lastDayJudged).accepted;
            if (accepted > 2 * read.accepted && accepted > theirs) {
                fitsBetter = &other;
                theirs = accepted;
            }
        }
    if (fitsBetter)
        return Outcome::failure(read.firstRefusedDraw + "; " + std::to_string(theirs) + " of its " +
                                plural(read.readable, "line", "lines") + " are " + fitsBetter->title + " draws");
    // Not one line with the game's numbering, ranges and counts.
    if (read.accepted + read.dayOnly == 0)
        return Outcome::failure(read.firstRefusedDraw);
    return Outcome();
}

Result<std::string> keepDamagedFile(const std::string& path, const std::string& bytes, bool* made)
{
    if (made)
        *made = false;
    for (int copy = 0; copy <= maxDamagedCopies; ++copy) {
        const std::string name = path + ".damaged" + (copy == 0 ? std::string() : "." + std::to_string(copy));
        FileInfo info;
        const Outcome looked = inspectFile(name, info);
        if (!looked.ok())
            return Outcome::failure("The stored file '" + printable(path) + "' could not be kept as '" +
                                   printable(name) + "': " + looked.reason());
        if (info.exists) {
            // The same file kept before is kept already.
            std::string kept;
            if (info.regular && info.size == bytes.size() && readRegularFile(name, kept).ok() && kept == bytes)
                return name;
            continue;
        }
        const Outcome written = replaceWholeFile(name, bytes);
        if (!written.ok())
            return Outcome::failure("The stored file '" + printable(path) + "' could not be kept as '" +
                                   printable(name) + "': " + written.reason());
        if (made)
            *made = true;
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

StoredLines readStoredLines(const ResultsGame& game, const std::string& bytes)
{
    // Every line as it stands: what is stored is never dropped by a merge,
    // and what enters was checked as it entered.
    const std::vector<std::string> lines = splitFileLines(bytes);
    StoredLines stored;
    std::map<int, DrawRecord> believed;  // the record of each draw's line
    int previousDraw = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            if (i == 0)
                continue;
            break;
        }
        DrawRecord record;
        Outcome read = readResultsLine(game, lines[i], record);
        if (read.ok())
            read = checkNumbers(game, record);
        if (!read.ok()) {
            // The first line is the heading unless it reads as a draw.
            if (i > 0)
                stored.unreadable.push_back({static_cast<int>(i) + 1, std::max(record.drawNumber, 0), previousDraw,
                                             lines[i], read.reason()});
            continue;
        }
        const auto earlier = believed.find(record.drawNumber);
        previousDraw = record.drawNumber;
        if (earlier != believed.end() && !believedOver(game, record, earlier->second))
            continue;
        stored.draws[record.drawNumber] = lines[i];
        believed[record.drawNumber] = std::move(record);
    }
    return stored;
}

ResultsLines resultsLines(const ResultsGame& game, const std::string& bytes)
{
    return readStoredLines(game, bytes).draws;
}

std::string keptLineText(const KeptLine& kept)
{
    return "line " + std::to_string(kept.lineNumber) + " (" + printable(kept.line, quotedLineLength) + "): " +
           kept.why;
}

namespace {

// A stored line of `game` that reads (it is among StoredLines::draws).
DrawRecord recordOf(const ResultsGame& game, const std::string& line)
{
    DrawRecord record;
    (void)readResultsLine(game, line, record);
    return record;
}

// The numbers as a set, or empty when one of them is missing (0): a
// stored line that ends early does not count as other numbers.
std::vector<int> wholeSet(const std::vector<int>& numbers, std::size_t from, std::size_t to)
{
    to = std::min(to, numbers.size());
    from = std::min(from, to);
    std::vector<int> set(numbers.begin() + static_cast<std::ptrdiff_t>(from),
                         numbers.begin() + static_cast<std::ptrdiff_t>(to));
    if (std::find(set.begin(), set.end(), 0) != set.end())
        return std::vector<int>();
    std::sort(set.begin(), set.end());
    return set;
}

std::string numberText(const std::vector<int>& numbers)
{
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// The draw's numbers for a message: "5,12,24,26,34,37 + 2,3".
std::string drawnNumbers(const DrawRecord& draw)
{
    const std::string balls = numberText(draw.balls);
    return draw.supplementaries.empty() ? balls : balls + " + " + numberText(draw.supplementaries);
}

// Whether the stored and the entering draw hold other numbers. The order in
// which the numbers were drawn does not count (a results file may list them
// sorted), but the Powerball, the last ball of its eras, is compared alone.
bool numbersDiffer(const DrawEra& era, const DrawRecord& stored, const DrawRecord& entering)
{
    const std::size_t winning = static_cast<std::size_t>(era.balls);
    const auto differ = [](const std::vector<int>& was, const std::vector<int>& now, std::size_t from,
                           std::size_t to) {
        const std::vector<int> before = wholeSet(was, from, to);
        return !before.empty() && before != wholeSet(now, from, to);
    };
    return differ(stored.balls, entering.balls, 0, winning) ||
           differ(stored.balls, entering.balls, winning, stored.balls.size()) ||
           differ(stored.supplementaries, entering.supplementaries, 0, stored.supplementaries.size());
}

// The sentence telling that a stored draw now holds other numbers, or is
// dated another day, as `source` gives it; empty when neither changed.
std::string changeOf(const ResultsGame& game, const DrawRecord& stored, const DrawRecord& now, const char* source)
{
    const bool numbers = numbersDiffer(game.eraOf(now.drawNumber), stored, now);
    const bool day = !(stored.date == now.date);
    const std::string draw = "draw " + std::to_string(now.drawNumber);
    if (numbers && day)
        return draw + " now holds " + drawnNumbers(now) + " on " + dayAndDate(now.date) + " as " + source +
               "; the stored " + drawnNumbers(stored) + " on " + dayAndDate(stored.date) + " was replaced";
    if (numbers)
        return draw + " now holds " + drawnNumbers(now) + " as " + source + "; the stored " + drawnNumbers(stored) +
               " was replaced";
    if (day)
        return draw + " is now dated " + dayAndDate(now.date) + " as " + source + "; the stored " +
               dayAndDate(stored.date) + " was replaced";
    return std::string();
}

Date dateOfLine(const std::string& line)
{
    FieldCursor fields(line);
    fields.next();
    return parseDate(std::string(fields.next()));
}

}  // namespace

DrawEntered enterDraw(const ResultsGame& game, StoredLines& stored, const DrawRecord& draw, const std::string& line,
                      const char* source)
{
    DrawEntered entered;
    // Lines of the draw that could not be read give way to it.
    const auto replaceUnreadable = [&stored, &entered, &draw] {
        auto& kept = stored.unreadable;
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->drawNumber == draw.drawNumber) {
                entered.replaced.push_back(std::move(*it));
                it = kept.erase(it);
            } else {
                ++it;
            }
        }
    };
    std::string& storedLine = stored.draws[draw.drawNumber];
    if (storedLine.empty()) {
        entered.added = true;
        storedLine = line.empty() ? resultsLine(draw) : line;
        replaceUnreadable();
        return entered;
    }
    const DrawRecord before = recordOf(game, storedLine);
    if (!believedOver(game, draw, before))
        return entered;
    replaceUnreadable();
    // Every amount the entering copy does not give stays as stored.
    DrawRecord merged = draw;
    for (std::size_t i = 0; i < before.dividends.size(); ++i) {
        if (i >= merged.dividends.size())
            merged.dividends.push_back(before.dividends[i]);
        else if (merged.dividends[i] == unknownAmount)
            merged.dividends[i] = before.dividends[i];
    }
    entered.change = changeOf(game, before, merged, source);
    entered.dayChanged = !(before.date == merged.date);
    storedLine = !line.empty() && merged.dividends == draw.dividends ? line : resultsLine(merged);
    return entered;
}

Outcome checkDrawOrder(const ResultsGame& game, const ResultsLines& draws, const EnteringDays& entering,
                       int* misfit)
{
    const bool weekly = game.mostDrawsPerWeek() == 1;
    // The day of a draw: known for those entering, read from its line for
    // the others.
    const auto dayOf = [&entering](const ResultsLines::const_iterator& draw) {
        const auto known = entering.find(draw->first);
        return known != entering.end() ? known->second : dateOfLine(draw->second);
    };
    const auto met = [](const ResultsLines::const_iterator& other, const Date& otherDay) {
        return "draw " + std::to_string(other->first) + " of " + dayAndDate(otherDay) + " (" +
               printable(other->second, quotedLineLength) + ")";
    };
    for (const auto& draw : entering) {
        // Named apart: a lambda may not take a structured binding (C++17).
        const int drawNumber = draw.first;
        const Date& day = draw.second;
        if (misfit)
            *misfit = drawNumber;
        const auto at = draws.find(drawNumber);
        if (at == draws.end())
            continue;
        const auto refused = [&](const char* how, const ResultsLines::const_iterator& other, const Date& otherDay) {
            return Outcome::failure("draw " + std::to_string(drawNumber) + " of " + dayAndDate(day) + how +
                                    met(other, otherDay));
        };
        // A draw entering next to another is checked against it once, from
        // the later of the two.
        if (at != draws.begin()) {
            const auto before = std::prev(at);
            const Date beforeDay = dayOf(before);
            if (daysSinceEpoch(day) < daysSinceEpoch(beforeDay))
                return refused(" is dated before ", before, beforeDay);
            if (weekly && day == beforeDay)
                return refused(" falls on the day of ", before, beforeDay);
        }
        const auto after = std::next(at);
        if (after != draws.end() && !entering.count(after->first)) {
            const Date afterDay = dateOfLine(after->second);
            if (daysSinceEpoch(day) > daysSinceEpoch(afterDay))
                return refused(" is dated after ", after, afterDay);
            if (weekly && day == afterDay)
                return refused(" falls on the day of ", after, afterDay);
        }
    }
    return Outcome();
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
        appendQuoted(line, supplementary == 0 ? std::string("-") : std::to_string(supplementary));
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

std::string resultsFileBytes(const ResultsGame& game, const StoredLines& stored, int divisions)
{
    std::string bytes = resultsHeading(game, stored.draws, divisions) + "\n";
    // Kept lines in the order read, each after the draw it followed.
    auto kept = stored.unreadable.begin();
    const auto keepUpTo = [&](int drawNumber) {
        for (; kept != stored.unreadable.end() && kept->after <= drawNumber; ++kept)
            bytes += kept->line + "\n";
    };
    keepUpTo(0);
    for (const auto& entry : stored.draws) {
        bytes += entry.second + "\n";
        keepUpTo(entry.first);
    }
    keepUpTo(std::numeric_limits<int>::max());
    return bytes;
}

Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const StoredLines& stored,
                        int divisions)
{
    AtomicReplacement::Step failedStep = AtomicReplacement::Step::none;
    std::string temporaryPath;
    const Outcome result =
        replaceWholeFile(path, resultsFileBytes(game, stored, divisions), &failedStep, &temporaryPath);
    return replacementOutcome(failedStep, temporaryPath, path, result);
}

Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const ResultsLines& lines,
                        int divisions)
{
    StoredLines stored;
    stored.draws = lines;
    return writeResultsFile(game, path, stored, divisions);
}
