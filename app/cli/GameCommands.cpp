// The commands on saved games: generate, list and check.

#include "app/PelloraException.h"
#include "app/cli/Commands.h"
#include "games/LottoGame.h"
#include "games/LottostrikeGame.h"
#include "games/Money.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr long long mostGames = 1048576;

struct GameName {
    const char* name;
    GameType type;
};

const GameName gameNames[] = {
    {"tatts", TATTS}, {"ozlotto", OZLOTTO}, {"powerball", POWERBALL},
    {"strike", LOTTOSTRIKE}, {"setforlife", SETFORLIFE},
};

GameType gameFromName(const std::string& name)
{
    for (const GameName& game : gameNames)
        if (name == game.name)
            return game.type;
    throw UsageError("unknown game \"" + name + "\"");
}

const char* nameOfGame(GameType type)
{
    for (const GameName& game : gameNames)
        if (game.type == type)
            return game.name;
    return "?";
}

bool parseWholeInt(const std::string& text, long long& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    if (begin == end || result.ptr != end)
        return false;
    // A count too long for any integer is still a count, just far too many.
    if (result.ec == std::errc::result_out_of_range)
        value = *begin == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return true;
}

// "3,11,19" as ints; a number out of int range is a usage error too.
std::vector<int> parseNumberList(const std::string& option, const std::string& text)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = 0;
        const auto result = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size())
            throw UsageError(option + " takes whole numbers separated by commas, not \"" + text + "\"");
        numbers.push_back(value);
        if (comma == std::string::npos)
            return numbers;
        start = comma + 1;
    }
}

std::vector<Cents> parsePrizeList(const std::string& text)
{
    std::vector<Cents> prizes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty() && item[0] == '$')
            item.erase(0, 1);
        Cents amount = 0;
        if (item.empty() || parseDollars(item.data(), item.size(), amount) != item.size() || amount < 0)
            throw UsageError("--prizes takes amounts in dollars separated by commas, not \"" + text + "\"");
        prizes.push_back(amount);
        if (comma == std::string::npos)
            return prizes;
        start = comma + 1;
    }
}

// The value after an option, or a usage error when it is missing.
const std::string& optionValue(const CommandArguments& args, std::size_t& i)
{
    if (i + 1 >= args.size())
        throw UsageError(args[i] + " needs a value");
    return args[++i];
}

std::unique_ptr<LottoGame> generateGames(GameType type, int count, bool ensurePowerball)
{
    switch (type) {
    case TATTS: return std::make_unique<tattslottoGame>(count);
    case OZLOTTO: return std::make_unique<ozlottoGame>(count);
    case POWERBALL: return std::make_unique<powerballGame>(count, ensurePowerball);
    case LOTTOSTRIKE: return std::make_unique<lottostrikeGame>(count);
    case SETFORLIFE: return std::make_unique<setforlifeGame>(count);
    default: return nullptr;
    }
}

// Opens a saved-game file the way the main window's "Open" does.
std::unique_ptr<LottoGame> openGames(const std::string& fileName)
{
    switch (readGameType(fileName.c_str())) {
    case TATTS: return std::make_unique<tattslottoGame>(fileName.c_str());
    case OZLOTTO: return std::make_unique<ozlottoGame>(fileName.c_str());
    case POWERBALL: return std::make_unique<powerballGame>(fileName.c_str());
    case LOTTOSTRIKE: return std::make_unique<lottostrikeGame>(fileName.c_str());
    case SETFORLIFE: return std::make_unique<setforlifeGame>(fileName.c_str());
    default:
        throw PelloraException("This isn't a file created by this program.\nNot going to try to open it.",
                               fileName.c_str());
    }
}

GameType typeOf(const LottoGame& games)
{
    if (dynamic_cast<const powerballGame*>(&games))
        return POWERBALL;
    if (dynamic_cast<const lottostrikeGame*>(&games))
        return LOTTOSTRIKE;
    if (dynamic_cast<const ozlottoGame*>(&games))
        return OZLOTTO;
    if (dynamic_cast<const setforlifeGame*>(&games))
        return SETFORLIFE;
    return TATTS;
}

