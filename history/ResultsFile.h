#pragma once

#include "base/FileReplacement.h"
#include "games/Catalogue.h"
#include "history/Date.h"
#include "history/DrawTable.h"

#include <map>
#include <string>
#include <vector>

// Results files as whole files: telling a results file of one game from
// anything else, and writing one, merged with what is stored, in the
// publisher's CSV layout that DrawTable reads:
//
//   Format: Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6
//   "4093","20201010","5","12","24","26","34","37","2","3","$1,000,009.05","$25,009.16",...
//
// one quoted line per draw, oldest first, each dividend a "$" amount with
// thousands separators and two decimals.

// Whether the bytes of a file are a results file of `game`, and how many
// draws it holds, read by the one reader and every draw checked
// (history/DrawGate: readResults): at least one draw, every line a draw the
// game can have had, no draw twice with other numbers, no more than a few
// moved draws, nothing but empty lines after the first empty line. Gives
// the number of draws; a failure names the first line that fails. `today`
// bounds the dates (the clock or PELLORA_TODAY when not given). A download
// of a whole file and an import are held to all of it alike.
Result<int> checkResultsFile(const ResultsGame& game, const std::string& bytes);
Result<int> checkResultsFile(const ResultsGame& game, const std::string& bytes, const Date& today);

// Whether a stored results file, `bytes`, is one of `game`: a failure says
// why not by the first line that shows it; a file that holds nothing is
// one. Each line is judged by the check of one draw (checkDraw), the one
// every draw passes as it enters, but not against today (a clock set back
// must not condemn a sound file), and the file is weighed as a whole: it is
// another game's only when another game's check takes clearly more of its
// lines (more than twice as many) than its own game's, and it is no results
// file of the game when not one of its lines has the game's numbering,
// ranges and counts. Draw days alone never condemn a file: moved draws are
// draws, and draws on other days whose numbers and numbering are the
// game's condemn it only when another game fits the file clearly better.
// So a file the check of one draw lets in whole is always the game's. Lines
// damaged past naming a draw weigh nothing; the table leaves them out and
// names them.
Outcome checkStoredFile(const ResultsGame& game, const std::string& bytes);

// Keeps `bytes`, a stored file `path` about to be replaced because it was
// not of its game, beside it under the first free name of PATH.damaged,
// PATH.damaged.1, PATH.damaged.2, ..., so no copy kept earlier is
// overwritten; a copy kept earlier that holds the same bytes is the copy,
// and no other is made (`made`, when given, tells whether a copy was made
// now). Gives the name used; a failure says why it could not, for the
// player.
Result<std::string> keepDamagedFile(const std::string& path, const std::string& bytes, bool* made = nullptr);

// The sentence an update's report gives for a stored file that was not of
// its game and was replaced by the game's complete history.
std::string damagedFileReplacedText(const ResultsGame& game, const std::string& problem, const std::string& keptAs);

// The draw lines of a results file of `game` by draw number, as they stand:
// every line the table takes as a draw (readResultsLine, and its numbers
// within their ranges), a draw on several lines keeping the line believed
// (believedOver: the full line, not a short one), and reading ends at the
// first empty line. Line ends are dropped.
using ResultsLines = std::map<int, std::string>;
ResultsLines resultsLines(const ResultsGame& game, const std::string& bytes);

// A line of a stored file from which no draw of the game can be read, kept
// as it stands so that writing the file again loses nothing.
struct KeptLine {
    int lineNumber = 0;  // in the file it was read from, from 1
    int drawNumber = 0;  // the draw its first field names; 0 when none
    int after = 0;       // the draw whose line stood before it; 0 at the start
    std::string line;
    std::string why;     // why no draw is read from it
};

// A stored results file as it is merged and written again: the line of
// each draw (as resultsLines gives them) and every other line up to the
// first empty line that is not the heading, kept.
struct StoredLines {
    ResultsLines draws;
    std::vector<KeptLine> unreadable;
};
StoredLines readStoredLines(const ResultsGame& game, const std::string& bytes);

// "line 12 (\"1497\",\"1995112...): its date is not a real date written
// YYYYMMDD", naming a kept line for the player.
std::string keptLineText(const KeptLine& kept);

// What a draw entering the stored lines did.
struct DrawEntered {
    bool added = false;   // the draw was not stored
    bool dayChanged = false;  // it was, on another day
    // When the stored draw held other numbers or another day: the sentence
    // that says so, naming `source` ("the results service gives it").
    std::string change;
    // The lines of the draw that could not be read, now replaced by it.
    std::vector<KeptLine> replaced;
};

// Enters `draw` (read from `line`, or made from it when `line` is empty)
// into `stored`: a draw not stored is added; a stored one takes the entering
// copy's numbers and day, unless the copy is a short line and the stored
// one is not (believedOver), and every dividend the copy lacks, or holds
// unknown or malformed, stays as stored. Lines of the draw that could not
// be read give way to it.
DrawEntered enterDraw(const ResultsGame& game, StoredLines& stored, const DrawRecord& draw, const std::string& line,
                      const char* source);

// The draws enterDraw brought that the stored draws around them may not
// agree with (added, or on a day changed), each with its day.
using EnteringDays = std::map<int, Date>;

// Whether each draw of `entering`, stored in `draws` already, fits among
// the draws around it: dated neither before a draw numbered below it nor
// after one numbered above it, and for a game drawn once a week on no day
// another of its draws has. Failed with why, naming the draw and the line
// of the draw it meets; `misfit`, when given, receives the draw.
Outcome checkDrawOrder(const ResultsGame& game, const ResultsLines& draws, const EnteringDays& entering,
                       int* misfit = nullptr);

// One draw as a line of the publisher's layout, without its line end:
// every field quoted, the Powerball as the last ball, a number not drawn
// (0) as "-", dividends as "$" amounts (an unknown one is written
// "$unknown", which reads back as unknown).
std::string resultsLine(const DrawRecord& draw);

// The heading line for `lines` of `game`: the widest era among them names
// the columns, and `divisions` dividends are named.
std::string resultsHeading(const ResultsGame& game, const ResultsLines& lines, int divisions);

// The most divisions any era of `game` that `lines` hold pays.
int divisionsOf(const ResultsGame& game, const ResultsLines& lines);

// The bytes of a results file of `game` holding `stored`: resultsHeading,
// then the draws oldest first, each kept line after the draw it followed.
std::string resultsFileBytes(const ResultsGame& game, const StoredLines& stored, int divisions);

// Replaces `path` by a results file of `game` holding `lines` (oldest first,
// under resultsHeading) in one step, as every file is replaced
// (AtomicReplacement): a link is followed, the stored file's permissions
// kept, and a read-only or non-regular stored file refused. A failure says
// why it could not, for the player. `path` is untouched and no temporary
// file stays when it fails.
Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const ResultsLines& lines,
                        int divisions);
Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const StoredLines& stored,
                        int divisions);

// `result` of replacing the results file `path` through `file`, a failure
// told for the player by the step that failed.
Outcome replacementOutcome(const AtomicReplacement& file, const std::string& path, const Outcome& result);
// The same, by the step that failed and the temporary file's name.
Outcome replacementOutcome(AtomicReplacement::Step failedStep, const std::string& temporaryPath,
                          const std::string& path, const Outcome& result);
