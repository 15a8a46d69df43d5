#include "history/DrawGate.h"

#include "base/PrintableText.h"
#include "history/Freshness.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// How much of a refused line a message quotes.
constexpr std::size_t quotedLineLength = 40;
// How far after today a draw may be dated: a week, as the clocks and time
// zones of the publisher and the player may differ by a day or so and a
// draw is published on its own day.
constexpr long daysAheadAllowed = 7;

const char* const weekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// 0 Sunday .. 6 Saturday, as DrawDay counts them; 1 January 1970 was a Thursday.
int weekdayOf(long days)
{
    const long day = (days + 4) % 7;
    return static_cast<int>(day < 0 ? day + 7 : day);
}

Date dateOf(int yyyymmdd)
{
    return Date(yyyymmdd % 100, yyyymmdd / 100 % 100, yyyymmdd / 10000);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number field: -1 for no number ("-" or nothing), -2 for a field that
// is not a whole number, else its value (held at 1,000,000 past that, which
// no range reaches).
int numberField(std::string_view field)
{
    // Read in place: this runs for every number of every stored line.
    std::size_t begin = 0;
    std::size_t end = field.size();
    if (end > 0 && field[0] == '"') {
        begin = 1;
        end = end >= 2 ? end - 1 : 1;
    }
    while (begin < end && (field[begin] == ' ' || field[begin] == '\t'))
        ++begin;
    while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\t'))
        --end;
    if (begin == end || (end - begin == 1 && field[begin] == '-'))
        return -1;
    long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!isDigit(field[i]))
            return -2;
        value = std::min(value * 10 + (field[i] - '0'), 1000000L);
    }
    return static_cast<int>(value);
}

bool isBlankOrQuote(char c)
{
    return c == ' ' || c == '\t' || c == '"';
}

// The division of the first dividend of `rest` written negative ("-$5.00",
// "$-5.00"), counted from 1 by the "$" signs as the dividends are read; 0
// when there is none. No prize is negative, and reading "-$5.00" as five
// dollars would store what the file does not say.
std::size_t negativeDividend(std::string_view rest)
{
    std::size_t division = 0;
    for (std::size_t at = rest.find('$'); at != std::string_view::npos; at = rest.find('$', at + 1)) {
        ++division;
        std::size_t before = at;
        while (before > 0 && isBlankOrQuote(rest[before - 1]))
            --before;
        std::size_t after = at + 1;
        while (after < rest.size() && (rest[after] == ' ' || rest[after] == '\t'))
            ++after;
        if ((before > 0 && rest[before - 1] == '-') || (after < rest.size() && rest[after] == '-'))
            return division;
    }
    return 0;
}

std::string lineReport(int lineNumber, const std::string& line, const std::string& problem)
{
    return "line " + std::to_string(lineNumber) + " (" + printable(line, quotedLineLength) + "): " + problem;
}

Outcome checkRange(int number, int highest, const std::string& name)
{
    if (number >= 1 && number <= highest)
        return Outcome();
    return Outcome::failure("its " + name + " (" + std::to_string(number) + ") is not a number from 1 to " +
                            std::to_string(highest));
}

// Whether every number is within its range and none repeats, without
// building a message: the common case, for every stored line.
bool numbersSound(const DrawEra& era, const DrawRecord& draw)
{
    const std::size_t winningCount = std::min(draw.balls.size(), static_cast<std::size_t>(era.balls));
    unsigned long long seen = 0;
    const auto take = [&seen](int number, int highest) {
        if (number < 1 || number > highest || number > 63)
            return false;
        const unsigned long long bit = 1ull << number;
        if (seen & bit)
            return false;
        seen |= bit;
        return true;
    };
    for (std::size_t i = 0; i < winningCount; ++i)
        if (!take(draw.balls[i], era.highestNumber))
            return false;
    if (era.hasPowerball() && draw.balls.size() > winningCount) {
        const int powerball = draw.balls[winningCount];
        if (powerball < 1 || powerball > era.highestPowerball)
            return false;
    }
    for (int number : draw.supplementaries)
        if (number != 0 && !take(number, era.highestNumber))
            return false;
    const int divisions = era.divisions ? era.divisions->divisions() : 0;
    return divisions == 0 || static_cast<int>(draw.dividends.size()) <= divisions;
}

