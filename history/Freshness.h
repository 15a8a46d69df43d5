#pragma once

#include "games/Catalogue.h"
#include "history/Date.h"

#include <string>

// How old a game's stored results are, and whether a draw is missing from
// them: the player should know before checking tickets that the latest
// draw they hold is not the latest there was.

// The program's setting that fixes today's date, as YYYYMMDD, for scripts
// that need a fixed day; the local calendar day otherwise.
extern const char* const todayVariable;

// Reads the PELLORA_TODAY setting once, as both programs do at start: a day
// puts a clock fixed on it in place (base/Clock.h), no setting the system's
// own. Throws PelloraException, saying what the setting must look like, when
// it is set to anything but a real day written YYYYMMDD; the clock in place
// is then left as it was.
void useTodaySetting();

// Today, as the clock in place tells it.
Date today();

struct Freshness {
    bool known = false;  // a latest draw with a date is stored
    int ageDays = 0;     // from the latest stored draw to today (0 when it lies ahead)
    bool stale = false;  // a draw was due after it and before today
    Date due;            // the last draw day before today, when stale
};

// Judges the latest stored draw of `game`, drawn on `latestDraw`, on the
// draw days of its latest era. A draw is due on each draw day before today
// (the results of today's draw come out only in the evening).
Freshness freshnessOf(const ResultsGame& game, const Date& latestDraw, const Date& today);

// For the window: "Drawn today", "3 days old", "5 weeks old", and when a
// draw is missing "Outdated: 12 days"; empty when nothing is stored.
std::string freshnessLabel(const Freshness& freshness);

// For the player in a sentence, naming the game, the draw and, when it is
// out of date, the day a draw was due.
std::string freshnessSentence(const ResultsGame& game, int latestDrawNumber, const Date& latestDraw,
                              const Freshness& freshness);

// "Sat 1/Aug/2026": the date with its weekday; empty for the null date.
std::string dateWithWeekday(const Date& date);

// Days from 1 January 1970 to `date` (negative before it).
long daysSinceEpoch(const Date& date);
// The day `days` after 1 January 1970.
Date dateFromEpochDays(long days);
