// The commands on saved games: generate, list and check.

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "app/cli/Commands.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "games/Money.h"
#include "games/TicketFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Reads a count typed by the player. It is false only for text that is no whole number at all: a
// number beyond long long is clamped to the nearest end of the range and returned as true, so
// generateCommand passes it to requireGameCount like any other number.
bool parseWholeInt(const std::string& text, long long& value)
{
    std::string_view digits = text;
    // One leading plus is dropped, so "+12" is read as "12"; the empty check comes first because
    // front() needs a character.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    switch (readWholeNumber(digits, value)) {
    case WholeNumberRead::Read:
        return true;
    case WholeNumberRead::OutOfRange:
        // A count too long for any integer is still a count, just far too many.
        value = digits.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        return true;
    default:
        return false;
    }
}

}  // namespace

// A number out of int range is a usage error too.
std::vector<int> parseNumberList(const std::string& option, const std::string& text)
{
    std::vector<int> numbers;
    // For "7,12,30" the items start at 0, 2 and 5, and the missing third comma ends the loop. An
    // empty text or a trailing comma still gives one empty item, because start is never past the
    // end of the text, where substr would throw.
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = 0;
        if (!isWholeNumber(item, value))
            throw UsageError(option + " takes whole numbers separated by commas, not \"" + text +
                             "\"");
        numbers.push_back(value);
        if (comma == std::string::npos)
            return numbers;
        start = comma + 1;
    }
}

namespace {

// Amounts are returned in cents, in the order typed. The comma is always a separator, so
// "$1,000.50" is split into "1" and "000.50"; an amount must be typed without thousands commas.
std::vector<Cents> parsePrizeList(const std::string& text)
{
    std::vector<Cents> prizes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The dollar sign is optional and one is dropped; a lone "$" becomes empty and is refused
        // below.
        if (!item.empty() && item[0] == '$')
            item.erase(0, 1);
        Cents amount = 0;
        // parseDollars has to use up the whole item, so an amount with other text after it is
        // refused instead of being cut short.
        if (item.empty() || parseDollars(item.data(), item.size(), amount) != item.size() || amount < 0)
            throw UsageError("--prizes takes amounts in dollars separated by commas, not \"" +
                             text + "\"");
        prizes.push_back(amount);
        if (comma == std::string::npos)
            return prizes;
        start = comma + 1;
    }
}

// A draw typed on the command line: one option each, none twice.
struct TypedDraw {
    std::vector<int> winning;
    std::vector<int> supplementaries;
    // A list although a draw has one Powerball: it is read by parseNumberList and handed on in the
    // same place as the supplementaries. requireDrawShape checks that it holds exactly one number.
    std::vector<int> powerball;
    std::vector<Cents> prizes;
    // The flags tell an option left out from one with the wrong number of values, which get
    // different messages.
    bool haveWinning = false;
    bool haveSupplementaries = false;
    bool havePowerball = false;
    bool havePrizes = false;
};

// Refuses a draw that does not have the shape of the format's draws, so the
// player learns what to type rather than what the engine makes of a gap.
void requireDrawShape(const TicketFormat& format, const TypedDraw& draw)
{
    const std::string title = format.title;
    const std::string game = (std::strchr("AEIOU", title[0]) ? "an " : "a ") + title;  // "an Oz Lotto", "a Tattslotto"
    if (draw.winning.size() != static_cast<std::size_t>(format.drawSize))
        throw UsageError(game + " draw has " + std::to_string(format.drawSize) + " numbers");
    // Options the format has no place for are refused before missing ones are asked for.
    // checkCommand relies on this: a Powerball that gets past here belongs to a format that has
    // one.
    if (format.supplementaries == 0 && draw.haveSupplementaries)
        throw UsageError(game + " draw has no supplementary numbers");
    if (!format.hasPowerball() && draw.havePowerball)
        throw UsageError("only a powerball draw has a Powerball");
    if (format.hasPowerball() && !draw.havePowerball)
        throw UsageError(game + " draw needs its Powerball (--powerball)");
    if (format.supplementaries > 0) {
        const std::string wanted = std::to_string(format.supplementaries);
        if (!draw.haveSupplementaries)
            throw UsageError(game + " draw needs its " + wanted + " supplementary numbers (--supp)");
        if (draw.supplementaries.size() != static_cast<std::size_t>(format.supplementaries))
            throw UsageError("--supp takes " + wanted + " numbers for " + game + " draw");
        // Sorting puts equal numbers side by side, where adjacent_find sees them: 5,9,5 becomes
        // 5,5,9. A copy is sorted so that the draw keeps the order typed.
        std::vector<int> sorted = draw.supplementaries;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            throw UsageError("--supp takes different numbers: a draw never repeats one");
    }
    if (draw.havePowerball && draw.powerball.size() != 1)
        throw UsageError("--powerball takes one number");
}

}  // namespace

