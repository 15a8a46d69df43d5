#pragma once

#include <cstdint>
#include <string>

// Prizes, dividends and totals are kept in whole cents. Single-precision
// dollars cannot hold a published dividend such as $1,434,203.41 exactly and
// sums of many wins drift, so every amount in Pellora is an exact integer.
using Cents = std::int64_t;

// The amount in dollars with exactly two decimals and no thousands
// separators: 143420341 -> "1434203.41", 5 -> "0.05", -150 -> "-1.50".
std::string formatDollars(Cents amount);

// Appends formatDollars(amount) to `out`.
void appendDollars(std::string& out, Cents amount);
