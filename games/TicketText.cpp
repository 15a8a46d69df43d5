#include "games/TicketText.h"

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "games/Bits.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace {

// Lines read between two calls of the progress function: few enough that
// a press of Cancel is seen within a few milliseconds on a slow or busy
// machine, and the call is nothing against reading them.
constexpr int linesPerProgress = 4096;

std::string lowerCase(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A line that names what it is, or gives its Powerball by name, needs more
// than the plain reader: such lines hold a letter.
bool holdsWords(const std::string& line)
{
    for (char c : line)
        if (std::isalpha(static_cast<unsigned char>(c)))
            return true;
    return false;
}

std::string hintForSystems(const TicketFormat& format)
{
    if (format.smallestSystem == 0)
        return std::string();
    return " Write a System entry as \"System " + std::to_string(format.smallestSystem) +
           ":\" followed by its numbers.";
}

// What stands before the colon: "System N", "PowerHit" or "System N PowerHit".
struct Kind {
    int systemSize = 0;  // 0: not a System entry
    bool powerHit = false;
};

Kind readKind(const std::string& head, const std::string& line)
{
    const std::vector<std::string> said = ticketWords(lowerCase(head));
    Kind kind;
    std::size_t at = 0;
    if (at < said.size() && said[at] == "system") {
        if (at + 1 >= said.size() || !isWholeNumber(said[at + 1], kind.systemSize) || kind.systemSize < 1)
            throw PelloraException(line + " says System without the count of its numbers.",
                                   "Write it as \"System 8:\" followed by the 8 numbers.");
        at += 2;
    }
    if (at < said.size() && said[at] == "powerhit") {
        kind.powerHit = true;
        ++at;
    }
    if (said.empty() || at != said.size())
        throw PelloraException(line + " begins with \"" + head + "\", which Pellora does not know.",
                               "Before the colon write \"System 8\", \"PowerHit\" or \"System 8 PowerHit\".");
    return kind;
}

// False, with the word in `notNumber`, when a word is not a whole number.
bool readNumbers(const std::string& text, std::vector<int>& numbers, std::string& notNumber)
{
    for (const std::string& word : ticketWords(text)) {
        int value = 0;
        if (!isWholeNumber(word, value)) {
            notNumber = word;
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

const char* const separatorsHint = "Separate the numbers by blanks, commas or TABs.";

std::vector<int> numbersOf(const std::string& text, const std::string& line)
{
    std::vector<int> numbers;
    std::string notNumber;
    if (!readNumbers(text, numbers, notNumber))
        throw PelloraException(line + " holds \"" + notNumber + "\", which is not a number.", separatorsHint);
    return numbers;
}

// A line with words: "System 7: ...", "PowerHit: ...", "..., Powerball 20".
TicketEntry readNamedEntry(const TicketFormat& format, const std::string& text, const std::string& line)
{
    const std::size_t colon = text.find(':');
    Kind kind;
    std::string body = text;
    if (colon != std::string::npos) {
        kind = readKind(text.substr(0, colon), line);
        body = text.substr(colon + 1);
    }

    TicketEntry entry;
    const std::size_t named = lowerCase(body).find("powerball");
    if (named != std::string::npos) {
        const std::vector<int> powerball = numbersOf(body.substr(named + 9), line);
        if (powerball.size() != 1)
            throw PelloraException(line + " does not give one Powerball after the word Powerball.",
                                   "Write it as \", Powerball 20\" after the numbers.");
        entry.powerball = powerball[0];
        body.resize(named);
    }
    entry.numbers = numbersOf(body, line);
    entry.powerHit = kind.powerHit;

    const int count = static_cast<int>(entry.numbers.size());
    if (kind.systemSize > 0 && count != kind.systemSize)
        throw PelloraException(line + " says System " + std::to_string(kind.systemSize) + " but holds " +
                                   std::to_string(count) + " numbers.",
                               "A System " + std::to_string(kind.systemSize) + " entry holds " +
                                   std::to_string(kind.systemSize) + " numbers.");
    if (kind.systemSize == 0 && count != format.numbersPerGame)
        throw PelloraException(line + " holds " + std::to_string(count) + " numbers.",
                               std::string("A ") + format.title + " game is " + format.describe() + "." +
                                   hintForSystems(format));
    try {
        requireValidEntry(format, entry);
    } catch (const PelloraException& error) {
        throw PelloraException(line + ": " + error.what(), error.detail());
    }
    return entry;
}

// False for a line without numbers.
bool readLine(const TicketFormat& format, const std::string& text, int lineNumber, TicketEntry& entry)
{
    if (!holdsWords(text)) {
        try {
            return parseTicketLine(format, text, lineNumber, entry);
        } catch (const PelloraException& error) {
            // A plain line of too many numbers is most likely a System entry
            // written without saying so.
            const std::string hint = hintForSystems(format);
            const bool tooMany = ticketWords(text).size() > static_cast<std::size_t>(format.savedNumbers());
            if (!tooMany || hint.empty())
                throw;
            throw PelloraException(error.what(), error.detail() + hint);
        }
    }
    entry = readNamedEntry(format, text, "Line " + std::to_string(lineNumber));
    return true;
}

}  // namespace

namespace {

// The plain games of tickets, 64 at a time, as each game's numbers: the
// games are kept as a bit per game for each number, so one pass over the
// numbers' words of a block gives every game of the block its numbers.
class PlainGames {
public:
    explicit PlainGames(const Tickets& tickets) : m_tickets(tickets) {}

    // Appends plain game `plain` as its line, numbers ascending and the
    // Powerball, if any, last: "1 2 3 4 5 6 7, Powerball 20".
    void appendLine(std::string& text, int plain)
    {
        const int word = plain / 64;
        if (word != m_word)
            decode(word);
        const Block& game = m_games[static_cast<std::size_t>(plain % 64)];
        char digits[4];
        for (int i = 0; i < game.count; ++i) {
            if (i > 0)
                text += ' ';
            const auto end = std::to_chars(digits, digits + sizeof digits, game.numbers[i]).ptr;
            text.append(digits, end);
        }
        if (game.powerball > 0) {
            text += ", Powerball ";
            const auto end = std::to_chars(digits, digits + sizeof digits, game.powerball).ptr;
            text.append(digits, end);
        }
        text += '\n';
    }

private:
    struct Block {
        int count = 0;
        int numbers[DivisionTable::mostWinning] = {};
        int powerball = 0;
    };

    void decode(int word)
    {
        m_word = word;
        for (Block& game : m_games)
            game = Block();
        const TicketFormat& format = m_tickets.format();
        for (int n = 1; n <= format.highestNumber; ++n) {
            for (std::uint64_t bits = m_tickets.numberBits(n)[word]; bits != 0; bits &= bits - 1) {
                Block& game = m_games[static_cast<std::size_t>(lowestBit(bits))];
                if (game.count < DivisionTable::mostWinning)
                    game.numbers[game.count++] = n;
            }
        }
        for (int p = 1; p <= format.highestPowerball; ++p)
            for (std::uint64_t bits = m_tickets.powerballBits(p)[word]; bits != 0; bits &= bits - 1)
                m_games[static_cast<std::size_t>(lowestBit(bits))].powerball = p;
    }

    const Tickets& m_tickets;
    int m_word = -1;
    Block m_games[64];
};

}  // namespace

std::string ticketText(const Tickets& tickets)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(tickets.plainCount()) * 20);
    PlainGames plain(tickets);
    int plainGames = 0;
    for (int i = 0; i < tickets.entryCount(); ++i) {
        if (const TicketEntry* special = tickets.specialEntry(i)) {
            text += describeEntry(tickets.format(), *special);
            text += '\n';
        } else {
            plain.appendLine(text, plainGames++);
        }
    }
    return text;
}

Result<Tickets> readTicketText(const TicketFormat& format, const std::string& text,
                               const ProgressFunction& progress)
{
    Tickets tickets(format);
    std::string line;
    std::size_t start = 0;
    for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
        if (progress && lineNumber % linesPerProgress == 1 && !progress(start, text.size()))
            return Outcome::cancelled();
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        line.assign(text, start, end - start);
        start = end + 1;
        TicketEntry entry;
        if (readLine(format, line, lineNumber, entry))
            tickets.add(std::move(entry));
    }
    if (progress && !progress(text.size(), text.size()))
        return Outcome::cancelled();
    return tickets;
}

std::vector<int> readNumberList(const std::string& text)
{
    std::vector<int> numbers;
    std::string notNumber;
    if (!readNumbers(text, numbers, notNumber))
        throw PelloraException("\"" + notNumber + "\" is not a number.", separatorsHint);
    return numbers;
}
