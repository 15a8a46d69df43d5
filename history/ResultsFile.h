#pragma once

#include "base/FileReplacement.h"
#include "games/Catalogue.h"
#include "history/DrawTable.h"

#include <map>
#include <string>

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
// one. Its lines
// are judged as an import judges them, but not against today (a clock set
// back must not condemn a sound file): a file whose draws fall on other days
// than the game's (more than a few moved draws), whose numbers and days do
// not rise together, or of which more than a few lines read as draws but
// not of the game (their layout, numbers or calendar), or that holds such
// lines and no draw, is not of the game. A few such lines, and lines damaged
// past reading, do not make it so; the table leaves them out and names them.
Outcome checkStoredFile(const ResultsGame& game, const std::string& bytes);

// Keeps `bytes`, a stored file `path` about to be replaced because it was
// not of its game, beside it under the first free name of PATH.damaged,
// PATH.damaged.1, PATH.damaged.2, ..., so no copy kept earlier is
// overwritten. Gives the name used; a failure says why it could not, for
// the player.
Result<std::string> keepDamagedFile(const std::string& path, const std::string& bytes);

// The sentence an update's report gives for a stored file that was not of
// its game and was replaced by the game's complete history.
std::string damagedFileReplacedText(const ResultsGame& game, const std::string& problem, const std::string& keptAs);

// The draw lines of a results file of `game` by draw number, as they stand:
// every line the reader (readResultsLine) takes as a draw of the game's
// layout, a draw on several lines keeps its last, and reading ends at the
// first empty line. Line ends are dropped.
using ResultsLines = std::map<int, std::string>;
ResultsLines resultsLines(const ResultsGame& game, const std::string& bytes);

// One draw as a line of the publisher's layout, without its line end:
// every field quoted, the Powerball as the last ball, dividends as "$" amounts
// (an unknown one is written "$unknown", which reads back as unknown).
std::string resultsLine(const DrawRecord& draw);

// The heading line for `lines` of `game`: the widest era among them names
// the columns, and `divisions` dividends are named.
std::string resultsHeading(const ResultsGame& game, const ResultsLines& lines, int divisions);

// The most divisions any era of `game` that `lines` hold pays.
int divisionsOf(const ResultsGame& game, const ResultsLines& lines);

// Replaces `path` by a results file of `game` holding `lines` (oldest first,
// under resultsHeading) in one step, as every file is replaced
// (AtomicReplacement): a link is followed, the stored file's permissions
// kept, and a read-only or non-regular stored file refused. A failure says
// why it could not, for the player. `path` is untouched and no temporary
// file stays when it fails.
Outcome writeResultsFile(const ResultsGame& game, const std::string& path, const ResultsLines& lines,
                        int divisions);

// `result` of replacing the results file `path` through `file`, a failure
// told for the player by the step that failed.
Outcome replacementOutcome(const AtomicReplacement& file, const std::string& path, const Outcome& result);
// The same, by the step that failed and the temporary file's name.
Outcome replacementOutcome(AtomicReplacement::Step failedStep, const std::string& temporaryPath,
                          const std::string& path, const Outcome& result);