Outcome checkEraNumbers(const DrawEra& era, const DrawRecord& draw)
{
    if (numbersSound(era, draw))
        return Outcome();
    const char* const extraName = era.bonusNumbers ? "bonus number" : "supplementary";
    const std::size_t winningCount = std::min(draw.balls.size(), static_cast<std::size_t>(era.balls));
    const std::vector<int> winning(draw.balls.begin(), draw.balls.begin() + static_cast<long>(winningCount));
    for (std::size_t i = 0; i < winning.size(); ++i) {
        Outcome inRange = checkRange(winning[i], era.highestNumber, "winning number " + std::to_string(i + 1));
        if (!inRange.ok())
            return inRange;
    }
    if (era.hasPowerball() && draw.balls.size() > winningCount) {
        Outcome inRange = checkRange(draw.balls[winningCount], era.highestPowerball, "Powerball");
        if (!inRange.ok())
            return inRange;
    }
    for (std::size_t i = 0; i < draw.supplementaries.size(); ++i)
        if (draw.supplementaries[i] != 0) {
            Outcome inRange =
                checkRange(draw.supplementaries[i], era.highestNumber, extraName + (" " + std::to_string(i + 1)));
            if (!inRange.ok())
                return inRange;
        }
    const Outcome once = checkNoRepeats(winning, draw.supplementaries, extraName);
    if (!once.ok())
        return Outcome::failure("its " + once.reason());
    const int divisions = era.divisions ? era.divisions->divisions() : 0;
    if (divisions > 0 && static_cast<int>(draw.dividends.size()) > divisions)
        return Outcome::failure("it has " + std::to_string(draw.dividends.size()) + " dividends, but " + era.title +
                                " pays " + std::to_string(divisions) + " divisions");
    return Outcome();
}

// The highest draw number the calendar allows on `date`: from the latest
// draw before it whose day is known, as many draws as the game's draw days
// since, and a week's more. INT_MAX-free: 0 when no draw's day is known
// before `date`.
long highestDrawBy(const ResultsGame& game, const Date& date)
{
    int anchorDraw = 0;
    long anchorDay = 0;
    const long day = daysSinceEpoch(date);
    if (game.firstKnownDate != 0 && daysSinceEpoch(dateOf(game.firstKnownDate)) <= day) {
        anchorDraw = game.firstKnownDraw;
        anchorDay = daysSinceEpoch(dateOf(game.firstKnownDate));
    }
    for (const DrawEra& era : game.eras)
        if (era.firstDate != 0 && daysSinceEpoch(dateOf(era.firstDate)) <= day && era.firstDraw > anchorDraw) {
            anchorDraw = era.firstDraw;
            anchorDay = daysSinceEpoch(dateOf(era.firstDate));
        }
    if (anchorDraw == 0)
        return 0;
    const long weeks = (day - anchorDay) / 7 + 2;  // the part week and a week's margin
    return anchorDraw + static_cast<long>(game.drawStep) * weeks * game.mostDrawsPerWeek();
}

// The day against the era's draw days: ok when it is one, ok and `moved`
// when it lies next to one, else failed with why.
Outcome checkDrawDay(const DrawEra& era, const DrawRecord& draw, bool& moved)
{
    const unsigned days = era.drawDays & EveryDay;
    const int weekday = weekdayOf(daysSinceEpoch(draw.date));
    if (days & (1u << weekday))
        return Outcome();
    const int before = (weekday + 6) % 7;
    const int after = (weekday + 1) % 7;
    if (days & ((1u << before) | (1u << after))) {
        moved = true;
        return Outcome();
    }
    return Outcome::failure("draw " + std::to_string(draw.drawNumber) + " of " + dayAndDate(draw.date) +
                            " is not a " + drawDaysText(days) + " draw");
}

