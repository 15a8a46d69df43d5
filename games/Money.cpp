/*
 * Turns whole-cent amounts into dollar text and reads such text back. Formatting runs through
 * writeDollars: appendDollars lends it a stack buffer, formatDollars wraps that in a string, and
 * formatDollarsGrouped adds separators to the result. parseDollars works apart from these, in
 * unsigned cents, and changes the caller's amount just on success.
 */
#include "games/Money.h"

#include "base/PrintableText.h"

#include <charconv>

char* writeDollars(char* out, Cents amount)
{
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const bool negative = amount < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount)
                                             : static_cast<std::uint64_t>(amount);
    if (negative)
        *out++ = '-';
    // The 4 held back cover sign, point and two cent digits, leaving 17, enough for the largest
    // magnitude's 92233720368547758 dollars.
    out = std::to_chars(out, out + maxDollarsChars - 4, magnitude / 100).ptr;
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return out;
}

void appendDollars(std::string& out, Cents amount)
{
    char text[maxDollarsChars];
    out.append(text, writeDollars(text, amount));
}

std::string formatDollars(Cents amount)
{
    std::string text;
    appendDollars(text, amount);
    return text;
}

#include <limits>

std::string formatDollarsGrouped(Cents amount)
{
    const std::string plain = formatDollars(amount);
    const std::size_t sign = plain[0] == '-' ? 1 : 0;
    // For "-1500.00" sign is 1 and point is 5, so "1500" alone gets grouped.
    const std::size_t point = plain.find('.');
    return plain.substr(0, sign) + groupedDigits(plain.substr(sign, point - sign)) + plain.substr(point);
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::size_t parseDollars(const char* text, std::size_t length, Cents& amount)
{
    std::size_t pos = 0;
    while (pos < length && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < length && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<Cents>::max());
    std::uint64_t cents = 0;
    bool overflow = false;
    bool sawDigit = false;
    for (; pos < length && isDigit(text[pos]); ++pos) {
        sawDigit = true;
        // Keeps cents * 10 + 9 within the limit; after an overflow the digits are still consumed,
        // but the result is refused.
        if (cents > (limit - 9) / 10)
            overflow = true;
        else
            cents = cents * 10 + static_cast<unsigned>(text[pos] - '0');
    }
    // Whole dollars become cents; the fraction supplies the last two digits.
    if (!overflow && cents > limit / 100)
        overflow = true;
    // This may wrap once overflow is set; the flag rejects the result anyway.
    cents *= 100;
    if (pos < length && text[pos] == '.') {
        std::size_t fracStart = pos + 1;
        std::size_t fracPos = fracStart;
        unsigned fraction = 0;
        int fractionDigits = 0;
        bool roundUp = false;
        for (; fracPos < length && isDigit(text[fracPos]); ++fracPos) {
            const unsigned digit = static_cast<unsigned>(text[fracPos] - '0');
            // Only the third digit decides rounding: "1.005" gives 101 cents, "1.0049" gives 100.
            if (fractionDigits < 2)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 2)
                roundUp = digit >= 5;
            ++fractionDigits;
        }
        // A point needs a digit on either side: "5." reads as 500 cents, "." as no number.
        if (fractionDigits > 0 || sawDigit) {
            sawDigit = sawDigit || fractionDigits > 0;
            pos = fracPos;
            if (fractionDigits == 1)
                fraction *= 10;
            cents += fraction + (roundUp ? 1 : 0);
        }
    }
    // Checked again because the fraction or its rounding can push cents past the limit.
    if (!sawDigit || overflow || cents > limit)
        return 0;
    amount = negative ? -static_cast<Cents>(cents) : static_cast<Cents>(cents);
    return pos;
}