void writeText(std::ostream& out, const std::string& text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A lone "-" is not an option, which lets tickets export take it for standard output. A negative
// number such as "-5" is one, so generateCommand makes its own test instead of calling this.
bool isOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// Moves i onto the value, so that the caller's own ++i goes on to the next argument: with "-o",
// "out.txt" and i at 0 it returns "out.txt" and leaves i at 1. The value is taken as it stands,
// even with a leading dash. The reference points into args.
const std::string& optionValue(const CommandArguments& args, std::size_t& i)
{
    if (i + 1 >= args.size())
        throw UsageError(args[i] + " needs a value");
    return args[++i];
}

void requireOnce(bool& seen, const std::string& option)
{
    if (seen)
        throw UsageError(option + " is given twice");
    seen = true;
}

int generateCommand(const CommandArguments& args, std::ostream& out)
{
    std::vector<std::string> positional;
    bool ensurePowerball = false;
    std::string outputFile;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ensure-powerball") {
            ensurePowerball = true;
        } else if (args[i] == "-o") {
            requireOnce(haveOutput, args[i]);
            outputFile = optionValue(args, i);
        } else if (args[i].size() > 1 && args[i][0] == '-' && !(args[i][1] >= '0' && args[i][1] <= '9')) {
            // A dash followed by a digit does not come here: "-5" is kept as a positional word, so
            // it is judged as a count and not as an unknown option.
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        throw UsageError("generate takes a game and a count");
    const TicketFormat& format = formatFrom(positional[0]);
    if (ensurePowerball && !format.hasPowerball())
        throw UsageError("--ensure-powerball is for powerball games only");
    long long count = 0;
    if (!parseWholeInt(positional[1], count))
        throw UsageError("the count must be a whole number, not \"" + positional[1] + "\"");
    // This has to come before the cast to int below, since the count may still be as large as a
    // long long holds.
    requireGameCount(count);

    const std::unique_ptr<LottoGame> games = generateBatch(format, static_cast<int>(count), ensurePowerball);
    if (haveOutput)
        games->saveToFile(outputFile);
    else
        writeText(out, games->listing());
    return 0;
}

int listCommand(const CommandArguments& args, std::ostream& out)
{
    if (args.size() != 1 || isOption(args[0]))
        throw UsageError("list takes one file");
    // A null format means the file is not a system entries file, and it is then opened as a batch
    // of games.
    if (systemFileFormat(args[0])) {
        listEntries(args[0], out);
        return 0;
    }
    writeText(out, openBatch(args[0])->listing());
    return 0;
}

int checkCommand(const CommandArguments& args, std::ostream& out)
{
    std::string fileName;
    bool haveFile = false;
    TypedDraw draw;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option's name while optionValue moves i on, so the messages below
        // name the option and not its value.
        const std::string& arg = args[i];
        if (arg == "--draw") {
            requireOnce(draw.haveWinning, arg);
            draw.winning = parseNumberList(arg, optionValue(args, i));
        } else if (arg == "--supp") {
            requireOnce(draw.haveSupplementaries, arg);
            draw.supplementaries = parseNumberList(arg, optionValue(args, i));
        } else if (arg == "--powerball") {
            requireOnce(draw.havePowerball, arg);
            draw.powerball = parseNumberList(arg, optionValue(args, i));
        } else if (arg == "--prizes") {
            requireOnce(draw.havePrizes, arg);
            draw.prizes = parsePrizeList(optionValue(args, i));
        } else if (arg.size() > 1 && arg[0] == '-') {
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
    if (!draw.haveWinning)
        throw UsageError("check needs the draw numbers (--draw)");

    if (const TicketFormat* entries = systemFileFormat(fileName)) {
        requireDrawShape(*entries, draw);
        // The Powerball and the supplementaries share one parameter, and a null prize pointer says
        // that no prizes were typed, which differs from an empty list.
        return checkEntriesAgainstTypedDraw(fileName, draw.winning,
                                            draw.havePowerball ? draw.powerball : draw.supplementaries,
                                            draw.havePrizes ? &draw.prizes : nullptr, out);
    }
    const std::unique_ptr<LottoGame> games = openBatch(fileName);
    // The format is known only once the batch is open. The draw's shape is checked before the game
    // count, so a mistyped draw is reported even for a batch without games.
    requireDrawShape(games->format(), draw);
    if (games->gameCount() == 0)
        throw PelloraException("No games to check.", " ");
    // The draw and any prizes must be set before check() is asked for its report.
    games->setDraw(draw.winning, draw.havePowerball ? draw.powerball : draw.supplementaries);
    if (draw.havePrizes)
        games->setPrizes(draw.prizes);
    writeText(out, games->check());
    return 0;
}
