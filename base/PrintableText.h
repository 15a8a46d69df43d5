#pragma once

#include <cstddef>
#include <string>

// Outside text (a file name, an address, a word read from a file, a
// network library's message) as it may be echoed in a message to the player:
// control characters and bytes that are not UTF-8 text are written as escapes
// ("\n", "\t", "\0", "\x1b"), and a text longer than `limit` characters is cut
// there, at a whole character, with "..." after it. Plain UTF-8 text within
// the limit comes back unchanged.
std::string printable(const std::string& text, std::size_t limit = 200);

// Digits as people read them, in groups of three from the right:
// "1234567" -> "1,234,567".
std::string groupedDigits(std::string digits);

// A whole number so grouped, its sign in front: -1500 -> "-1,500".
std::string groupedCount(long long count);

// A count and the word for so many: "1 draw", "2 draws", "0 entries".
std::string plural(long long count, const char* one, const char* many);
// The same with the count grouped: "1,048,576 entries".
std::string groupedPlural(long long count, const char* one, const char* many);

// Every line of `text` kept to at most `columns` characters: a line is
// broken at its last blank that keeps it short enough (the blank dropped),
// else after a slash or backslash (a long path), else where it must be.
// Lines already short enough stay as they are; 0 columns changes nothing.
std::string wrapLines(const std::string& text, std::size_t columns);
