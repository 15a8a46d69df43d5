#pragma once

// Every draw that enters Pellora passes here: results files (stored,
// downloaded or imported), the results service's pages and its latest draw.
// The reader of the publisher's results layout is written once, and so is
// the check of a draw against its game, era by era, built from the
// catalogue's facts (games/Catalogue).

#include "base/Outcome.h"
#include "games/Catalogue.h"
#include "history/Date.h"
#include "history/DrawTable.h"

#include <string>
#include <vector>

// The lines of a file without their line ends; a carriage return before the
// line feed belongs to the line end, and a final line feed ends the last
// line rather than starting an empty one.
std::vector<std::string> splitFileLines(const std::string& bytes);

// How many numbers of each kind a line holds before its dividends.
struct LineLayout {
    int balls;            // the Powerball included, as the last
    int supplementaries;  // supplementary or bonus numbers
};

// The layout of a draw's line: by the era of its draw number.
LineLayout layoutOf(const ResultsGame& game, int drawNumber);

// Reads one line of the publisher's results layout as served, into the
// empty `record`: the draw number, the date YYYYMMDD, `layout.balls` whole
// numbers, then the supplementaries, each a whole number or "-" or nothing
// for one not drawn (held as 0), then the dividends, each after a "$".
// Any field may be in double quotes. A line may end after its winning
// numbers (its supplementaries are then 0, not drawn). The layout is asked
// for once the draw number is known. Ok when `record` holds the draw; else
// failed with why the line is no draw (a draw number that is no whole number
// above 0, no real date, a field that is no number where one is due, more
// numbers than its era draws, a missing winning number).
using LayoutOfDraw = LineLayout (*)(const void* context, int drawNumber);
Outcome readResultsLine(const std::string& line, LayoutOfDraw layout, const void* context, DrawRecord& record);
Outcome readResultsLine(const ResultsGame& game, const std::string& line, DrawRecord& record);

// The check of one draw against its game, with `today` as the clock says.
struct DrawVerdict {
    Outcome outcome;  // failed with why no draw of the game can be so
    // It fell on a day next to one of its era's draw days rather than on
    // one: a moved draw (New Year's Eve Friday for a Saturday draw). One
    // alone is believed; a file of many is not of the game.
    bool moved = false;

    bool ok() const { return outcome.ok(); }
    const std::string& reason() const { return outcome.reason(); }
};

// Numbers: each within its era's range; winning numbers and supplementaries
// (or bonus numbers) drawn from one barrel and never repeated, the
// Powerball from its own. A 0 is a number not drawn. The calendar: not
// before the game's first draw, neither in number nor in day; numbered as
// the game numbers its draws; within its era's days; no later than 7 days
// after `today`; no higher a number than the draw days since a draw whose
// day is known allow.
DrawVerdict checkDraw(const ResultsGame& game, const DrawRecord& draw, const Date& today);

// The numbers alone: each within its era's range, none drawn twice. What a
// stored file is held to when it is read (its draws passed checkDraw as they
// entered; the calendar of files kept from before is not judged again).
Outcome checkNumbers(const ResultsGame& game, const DrawRecord& draw);

// The calendar alone, for a draw number whose numbers are not known yet
// (the service's latest draw): whether draw `drawNumber` can have been drawn
// by `today` when draw `knownDraw` was drawn on `knownDate` (0 and the
// all-zero Date when nothing is stored). Failed with why when it cannot.
Outcome checkLatestDraw(const ResultsGame& game, int drawNumber, int knownDraw, const Date& knownDate,
                        const Date& today);

// The day draw `drawNumber` falls on when no draw moved since the nearest
// draw whose day the catalogue knows, counting the draw days of that
// draw's era: for made-up draws in tests and benchmarks. The all-zero Date
// when the game knows no draw's day.
Date likelyDrawDate(const ResultsGame& game, int drawNumber);

// "Saturday", "Monday or Wednesday", "Monday, Wednesday or Friday".
std::string drawDaysText(unsigned drawDays);
// "Wednesday 15/Oct/2008".
std::string dayAndDate(const Date& date);

// A whole results file read and every draw checked. Reading ends at the
// first empty line. A first line that reads as a draw is a draw; otherwise
// it is the heading.
struct ResultsRead {
    std::vector<DrawRecord> draws;     // in file order, each as read
    std::vector<int> lineNumbers;      // the line of each draw, from 1
    // Lines that are no draw of the game, each "line N (...): why", in file
    // order; and, failed, why the file as a whole is not one of the game.
    std::vector<std::string> refusedLines;
    Outcome ofGame;
    // Of the refused lines, those that name a draw number and a real date:
    // lines that read as draws, but not of this game (its layout, numbers or
    // calendar), rather than lines damaged past reading.
    int refusedDraws = 0;
    std::string firstRefusedDraw;
    int linesAfterEnd = 0;             // non-empty lines after the first empty one
    std::string firstLineAfterEnd;     // "line N (...)" of the first of them

    // Failed with the file's first problem, as a refusal says it; ok when
    // it has none.
    Outcome check() const;
};
ResultsRead readResults(const ResultsGame& game, const std::string& bytes, const Date& today);

// How many moved draws a file of `draws` draws may hold and still be of its
// game: real files hold a few (three New Year's Eve Friday draws among
// 1,818 Saturday draws).
int movedDrawsAllowed(int draws);
