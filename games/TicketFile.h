#pragma once

// Ticket files that hold System or PowerHit entries.
//
// Plain games are saved as they always were (see LottoGame.h). A file
// holding a System or PowerHit entry gets a tag of its own, the format's tag
// with "_SYSTEM" in place of "_GAME" (TATTS_SYSTEM, OZLOTTO_2022_SYSTEM,
// POWERBALL_2018_SYSTEM, ...), so a reader that knows only plain files finds
// no format it knows and refuses the file instead of misreading it. Only the
// formats with System sizes or a Powerball have such a tag.
//
// Line 1 the tag, line 2 the number of entries, then one line per entry in
// the order entered, its values separated by TAB, every line ended by LF:
//
//   GAME      the numbers of a plain game [then its Powerball]
//   SYSTEM    N, then the N numbers [then the Powerball]
//   POWERHIT  N, then the N numbers (N is the numbers per game for
//             PowerHit alone, more for a System N PowerHit entry)
//
// For example, a System 7 entry and a plain game of Tattslotto:
//
//   TATTS_SYSTEM
//   2
//   SYSTEM	7	3	11	19	27	38	44	45
//   GAME	1	2	5	8	13	21
//
// The reader accepts any white space between the values (CR LF included) and
// refuses a damaged file with "This file is damaged." and a detail naming the
// file and the damage, as the plain reader does; for these files that also
// covers a line holding more values than its entry and entries beyond the
// announced count, which a plain file of games ignores.

#include "games/Tickets.h"

#include <memory>
#include <string>

// "TATTS_SYSTEM" for Tattslotto; empty for a format without System or
// PowerHit entries.
std::string systemTag(const TicketFormat& format);

// The format whose system tag is `tag`, or null.
const TicketFormat* formatWithSystemTag(const std::string& tag);

// The format of a file that holds System or PowerHit entries, or null for any
// other file. Throws PelloraException("Could not open file", path) when the
// file cannot be opened.
const TicketFormat* systemFileFormat(const std::string& path);

// The tickets of a ticket file, plain or with System and PowerHit entries.
// Throws PelloraException "This isn't a file created by this program." for a
// file of no known format, and as the readers do for a damaged one.
std::unique_ptr<Tickets> openTickets(const std::string& path);

// The text of a ticket file holding `tickets`: the plain layout when every
// entry is a plain game, else the layout above.
std::string ticketFileText(const Tickets& tickets);

// Replaces `path` by the ticket file of `tickets` as a whole; a failed save
// keeps the old file. Throws PelloraException as replaceFileContents does.
void saveTickets(const Tickets& tickets, const std::string& path);
