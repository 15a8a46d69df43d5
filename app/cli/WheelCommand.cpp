// The wheel command: games made from the player's chosen numbers with a
// guarantee, written as an ordinary ticket file; and the check of any
// ticket file's games against a guarantee.

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "app/cli/Commands.h"
#include "games/Catalogue.h"
#include "games/Money.h"
#include "games/TicketFile.h"
#include "games/TicketText.h"
#include "games/Tickets.h"
#include "games/Wheel.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <random>

namespace {

// Builds games that meet a guarantee from chosen numbers, or tests the games of a ticket file
// against one. readOptions gathers the arguments into a WheelOptions without weighing them against
// each other; wheelCommand then passes it to verifyWheel or checks it, runs the search and writes
// the games. Both paths use guaranteeFrom and chosenNumbers, so the same limits hold for building
// and verifying. The returned value is 1 only when a verified guarantee fails, and refusals are
// thrown.
struct WheelOptions {
    std::vector<std::string> positional;
    // Kept as typed and parsed later by guaranteeFrom, which can then tell a missing guarantee
    // from a malformed one.
    std::string guaranteeText;
    std::string verifyFile;
    std::string fileName;
    std::vector<int> powerball;
    double seconds = defaultWheelSeconds;
    // Zero is a valid seed, so haveSeed, not this value, tells whether one was given. Without one,
    // wheelCommand stores a random seed here.
    std::uint64_t seed = 0;
    Cents price = 0;
    bool haveGuarantee = false;
    bool verify = false;
    bool haveSeconds = false;
    bool haveSeed = false;
    bool havePrice = false;
    bool havePowerball = false;
    bool haveOutput = false;
    bool append = false;
};

double secondsFrom(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "10s" is refused. from_chars also accepts
    // "nan", which would slip past both range comparisons because they are false for it; isfinite
    // stops that.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.1 || value > 3600)
        throw UsageError("--seconds takes the time to search in seconds, 0.1 to 3600, not \"" + text + "\"");
    return value;
}

std::uint64_t seedFrom(const std::string& text)
{
    // The 64-bit type sets the upper limit quoted in the message, 2^64 - 1.
    std::uint64_t value = 0;
    if (!isWholeNumber(text, value))
        throw UsageError("--seed takes a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
    return value;
}

WheelOptions readOptions(const CommandArguments& args)
{
    // Options are judged one at a time here. Which of them may go together depends on --verify, so
    // verifyWheel and wheelCommand decide that.
    WheelOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--guarantee") {
            requireOnce(o.haveGuarantee, arg);
            o.guaranteeText = optionValue(args, i);
        } else if (arg == "--verify") {
            requireOnce(o.verify, arg);
            o.verifyFile = optionValue(args, i);
        } else if (arg == "--seconds") {
            requireOnce(o.haveSeconds, arg);
            o.seconds = secondsFrom(optionValue(args, i));
        } else if (arg == "--seed") {
            requireOnce(o.haveSeed, arg);
            o.seed = seedFrom(optionValue(args, i));
        } else if (arg == "--price") {
            requireOnce(o.havePrice, arg);
            o.price = priceFrom(optionValue(args, i));
        } else if (arg == "--powerball") {
            requireOnce(o.havePowerball, arg);
            o.powerball = parseNumberList(arg, optionValue(args, i));
        } else if (arg == "-o" || arg == "-a") {
            // Both options share haveOutput, so a second output of either kind is refused, and
            // append records which one was used.
            if (o.haveOutput)
                throw UsageError("wheel takes one of -o and -a, once");
            o.haveOutput = true;
            o.append = arg == "-a";
            o.fileName = optionValue(args, i);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to count as an option and becomes positional, while "-5" is
            // refused as unknown.
            throw UsageError("unknown option " + arg);
        } else {
            o.positional.push_back(arg);
        }
    }
    return o;
}

std::string formatNames()
{
    std::string names;
    const std::vector<const TicketFormat*> formats = wheelFormats();
    // The separator is chosen before each name: none for the first, " and " for the last, a comma
    // otherwise. Three names give "a, b and c", two give "a and b", and a single one stands alone
    // because the first case is tested first.
    for (std::size_t i = 0; i < formats.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == formats.size() ? " and " : ", ") + formats[i]->commandName;
    return names;
}

