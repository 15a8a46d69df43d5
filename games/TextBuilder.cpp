/*
 * Turns numbers into decimal text through plain pointers and enlarges TextBuilder's buffer when
 * room() runs short. The write functions add no terminating null and rely on the caller for enough
 * space.
 */
#include "games/TextBuilder.h"

#include <charconv>

namespace {

// "00" to "99", two chars per number.
struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text()
    {
        for (std::size_t i = 0; i < 100; ++i) {
            // The pair for n starts at 2n, so 37 is read from chars 74 and 75.
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs digitPairs;

}  // namespace

char* writeInt(char* out, int value)
{
    // As unsigned, a negative value becomes huge, fails both short tests and reaches to_chars,
    // which writes the sign.
    if (static_cast<unsigned>(value) < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (static_cast<unsigned>(value) < 100) {
        std::memcpy(out, digitPairs.text + 2 * static_cast<std::size_t>(value), 2);
        return out + 2;
    }
    return std::to_chars(out, out + maxIntChars, value).ptr;
}

char* writeCount(char* out, unsigned long long value)
{
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + 20, value).ptr;
}

std::size_t countChars(unsigned long long value)
{
    std::size_t chars = 1;
    for (; value >= 10; value /= 10)
        ++chars;
    return chars;
}

void TextBuilder::appendInt(long long value)
{
    // Enough for the lowest long long: a sign and 19 digits.
    char* out = room(20);
    commit(std::to_chars(out, out + 20, value).ptr);
}

void TextBuilder::appendDollars(Cents amount)
{
    char* out = room(maxDollarsChars);
    commit(writeDollars(out, amount));
}

void TextBuilder::grow(std::size_t atLeast)
{
    std::string larger;
    // Doubling keeps repeated growth cheap; atLeast covers an empty buffer. Pointers from earlier
    // room() calls end here.
    resizeFresh(larger, std::max(m_text.size() * 2, atLeast));
    std::memcpy(&larger[0], m_text.data(), m_used);
    m_text.swap(larger);
}
