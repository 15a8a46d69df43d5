#pragma once

#include "games/LargeMemory.h"
#include "games/Money.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

// Builds a long text (a listing of a million games, a report of a third of a
// million wins) straight into one std::string. Writers ask for room, write
// through a plain pointer and commit where they stopped, so a number costs a
// few stores instead of a stream insertion.
class TextBuilder {
public:
    explicit TextBuilder(std::size_t expectedSize = 0) { resizeFresh(m_text, expectedSize); }

    // A pointer to at least `bytes` writable chars at the end of the text.
    char* room(std::size_t bytes)
    {
        if (m_used + bytes > m_text.size())
            grow(m_used + bytes);
        return &m_text[0] + m_used;
    }

    // Marks everything up to `end` (a pointer into the last room) as written.
    void commit(const char* end) { m_used = static_cast<std::size_t>(end - m_text.data()); }

    void append(const char* text, std::size_t length)
    {
        char* out = room(length);
        std::memcpy(out, text, length);
        m_used += length;
    }
    void append(const char* text) { append(text, std::strlen(text)); }
    void append(const std::string& text) { append(text.data(), text.size()); }

    void appendInt(long long value);
    void appendDollars(Cents amount);

    std::size_t size() const { return m_used; }
    const char* data() const { return m_text.data(); }

    // Empties the text and keeps its room, for a writer that hands the text
    // on a piece at a time.
    void clear() { m_used = 0; }

    // The finished text; the builder is empty afterwards.
    std::string take()
    {
        m_text.resize(m_used);
        m_used = 0;
        return std::move(m_text);
    }

private:
    void grow(std::size_t atLeast);

    std::string m_text;
    std::size_t m_used = 0;
};

// The most chars writeInt can produce for an int: sign and ten digits.
constexpr std::size_t maxIntChars = 11;

// Writes `value` in decimal at `out` and returns the end. Lottery numbers are
// one or two digits, so those take a table look-up.
char* writeInt(char* out, int value);

// Writes a non-negative count such as a game's position.
char* writeCount(char* out, unsigned long long value);

// How many chars writeCount uses for `value`.
std::size_t countChars(unsigned long long value);

template <std::size_t N>
inline char* writeText(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}
