#pragma once

// The player's own tickets, kept with the result of every draw they are in,
// in one SQLite database, "pellora.db" in the data folder.
//
// A ticket plays its entries in a run of consecutive draws of one lottery;
// after every update (and at start) each draw of it that is now stored and
// not yet checked is checked by the history engine (TicketHistory) and the
// result recorded. A result is new until the player has seen it.
//
// The windows, pellora-cli and a timer may use the database at the same
// time: it runs in WAL mode with a busy timeout, and every change is one
// transaction. A database that cannot be read (damaged, written by a newer
// Pellora, or not Pellora's at all) is reported and left exactly as it is.
// The commands that only read open it read-only, so they work in a folder
// Pellora may not write.

#include "games/Catalogue.h"
#include "games/Money.h"
#include "games/Tickets.h"
#include "history/Date.h"
#include "history/TicketHistory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DrawHistory;
struct sqlite3;

// The most consecutive draws one ticket may be in.
constexpr int mostTicketDraws = 100;

// A ticket as the player keeps it.
struct KeptTicket {
    long long id = 0;  // given by the store
    std::string name;
    const TicketFormat* format = nullptr;
    const ResultsGame* results = nullptr;  // the lottery its draws are of
    std::string entries;                   // one entry per line (TicketText)
    int firstDraw = 0;
    int draws = 1;                 // consecutive draws, 1..mostTicketDraws
    Cents price = unknownAmount;   // what was paid for all its draws; unknownAmount when not said
    int nextDraw = 0;              // the first draw not yet checked; 0 when every one is

    // In 64 bits: a ticket read from a database of an earlier Pellora may lie
    // at the end of the draw numbers, past which an int would wrap.
    long long lastDraw() const
    {
        const long long step = results ? results->drawStep : 1;
        return static_cast<long long>(firstDraw) + static_cast<long long>(draws - 1) * step;
    }
    bool finished() const { return nextDraw == 0; }
    bool priced() const { return price >= 0; }
};

// What one entry of a ticket won in one division of one draw.
struct TicketWin {
    int entry = 0;  // from 0
    int division = 0;
    long long count = 0;  // games of the entry that won it
    Cents prize = 0;      // the dividend of one game; unknownAmount while not published
    Cents amount = 0;     // count × prize; 0 while the prize is unknown
};

// The result of one draw of a ticket.
struct TicketResult {
    long long ticketId = 0;
    std::string ticket;  // its name
    int drawNumber = 0;
    Date date;
    DrawStatus status = DrawStatus::Checked;
    long long games = 0;  // games the ticket played in the draw
    Cents won = 0;        // the prizes known
    bool complete = true; // false while a prize won is unknown
    bool seen = false;
    // False for a result an import brought before its draw was stored here:
    // it is checked against the draw once that is stored.
    bool verified = true;
    std::vector<TicketWin> wins;  // by entry, then division

    bool hasWins() const { return !wins.empty(); }
};

// What one run of the checks did.
struct CheckRun {
    int recorded = 0;   // results recorded for the first time
    int completed = 0;  // results whose unknown prizes came in
    // Results an import brought that the draw, once stored, did not bear
    // out: replaced by what the draw gives.
    int corrected = 0;
    // Games whose stored file is not a results file of them
    // (DrawHistory::storedFileOfGame): another game's draws win nothing,
    // so their tickets wait, as they are, for the game's own results.
    std::vector<const ResultsGame*> notOfGame;

    // Whether any result is new or changed.
    bool changedAny() const { return recorded + completed + corrected > 0; }
};

// The format, lottery, entries, draws and price of a new ticket, checked:
// throws PelloraException when the name is empty or not printable text, the
// entries are not games of the format, the format was not played in one of
// the draws, the draws are outside 1..mostTicketDraws, or the price is
// negative.
void requireValidTicket(const KeptTicket& ticket);

// The first draw a ticket may be kept for, checked against the game's
// numbering and calendar: no earlier than the game's first draw, numbered as
// the game numbers its draws (Saturday draws are odd from draw 233), and no
// later than the last draw a year past the latest one stored, or past today
// when that is later. Throws PelloraException saying which draws are.
void requireTicketDraw(const ResultsGame& game, int drawNumber, const DrawHistory& history, const Date& today);

// The last draw of `game` a ticket may start in, by that rule.
int highestTicketDraw(const ResultsGame& game, const DrawHistory& history, const Date& today);

// The draw a ticket bought today is in: the draw after the latest stored one,
// moved on by every draw day that has passed since (today's draw is still to
// come). Throws PelloraException when no results of the game are stored.
int nextDrawOf(const ResultsGame& game, const DrawHistory& history, const Date& today);

// The day draw `drawNumber` of `game` is (or was) drawn: its stored date, or
// worked out from the draw days of its era and the nearest stored draw; the
// all-zero Date when nothing of the game is stored, or when the stored file
// holds another game's draws, whose numbers and days say nothing of this one.
Date drawDateOf(const ResultsGame& game, const DrawHistory& history, long long drawNumber);

class TicketStore {
public:
    // The database's schema version this Pellora writes.
    static constexpr int schemaVersion = 2;
    static const char* const fileName;  // "pellora.db"

