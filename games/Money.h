#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// Prizes, dividends and totals are kept in whole cents. Single-precision
// dollars cannot hold a published dividend such as $1,434,203.41 exactly and
// sums of many wins drift, so every amount in Pellora is an exact integer.
using Cents = std::int64_t;

// A prize or dividend that is not known: the results file held no readable
// amount for it (a word, "1e9", a negative or impossibly large number). Real
// amounts are never negative, so -1 cent marks it; reports show no prize for
// it rather than a made-up one.
constexpr Cents unknownAmount = -1;

// The largest amount a Cents holds.
constexpr Cents mostCents = std::numeric_limits<Cents>::max();

// Sums and products of prizes never wrap round: prizes come from downloaded
// results, which can hold any amount a Cents can, so a total past the largest
// amount stays at it and sets `pastLimit`, rather than turning into nonsense.
// Amounts and counts are never negative.
inline Cents addCents(Cents total, Cents amount, bool& pastLimit)
{
    if (amount > mostCents - total) {
        pastLimit = true;
        return mostCents;
    }
    return total + amount;
}

inline Cents timesCents(long long count, Cents amount, bool& pastLimit)
{
    if (count == 0 || amount == 0)
        return 0;
    if (amount > mostCents / count) {
        pastLimit = true;
        return mostCents;
    }
    return count * amount;
}

// The amount in dollars with exactly two decimals and no thousands
// separators: 143420341 -> "1434203.41", 5 -> "0.05", -150 -> "-1.50".
std::string formatDollars(Cents amount);

// The same with thousands separators: 143420341 -> "1,434,203.41",
// -150000 -> "-1,500.00".
std::string formatDollarsGrouped(Cents amount);

// Appends formatDollars(amount) to `out`.
void appendDollars(std::string& out, Cents amount);

// The most chars formatDollars gives: a sign, 17 digits of dollars, the
// point and two of cents.
constexpr std::size_t maxDollarsChars = 21;

// Writes formatDollars(amount) at `out`, which has room for
// maxDollarsChars, and returns the end: for writers of long texts that take
// no string per amount.
char* writeDollars(char* out, Cents amount);

// Reads a decimal amount of dollars from the start of `text` the way a
// person writes it: optional leading blanks, an optional sign, digits, and
// optionally a point with more digits ("1434203.41", "50", "-2.5", ".75").
// Digits past the cents are rounded to the nearest cent, half away from zero.
// Stores the amount in `amount` and returns the number of characters read,
// or 0 (leaving `amount` alone) when the text does not start with a number
// or the amount is too large for Cents: that is no amount anybody won.
std::size_t parseDollars(const char* text, std::size_t length, Cents& amount);