// Everything of the calendar but the draw day: the game's first draw and
// day, today's bound, the numbering, the eras' first days and how far the
// draw numbers can have gone by the draw's day.
Outcome checkCalendar(const ResultsGame& game, const DrawRecord& draw, const Date& today)
{
    const std::string drawName = "draw " + std::to_string(draw.drawNumber);
    if (draw.drawNumber < game.firstKnownDraw)
        return Outcome::failure(drawName + " comes before draw " + std::to_string(game.firstKnownDraw) +
                                ", the first " + game.title + " draw");
    const long day = daysSinceEpoch(draw.date);
    if (game.firstKnownDate != 0 && day < daysSinceEpoch(dateOf(game.firstKnownDate)))
        return Outcome::failure(drawName + " of " + draw.date.toString() + " is dated before the first " +
                                game.title + " draw (" + dateOf(game.firstKnownDate).toString() + ")");
    if (day > daysSinceEpoch(today) + daysAheadAllowed)
        return Outcome::failure(drawName + " of " + draw.date.toString() +
                                " is dated more than a week after today (" + today.toString() + ")");
    if (draw.drawNumber >= game.steppedFrom && (draw.drawNumber - game.steppedFrom) % game.drawStep != 0)
        return Outcome::failure(drawName + " is not a " + game.title + " draw number: from draw " +
                                std::to_string(game.steppedFrom) + " they go up by " +
                                std::to_string(game.drawStep));
    for (const DrawEra& other : game.eras) {
        if (other.firstDate == 0)
            continue;
        const long eraDay = daysSinceEpoch(dateOf(other.firstDate));
        if (draw.drawNumber >= other.firstDraw && day < eraDay)
            return Outcome::failure(drawName + " of " + draw.date.toString() + " is dated before draw " +
                                    std::to_string(other.firstDraw) + " of " + dateOf(other.firstDate).toString());
        if (draw.drawNumber < other.firstDraw && day > eraDay)
            return Outcome::failure(drawName + " of " + draw.date.toString() + " is dated after draw " +
                                    std::to_string(other.firstDraw) + " of " + dateOf(other.firstDate).toString());
    }
    const long highest = highestDrawBy(game, draw.date);
    if (highest > 0 && draw.drawNumber > highest)
        return Outcome::failure(drawName + " cannot have been drawn by " + draw.date.toString());
    return Outcome();
}

// Whether two lines of one draw agree: the same day, and every number both
// hold the same (a short line holds fewer).
bool agree(const DrawRecord& a, const DrawRecord& b)
{
    const auto sameWhereBoth = [](const std::vector<int>& x, const std::vector<int>& y) {
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i] != 0 && y[i] != 0 && x[i] != y[i])
                return false;
        return true;
    };
    return a.date == b.date && sameWhereBoth(a.balls, b.balls) && sameWhereBoth(a.supplementaries, b.supplementaries);
}

}  // namespace

std::vector<std::string> splitFileLines(const std::string& bytes)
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

LineLayout layoutOf(const ResultsGame& game, int drawNumber)
{
    const DrawEra& era = game.eraOf(drawNumber);
    return {era.storedBalls(), era.supplementaries};
}

