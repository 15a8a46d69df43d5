#include "games/GameFile.h"

#include "app/PelloraException.h"
#include "games/LargeMemory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or false when it cannot be opened or read.
bool readWholeFile(const char* fileName, std::string& bytes)
{
    FilePointer file(std::fopen(fileName, "rb"));
    if (!file)
        return false;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size > 0) {
            bytes.reserve(static_cast<std::size_t>(size));
            adviseLargePages(&bytes[0], bytes.capacity());
        }
        std::rewind(file.get());
    }
    char chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            return !std::ferror(file.get());
    }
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
bool parseInt(const char* begin, const char* end, int& value)
{
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

[[noreturn]] void throwDamaged(const char* fileName, const std::string& damage)
{
    throw PelloraException("This file is damaged.", std::string(fileName) + "\n" + damage);
}

std::string quoted(const char* begin, const char* end)
{
    // Long garbage is cut so the error box stays readable.
    const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(end - begin), 20);
    std::string word(begin, shown);
    if (shown < static_cast<std::size_t>(end - begin))
        word += "...";
    return "\"" + word + "\"";
}

}  // namespace

GameFileContents readGamesFile(const char* fileName, int numbersPerGame)
{
    std::string bytes;
    if (!readWholeFile(fileName, bytes))
        throw PelloraException("Could not open file", fileName);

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
        for (int i = 0; i < numbersPerGame; ++i, ++number) {
            if (!words.next(begin, end))
                throwDamaged(fileName, "Game " + std::to_string(g + 1) + " of " +
                                           std::to_string(contents.count) + " is cut short.");
            if (!parseInt(begin, end, *number))
                throwDamaged(fileName, "Game " + std::to_string(g + 1) + " holds " +
                                           quoted(begin, end) + ", which is not a number.");
        }
    }
    return contents;
}

namespace {

// Six letters and digits that differ from one call to the next.
std::string uniqueSuffix(unsigned attempt)
{
    static std::uint64_t calls = 0;
    std::uint64_t value = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    value ^= (++calls + attempt) * 0x9E3779B97F4A7C15ull;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i, value /= 36)
        suffix += letters[value % 36];
    return suffix;
}

// Creates a new file that did not exist before, so another file of the same
// name is never overwritten.
FilePointer createTemporaryBeside(const std::string& fileName, std::string& tempName)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempName = fileName + ".tmp-" + uniqueSuffix(attempt);
        errno = 0;
        FilePointer file(std::fopen(tempName.c_str(), "wbx"));
        if (file || errno != EEXIST)
            return file;
    }
    return nullptr;
}

bool moveOver(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    // rename() refuses to replace an existing file on Windows.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

void replaceFileContents(const std::string& fileName, const std::string& contents,
                         const char* openFailure)
{
    std::string tempName;
    FilePointer file = createTemporaryBeside(fileName, tempName);
    if (!file)
        throw PelloraException(openFailure, fileName.c_str());

    bool written = std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size();
    written = std::fflush(file.get()) == 0 && written;
    const int writeError = errno;
    written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        std::remove(tempName.c_str());
        throw PelloraException("Could not save file",
                               fileName + "\n" + std::strerror(writeError ? writeError : EIO));
    }
    if (!moveOver(tempName, fileName)) {
        const int renameError = errno;
        std::remove(tempName.c_str());
        throw PelloraException("Could not save file", fileName + "\n" + std::strerror(renameError));
    }
}
