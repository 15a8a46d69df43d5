#pragma once

// The texts of a check against many draws: the readable report (one block
// per winning draw and the summary) and the table of wins as TAB-separated
// values. The command-line tool writes them draw by draw as the check goes;
// a window can build them from a kept HistoryReport.
//
// A million games against every stored draw make a gigabyte of text, so the
// lines are written through TextBuilder: numbers and amounts straight into
// one buffer, a draw's prizes written once for all its lines, no string per
// line. The std::string forms give the same bytes.

#include "games/TextBuilder.h"
#include "history/TicketHistory.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// "2020-10-10"; empty for the all-zero Date.
std::string isoDate(const Date& date);

// "$1,014,584.29" is written "$1014584.29"; a negative amount "-$1.50".
std::string dollarsText(Cents amount);

// The first line of the table: "draw", "date", "entry", "division", "count",
// "prize", "amount", separated by TAB, ended by LF.
extern const char* const historyTsvHeader;

// One line per entry and division won in the draw: the draw number, the
// date as YYYY-MM-DD, the entry counted from 1, the division, the games that
// won it, the prize of one game and the amount (count × prize), money with
// two decimals and no "$" (an unknown prize is 0.00). Nothing for a draw
// without wins.
void appendTsvLines(TextBuilder& out, const DrawOutcome& outcome);
void appendTsvLines(std::string& out, const DrawOutcome& outcome);

// The header and the lines of every draw kept in the report.
std::string historyTsv(const HistoryReport& report);

// The block of a draw with wins: its title line ("Draw 4093, 10/Oct/2020"
// unless another is given), a line per entry and division won, and what the
// draw returned. Nothing for a draw without wins. Prizes are left out when
// `withPrizes` is false (a typed draw without them).
void appendDrawBlock(TextBuilder& out, const Tickets& tickets, const DrawOutcome& outcome,
                     const std::string& title = std::string(), bool withPrizes = true);
void appendDrawBlock(std::string& out, const Tickets& tickets, const DrawOutcome& outcome,
                     const std::string& title = std::string(), bool withPrizes = true);

// The first line of a report: the tickets and the `draws` draws of `game`
// from `firstDraw` to `lastDraw` they are checked against, then an empty line.
std::string historyHeading(const Tickets& tickets, const ResultsGame& game, int draws, int firstDraw, int lastDraw);

// The summary: draws checked and skipped, games played, cost, won, net, wins
// by division, the best win and the longest run of draws without a win.
std::string summaryText(const HistorySummary& summary);

// The whole readable report of a kept check.
std::string historyText(const Tickets& tickets, const ResultsGame& game, const HistoryReport& report);

// What writeHistory writes.
enum class HistoryLayout {
    Report,   // the heading, a block per winning draw, then the summary
    Table,    // the header of the table, then its lines
    Summary,  // the summary alone, as it ends the report
};

// Checks `tickets` against `draws` of `game` and writes the text of
// `layout` to `out` as the check goes, a megabyte at a time, so the text of
// a million games is never held whole. Returns the summary. A failed write
// leaves `out` failed, for the caller to report.
HistorySummary writeHistory(std::ostream& out, const Tickets& tickets, const ResultsGame& game,
                            const std::vector<StoredDraw>& draws, const HistoryOptions& options,
                            HistoryLayout layout);

// Where writeHistory's text goes, a piece of about a megabyte at a time.
using TextSink = std::function<void(const char* data, std::size_t size)>;

// The same, the text going to `sink`. `progress` may stop the check: the
// text then ends where the check stopped, without the summary, and the
// summary returned says it was cancelled. A report ends with
// `shownSummary` when given (the summary of a check made before over the
// same draws, a stopped one's too), else with the summary of this check.
HistorySummary writeHistory(const TextSink& sink, const Tickets& tickets, const ResultsGame& game,
                            const std::vector<StoredDraw>& draws, const HistoryOptions& options,
                            HistoryLayout layout, const ProgressFunction& progress,
                            const HistorySummary* shownSummary = nullptr);
