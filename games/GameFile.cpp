#include "games/GameFile.h"

#include "base/FileReplacement.h"
#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "games/Bits.h"
#include "games/Catalogue.h"
#include "games/LargeMemory.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iomanip>

namespace {

// A saved game file of a million games is tens of megabytes, read once.
void prepareLargeBuffer(std::string& bytes, std::size_t size)
{
    bytes.reserve(size);
    adviseLargePages(&bytes[0], bytes.capacity());
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Walks the white-space separated words of a file.
class WordReader {
public:
    WordReader(const char* begin, const char* end) : m_pos(begin), m_end(end) {}

    // The next word, or false at the end of the text.
    bool next(const char*& wordBegin, const char*& wordEnd)
    {
        while (m_pos != m_end && isSpace(*m_pos))
            ++m_pos;
        if (m_pos == m_end)
            return false;
        wordBegin = m_pos;
        while (m_pos != m_end && !isSpace(*m_pos))
            ++m_pos;
        wordEnd = m_pos;
        return true;
    }

    std::size_t bytesLeft() const { return static_cast<std::size_t>(m_end - m_pos); }

private:
    const char* m_pos;
    const char* m_end;
};

// A whole word as a decimal int with an optional sign, as a stream reads it.
// Lottery numbers are one or two digits; those are read on the spot, and
// anything else goes through the full conversion.
inline bool parseInt(const char* begin, const char* end, int& value)
{
    const unsigned first = static_cast<unsigned>(*begin) - '0';
    if (end - begin == 1 && first < 10) {
        value = static_cast<int>(first);
        return true;
    }
    if (end - begin == 2 && first < 10) {
        const unsigned second = static_cast<unsigned>(begin[1]) - '0';
        if (second < 10) {
            value = static_cast<int>(first * 10 + second);
            return true;
        }
    }
    return isWholeNumber(std::string_view(begin, static_cast<std::size_t>(end - begin)), value, PlusSign::Taken);
}

[[noreturn]] void throwDamaged(const char* fileName, const std::string& damage)
{
    throw PelloraException("This file is damaged.", printable(fileName) + "\n" + damage);
}

std::string quoted(const char* begin, const char* end)
{
    // Long garbage is cut so the error box stays readable.
    return "\"" + printable(std::string(begin, end), 20) + "\"";
}

}  // namespace

[[noreturn]] void throwCannotOpen(const std::string& fileName, const Outcome& problem)
{
    throw PelloraException("Could not open file", printable(fileName) + "\n" + problem.reason());
}

std::string readFileTag(const std::string& fileName)
{
    // Only a regular file: opening a pipe that nobody writes to would wait
    // for ever.
    Outcome usable = checkRegularFile(fileName);
    std::ifstream file;
    if (usable.ok()) {
        file.open(fileName, std::ios::binary);
        if (!file.is_open())
            usable = Outcome::systemError(errno);
    }
    if (!usable.ok())
        throwCannotOpen(fileName, usable);
    std::string word;
    file >> std::setw(64) >> word;
    return word;
}

std::string readGameFileBytes(const std::string& fileName)
{
    std::string bytes;
    const Outcome read = readRegularFile(fileName, bytes, prepareLargeBuffer);
    if (!read.ok())
        throwCannotOpen(fileName, read);
    return bytes;
}

namespace {

[[noreturn]] void throwDamagedGame(const char* fileName, int game, const std::string& damage)
{
    throwDamaged(fileName, "Game " + std::to_string(game + 1) + " " + damage);
}

// Says what is wrong with a game that failed the quick test in the reader.
[[noreturn]] void throwImpossibleGame(const char* fileName, const TicketFormat& format, const int* numbers, int g)
{
    std::uint64_t seen = 0;
    for (int i = 0; i < format.numbersPerGame; ++i) {
        const int n = numbers[i];
        if (n < 1 || n > format.highestNumber)
            throwDamagedGame(fileName, g, "holds " + std::to_string(n) + ", which is not a number of 1.." +
                                              std::to_string(format.highestNumber) + ".");
        const std::uint64_t bit = std::uint64_t{1} << n;
        if (seen & bit)
            throwDamagedGame(fileName, g, "holds " + std::to_string(n) + " twice.");
        seen |= bit;
    }
    throwDamagedGame(fileName, g, "has the Powerball " + std::to_string(numbers[format.numbersPerGame]) +
                                      ", which is not a Powerball of 1.." +
                                      std::to_string(format.highestPowerball) + ".");
}

}  // namespace

GameFileContents readGamesFile(const char* fileName, const TicketFormat& format)
{
    const int numbersPerGame = format.savedNumbers();
    const int picks = format.numbersPerGame;
    const unsigned highest = static_cast<unsigned>(format.highestNumber);
    const unsigned highestPowerball = static_cast<unsigned>(format.highestPowerball);
    const std::string bytes = readGameFileBytes(fileName);

    WordReader words(bytes.data(), bytes.data() + bytes.size());
    const char* begin = nullptr;
    const char* end = nullptr;
    words.next(begin, end);  // the tag, already read by readGameType
    if (!words.next(begin, end))
        throwDamaged(fileName, "The number of games is missing.");
    GameFileContents contents;
    if (!parseInt(begin, end, contents.count))
        throwDamaged(fileName, "The number of games, " + quoted(begin, end) + ", is not a number.");
    if (contents.count < 0)
        throwDamaged(fileName, "The number of games is negative.");
    // Every number takes at least a digit and the white space before it, so
    // a count beyond that is damage and must not size the table.
    const std::uint64_t numbersWanted = static_cast<std::uint64_t>(contents.count) * numbersPerGame;
    if (numbersWanted * 2 > words.bytesLeft())
        throwDamaged(fileName, "It announces " + std::to_string(contents.count) +
                                   " games but is too short to hold them.");

    resizeFresh(contents.numbers, numbersWanted);
    int* number = contents.numbers.data();
    for (int g = 0; g < contents.count; ++g) {
        const int* game = number;
        // A game the player could have played has numbers of the format's
        // range and none twice; tested as the numbers are read, with no
        // branch per number, and looked at again only when it fails.
        std::uint64_t seen = 0;
        bool outside = false;
        for (int i = 0; i < numbersPerGame; ++i, ++number) {
            if (!words.next(begin, end))
                throwDamagedGame(fileName, g, "of " + std::to_string(contents.count) + " is cut short.");
            if (!parseInt(begin, end, *number))
                throwDamagedGame(fileName, g, "holds " + quoted(begin, end) + ", which is not a number.");
        }
        for (int i = 0; i < picks; ++i) {
            // n - 1 taken unsigned is below the highest exactly for 1..highest.
            const unsigned fromOne = static_cast<unsigned>(game[i]) - 1u;
            outside |= fromOne >= highest;
            seen |= std::uint64_t{1} << (fromOne & 63u);
        }
        if (picks < numbersPerGame)
            outside |= static_cast<unsigned>(game[picks]) - 1u >= highestPowerball;
        if (outside || popCount(seen) != picks)
            throwImpossibleGame(fileName, format, game, g);
    }
    return contents;
}

namespace {

[[noreturn]] void throwSaveFailure(const std::string& fileName, const std::string& reason)
{
    throw PelloraException("Could not save file", printable(fileName) + "\n" + reason);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& fileName, const char* openFailure) : m_fileName(fileName)
{
    const Outcome result = m_file.open(fileName);
    if (result.ok())
        return;
    if (m_file.failedStep() == AtomicReplacement::Step::create)
        throw PelloraException(openFailure, printable(fileName) + "\n" + result.reason());
    throwSaveFailure(fileName, result.reason());
}

void FileReplacement::write(const char* data, std::size_t size)
{
    const Outcome result = m_file.write(data, size);
    if (!result.ok())
        throwSaveFailure(m_fileName, result.reason());
}

void FileReplacement::commit()
{
    const Outcome result = m_file.commit();
    if (!result.ok())
        throwSaveFailure(m_fileName, result.reason());
}

void replaceFileContents(const std::string& fileName, const std::string& contents,
                         const char* openFailure)
{
    FileReplacement file(fileName, openFailure);
    file.write(contents.data(), contents.size());
    file.commit();
}
