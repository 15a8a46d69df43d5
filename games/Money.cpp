#include "games/Money.h"

#include <charconv>

void appendDollars(std::string& out, Cents amount)
{
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const bool negative = amount < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount)
                                             : static_cast<std::uint64_t>(amount);
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    if (negative)
        out += '-';
    out.append(digits, result.ptr);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}

std::string formatDollars(Cents amount)
{
    std::string text;
    appendDollars(text, amount);
    return text;
}
