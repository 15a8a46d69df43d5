#pragma once

// How often each number came out in the stored draws of one lottery: as a
// winning number, as a supplementary (bonus number) or as the Powerball,
// and when it last came out. A plain description of the past; it says
// nothing about the draws to come.

#include "games/Catalogue.h"
#include "history/Date.h"
#include "history/DrawTable.h"

#include <string>
#include <vector>

// A run of draws a lottery drew alike: one era, or eras next to each other
// that drew the same numbers from the same barrels and differ only in what
// they paid (Saturday Lotto before and after draw 4093).
struct DrawPeriod {
    const DrawEra* era = nullptr;  // the first era of the run; its numbers are the run's
    int firstDraw = 0;
    int lastDraw = 0;  // INT_MAX for the run that goes on today
    // "Draws from 1474: 7 numbers of 1..47 and 3 supplementaries".
    std::string title;

    bool contains(int drawNumber) const { return drawNumber >= firstDraw && drawNumber <= lastDraw; }
};

// The runs of `game`, oldest first.
std::vector<DrawPeriod> drawPeriods(const ResultsGame& game);

struct NumberCount {
    int number = 0;
    int winning = 0;  // draws it was a winning number in
    int extra = 0;    // draws it was a supplementary, bonus number or the Powerball in
    // The latest draw it came out in, either way; 0 when it never did.
    int lastDraw = 0;
    Date lastDate;
    // Draws counted after that one: 0 when it came out in the latest; -1
    // when it never did.
    int drawsAgo = -1;
};

struct NumberStatistics {
    int draws = 0;  // draws counted
    // Draws of the run left out because the results file does not hold all
    // their numbers (a short line, a zero, a number out of range or twice).
    int incomplete = 0;
    int firstDraw = 0;  // of the draws counted; 0 when none was
    int lastDraw = 0;
    Date firstDate;
    Date lastDate;
    // Every number a ball of the run can show, 1 up to the larger of the
    // highest number and the highest Powerball, in order.
    std::vector<NumberCount> numbers;
};

// Counts the draws of `period` among `records` (the lines of `game`'s
// results file; a draw on several lines counts once, from the last).
NumberStatistics numberStatistics(const ResultsGame& game, const DrawPeriod& period,
                                  const std::vector<DrawRecord>& records);

// "supplementary", "bonus number" or "Powerball": what the run's extra
// numbers are called.
const char* extraName(const DrawEra& era);