Guarantee guaranteeFrom(const WheelOptions& o)
{
    if (!o.haveGuarantee)
        throw UsageError("wheel needs --guarantee M-if-P, as 3-if-3: a game holds M winning numbers whenever P "
                         "of the winning numbers are among yours");
    Guarantee guarantee;
    if (!parseGuarantee(o.guaranteeText, guarantee))
        throw UsageError("--guarantee takes M-if-P, as 3-if-4, not \"" + o.guaranteeText + "\"");
    return guarantee;
}

// The chosen numbers, refused with what is allowed.
std::vector<int> chosenNumbers(const TicketFormat& format, const std::string& text, Guarantee guarantee)
{
    const std::vector<int> numbers = parseNumberList("the numbers", text);
    // checkWheel explains its own refusal, and that reason is passed on as a usage error.
    const Outcome makesWheel = checkWheel(format, numbers, guarantee);
    if (!makesWheel.ok())
        throw UsageError(makesWheel.reason());
    return numbers;
}

std::string numbersText(const std::vector<int>& numbers)
{
    // 4, 11, 20 becomes "4 11 20"; the empty text marks the first number, which takes no space
    // before it.
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

int verifyWheel(const WheelOptions& o, std::ostream& out)
{
    // These options steer the search or its output, and verifying does neither. haveOutput covers
    // both -o and -a.
    if (o.haveSeconds || o.haveSeed || o.havePrice || o.havePowerball || o.haveOutput)
        throw UsageError("wheel --verify takes a ticket file, the numbers and --guarantee only");
    // Only the numbers are positional here, since the game's format comes from the ticket file;
    // building a wheel takes two.
    if (o.positional.size() != 1)
        throw UsageError("wheel --verify takes a ticket file and the numbers separated by commas");
    const Guarantee guarantee = guaranteeFrom(o);
    const std::unique_ptr<Tickets> tickets = openTickets(o.verifyFile);
    const TicketFormat& format = tickets->format();
    // The limits on the numbers depend on the format, so the file must be open before they can be
    // checked.
    const std::vector<int> chosen = chosenNumbers(format, o.positional[0], guarantee);
    if (tickets->entryCount() == 0)
        throw PelloraException("No games to check.", o.verifyFile);

    // Only the main numbers are compared; an entry's Powerball plays no part in the guarantee.
    std::vector<std::vector<int>> games;
    for (int i = 0; i < tickets->entryCount(); ++i)
        games.push_back(tickets->entry(i).numbers);
    const std::string words = guaranteeInWords(format, static_cast<int>(chosen.size()), guarantee);
    std::vector<int> uncovered;
    // On failure, uncovered holds a set of the chosen numbers that no game serves, which the
    // message below shows as the counterexample.
    if (guaranteeHolds(games, chosen, guarantee, &uncovered)) {
        out << "the guarantee holds: " << words << "\n";
        return 0;
    }
    out << "the guarantee fails: no game holds " << guarantee.match << " of " << numbersText(uncovered)
        << ", which are " << guarantee.ofDrawn << " of your numbers\n";
    // A failed guarantee is a result, not an error: it is written to the normal output and told
    // apart by the returned 1.
    return 1;
}

// What the wheel is and what it promises, on standard error: the games go
// to standard output or the file.
void describeWheel(const TicketFormat& format, const std::vector<int>& chosen, Guarantee guarantee,
                   const Wheel& wheel, const WheelOptions& o)
{
    const int v = static_cast<int>(chosen.size());
    const long long games = static_cast<long long>(wheel.games.size());
    // For scale, the full count is every way to pick one game from the chosen numbers: 10 numbers
    // at 6 to a game make 210.
    std::cerr << games << (games == 1 ? " game" : " games") << "; every game of your " << v << " numbers would be "
              << choose(v, format.numbersPerGame) << ".\n"
              << "Guarantee: " << guaranteeInWords(format, v, guarantee) << ".\n";
    // There are three cases: the wheel is proven smallest, a lower bound is known but not proven
    // to be met, or there is no bound, marked by a value of 0. Only the first claims that fewer
    // games are impossible; the others say what the search found in its time.
    if (wheel.provenSmallest)
        std::cerr << "Proven smallest: no wheel with this guarantee has fewer games (Schönheim bound " << wheel.bound
                  << ").\n";
    else if (wheel.bound > 0)
        std::cerr << "Bound: no wheel with this guarantee has fewer than " << wheel.bound
                  << " games (Schönheim bound); none with fewer than " << games << " was found in the time.\n";
    else
        std::cerr << "Bound: none is known for M below P; none with fewer than " << games
                  << " games was found in the time.\n";
    // The cost counts the games of this wheel only, not those already in a file being appended to.
    // 12 games at 110 cents come to 1320 cents.
    if (o.havePrice)
        std::cerr << "Cost: $" << formatDollarsGrouped(o.price * games) << " (" << games << (games == 1 ? " game" : " games") << " at $"
                  << formatDollars(o.price) << ")\n";
    // Shown even when the seed was drawn at random, as the user could not learn it otherwise.
    std::cerr << "Seed: " << o.seed << " (--seed " << o.seed << " makes this wheel again)\n";
}

}  // namespace