int drawSize(GameType type)
{
    switch (type) {
    case OZLOTTO: return 7;
    case LOTTOSTRIKE: return 4;
    case SETFORLIFE: return 8;
    default: return 6;
    }
}

}  // namespace

void writeText(std::ostream& out, const std::string& text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
            outputFile = optionValue(args, i);
            haveOutput = true;
        } else if (args[i].size() > 1 && args[i][0] == '-' && !(args[i][1] >= '0' && args[i][1] <= '9')) {
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        throw UsageError("generate takes a game and a count");
    const GameType type = gameFromName(positional[0]);
    if (ensurePowerball && type != POWERBALL)
        throw UsageError("--ensure-powerball is for powerball games only");
    long long count = 0;
    if (!parseWholeInt(positional[1], count))
        throw UsageError("the count must be a whole number, not \"" + positional[1] + "\"");
    if (count == 0)
        throw PelloraException("How many games?",
                               "Please enter the number of games you wish to generate numbers for.");
    if (count < 0 || count > mostGames)
        throw PelloraException("Can't do more than a million or so games", " ");

    const std::unique_ptr<LottoGame> games = generateGames(type, static_cast<int>(count), ensurePowerball);
    if (haveOutput)
        games->saveToFile(outputFile);
    else
        writeText(out, games->listing());
    return 0;
}

int listCommand(const CommandArguments& args, std::ostream& out)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        throw UsageError("list takes one file");
    writeText(out, openGames(args[0])->listing());
    return 0;
}

int checkCommand(const CommandArguments& args, std::ostream& out)
{
    std::string fileName;
    bool haveFile = false;
    std::vector<int> draw;
    std::vector<int> supplementaries;
    std::vector<int> powerball;
    std::vector<Cents> prizes;
    bool haveDraw = false;
    bool haveSupplementaries = false;
    bool havePowerball = false;
    bool havePrizes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--draw") {
            draw = parseNumberList(arg, optionValue(args, i));
            haveDraw = true;
        } else if (arg == "--supp") {
            supplementaries = parseNumberList(arg, optionValue(args, i));
            haveSupplementaries = true;
        } else if (arg == "--powerball") {
            powerball = parseNumberList(arg, optionValue(args, i));
            havePowerball = true;
        } else if (arg == "--prizes") {
            prizes = parsePrizeList(optionValue(args, i));
            havePrizes = true;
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
    if (!haveDraw)
        throw UsageError("check needs the draw numbers (--draw)");
    if (haveSupplementaries && supplementaries.size() != 2)
        throw UsageError("--supp takes two numbers");
    if (havePowerball && powerball.size() != 1)
        throw UsageError("--powerball takes one number");

    const std::unique_ptr<LottoGame> games = openGames(fileName);
    const GameType type = typeOf(*games);
    const std::string game = nameOfGame(type);
    if (draw.size() != static_cast<std::size_t>(drawSize(type)))
        throw UsageError("a " + game + " draw has " + std::to_string(drawSize(type)) + " numbers");
    const bool takesSupplementaries = type == TATTS || type == OZLOTTO || type == SETFORLIFE;
    if (haveSupplementaries && !takesSupplementaries)
        throw UsageError("a " + game + " draw has no supplementary numbers");
    if (havePowerball && type != POWERBALL)
        throw UsageError("only a powerball draw has a Powerball");

    if (games->gameCount() == 0)
        throw PelloraException("No games to check.", " ");
    if (type == POWERBALL) {
        // An empty field reaches the game as 0, and so does a missing option.
        const int ball = havePowerball ? powerball[0] : 0;
        static_cast<powerballGame&>(*games).setPowerballDraw(draw[0], draw[1], draw[2], draw[3], draw[4],
                                                             draw[5], ball);
    } else {
        games->setDrawNumbers(draw);
        if (takesSupplementaries) {
            if (!haveSupplementaries)
                supplementaries = {0, 0};
            games->setSupplementaries(supplementaries[0], supplementaries[1]);
        }
    }
    if (havePrizes)
        games->setPrizes(prizes);
    writeText(out, games->check());
    return 0;
}