Outcome readResultsLine(const std::string& line, LayoutOfDraw layoutOfDraw, const void* context, DrawRecord& record)
{
    if (line.size() > maxLineLength)
        return Outcome::failure("it is longer than " + std::to_string(maxLineLength) + " characters");
    if (tooManyFields(line))
        return Outcome::failure("it has more than " + std::to_string(maxFieldCount) + " fields");
    // The fields are read in place, as views of the line: this runs for
    // every line of every stored file.
    FieldCursor fields(line);
    record.drawNumber = parseDrawNumber(std::string(fields.next()));
    if (record.drawNumber <= 0)
        return Outcome::failure("its draw number is not a whole number above 0");
    record.date = parseDate(std::string(fields.next()));
    if (record.date.isNull())
        return Outcome::failure("its date is not a real date written YYYYMMDD");
    const LineLayout layout = layoutOfDraw(context, record.drawNumber);
    const std::size_t ballCount = static_cast<std::size_t>(layout.balls);
    const std::size_t numberCount = ballCount + static_cast<std::size_t>(layout.supplementaries);
    record.balls.reserve(ballCount);
    record.supplementaries.reserve(static_cast<std::size_t>(layout.supplementaries));

    // The numbers stand before the first field holding a "$". Past the
    // layout's count, empty fields at the end (a line ending in a comma) and
    // columns of words cost nothing; another number, or an empty field
    // before more, means the line is of another layout.
    std::size_t fieldsRead = 0;
    std::size_t firstEmptyPast = 0;  // 1 + the index of a pending empty field past the count
    bool sawAmount = false;
    const auto tooMany = [&](std::size_t index) {
        return Outcome::failure("it holds " + std::to_string(index + 1) + " or more numbers where a draw " +
                                std::to_string(record.drawNumber) + " holds " + std::to_string(layout.balls) +
                                (layout.supplementaries ? " and " + std::to_string(layout.supplementaries) + " more"
                                                        : ""));
    };
    while (!fields.usedUp()) {
        const std::string_view fromField = fields.rest();
        const std::string_view field = fields.next();
        if (field.find('$') != std::string_view::npos) {
            // The dividends are read from this field to the end of the line.
            if (const std::size_t negative = negativeDividend(fromField))
                return Outcome::failure("its dividend of division " + std::to_string(negative) +
                                        " is written as a negative amount");
            readDividends(fromField, record.dividends);
            sawAmount = true;
            break;
        }
        const std::size_t i = fieldsRead++;
        const int value = numberField(field);
        if (i >= numberCount) {
            if (value == -1 && field.find('-') == std::string_view::npos) {
                if (firstEmptyPast == 0)
                    firstEmptyPast = i + 1;
                continue;
            }
            if (firstEmptyPast != 0)
                return tooMany(firstEmptyPast - 1);
            if (value == -2)
                continue;
            return tooMany(i);
        }
        const bool ball = i < ballCount;
        const std::size_t place = ball ? i + 1 : i + 1 - ballCount;
        if (value == -2)
            return Outcome::failure(std::string("its ") + (ball ? "winning number " : "supplementary ") +
                                    std::to_string(place) + " (" + printable(std::string(field), quotedLineLength) +
                                    ") is not a number");
        if (value == -1 && ball)
            return Outcome::failure("its winning number " + std::to_string(i + 1) + " is missing");
        if (value == 0)
            return Outcome::failure(std::string("its ") + (ball ? "winning number " : "supplementary ") +
                                    std::to_string(place) + " (0) is not a number from 1 up");
        (ball ? record.balls : record.supplementaries).push_back(std::max(value, 0));
    }
    // Empty fields at the end past the count are no numbers.
    const std::size_t numbersHeld = firstEmptyPast != 0 ? firstEmptyPast - 1 : fieldsRead;
    if (!record.balls.empty() && record.balls.size() < ballCount)
        return Outcome::failure("it ends after " + std::to_string(record.balls.size()) + " of its " +
                                std::to_string(layout.balls) + " winning numbers");
    if (record.balls.empty())
        return Outcome::failure("it holds no winning numbers");
    // Dividends follow a complete draw only: a line of another layout whose
    // numbers run out early is no short line of this one.
    if (sawAmount && numbersHeld < numberCount)
        return Outcome::failure("it holds " + std::to_string(numbersHeld) +
                                " numbers before its dividends where draw " + std::to_string(record.drawNumber) +
                                " holds " + std::to_string(numberCount));
    // A line ending after its winning numbers, or part-way through its
    // supplementaries, has not drawn the rest.
    record.supplementaries.resize(static_cast<std::size_t>(layout.supplementaries), 0);
    return Outcome();
}

Outcome readResultsLine(const ResultsGame& game, const std::string& line, DrawRecord& record)
{
    const LayoutOfDraw byEra = [](const void* context, int drawNumber) {
        return layoutOf(*static_cast<const ResultsGame*>(context), drawNumber);
    };
    return readResultsLine(line, byEra, &game, record);
}

