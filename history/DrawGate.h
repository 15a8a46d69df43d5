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
// numbers than its era draws, a missing winning number, a dividend written
// negative).
using LayoutOfDraw = LineLayout (*)(const void* context, int drawNumber);
Outcome readResultsLine(const std::string& line, LayoutOfDraw layout, const void* context, DrawRecord& record);
Outcome readResultsLine(const ResultsGame& game, const std::string& line, DrawRecord& record);

// The check of one draw against its game, with `today` as the clock says.
struct DrawVerdict {
    Outcome outcome;  // failed with why no draw of the game can be so
    // It fell on a day next to one of its era's draw days rather than on
    // one: a moved draw (New Year's Eve Friday for a Saturday draw, or the
    // results service's Sunday and Tuesday dates of Monday & Wednesday draws
    // 1638 to 1905). Moved draws are draws of the game, however many.
    bool moved = false;
    // It failed on its day alone: its numbering, its calendar and its
    // numbers are the game's, but it falls on no draw day nor next to one.
    bool dayOnly = false;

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

// Whether `draw` is a short line: the winning numbers of a draw alone,
// without the supplementaries its era draws and without dividends. The
// publisher's Saturday file holds one before the full line of each draw of
// 1995 to 1997, and its numbers are not the draw's.
bool isShortLine(const ResultsGame& game, const DrawRecord& draw);

// Of two lines of one draw in a file, whether `later` (read after
// `earlier`) is the line to believe: the full line wherever it stands, a
// short line never over a full one; otherwise the later line. Every reader
// of a file holding a draw twice takes the same line.
bool believedOver(const ResultsGame& game, const DrawRecord& later, const DrawRecord& earlier);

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
    // order: refused by the check of one draw, or naming a draw already read
    // with other numbers.
    std::vector<std::string> refusedLines;
    // Failed with the first draw whose day comes before that of a draw
    // numbered below it: draw numbers and days rise together.
    Outcome order;
    // What the file's draws weigh, for telling whose draws they are: the
    // lines that name a draw number and a real date, and of them those the
    // check of one draw takes as the game's (moved draws included) and
    // those it refuses for their day alone (DrawVerdict::dayOnly). Lines
    // damaged past naming a draw weigh nothing.
    int readable = 0;
    int accepted = 0;
    int dayOnly = 0;
    // The first line the check of one draw refuses among the readable ones,
    // "line N (...): why".
    std::string firstRefusedDraw;
    int linesAfterEnd = 0;             // non-empty lines after the first empty one
    std::string firstLineAfterEnd;     // "line N (...)" of the first of them

    // Failed with the file's first problem, as a refusal says it; ok when
    // it has none.
    Outcome check() const;
};
ResultsRead readResults(const ResultsGame& game, const std::string& bytes, const Date& today);

