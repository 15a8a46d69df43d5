#pragma once

#include "games/Money.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The commands of pellora-cli. Each takes the words after its name, writes
// its result to `out` and returns the exit status. A PelloraException thrown
// by a command is reported by main with status 1; a UsageError with the usage
// text and status 2.
using CommandArguments = std::vector<std::string>;

class DrawHistory;
class PelloraException;
class Tickets;
struct ResultsGame;
struct TicketFormat;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// pellora-cli generate FORMAT COUNT [--ensure-powerball] [-o FILE]
int generateCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli list FILE
int listCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli check FILE --draw N,N,... [--supp A,B[,C]] [--powerball P] [--prizes D1,D2,...]
int checkCommand(const CommandArguments& args, std::ostream& out);

// The stored draw results, found as the program finds them: the data folder
// (APPDATA, else the XDG data folder) and, for update, "lottourls" where the
// program finds it (base/Resources.h). GAME is tatts, ozlotto, powerball,
// setforlife or monwed; draw 0 is the latest.

// pellora-cli results GAME [DRAW]
int resultsCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli check FILE --results GAME [--draw-number N]: the stored draw's
// numbers and prizes, checked as checkCommand checks typed ones.
int checkResultsCommand(const CommandArguments& args, std::ostream& out);

// Either form of check: with --results the stored draw, else checkCommand.
int checkAnyCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli update [--notify] [GAME...]
int updateCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli tickets add|list|show|rename|remove|check|export|import ...:
// the player's kept tickets (history/TicketStore.h).
int ticketsCommand(const CommandArguments& args, std::ostream& out);
// Checks the kept tickets against the stored results after an update and
// says what is new on `out` and, with `notify`, in a desktop notification;
// a database that cannot be used is reported on standard error. False when
// it could not be used.
bool checkKeptTickets(const DrawHistory& history, std::ostream& out, bool notify = false);

// The player's data folder (APPDATA, else the XDG data folder), created when
// missing; throws PelloraException when there is none.
std::string playerDataFolder();

// The store over the player's data folder, with the addresses from
// "lottourls", found where the program finds it; for updating.
std::unique_ptr<DrawHistory> openStore();
// The store over the player's data folder, for reading what is stored: no
// "lottourls" needed.
std::unique_ptr<DrawHistory> openStoreForReading();
// Writes the lines of a game's results file that were left out to standard
// error, so a damaged file is never taken silently.
void reportLoadProblems(const DrawHistory& history, int resultIndex);
// Throws PelloraException "The stored results are not of this game." when
// the game's stored file holds another game's draws: another game's draws
// pay nothing of this game's prizes.
void refuseNotOfGame(const DrawHistory& history, const ResultsGame& game);
// The error for a draw the store does not hold.
PelloraException invalidDraw(int drawNumber);

// pellora-cli system FORMAT N1,N2,... [--powerball P | --powerhit] [-o FILE | -a FILE]
int systemCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli history FILE --results GAME [--from N] [--to N] [--price DOLLARS] [--tsv | --summary]
int historyCommand(const CommandArguments& args, std::ostream& out);

// check and list for a file of System or PowerHit entries: against a typed
// draw (`prizes` null when none were given), against a stored draw (0 = the
// latest), and its entries listed.
int checkEntriesAgainstTypedDraw(const std::string& fileName, const std::vector<int>& winning,
                                 const std::vector<int>& extra, const std::vector<Cents>* prizes,
                                 std::ostream& out);
int checkEntriesAgainstStoredDraw(const std::string& fileName, const ResultsGame& game, int drawNumber,
                                  std::ostream& out);
void listEntries(const std::string& fileName, std::ostream& out);
// pellora-cli wheel FORMAT N,N,... --guarantee M-if-P [--seconds S] [--seed X]
//   [--price DOLLARS] [--powerball P] [-o FILE | -a FILE]
// pellora-cli wheel --verify FILE N,N,... --guarantee M-if-P
int wheelCommand(const CommandArguments& args, std::ostream& out);

// pellora-cli import GAME FILE: a results file in the publisher's layout
// merged into the stored one.
int importCommand(const CommandArguments& args, std::ostream& out);

// Writes text as it is: no line end added, no translation.
void writeText(std::ostream& out, const std::string& text);

// Whether a word of the command line is an option: "-" alone (the standard
// input or output) is not.
bool isOption(const std::string& arg);
// The value after the option at args[i] (i moves on to it), or a usage error
// when it is missing.
const std::string& optionValue(const CommandArguments& args, std::size_t& i);
// A usage error when an option comes twice; marks it seen otherwise.
void requireOnce(bool& seen, const std::string& option);
// The lottery with results pellora-cli names so, or a usage error.
const ResultsGame& resultsGameFrom(const std::string& name);
// The tickets of a file, refused with a usage error when their format was
// never played in `game`.
std::unique_ptr<Tickets> ticketsFor(const std::string& fileName, const ResultsGame& game);
// A draw number of 1 or more given to `option`, or a usage error.
int positiveDrawNumber(const std::string& option, const std::string& text);
// An amount of dollars given to `option` ("45", "$45.00"), or a usage error
// saying it takes `what` in dollars.
Cents dollarsFrom(const std::string& option, const std::string& text, const char* what);
// "3,11,19" as ints; anything else is a usage error naming `option`.
std::vector<int> parseNumberList(const std::string& option, const std::string& text);
// The format pellora-cli names so; a usage error for any other name.
const TicketFormat& formatFrom(const std::string& name);
// "--price" in dollars ("1.35", "$1.35"); anything else is a usage error.
Cents priceFrom(const std::string& text);
// The tickets that entries are added to before writeTickets: those of
// `fileName` when `append` and it exists (refused when of another format),
// else none of `format`.
std::unique_ptr<Tickets> ticketsToWrite(const TicketFormat& format, const std::string& fileName, bool append);
// Saves the tickets to `fileName` as a whole, or lists them on `out` when it
// is empty.
void writeTickets(const Tickets& tickets, const std::string& fileName, std::ostream& out);