Date likelyDrawDate(const ResultsGame& game, int drawNumber)
{
    // The nearest draw whose day is known: the era's first, else the
    // game's first, else the next era's first.
    const DrawEra& era = game.eraOf(drawNumber);
    int anchorDraw = 0;
    int anchorDate = 0;
    if (era.firstDate != 0 && drawNumber >= era.firstDraw) {
        anchorDraw = era.firstDraw;
        anchorDate = era.firstDate;
    } else if (game.firstKnownDate != 0 && drawNumber >= game.firstKnownDraw) {
        anchorDraw = game.firstKnownDraw;
        anchorDate = game.firstKnownDate;
    } else {
        for (const DrawEra& later : game.eras)
            if (later.firstDate != 0 && later.firstDraw > drawNumber) {
                anchorDraw = later.firstDraw;
                anchorDate = later.firstDate;
                break;
            }
    }
    if (anchorDraw == 0)
        return Date();
    const unsigned days = era.drawDays & EveryDay;
    int perWeek = 0;
    for (unsigned bits = days; bits; bits &= bits - 1)
        ++perWeek;
    // Saturday draws went up by 1 before they went up by 2.
    const auto drawsBetween = [&game](int from, int to) {
        long count = 0;
        const int stepped = std::max(from, std::min(to, game.steppedFrom));
        count += stepped - from;
        count += (to - stepped) / game.drawStep;
        return count;
    };
    long draws = drawNumber >= anchorDraw ? drawsBetween(anchorDraw, drawNumber) : -drawsBetween(drawNumber, anchorDraw);
    long day = daysSinceEpoch(dateOf(anchorDate));
    day += draws / perWeek * 7;
    draws %= perWeek;
    for (; draws > 0; --draws)
        do
            ++day;
        while (!(days & (1u << weekdayOf(day))));
    for (; draws < 0; ++draws)
        do
            --day;
        while (!(days & (1u << weekdayOf(day))));
    return dateFromEpochDays(day);
}