int wheelCommand(const CommandArguments& args, std::ostream& out)
{
    WheelOptions o = readOptions(args);
    // This branch comes before the count of positional arguments, because verifying takes one
    // where building takes two.
    if (o.verify)
        return verifyWheel(o, out);
    if (o.positional.size() != 2)
        throw UsageError("wheel takes a game and your numbers separated by commas");
    const TicketFormat& format = formatFrom(o.positional[0]);
    if (!wheelsFit(format))
        throw UsageError("wheel takes the formats " + formatNames() + ", not " + format.commandName);
    const Guarantee guarantee = guaranteeFrom(o);
    const std::vector<int> chosen = chosenNumbers(format, o.positional[1], guarantee);
    if (o.havePowerball && !format.hasPowerball())
        throw UsageError("--powerball is for powerball games only");
    if (format.hasPowerball() && !o.havePowerball)
        throw UsageError("a powerball wheel needs --powerball P: every game plays that Powerball");
    // Stays 0 for formats without a Powerball, the same value systemCommand stores for them.
    int powerball = 0;
    if (o.havePowerball) {
        // The range is checked here because the games are added below without the
        // requireValidEntry call that systemCommand makes. The size test comes first, so the
        // element is read only when it exists.
        if (o.powerball.size() != 1 || o.powerball[0] < 1 || o.powerball[0] > format.highestPowerball)
            throw UsageError("--powerball takes one Powerball of 1.." + std::to_string(format.highestPowerball));
        powerball = o.powerball[0];
    }
    // Two 32-bit values fill the 64-bit seed. The cast must come before the shift, since shifting
    // a 32-bit value by 32 is undefined.
    if (!o.haveSeed)
        o.seed = (static_cast<std::uint64_t>(std::random_device()()) << 32) | std::random_device()();

    // A file that cannot take the games is refused before the search.
    std::unique_ptr<Tickets> tickets = ticketsToWrite(format, o.fileName, o.append);
    WheelRequest request;
    // The request holds a pointer, so the format must outlive the search.
    request.format = &format;
    request.numbers = chosen;
    request.guarantee = guarantee;
    request.seconds = o.seconds;
    request.seed = o.seed;
    const Wheel wheel = buildWheel(request);
    // New games follow any that were loaded for -a. Each carries the same Powerball, and the false
    // marks it as not a PowerHit entry.
    for (const std::vector<int>& game : wheel.games)
        tickets->add(TicketEntry{game, powerball, false});
    // Without a file, the games are written with ticketText, not with the ticketFileText that
    // writeTickets would send to the stream.
    if (o.haveOutput)
        writeTickets(*tickets, o.fileName, out);
    else
        writeText(out, ticketText(*tickets));
    // Comes last, so if writing the games throws, no description of the wheel is printed.
    describeWheel(format, chosen, guarantee, wheel, o);
    return 0;
}
