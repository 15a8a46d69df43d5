#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// How readWholeNumber takes a sign in front of the digits: a '-' alone (as
// std::from_chars does), or a '+' too (saved files written by hand).
enum class PlusSign { Refused, Taken };

// What readWholeNumber found.
enum class WholeNumberRead {
    Read,        // the whole text is a number of the type, stored
    NotANumber,  // empty, or anything but the digits and a sign
    OutOfRange,  // digits alone, but too large (or small) for the type
};

// Reads all of `text` as a whole number of type T: an optional sign, then
// digits, nothing before or after them (no blank either). `value` changes
// only when the number is read.
template <typename T>
WholeNumberRead readWholeNumber(std::string_view text, T& value, PlusSign plus = PlusSign::Refused)
{
    const char* begin = text.data();
    const char* const end = begin + text.size();
    if (plus == PlusSign::Taken && end - begin > 1 && *begin == '+' && begin[1] != '-')
        ++begin;
    T read{};
    const auto result = std::from_chars(begin, end, read);
    if (begin == end || result.ptr != end)
        return WholeNumberRead::NotANumber;
    if (result.ec == std::errc::result_out_of_range)
        return WholeNumberRead::OutOfRange;
    if (result.ec != std::errc())
        return WholeNumberRead::NotANumber;
    value = read;
    return WholeNumberRead::Read;
}

// Whether all of `text` is a whole number of type T, stored in `value`.
template <typename T>
bool isWholeNumber(std::string_view text, T& value, PlusSign plus = PlusSign::Refused)
{
    return readWholeNumber(text, value, plus) == WholeNumberRead::Read;
}