std::string drawDaysText(unsigned drawDays)
{
    std::vector<const char*> names;
    for (int day = 1; day <= 7; ++day)  // Monday first, Sunday last
        if (drawDays & (1u << (day % 7)))
            names.push_back(weekdayNames[day % 7]);
    if (names.size() == 7)
        return "daily";
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

std::string dayAndDate(const Date& date)
{
    return std::string(weekdayNames[weekdayOf(daysSinceEpoch(date))]) + " " + date.toString();
}

DrawVerdict checkDraw(const ResultsGame& game, const DrawRecord& draw, const Date& today)
{
    DrawVerdict verdict;
    const DrawEra& era = game.eraOf(draw.drawNumber);
    if (draw.date.isNull()) {
        verdict.outcome = Outcome::failure("draw " + std::to_string(draw.drawNumber) + " has no real date");
        return verdict;
    }
    verdict.outcome = checkCalendar(game, draw, today);
    if (!verdict.outcome.ok())
        return verdict;
    const Outcome day = checkDrawDay(era, draw, verdict.moved);
    Outcome numbers = checkEraNumbers(era, draw);
    if (!day.ok()) {
        // The day is told first; whether all else is the game's weighs when
        // a whole file is judged.
        verdict.dayOnly = numbers.ok();
        verdict.outcome = day;
        return verdict;
    }
    verdict.outcome = std::move(numbers);
    return verdict;
}

bool isShortLine(const ResultsGame& game, const DrawRecord& draw)
{
    if (!draw.dividends.empty() || game.eraOf(draw.drawNumber).supplementaries == 0)
        return false;
    return std::all_of(draw.supplementaries.begin(), draw.supplementaries.end(), [](int n) { return n == 0; });
}

bool believedOver(const ResultsGame& game, const DrawRecord& later, const DrawRecord& earlier)
{
    return !isShortLine(game, later) || isShortLine(game, earlier);
}

Outcome checkNumbers(const ResultsGame& game, const DrawRecord& draw)
{
    return checkEraNumbers(game.eraOf(draw.drawNumber), draw);
}

Outcome checkLatestDraw(const ResultsGame& game, int drawNumber, int knownDraw, const Date& knownDate,
                        const Date& today)
{
    long highest = highestDrawBy(game, today);
    if (knownDraw > 0 && !knownDate.isNull()) {
        const long weeks = (daysSinceEpoch(today) - daysSinceEpoch(knownDate)) / 7 + 2;
        const long byStored = knownDraw + static_cast<long>(game.drawStep) * std::max(weeks, 2L) *
                                              game.mostDrawsPerWeek();
        highest = highest > 0 ? std::min(highest, byStored) : byStored;
    }
    if (highest > 0 && drawNumber > highest)
        return Outcome::failure("the service names draw " + std::to_string(drawNumber) +
                                ", which cannot have been drawn yet");
    return Outcome();
}

Outcome ResultsRead::check() const
{
    if (!order.ok())
        return order;
    if (!refusedLines.empty())
        return Outcome::failure(refusedLines.front());
    if (linesAfterEnd > 0)
        return Outcome::failure(firstLineAfterEnd + ": it follows an empty line, after which nothing is read");
    if (draws.empty())
        return Outcome::failure("it holds no draws");
    return Outcome();
}

ResultsRead readResults(const ResultsGame& game, const std::string& bytes, const Date& today)
{
    ResultsRead read;
    const std::vector<std::string> lines = splitFileLines(bytes);
    std::map<int, std::size_t> drawAt;  // draw number -> the draw read that is believed
    bool ended = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        if (line.empty()) {
            ended = ended || i > 0;
            continue;
        }
        if (ended) {
            if (read.linesAfterEnd++ == 0)
                read.firstLineAfterEnd = "line " + std::to_string(lineNumber) + " (" +
                                         printable(line, quotedLineLength) + ")";
            continue;
        }
        DrawRecord record;
        Outcome taken = readResultsLine(game, line, record);
        if (i == 0 && !taken.ok())
            continue;  // the heading
        const bool readable = record.drawNumber > 0 && !record.date.isNull();
        read.readable += readable ? 1 : 0;
        if (taken.ok()) {
            const DrawVerdict verdict = checkDraw(game, record, today);
            read.dayOnly += verdict.dayOnly ? 1 : 0;
            taken = verdict.outcome;
        }
        if (!taken.ok()) {
            read.refusedLines.push_back(lineReport(lineNumber, line, taken.reason()));
            if (readable && read.firstRefusedDraw.empty())
                read.firstRefusedDraw = read.refusedLines.back();
            continue;
        }
        ++read.accepted;
        const auto earlier = drawAt.find(record.drawNumber);
        if (earlier != drawAt.end()) {
            const DrawRecord& before = read.draws[earlier->second];
            // A short line and the full line of one day are one draw, whatever
            // the short line holds.
            const bool shortAndFull = before.date == record.date &&
                                      isShortLine(game, before) != isShortLine(game, record);
            if (!agree(before, record) && !shortAndFull) {
                read.refusedLines.push_back(lineReport(lineNumber, line,
                                                       "draw " + std::to_string(record.drawNumber) +
                                                           " is also on line " +
                                                           std::to_string(read.lineNumbers[earlier->second]) +
                                                           " with other numbers or another date"));
                continue;
            }
        }
        if (earlier == drawAt.end() || believedOver(game, record, read.draws[earlier->second]))
            drawAt[record.drawNumber] = read.draws.size();
        read.draws.push_back(std::move(record));
        read.lineNumbers.push_back(lineNumber);
    }
    // Draw numbers and days rise together.
    const DrawRecord* previous = nullptr;
    for (const auto& entry : drawAt) {
        const DrawRecord& draw = read.draws[entry.second];
        if (previous && daysSinceEpoch(draw.date) < daysSinceEpoch(previous->date) && read.order.ok()) {
            read.order = Outcome::failure("line " + std::to_string(read.lineNumbers[entry.second]) + ": draw " +
                                          std::to_string(draw.drawNumber) + " of " + draw.date.toString() +
                                          " is dated before draw " + std::to_string(previous->drawNumber) +
                                          " of " + previous->date.toString());
        }
        previous = &draw;
    }
    return read;
}