    enum class Access {
        ReadWrite,
        // Nothing is written, nor the database made or brought up to date:
        // a missing one reads as one without tickets, an older one as this
        // Pellora would bring it up to date, in memory. A change asked of
        // it is refused.
        ReadOnly,
    };

    // Opens the database in `dataFolder` (ending with the separator),
    // creating it when there is none and bringing an older one up to date.
    // Throws PelloraException, the file untouched, when it is damaged, of a
    // newer Pellora or not a tickets database of Pellora's (tables of
    // another program, or Pellora's tables of another shape), or cannot be
    // opened.
    explicit TicketStore(const std::string& dataFolder, Access access = Access::ReadWrite);
    ~TicketStore();
    TicketStore(const TicketStore&) = delete;
    TicketStore& operator=(const TicketStore&) = delete;

    const std::string& path() const { return m_path; }
    // Whether `dataFolder` holds a tickets database: a player who never kept
    // a ticket gets none from an update.
    static bool existsIn(const std::string& dataFolder);

    // Every ticket, by name; one by name (false when there is none).
    std::vector<KeptTicket> tickets() const;
    bool find(const std::string& name, KeptTicket& ticket) const;

    // Keeps a new ticket (requireValidTicket, requireTicketDraw against
    // `history` and today); throws PelloraException when its name is taken.
    // Sets ticket.id and ticket.nextDraw.
    void add(KeptTicket& ticket, const DrawHistory& history);
    // Throws PelloraException when `from` is not kept or `to` is taken.
    void rename(const std::string& from, const std::string& to);
    // Removes a ticket with its results; throws when it is not kept.
    void remove(const std::string& name);

    // The results of one ticket, oldest draw first; of every ticket; or
    // those not yet seen. Ordered by ticket, in the order they were
    // kept, then by draw.
    std::vector<TicketResult> results(long long ticketId) const;
    std::vector<TicketResult> allResults() const;
    std::vector<TicketResult> newResults() const;
    // Marks these results seen: the player has read them in a window or a
    // command's output.
    void markSeen(const std::vector<TicketResult>& results);
    // Whether a result not yet seen has not been announced either (in a
    // desktop notification) since it was recorded or changed.
    bool anyUnannounced() const;
    // Marks these results announced: a notification of them was shown.
    void markAnnounced(const std::vector<TicketResult>& results);

    // Checks every ticket draw that `history` stores and has no result yet,
    // and completes results whose unknown prizes `history` now holds, and
    // checks the results an import brought before their draws were stored;
    // the tickets of a game whose stored file is not of it are left
    // unchecked and the game named in the run.
    CheckRun checkTickets(const DrawHistory& history);

    // Every ticket and every result as TAB-separated values, and back: an
    // import adds the tickets of an export with their results, all or none.
    // Every field is checked (the ticket as add() checks it, the results
    // against the ticket's draws, entries and divisions, the amounts
    // against each other), and each result whose draw `history` stores is
    // checked against it: a result the draw does not bear out, a name kept
    // already or a field out of place refuses the whole file. The prizes of
    // a stored draw are taken from it.
    std::string exportText() const;
    void importText(const std::string& text, const DrawHistory& history);

private:
    class Statement;
    void open(Access access);
    void openFile(Access access, bool immutable);
    int readSchemaVersion();
    void requirePelloraShape(int version);
    void readIntoMemory();
    void readOnly();
    void useWriteAheadLog();
    void migrate(int fromVersion);
    void insertTicket(KeptTicket& ticket);
    void insertResult(const TicketResult& result, bool announced = false);
    void replaceResult(const TicketResult& result);
    void markResults(const char* update, const std::vector<TicketResult>& results);
    void updateNextDraw(long long ticketId);
    std::vector<TicketResult> selectResults(const char* where, long long ticketId) const;
    std::vector<KeptTicket> selectTickets(const char* where, long long ticketId) const;
    int recordDraws(const KeptTicket& ticket, const Tickets& entries, const std::vector<StoredDraw>& draws);
    void checkOpenResults(const DrawHistory& history, CheckRun& run);

    // The statements the checks run for every ticket, prepared once.
    Statement& cached(const char* sql) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    mutable std::map<const char*, std::unique_ptr<Statement>> m_statements;
};

// For the player: "Your tickets: 3 new results. Saturday syndicate won
// $94.29 in draw 4701." (the largest new win, or "No wins." when none won);
// empty when nothing is new.
std::string newResultsAnnouncement(const std::vector<TicketResult>& fresh);

// A ticket's status: "waiting for draw 4703 on Sat 8/Aug/2026",
// "3 of 10 draws checked, won $94.29", "finished: won $128.80 of $45.00 paid".
std::string ticketStatus(const KeptTicket& ticket, const std::vector<TicketResult>& results,
                         const DrawHistory& history);

// The draws a ticket covers: "4701 to 4719, Sat 1/Aug/2026 to Sat 29/Aug/2026".
std::string ticketDraws(const KeptTicket& ticket, const DrawHistory& history);

// The sum of what a ticket's results won.
Cents totalWon(const std::vector<TicketResult>& results);

// One draw's result of a ticket, on lines of its own: "Draw 4701, Sat
// 1/Aug/2026: won $94.29" and a line for each division won ("Division 5: 1
// game of entry 2 at $53.01 = $53.01"), or "no win"; with the ticket's name
// in front when `withName`.
std::string ticketResultText(const TicketResult& result, bool withName);
