#pragma once

// Tickets as text a person reads, types and pastes: one entry per line, in
// the order entered. A line is written as describeEntry writes the entry and
// read back in any of these forms (words in any case, numbers separated by
// blanks, commas or TABs):
//
//   3 11 19 27 30 33                        a plain game
//   1 2 3 4 5 6 7 20                        a plain Powerball game, the Powerball last
//   1 2 3 4 5 6 7, Powerball 20             the same
//   System 7: 3 11 19 27 38 44 45           a System entry
//   System 8: 1 2 3 4 5 6 7 8, Powerball 5  a Powerball System entry
//   PowerHit: 2 4 6 8 10 12 14              a PowerHit entry
//   System 9 PowerHit: 1 2 3 4 5 6 7 8 9    both
//
// Lines without numbers are passed over. A line holding more numbers than a
// game is refused unless it says it is a System entry: a slip of the
// keyboard never becomes an entry of many games.

#include "base/Outcome.h"
#include "games/Tickets.h"

#include <string>
#include <vector>

// The text of every entry, one line each ended by LF.
std::string ticketText(const Tickets& tickets);

// The tickets the text holds; cancelled when `progress`, told now and then
// the characters read so far of the length of the text, stopped the
// reading. Throws PelloraException for a line that is not an entry of `format`, the
// message naming the line ("Line 3 holds 5 numbers.", "Line 4: Can not have
// duplicate numbers."), and as Tickets does for a format that cannot be
// checked.
Result<Tickets> readTicketText(const TicketFormat& format, const std::string& text,
                               const ProgressFunction& progress = nullptr);

// Numbers separated by blanks, commas or TABs, in the order written. Throws
// PelloraException for a word that is not a whole number.
std::vector<int> readNumberList(const std::string& text);
