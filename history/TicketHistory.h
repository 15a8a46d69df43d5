#pragma once

// Checking tickets against a run of stored draws: every draw by the rules of
// its own era with its own dividends, what each entry won, what the tickets
// cost and what they returned.
//
// A draw of an era the tickets' format was not played in is skipped and
// counted, never refused, so a range may cross a rule change. A draw whose
// numbers the results file does not hold completely (a short line, a zero, a
// number out of range or drawn twice) is skipped and counted too: checking it
// would report wins that are not there or miss real ones. A division whose
// dividend is unknown or missing counts with a prize of 0.00.
//
// Plain games are checked by the one check of plain games (games/PlainCheck.h),
// the one a tab's check uses, 64 at a time from the words Tickets keeps of
// them. System and PowerHit entries are counted by the combination formula.

#include "base/Outcome.h"
#include "games/Money.h"
#include "games/Tickets.h"
#include "history/Date.h"
#include "history/DrawTable.h"

#include <climits>
#include <cstddef>
#include <functional>
#include <vector>

// Draw numbers from `first` to `last`, both included.
struct DrawRange {
    int first = 1;
    int last = INT_MAX;

    static DrawRange all() { return {}; }
    static DrawRange only(int drawNumber) { return {drawNumber, drawNumber}; }
    bool contains(int drawNumber) const { return drawNumber >= first && drawNumber <= last; }
};

// The stored draws of `game` within `range`, oldest first, from the lines of
// its results file. A draw found on several lines counts once, from the
// line believed (its full line, not a short one), as the store answers.
std::vector<StoredDraw> drawsInRange(const ResultsGame& game, const std::vector<DrawRecord>& records,
                                     DrawRange range);

enum class DrawStatus {
    Checked,
    OtherEra,    // the tickets' format was not played in the draw's era
    Incomplete,  // the results file does not hold all of the draw's numbers
};

// What one entry won in one division of one draw; the prize is the draw's
// (DrawOutcome::prize).
struct EntryWin {
    int entry;        // from 0
    int division;
    long long count;  // games of the entry that won it
};

// What all entries won in one division of one draw.
struct DivisionWins {
    int division;
    long long count;
    Cents prize;  // the dividend of one game; 0 when not stored
    bool prizeKnown;
    Cents amount;  // count × prize
};

// One draw as checked.
struct DrawOutcome {
    int drawNumber = 0;
    Date date;
    DrawStatus status = DrawStatus::Checked;
    long long games = 0;  // games the tickets played in it; 0 unless checked
    Cents cost = 0;       // games × price; 0 without a price
    Cents won = 0;
    bool pastLimit = false;               // cost or won is at least the amount shown
    // Skipped because a supplementary was not drawn (old Saturday lines
    // write "-" for it) while its winning numbers are all stored.
    bool supplementaryNotDrawn = false;
    std::vector<Cents> dividends;         // as stored: division 1 first, negative when unknown
    std::vector<DivisionWins> divisions;  // divisions won, division 1 first
    std::vector<EntryWin> wins;           // by entry, then division

    bool hasWins() const { return !divisions.empty(); }
    // The prize of one game in `division`: its dividend, 0 when not stored.
    Cents prize(int division) const;
    bool prizeKnown(int division) const;
    // count × prize, held at the largest amount rather than wrapping round.
    Cents amount(const EntryWin& win) const;
};

struct HistoryOptions {
    Cents pricePerGame = -1;  // negative: no price, so no cost or net
};

struct HistorySummary {
    int draws = 0;  // draws in the range, checked or skipped
    int drawsChecked = 0;
    int drawsOtherEra = 0;
    int drawsIncomplete = 0;
    // Of the incomplete draws, those skipped only because a supplementary
    // was not drawn.
    int drawsSupplementaryNotDrawn = 0;
    int drawsWithWins = 0;
    int firstChecked = 0;  // draw numbers; 0 when none was checked
    int lastChecked = 0;
    long long gamesPlayed = 0;
    bool priced = false;
    Cents price = 0;
    Cents cost = 0;
    Cents won = 0;
    Cents net = 0;  // won - cost; won when there is no price
    // A sum reached the largest amount Pellora counts: it is at least the
    // amount shown.
    bool pastLimit = false;

    struct Best {
        bool any = false;
        int drawNumber = 0;
        Date date;
        int entry = 0;
        int division = 0;
        Cents prize = 0;
        bool prizeKnown = false;
    };
    // The win of the largest prize; among equal prizes the better division,
    // then the earliest.
    Best best;

    struct Drought {
        int length = 0;  // checked draws in a row without a win
        int firstDraw = 0;
        int lastDraw = 0;
    };
    Drought longestDrought;

    std::vector<DivisionWins> divisions;  // over all draws; prize is 0
    // Cancelled when the progress function stopped the check; the summary
    // then covers the draws done.
    Outcome status;
};

// Called for every draw in order, skipped ones included. The outcome is
// valid during the call only.
using DrawSink = std::function<void(const DrawOutcome&)>;

// Checks every entry of `tickets` against every draw of `draws`, oldest
// first, handing each draw's outcome to `onDraw` as soon as it is known.
// `progress`, when given, is told after each draw the draws done and the
// draws in all; returning false stops the check.
HistorySummary checkHistory(const Tickets& tickets, const std::vector<StoredDraw>& draws,
                            const HistoryOptions& options, const DrawSink& onDraw,
                            const ProgressFunction& progress = nullptr);

// Every draw's outcome kept, for a window's table and chart. Without
// `keepEntryWins` the outcomes keep their division totals only.
struct HistoryReport {
    std::vector<DrawOutcome> draws;
    HistorySummary summary;
};
HistoryReport collectHistory(const Tickets& tickets, const std::vector<StoredDraw>& draws,
                             const HistoryOptions& options, bool keepEntryWins = true,
                             const ProgressFunction& progress = nullptr);

// The era a draw typed by hand is checked in: the latest era `format` was
// played in (its Powerballs are the ones PowerHit plays), with the format's
// own divisions for a typed draw and its own number range. Throws
// PelloraException when no stored lottery plays the format.
DrawEra typedDrawEra(const TicketFormat& format);
